#include <dlfcn.h>

#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/shared_library.hpp"

namespace tralvo::platform {
namespace {

std::string last_error() {
    const char* text = ::dlerror();
    return text ? text : "unknown error";
}

}  // namespace

SharedLibrary SharedLibrary::load(const std::string& name) {
    // Its symbols stay its own: nothing loaded later binds to them by chance.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw OsError("tidak dapat memuat " + name + ": " + last_error());
    return SharedLibrary(handle, name);
}

void* SharedLibrary::function(const char* symbol) const {
    ::dlerror();
    void* address = ::dlsym(handle_, symbol);
    if (!address) throw OsError(name_ + " tidak memiliki " + symbol + ": " + last_error());
    return address;
}

}  // namespace tralvo::platform
