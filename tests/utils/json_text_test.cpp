#include "tralvo/utils/json_text.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tralvo/text/number_format.hpp"

namespace tralvo::utils {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::string_literals;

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
    const std::string brackets = "\"" + std::string(2000, '[') + "\\\"{\"";
    const auto value = strict_parse(brackets);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->get<std::string>().size(), 2002u);
}

TEST(StrictParse, KeepsDocumentOrderAndTheLastOfTwoEqualKeys) {
    const auto value = strict_parse(R"({"b": 1, "a": 2, "b": 3, "é": "ü"})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(write_json(*value, JsonStyle::compact_ascii),
              R"({"b": 3, "a": 2, "\u00e9": "\u00fc"})");
}

TEST(WriteJson, FloatsInTheirShortestRoundTripForm) {
    const Json value = {
        1.0, 1e-05, 2.5e+16, 1e15, -0.0, 0.1, 720, -3, std::numeric_limits<std::uint64_t>::max()};
    EXPECT_EQ(write_json(value, JsonStyle::compact_ascii),
              "[1.0, 1e-05, 2.5e+16, 1000000000000000.0, -0.0, 0.1, 720, -3, "
              "18446744073709551615]");
    const Json special = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    EXPECT_EQ(write_json(special, JsonStyle::compact_ascii), "[NaN, Infinity, -Infinity]");
}

TEST(WriteJson, EveryFloatIsWrittenAsItsRepr) {
    // Around every power of ten, and the neighbours of values that sit on a
    // boundary of the two notations.
    for (int exponent = -325; exponent <= 308; ++exponent) {
        for (const double mantissa : {1.0, 2.5, 9.999999999999999, 1.2345678901234567}) {
            const double v = mantissa * std::pow(10.0, exponent);
            for (const double x : {v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL), -v}) {
                if (!std::isfinite(x)) continue;
                EXPECT_EQ(write_json(Json(x), JsonStyle::compact_ascii), text::py_repr(x)) << x;
            }
        }
    }
}

TEST(WriteJson, PrettyFormIndentsByTwoWithCrLfAndNoFinalLineBreak) {
    Json value = Json::object();
    value["name"] = "Proyek Ä";
    value["size"] = {1100, 720};
    value["empty_list"] = Json::array();
    value["empty_map"] = Json::object();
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
    value["k\xC0"] = 1;
    EXPECT_EQ(write_json(value, JsonStyle::compact_ascii), R"({"k\ufffd": 1})");
    EXPECT_EQ(write_json(value, JsonStyle::pretty), "{\r\n  \"k\xEF\xBF\xBD\": 1\r\n}");
}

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
