/*
 * Checks JSON reading and writing against fixed bytes and against each other. strict_parse and
 * read_json take text in; write_json, append_json and the piecewise JsonTextWriter put it out,
 * either pretty with CR LF or on one line in ASCII, and must agree byte for byte.
 * pretty_form_length ties the two directions together: it measures a value at the front of a text
 * only if writing that value again would give the same bytes. py_str and is_empty_value are tested
 * on single values.
 */
#include "tralvo/utils/json_text.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tralvo/text/number_format.hpp"

namespace tralvo::utils {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::string_literals;

// The innermost pair is an empty array and counts as a level: depth 3 gives "[[[]]]".
std::string nested_arrays(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(StrictParse, RefusesWhatThePermissiveReaderWouldTake) {
    const std::string refused[] = {
        "\xEF\xBB\xBF{}",     // byte-order mark
        "{\"a\": \"\xFF\"}",  // invalid byte inside a string
        "{\"a\": \"\xC3\"}",  // truncated sequence
        "\"\xED\xA0\x80\"",   // encoded surrogate
        nested_arrays(kMaxJsonDepth + 1),
        "",
        "{",
        "{} x",
        "NaN",
        "1e400",
        "\"\\ud800\"",
        "{'a': 1}",
        // A NUL byte ends nothing: after the document, between values, or
        // unescaped inside a string.
        "{\"a\": 1}\0{\"b\": 2}"s,
        "{\"a\": 1}\0"s,
        "[1,\0 2]"s,
        "[\"a\0b\"]"s,
    };
    for (const auto& text : refused) {
        EXPECT_FALSE(strict_parse(text).has_value()) << text;
    }
}

TEST(StrictParse, AcceptsTheDeepestAllowedNestingAndBracketsInsideStrings) {
    EXPECT_TRUE(strict_parse(nested_arrays(kMaxJsonDepth)).has_value());
    // Decodes to 2000 brackets, a quote and a brace, hence 2002 characters. The escaped quote must
    // not end the string, or the brace after it would count as nesting.
    const std::string brackets = "\"" + std::string(2000, '[') + "\\\"{\"";
    const auto value = strict_parse(brackets);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->get<std::string>().size(), 2002u);
}

// A repeated key keeps its first position and takes the last value, so "b" still comes before "a"
// but holds 3. The compact form still puts a blank after each colon and comma.
TEST(StrictParse, KeepsDocumentOrderAndTheLastOfTwoEqualKeys) {
    const auto value = strict_parse(R"({"b": 1, "a": 2, "b": 3, "é": "ü"})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(write_json(*value, JsonStyle::compact_ascii),
              R"({"b": 3, "a": 2, "\u00e9": "\u00fc"})");
}

// The number's stored kind decides its form: 1.0 keeps its point, 720 has none, and the largest
// unsigned value keeps all its digits because it does not pass through a double.
TEST(WriteJson, FloatsInTheirShortestRoundTripForm) {
    const Json value = {
        1.0, 1e-05, 2.5e+16, 1e15, -0.0, 0.1, 720, -3, std::numeric_limits<std::uint64_t>::max()};
    EXPECT_EQ(write_json(value, JsonStyle::compact_ascii),
              "[1.0, 1e-05, 2.5e+16, 1000000000000000.0, -0.0, 0.1, 720, -3, "
              "18446744073709551615]");
    // These names are not JSON, and strict_parse refuses NaN, so a text holding it cannot be read
    // back that way.
    const Json special = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    EXPECT_EQ(write_json(special, JsonStyle::compact_ascii), "[NaN, Infinity, -Infinity]");
}

TEST(WriteJson, EveryFloatIsWrittenAsItsRepr) {
    // Around every power of ten, and the neighbours of values that sit on a
    // boundary of the two notations.
    for (int exponent = -325; exponent <= 308; ++exponent) {
        // The mantissa just below ten probes the underside of each power: at exponent 15 it lies
        // right below 1e16, where the exponent notation begins.
        for (const double mantissa : {1.0, 2.5, 9.999999999999999, 1.2345678901234567}) {
            const double v = mantissa * std::pow(10.0, exponent);
            for (const double x : {v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL), -v}) {
                // At exponent 308 a mantissa of 2.5 overflows to infinity, which write_json and
                // py_repr spell differently. Its neighbour towards zero is the largest finite
                // double and is still tested.
                if (!std::isfinite(x)) continue;
                EXPECT_EQ(write_json(Json(x), JsonStyle::compact_ascii), text::py_repr(x)) << x;
            }
        }
    }
}

