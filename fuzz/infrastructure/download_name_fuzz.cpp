// Feeds arbitrary addresses and versions through the naming of the update
// download and checks what it promises: a name that is never empty, well
// formed UTF-8, without a path separator, a control character or a leading
// dot, never "..", and short enough for its .part file, also once counted.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tralvo/infrastructure/update_download.hpp"
#include "tralvo/text/utf8.hpp"

namespace {

using tralvo::infrastructure::DownloadTarget;
using tralvo::infrastructure::kMaxFileNameBytes;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

void check_name(const std::string& name) {
    require(!name.empty() && name != "..");
    require(name.front() != '.');
    require(name.size() + 5 <= kMaxFileNameBytes);
    require(tralvo::text::is_valid_utf8(name));
    for (const char32_t cp : tralvo::text::decode_utf8(name)) {
        require(cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F));
        require(cp != U'/' && cp != U'\\');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is the address, the rest the version.
    const std::size_t cut = input.find('\n');
    const std::string_view url = input.substr(0, cut);
    const std::string_view version = cut == std::string_view::npos ? "" : input.substr(cut + 1);

    const std::string name = tralvo::infrastructure::download_file_name(url, version);
    check_name(name);
    for (const std::uint64_t counter : {1u, 12u, 123456u}) {
        const DownloadTarget target{"/d", name, counter};
        const std::string counted = target.path().filename().string();
        check_name(counted);
        require(target.path().parent_path() == "/d");
        require(target.part_path().filename().string().size() <= kMaxFileNameBytes);
    }
    return 0;
}
