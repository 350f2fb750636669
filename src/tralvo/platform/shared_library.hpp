#pragma once

// A shared library loaded while the program runs rather than when it
// starts, for what the start does not need: the start then neither maps nor
// relocates it. A library once loaded stays loaded for the life of the
// process.
//
//   const SharedLibrary library = SharedLibrary::load("libcurl.so.4");
//   auto* init = reinterpret_cast<CURLcode (*)(long)>(library.function("curl_global_init"));

#include <string>
#include <utility>

namespace tralvo::platform {

class SharedLibrary {
  public:
    // Loads the library file `name` (UTF-8), found where the system looks
    // for the libraries a program links. Throws OsError with the system's
    // text when it cannot be loaded.
    static SharedLibrary load(const std::string& name);

    // The address of the function `symbol`. Throws OsError when the library
    // has none by that name.
    void* function(const char* symbol) const;

  private:
    SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}

    void* handle_;
    std::string name_;
};

}  // namespace tralvo::platform