// The pretty form leaves non-ASCII text as UTF-8, gives each element its own line and keeps empty
// containers closed on one line.
TEST(WriteJson, PrettyFormIndentsByTwoWithCrLfAndNoFinalLineBreak) {
    Json value = Json::object();
    value["name"] = "Proyek Ä";
    value["size"] = {1100, 720};
    value["empty_list"] = Json::array();
    value["empty_map"] = Json::object();
    // A braced list becomes an object only if each element is a pair that starts with a string;
    // {true, false} therefore stays an array.
    value["nested"] = {{"x", nullptr}, {"y", {true, false}}};
    EXPECT_EQ(write_json(value, JsonStyle::pretty),
              "{\r\n"
              "  \"name\": \"Proyek \xC3\x84\",\r\n"
              "  \"size\": [\r\n"
              "    1100,\r\n"
              "    720\r\n"
              "  ],\r\n"
              "  \"empty_list\": [],\r\n"
              "  \"empty_map\": {},\r\n"
              "  \"nested\": {\r\n"
              "    \"x\": null,\r\n"
              "    \"y\": [\r\n"
              "      true,\r\n"
              "      false\r\n"
              "    ]\r\n"
              "  }\r\n"
              "}");
    EXPECT_EQ(write_json(Json::array(), JsonStyle::pretty), "[]");
    EXPECT_EQ(write_json(Json("x"), JsonStyle::pretty), "\"x\"");
}

// Quotes, backslashes and control characters are escaped in both forms, the slash in neither. Only
// the compact form escapes 0x7F and everything above it, with a surrogate pair beyond U+FFFF:
// U+1F600 less 0x10000 is 0xF600, whose upper ten bits give d83d and lower ten de00.
TEST(WriteJson, EscapesInBothForms) {
    struct Case {
        std::string input;
        std::string pretty;
        std::string compact;
    };
    const Case cases[] = {
        {"\"\\/", R"("\"\\/")", R"("\"\\/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1F", 3), R"("\u0000\u0001\u001f")", R"("\u0000\u0001\u001f")"},
        {"\x7F", "\"\x7F\"", R"("\u007f")"},
        {"\xC3\xA9\xE2\x80\x93", "\"\xC3\xA9\xE2\x80\x93\"", R"("\u00e9\u2013")"},
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\"", R"("\ud83d\ude00")"},
        {"\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\"", R"("\udbff\udfff")"},
        // Ill-formed bytes: one U+FFFD per ill-formed part.
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\"",
         R"("a\ufffdb")"},
        {"\xE2\x80", "\"\xEF\xBF\xBD\"", R"("\ufffd")"},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", R"("\ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write_json(Json(c.input), JsonStyle::pretty), c.pretty) << c.input;
        EXPECT_EQ(write_json(Json(c.input), JsonStyle::compact_ascii), c.compact) << c.input;
    }
}

TEST(WriteJson, IllFormedKeysAreRepairedToo) {
    Json value = Json::object();
    // The value itself keeps the byte C0 in its key; the replacement appears only in the written
    // text.
    value["k\xC0"] = 1;
    EXPECT_EQ(write_json(value, JsonStyle::compact_ascii), R"({"k\ufffd": 1})");
    EXPECT_EQ(write_json(value, JsonStyle::pretty), "{\r\n  \"k\xEF\xBF\xBD\": 1\r\n}");
}

// Runs each document through both readers: what read_json returns must be written exactly like the
// tree from strict_parse, duplicate keys and escapes included.
TEST(WriteJson, AParsedDocumentIsWrittenAsTheSameTreeBuiltInMemory) {
    const std::string documents[] = {
        R"({"a": 1, "b": [true, false, null, -7, 18446744073709551615, 2.5e-07], "c": {}})",
        R"({"k": 1, "k": 2, "j": {"x": [], "x": {"y": "z"}}})",  // each key once, the later value
        R"(["\u00e9\ud83d\ude00", "\u0001\t", {"\u0000": "\u007f"}, [[[]]]])",
        R"("alone")",
        R"(1e300)",
    };
    for (const std::string& text : documents) {
        // strict_parse needs text unchanged afterwards, so read_json gets a copy, which stays
        // alive as long as parsed is in use.
        std::string copy = text;
        const auto parsed = read_json(copy);
        ASSERT_TRUE(parsed) << text;
        const Json tree = strict_parse(text).value();
        for (const JsonStyle style : {JsonStyle::pretty, JsonStyle::compact_ascii}) {
            EXPECT_EQ(write_json(parsed->root(), style), write_json(tree, style)) << text;
        }
        // Starts behind existing text and at a deeper level, so both appending and the indentation
        // of inner lines are compared.
        std::string nested = "[";
        append_json(nested, parsed->root(), JsonStyle::pretty, 3);
        std::string expected = "[";
        append_json(expected, tree, JsonStyle::pretty, 3);
        EXPECT_EQ(nested, expected) << text;
    }
}

