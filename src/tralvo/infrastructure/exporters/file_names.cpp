/*
 * Brings export paths into their final form and turns them into text. force_suffix() looks only at
 * the last path component, compares its suffix byte by byte with ASCII letters folded, and
 * rebuilds just that component. All work on names is done in UTF-8, so the result does not depend
 * on the platform's narrow character set.
 */
#include "tralvo/infrastructure/exporters/file_names.hpp"

#include <cstddef>
#include <string>
#include <system_error>

namespace tralvo::infrastructure::exporters {
namespace {

// Every byte of a multi-byte UTF-8 character is 0x80 or above and passes through unchanged, so
// folding byte by byte cannot damage a name.
char8_t ascii_lower(char8_t c) noexcept {
    return (c >= u8'A' && c <= u8'Z') ? static_cast<char8_t>(c - u8'A' + u8'a') : c;
}

bool equals_ascii_nocase(std::u8string_view a, std::u8string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path force_suffix(const std::filesystem::path& path, std::string_view suffix) {
    const std::u8string name = path.filename().u8string();
    if (name.empty()) {
        throw std::filesystem::filesystem_error("cannot name the exported file", path,
                                                std::make_error_code(std::errc::invalid_argument));
    }
    // Viewed as char8_t because std::filesystem::path reads char8_t text as UTF-8, but plain char
    // text in the native narrow encoding. The view borrows the caller's bytes.
    const std::u8string_view wanted(reinterpret_cast<const char8_t*>(suffix.data()), suffix.size());

    // Leading dots belong to the name, not to a suffix ("..hasil", ".csv").
    const std::size_t first = name.find_first_not_of(u8'.');
    // For "..hasil" `first` is 2 and the last dot is at 1, so there is no suffix and ".csv" is
    // appended. For "a.b.txt" the last dot at 3 gives "a.b.csv". A name of dots only also counts
    // as having no suffix.
    const std::size_t dot = first == std::u8string::npos ? first : name.rfind(u8'.');
    const bool has_suffix = dot != std::u8string::npos && dot >= first;

    std::u8string renamed;
    if (!has_suffix) {
        renamed = name + std::u8string(wanted);
    } else if (equals_ascii_nocase(std::u8string_view(name).substr(dot), wanted)) {
        return path;
    } else {
        // The part before the last dot holds the first non-dot character, so
        // it is never dots only and serves as the stem.
        renamed = name.substr(0, dot) + std::u8string(wanted);
    }
    std::filesystem::path result = path;
    result.replace_filename(std::filesystem::path(renamed));
    return result;
}

std::string display_path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace tralvo::infrastructure::exporters
