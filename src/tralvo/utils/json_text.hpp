#pragma once

// JSON as the program's files and messages need it: a strict reader, and a
// writer for the two exact text forms the program produces. nlohmann's own
// dump() cannot produce either form, so everything written goes through
// write_json().

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "tralvo/utils/json_value.hpp"

namespace tralvo::utils {

// The deepest nesting of arrays and objects that the reader accepts.
inline constexpr int kMaxJsonDepth = 512;

// Reads JSON documents, one after another into the same memory: a large
// document then costs no fresh memory on each read (fresh memory is slow to
// touch), at the price of keeping the memory of the largest document read
// for as long as the reader lives. What read() gives stays valid until the
// next read() and as long as the reader lives, also when it is moved.
class JsonReader {
  public:
    JsonReader();
    ~JsonReader();
    JsonReader(JsonReader&&) noexcept;
    JsonReader& operator=(JsonReader&&) noexcept;

    // Reads `text` as one JSON document: object members in document order,
    // a key given twice read once at its first place with its later value,
    // integers beyond 64 bits read as doubles. Gives nullopt for text that
    // begins with a byte-order mark, is not well-formed UTF-8, holds a NUL
    // byte, nests deeper than kMaxJsonDepth, or is not valid JSON (text
    // after the document, NaN, Infinity and numbers beyond the double range
    // such as 1e400 included); `why`, when given, then receives a short
    // English account of the reason. Throws std::bad_alloc when memory runs
    // out, and nothing else. The parser reads a few bytes past the text:
    // `text` gets that room after its bytes (its capacity may grow), and
    // keeps its content.
    std::optional<JsonValue> read(std::string& text, std::string* why = nullptr);

  private:
    std::unique_ptr<simdjson::dom::parser> parser_;
};

// One document with a reader of its own.
class JsonDocument {
  public:
    JsonValue root() const noexcept { return root_; }

  private:
    friend std::optional<JsonDocument> read_json(std::string& text, std::string* why);
    JsonDocument(JsonReader reader, JsonValue root) : reader_(std::move(reader)), root_(root) {}

    JsonReader reader_;
    JsonValue root_;
};

// The document of `text`, read as JsonReader::read() reads it.
std::optional<JsonDocument> read_json(std::string& text, std::string* why = nullptr);

// The document of `text` as read_json() reads it, as an ordered_json; nullopt
// where read_json() refuses and when memory runs out. Never throws.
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

// The text of `value` in `style`. Members keep their order, integers are
// written in decimal and floats in their shortest round-trip form (1.0,
// 1e-05, 1e+16). Ill-formed UTF-8 in a string is written as U+FFFD per
// ill-formed part, so writing never fails on a bad character.
std::string write_json(const JsonValue& value, JsonStyle style);

// Appends the text of `value` in `style` to `out`, as it stands at nesting
// `level` of a larger document: in the pretty form its lines after the first
// are indented for that level.
void append_json(std::string& out, const JsonValue& value, JsonStyle style, int level = 0);

// The text form of a value as the program shows it: a string unchanged;
// "None", "True", "False"; integers in decimal; floats in their shortest
// round-trip form ("3.0"); arrays and objects as one-line JSON with ", " and
// ": " and non-ASCII characters as themselves.
std::string py_str(const JsonValue& value);

// True for the values that count as empty: null, false, 0, 0.0, -0.0, "",
// [] and {}. Everything else, " " and "0" included, counts as set.
bool is_empty_value(const JsonValue& value) noexcept;

}  // namespace tralvo::utils