// The same values, built piece by piece and as a tree.
TEST(JsonTextWriter, WritesWhatWriteJsonWritesForTheSameValues) {
    const std::string long_text(20000, 'x');  // beyond the writer's own buffer
    Json tree = Json::object();
    tree["name"] = "Proyek \xC3\x84 \"kutip\"\n";
    tree["empty_list"] = Json::array();
    tree["empty_map"] = Json::object();
    tree["numbers"] = {1.0, 0.1, 1e16, -0.0, 42, -3, std::numeric_limits<std::uint64_t>::max()};
    tree["nested"] = {{"x", nullptr}, {"y", {true, false}}, {"z", Json::array({Json::object()})}};
    tree["long"] = long_text;
    Json many = Json::array();
    // Every third value is a float and the others are short strings, so output also grows by many
    // small pieces, not just by one long string.
    for (int i = 0; i < 3000; ++i)
        many.push_back(i % 3 == 0 ? Json(0.25 * i) : Json("t" + std::to_string(i)));
    tree["many"] = many;

    for (const JsonStyle style : {JsonStyle::pretty, JsonStyle::compact_ascii}) {
        // The starting level must shift the writer's lines exactly as it shifts those of
        // append_json.
        for (const int level : {0, 2, 40}) {
            std::string out = "head";
            // The writer adds to out, so "head" has to survive in front of the document.
            JsonTextWriter w(out, style, level);
            // The calls follow the tree built above in the same order: inside an object each value
            // needs its key first, inside an array values stand alone, and each begin has its
            // matching end.
            w.begin_object();
            w.key("name");
            w.string("Proyek \xC3\x84 \"kutip\"\n");
            w.key("empty_list");
            w.begin_array();
            w.end_array();
            w.key("empty_map");
            w.begin_object();
            w.end_object();
            w.key("numbers");
            w.begin_array();
            for (const double d : {1.0, 0.1, 1e16, -0.0})
                w.number(d);
            w.integer(42);
            w.integer(-3);
            w.unsigned_integer(std::numeric_limits<std::uint64_t>::max());
            w.end_array();
            w.key("nested");
            w.begin_object();
            w.key("x");
            w.null();
            w.key("y");
            w.begin_array();
            w.boolean(true);
            w.boolean(false);
            w.end_array();
            w.key("z");
            w.begin_array();
            w.begin_object();
            w.end_object();
            w.end_array();
            w.end_object();
            w.key("long");
            w.string(long_text);
            w.key("many");
            w.begin_array();
            for (int i = 0; i < 3000; ++i) {
                if (i % 3 == 0) {
                    w.number(0.25 * i);
                } else {
                    w.string("t" + std::to_string(i));
                }
            }
            w.end_array();
            w.end_object();
            std::string expected = "head";
            append_json(expected, tree, style, level);
            // w is still alive here, so out has to be complete once the outermost object is
            // closed, without waiting for the writer's destructor.
            EXPECT_EQ(out, expected) << "level " << level;
        }
    }
}

