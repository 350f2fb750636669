// Feeds arbitrary response bodies through the update manifest reader, the
// release page scan and the version comparison, and checks what they
// promise: nothing throws or crashes, a scanned version is three digit runs
// joined by dots, and parsed numbers are plain digits without leading zeros.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tralvo/infrastructure/updates.hpp"
#include "tralvo/text/utf8.hpp"

namespace {

using tralvo::infrastructure::parse_version;
using tralvo::infrastructure::try_parse_github_release;
using tralvo::infrastructure::try_parse_json;
using tralvo::infrastructure::version_newer;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

bool is_dotted_triple(std::string_view v) {
    int dots = 0;
    bool digit_before = false;
    for (const char c : v) {
        if (c == '.') {
            if (!digit_before) return false;
            ++dots;
            digit_before = false;
        } else if (c >= '0' && c <= '9') {
            digit_before = true;
        } else {
            return false;
        }
    }
    return dots == 2 && digit_before;
}

void check_numbers(std::string_view text) {
    const auto numbers = parse_version(text);
    require(!numbers.empty());
    for (const std::string& n : numbers) {
        require(!n.empty() && (n == "0" || n.front() != '0'));
        for (const char c : n)
            require(c >= '0' && c <= '9');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string raw =
        tralvo::text::repair_utf8(std::string_view(reinterpret_cast<const char*>(data), size));

    if (const auto info = try_parse_json(raw)) {
        require(!info->version.empty());
        check_numbers(info->version);
        // A version is never newer than itself, and of two different
        // orders at most one holds.
        require(!version_newer(info->version, info->version));
        require(!(version_newer(info->version, "1.0.0") && version_newer("1.0.0", info->version)));
    }
    if (const auto scanned = try_parse_github_release(raw)) {
        require(is_dotted_triple(scanned->version));
        require(raw.find(scanned->version) != std::string::npos);
        require(scanned->download_url.empty());
    }

    check_numbers(raw);
    const std::size_t half = raw.size() / 2;
    const std::string_view a(raw.data(), half);
    const std::string_view b(raw.data() + half, raw.size() - half);
    require(!(version_newer(a, b) && version_newer(b, a)));
    return 0;
}
