#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <string>

// clang-format off
// windows.h first: shellapi.h needs its types.
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "tralvo/platform/open_external.hpp"

namespace tralvo::platform::detail {
namespace {

// UTF-8 to UTF-16; empty for ill-formed text, which is then not opened.
std::wstring widen(const std::string& text) {
    if (text.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                        static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                          wide.data(), n);
    return wide;
}

}  // namespace

// The shell's "open" verb on the target, result ignored.
void launch_default_handler(const std::string& target) noexcept {
    try {
        const std::wstring wide = widen(target);
        if (wide.empty()) return;
        ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    } catch (...) {
        // Opening something is best effort.
    }
}

}  // namespace tralvo::platform::detail
