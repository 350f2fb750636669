/*
 * Finds the Documents folder in the text of a user-dirs.dirs file. parse_user_dirs cuts the text
 * into lines and documents_entry parses each one from left to right. A line that does not fit is
 * skipped without an error, and the last one that fits wins.
 */
#include "tralvo/platform/user_dirs.hpp"

#include <string>

#include "tralvo/platform/utf8_path.hpp"

namespace tralvo::platform {
namespace {

constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR";
constexpr std::string_view kHomeRef = "$HOME";

void skip_blanks(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
}

// The folder one line names, or nullopt when the line is not a well-formed
// Documents entry with an absolute result.
std::optional<std::filesystem::path> documents_entry(std::string_view line,
                                                     const std::filesystem::path& home) {
    std::size_t pos = 0;
    skip_blanks(line, pos);
    if (line.substr(pos, kDocumentsKey.size()) != kDocumentsKey) return std::nullopt;
    pos += kDocumentsKey.size();
    skip_blanks(line, pos);
    // Also turns away longer keys that merely begin with the right name, such as
    // XDG_DOCUMENTS_DIR2.
    if (pos >= line.size() || line[pos] != '=') return std::nullopt;
    ++pos;
    skip_blanks(line, pos);
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    ++pos;

    std::string value;
    bool relative_to_home = false;
    const std::string_view rest = line.substr(pos);
    // $HOME counts only as a whole word: "$HOMEWORK/x" stays literal and later fails the
    // absolute-path test.
    if (rest.starts_with(kHomeRef) &&
        (rest.size() == kHomeRef.size() || rest[kHomeRef.size()] == '/' ||
         rest[kHomeRef.size()] == '"')) {
        relative_to_home = true;
        pos += kHomeRef.size();
    }
    bool closed = false;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
            closed = true;
            break;
        }
        // A backslash is dropped only before a quote, a backslash or a dollar sign; elsewhere it
        // is kept as text.
        if (c == '\\' && pos < line.size() &&
            (line[pos] == '"' || line[pos] == '\\' || line[pos] == '$')) {
            value += line[pos++];
        } else {
            value += c;
        }
    }
    if (!closed) return std::nullopt;

    // Joined as strings, because value starts with a slash and path's operator/ would then discard
    // home. With home /home/u, "$HOME/Dokumen" leaves "/Dokumen" in value and gives
    // /home/u/Dokumen.
    std::filesystem::path result =
        relative_to_home ? path_from_utf8(path_to_utf8(home) + value) : path_from_utf8(value);
    if (!result.is_absolute()) return std::nullopt;
    return result;
}

}  // namespace

std::optional<std::filesystem::path> parse_user_dirs(std::string_view text,
                                                     const std::filesystem::path& home) {
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a final newline end is npos, and substr takes all that remains.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (auto entry = documents_entry(line, home)) found = std::move(entry);
    }
    return found;
}

}  // namespace tralvo::platform
