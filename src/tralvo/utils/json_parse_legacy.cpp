#include "tralvo/utils/json_parse_legacy.hpp"

#include <new>

#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::utils {
namespace {

// True when arrays and objects nest deeper than kMaxJsonDepth, counting only
// brackets outside strings. Malformed text is left for the parser to refuse.
bool nests_too_deep(std::string_view text) noexcept {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
            case '{':
                if (++depth > kMaxJsonDepth) return true;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

std::optional<nlohmann::ordered_json> legacy_strict_parse(std::string_view text) noexcept {
    // nlohmann skips a byte-order mark silently; the program's files must not
    // begin with one.
    if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
    // nlohmann takes a NUL byte for the end of the input and ignores what
    // follows. A NUL is never part of a JSON text: not white space, not a
    // token, and inside a string a control character that must be escaped.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (!text::is_valid_utf8(text)) return std::nullopt;
    if (nests_too_deep(text)) return std::nullopt;
    try {
        auto value = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (const nlohmann::ordered_json::exception&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace tralvo::utils
