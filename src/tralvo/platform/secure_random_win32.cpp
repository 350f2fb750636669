// clang-format off
// windows.h first: bcrypt.h needs its types. No min/max macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <algorithm>
#include <limits>
#include <system_error>

#include "tralvo/platform/platform.hpp"

#ifdef _MSC_VER
#pragma comment(lib, "bcrypt")
#endif

namespace tralvo::platform {

// Fills the span front to back. An empty span makes no system call; after an exception the
// contents must not be used, as part may be unfilled.
void secure_random(std::span<std::byte> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // The system call takes a 32-bit length, so 5368709120 bytes go as 4294967295 and then
        // 1073741825.
        const ULONG chunk = static_cast<ULONG>(
            std::min<std::size_t>(bytes.size() - filled, std::numeric_limits<ULONG>::max()));
        // A null algorithm handle is accepted only together with BCRYPT_USE_SYSTEM_PREFERRED_RNG.
        const NTSTATUS status =
            ::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(bytes.data() + filled), chunk,
                              BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        if (!BCRYPT_SUCCESS(status)) {
            throw std::system_error(static_cast<int>(status), std::system_category(),
                                    "BCryptGenRandom");
        }
        filled += chunk;
    }
}

}  // namespace tralvo::platform
