#pragma once

// JSON as the program's files and messages need it: a strict reader, and a
// writer for the two exact text forms the program produces. nlohmann's own
// dump() cannot produce either form, so everything written goes through
// write_json().

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "tralvo/utils/json_number_form.hpp"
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

// Writes one JSON text piece by piece at the end of `out`, with exactly the
// bytes append_json() gives for the same values: for turning the program's
// own data into a document without building a JsonValue of it first. The
// pieces come in text order: inside an object every value follows its key(),
// and end_object() and end_array() close the innermost open one. `level` is
// the nesting at which the text stands in a larger document. The text
// reaches `out` in runs, the last once the outermost value is complete.
class JsonTextWriter {
  public:
    JsonTextWriter(std::string& out, JsonStyle style, int level = 0);
    JsonTextWriter(const JsonTextWriter&) = delete;
    JsonTextWriter& operator=(const JsonTextWriter&) = delete;

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // The name of the open object's next member.
    void key(std::string_view name);

    void string(std::string_view s);
    void integer(std::int64_t n);
    void unsigned_integer(std::uint64_t n);
    void number(double d);
    void boolean(bool b);
    void null();

  private:
    friend std::string py_str(const JsonValue& value);
    JsonTextWriter(std::string& out, bool indent, bool ascii_only, int level);

    template <class Integer>
    void decimal(Integer n);
    void item();
    void separator();
    void newline();
    void close(char bracket);
    void done();
    void quoted(std::string_view s);
    void escape(char c);
    void unicode_escape(char32_t unit);
    void put(char c);
    void put(const char* text, std::size_t size);
    void flush();

    // The texts of the doubles written lately: files repeat few distinct
    // values (ratings on a scale, weights in steps).
    struct RecentNumber {
        std::uint64_t bits = 0;  // of the double
        std::uint8_t size = 0;   // of the text; 0 while there is none
        char text[kJsonFloatRoom];
    };

    std::string& out_;
    bool indent_;
    bool ascii_only_;
    int level_;               // of the items being written
    int open_ = 0;            // containers opened and not yet closed
    bool first_ = true;       // no item yet in the innermost open container
    bool after_key_ = false;  // a key waits for its value
    std::array<RecentNumber, 256> recent_{};
    // The text not yet in out_: appending to a string piece by piece costs
    // more than the writing itself.
    std::size_t pending_ = 0;
    std::array<char, 8192> buffer_;
};

// The length of the JSON value at the start of `text` when that value is
// written there exactly as append_json(out, value, JsonStyle::pretty, level)
// writes what it stands for: the program's own text of it, so that reading
// and writing it again gives the same bytes. std::string_view::npos for
// anything else: other white space or escapes, a number not in its shortest
// form, a key given twice, nesting deeper than kMaxJsonDepth, text that is
// not JSON. Looks only at the value, not at what follows it.
std::size_t pretty_form_length(std::string_view text, int level);

// The text form of a value as the program shows it: a string unchanged;
// "None", "True", "False"; integers in decimal; floats in their shortest
// round-trip form ("3.0"); arrays and objects as one-line JSON with ", " and
// ": " and non-ASCII characters as themselves.
std::string py_str(const JsonValue& value);

// True for the values that count as empty: null, false, 0, 0.0, -0.0, "",
// [] and {}. Everything else, " " and "0" included, counts as set.
bool is_empty_value(const JsonValue& value) noexcept;

}  // namespace tralvo::utils
