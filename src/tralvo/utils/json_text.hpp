#pragma once

// JSON as the program's files and messages need it: a strict reader, and a
// writer for the two exact text forms the program produces. nlohmann's own
// dump() cannot produce either form, so everything written goes through
// write_json().

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tralvo::utils {

// The deepest nesting of arrays and objects that strict_parse() accepts.
inline constexpr int kMaxJsonDepth = 512;

// Parses `text` as one JSON document, keeping object members in document
// order (a key given twice keeps its first place and its last value).
// Gives nullopt, and never throws, for text that begins with a byte-order
// mark, is not well-formed UTF-8, holds a NUL byte, nests deeper than
// kMaxJsonDepth, or is not valid JSON (text after the document included).
std::optional<nlohmann::ordered_json> strict_parse(std::string_view text) noexcept;

enum class JsonStyle {
    // Two-space indentation, one item or member per line, CR LF between
    // lines and none after the last; non-ASCII characters written as
    // themselves.
    pretty,
    // One line with ", " between items and ": " after keys; every character
    // from U+007F up written as a lower-case \uXXXX escape (surrogate pairs
    // beyond U+FFFF), so the text is pure ASCII.
    compact_ascii,
};

// The text of `value` in `style`. Members keep their insertion order,
// integers are written in decimal and floats in their shortest round-trip
// form (1.0, 1e-05, 1e+16). Ill-formed UTF-8 in a string is written as
// U+FFFD per ill-formed part, so writing never fails on a bad character.
std::string write_json(const nlohmann::ordered_json& value, JsonStyle style);

// The text form of a value as the program shows it: a string unchanged;
// "None", "True", "False"; integers in decimal; floats in their shortest
// round-trip form ("3.0"); arrays and objects as one-line JSON with ", " and
// ": " and non-ASCII characters as themselves.
std::string py_str(const nlohmann::ordered_json& value);

// True for the values that count as empty: null, false, 0, 0.0, -0.0, "",
// [] and {}. Everything else, " " and "0" included, counts as set.
bool is_empty_value(const nlohmann::ordered_json& value) noexcept;

}  // namespace tralvo::utils