// The first half feeds the writer's own output back and expects its full length. The second half
// feeds near misses and expects npos.
TEST(PrettyFormLength, FindsTheWritersOwnTextAndNothingElse) {
    const Json values[] = {
        Json::parse(R"({"a": [1, -2, 0, 2.5, 1e-05, 1e+16, 1000000000000000.0, -0.0], "b": {}})"),
        Json::parse(R"([[], {}, [[true]], {"x": {"y": null}}, "\u00e9\ud83d\ude00"])"),
        Json("\"\\\b\f\n\r\t\x01\x1f\x7f"),
        Json(std::numeric_limits<std::uint64_t>::max()),
        Json(std::numeric_limits<std::int64_t>::min()),
    };
    for (const Json& value : values) {
        for (const int level : {0, 2, 7}) {
            const std::string text = write_json(value, JsonStyle::pretty);
            std::string at_level;
            append_json(at_level, value, JsonStyle::pretty, level);
            // The added comma and line stand for the rest of an enclosing document, which must not
            // change the measured length.
            EXPECT_EQ(pretty_form_length(at_level + ",\r\n  more", level), at_level.size())
                << at_level;
            // A value on one line looks the same at every level. Only text with line breaks
            // carries its level in the indentation, and that must be refused when measured at
            // level 0.
            if (level != 0 && text != at_level) {
                EXPECT_EQ(pretty_form_length(at_level, 0), std::string_view::npos) << at_level;
            }
        }
    }
    // Strides through the range of doubles, starting with subnormals, whose shortest form has
    // fewer digits.
    for (int exponent = -320; exponent <= 308; exponent += 7) {
        const double v = 1.2345678901234567 * std::pow(10.0, exponent);
        const std::string text = write_json(Json(v), JsonStyle::pretty);
        EXPECT_EQ(pretty_form_length(text, 0), text.size()) << text;
    }

    // Only the value is measured, not what follows it.
    EXPECT_EQ(pretty_form_length("{\r\n  \"a\": 1\r\n} x", 0), 14u);
    EXPECT_EQ(pretty_form_length("[]\r\n", 0), 2u);

    // Each of these reads as JSON, or nearly, but writing what it reads
    // gives other bytes.
    const std::string others[] = {
        "{\n  \"a\": 1\n}",                     // LF alone
        "{\r\n   \"a\": 1\r\n}",                // three blanks
        "{\r\n\t\"a\": 1\r\n}",                 // a tab
        "{\r\n  \"a\" : 1\r\n}",                // a blank before the colon
        "{\r\n  \"a\":1\r\n}",                  // none after it
        "{\r\n  \"a\": 1 \r\n}",                // a blank at the end of a line
        "{ }",                                  // an empty object with a blank
        "[\r\n  1\r\n  ]",                      // the bracket indented
        "{\r\n  \"a\": 1,\r\n  \"a\": 2\r\n}",  // a key given twice
        "1.50",
        "1e5",
        "1E+16",
        "0.10",
        "-0",
        "1.0e0",
        "100000000000000000000.0",
        "1e400",
        "18446744073709551616",
        "-9223372036854775809",
        R"("\/")",
        R"("\u0041")",
        R"("\u001F")",
        R"("\u0008")",
        R"("\u00e9")",
        "\"\xC3\"",
        "\"\xED\xA0\x80\"",  // not UTF-8
        "\"\x01\"",          // a raw control character
        "01",
        "+1",
        ".5",
        "1.",
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "\"open",
        "[",
        "{",
        "",
    };
    for (const std::string& text : others)
        EXPECT_EQ(pretty_form_length(text, 0), std::string_view::npos) << text;

    // Nesting as deep as the reader allows, and one more.
    Json deep = Json::array();
    // deep starts as one empty array, which is depth 1, so the loop wraps it kMaxJsonDepth - 1
    // times to arrive exactly at the limit.
    for (int depth = 1; depth < kMaxJsonDepth; ++depth)
        deep = Json::array({deep});
    const std::string deepest = write_json(deep, JsonStyle::pretty);
    EXPECT_EQ(pretty_form_length(deepest, 0), deepest.size());
    const std::string too_deep = write_json(Json::array({deep}), JsonStyle::pretty);
    EXPECT_EQ(pretty_form_length(too_deep, 0), std::string_view::npos);
}

// A string on its own comes out without quotes, and null, true and false in Python's spelling.
// Inside a container JSON's notation applies instead, with quotes and null, though non-ASCII text
// is left unescaped.
TEST(PyStr, TextFormOfEachKind) {
    struct Case {
        Json value;
        std::string text;
    };
    const Case cases[] = {
        {"as is \xC3\xA9", "as is \xC3\xA9"},
        {nullptr, "None"},
        {true, "True"},
        {false, "False"},
        {42, "42"},
        {-7, "-7"},
        {3.0, "3.0"},
        {1e16, "1e+16"},
        {Json::parse(R"([1, "é", {"a": null}])"), "[1, \"\xC3\xA9\", {\"a\": null}]"},
        {Json::object(), "{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(py_str(c.value), c.text) << c.value.dump();
}

// Zero is empty in each number kind and with either sign, but NaN is not. Strings and containers
// are judged by length, not content: " ", "0", [0] and {"a": null} all count as set.
TEST(IsEmptyValue, EmptyAndSetValues) {
    const Json empty[] = {nullptr, false, 0, 0u, 0.0, -0.0, "", Json::array(), Json::object()};
    for (const auto& v : empty)
        EXPECT_TRUE(is_empty_value(v)) << v.dump();
    const Json set[] = {
        true, 1, -1, 0.5, std::nan(""), " ", "0", Json::array({0}), Json::object({{"a", nullptr}})};
    for (const auto& v : set)
        EXPECT_FALSE(is_empty_value(v)) << v.dump();
}

}  // namespace
}  // namespace tralvo::utils
