/*
 * Loads DLLs and finds their functions, turning failures into OsError with the system's text. The
 * module handle travels inside the SharedLibrary that load returns, and function searches that
 * module. Nothing here frees it, so addresses stay valid after the object is gone.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <system_error>

#include <windows.h>

#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/shared_library.hpp"
#include "tralvo/platform/utf8_path.hpp"

namespace tralvo::platform {
namespace {

std::string system_text(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

}  // namespace

SharedLibrary SharedLibrary::load(const std::string& name) {
    // The program's own folder first, as for the DLLs it links.
    const HMODULE module = ::LoadLibraryW(path_from_utf8(name).c_str());
    if (!module) throw OsError("tidak dapat memuat " + name + ": " + system_text(::GetLastError()));
    return SharedLibrary(reinterpret_cast<void*>(module), name);
}

void* SharedLibrary::function(const char* symbol) const {
    // GetProcAddress takes a narrow name, so symbol needs no conversion, unlike the file name in
    // load.
    const FARPROC address = ::GetProcAddress(static_cast<HMODULE>(handle_), symbol);
    if (!address)
        throw OsError(name_ + " tidak memiliki " + symbol + ": " + system_text(::GetLastError()));
    return reinterpret_cast<void*>(address);
}

}  // namespace tralvo::platform
