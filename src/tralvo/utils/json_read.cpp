// read_json(): simdjson's DOM parser with the program's rules around it.
//
// simdjson already refuses what the rules refuse: a byte-order mark, bytes
// that are not UTF-8, a NUL byte (no token outside a string, an unescaped
// control character inside one), nesting beyond the depth it is given, text
// after the document, and numbers beyond the double range. It keeps a key
// given twice twice; JsonValue resolves those. The one rule it lacks is
// reading an integer beyond 64 bits as a double: it refuses the document
// instead, which is then read once more with such integers written as the
// doubles they stand for.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <system_error>

#include <fmt/format.h>

#include "tralvo/text/number_format.hpp"
#include "tralvo/utils/json_number_form.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::utils {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_number_char(char c) {
    return is_digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// `text` with every integer outside strings that fits in no 64-bit integer
// written as the double it stands for (in its shortest form, which reads
// back as that same double), or nullopt when there is none. Integers too
// large even for a double stay, for the parser to refuse.
std::optional<std::string> with_wide_integers_as_doubles(std::string_view text) {
    std::string out;
    std::size_t copied = 0;
    bool in_string = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
        if (c == '"') {
            in_string = true;
            continue;
        }
        if (!is_number_char(c)) continue;
        std::size_t end = i;
        while (end < text.size() && is_number_char(text[end]))
            ++end;
        const std::string_view token = text.substr(i, end - i);
        const std::string_view digits = token.starts_with('-') ? token.substr(1) : token;
        const bool plain_integer = !digits.empty() && (digits.size() == 1 || digits[0] != '0') &&
                                   digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (plain_integer && !fits_in_64_bits(token)) {
            double value = 0;
            const auto [stop, error] =
                std::from_chars(token.data(), token.data() + token.size(), value);
            if (error == std::errc() && stop == token.data() + token.size() &&
                std::isfinite(value)) {
                out.append(text, copied, i - copied);
                out += text::py_repr(value);
                copied = end;
            }
        }
        i = end - 1;
    }
    if (copied == 0) return std::nullopt;
    out.append(text, copied);
    return out;
}

// Parses `text` with `parser`. The parser reads up to SIMDJSON_PADDING
// bytes past the text's end; they are appended for it and taken away again.
simdjson::error_code parse(simdjson::dom::parser& parser, std::string& text,
                           simdjson::dom::element& root) {
    const std::size_t length = text.size();
    // The parser keeps its memory and its depth from one document to the
    // next; it grows only for a larger document.
    if (parser.max_depth() != static_cast<std::size_t>(kMaxJsonDepth) ||
        parser.capacity() < length) {
        if (const auto error = parser.allocate(length, kMaxJsonDepth)) return error;
    }
    text.append(simdjson::SIMDJSON_PADDING, ' ');
    const auto error = parser.parse(text.data(), length, /*realloc_if_needed=*/false).get(root);
    text.resize(length);
    return error;
}

std::string describe(std::string_view text, simdjson::error_code error) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return fmt::format("NUL byte at position {}", nul);
    }
    return simdjson::error_message(error);
}

}  // namespace

JsonReader::JsonReader() : parser_(std::make_unique<simdjson::dom::parser>()) {}
JsonReader::~JsonReader() = default;
JsonReader::JsonReader(JsonReader&&) noexcept = default;
JsonReader& JsonReader::operator=(JsonReader&&) noexcept = default;

std::optional<JsonValue> JsonReader::read(std::string& text, std::string* why) {
    if (text.starts_with(kByteOrderMark)) {
        if (why != nullptr) *why = "Unexpected UTF-8 BOM (decode using utf-8-sig)";
        return std::nullopt;
    }
    simdjson::dom::element root;
    simdjson::error_code error = parse(*parser_, text, root);
    if (error == simdjson::NUMBER_ERROR) {
        if (auto widened = with_wide_integers_as_doubles(text))
            error = parse(*parser_, *widened, root);
    }
    if (error == simdjson::MEMALLOC) throw std::bad_alloc();
    if (error != simdjson::SUCCESS) {
        if (why != nullptr) *why = describe(text, error);
        return std::nullopt;
    }
    return JsonValue(root);
}

std::optional<JsonDocument> read_json(std::string& text, std::string* why) {
    JsonReader reader;
    const std::optional<JsonValue> root = reader.read(text, why);
    if (!root) return std::nullopt;
    return JsonDocument(std::move(reader), *root);
}

std::optional<nlohmann::ordered_json> strict_parse(std::string_view text) noexcept {
    try {
        std::string copy(text);
        const std::optional<JsonDocument> document = read_json(copy);
        if (!document) return std::nullopt;
        return to_ordered_json(document->root());
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool fits_in_64_bits(std::string_view token) {
    const char* end = token.data() + token.size();
    if (token.front() == '-') {
        std::int64_t n = 0;
        return std::from_chars(token.data(), end, n).ec == std::errc();
    }
    std::uint64_t n = 0;
    return std::from_chars(token.data(), end, n).ec == std::errc();
}

}  // namespace tralvo::utils
