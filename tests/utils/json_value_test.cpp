/*
 * Each test hands JSON text to read_json or to a JsonReader and checks what the JsonValue views of
 * the result report. Where a second opinion is useful, the same text is also parsed into
 * nlohmann's ordered_json, wrapped in a JsonValue, and both sides are compared. Member order,
 * repeated keys, number kinds and written text are compared exactly. For a refused text the falsy
 * result is checked, and in the reader test the reason as well.
 */
#include "tralvo/utils/json_value.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/utils/json_text.hpp"

namespace tralvo::utils {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::string_literals;

// Puts keys, values and their order into one string, so a single comparison covers all three. Each
// member ends in a space, the last one too.
std::string keys_of(const JsonMembers& members) {
    std::string keys;
    for (const auto& [key, value] : members)
        keys += std::string(key) + "=" + write_json(value, JsonStyle::compact_ascii) + " ";
    return keys;
}

TEST(JsonValue, ARepeatedKeyCountsOnceAtItsFirstPlaceWithItsLaterValue) {
    // A small object, compared pair by pair, and a large one, by hash.
    std::string large = "{";
    for (int i = 0; i < 20; ++i)
        large += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // The 21st member repeats k3, whose first value was the number 3. The lookup must give the
    // string "later".
    large += "\"k3\": \"later\"}";
    for (std::string text : {R"({"b": 1, "a": 2, "b": [3]})"s, large}) {
        const auto document = read_json(text);
        ASSERT_TRUE(document) << text;
        const JsonValue object = document->root();
        const std::string key = text == large ? "k3" : "b";
        EXPECT_EQ(write_json(*object.find(key), JsonStyle::compact_ascii),
                  text == large ? "\"later\"" : "[3]");
        // Counts repeats too: 3 against a size of 2 for the small object, 21 against 20 for the
        // large one.
        std::size_t as_written = 0;
        for ([[maybe_unused]] const auto& member : object.members_as_written())
            ++as_written;
        EXPECT_EQ(object.size() + 1, as_written);
        // The same members as nlohmann, which resolves keys the same way,
        // gives them.
        EXPECT_EQ(keys_of(object.members()), keys_of(JsonValue(Json::parse(text)).members()));
    }
    // Spelled out by hand, so the order does not rest on nlohmann alone: b keeps first place
    // although its value comes last.
    std::string small = R"({"b": 1, "a": 2, "b": [3]})";
    EXPECT_EQ(keys_of(read_json(small)->root().members()), "b=[3] a=2 ");
}

TEST(JsonValue, IntegersBeyondSixtyFourBitsReadAsDoublesAndTextsStayAsWritten) {
    // The first four numbers sit on both sides of the limits: 2^64-1 still fits an unsigned
    // integer and 2^64 does not, -2^63 fits a signed one and one less does not. An integer -0
    // loses its sign and is written 0, while -0.0 keeps it. Digits inside a string or a key are
    // never turned into numbers.
    std::string text = R"([18446744073709551615, 18446744073709551616, -9223372036854775808,)"
                       R"( -9223372036854775809, 123456789012345678901234567890, -0, -0.0,)"
                       R"( "123456789012345678901234567890", {"18446744073709551616": 1}])";
    const auto document = read_json(text);
    ASSERT_TRUE(document);
    std::vector<JsonKind> kinds;
    for (const JsonValue item : document->root().elements())
        kinds.push_back(item.kind());
    EXPECT_EQ(kinds, (std::vector<JsonKind>{
                         JsonKind::unsigned_integer, JsonKind::floating, JsonKind::integer,
                         JsonKind::floating, JsonKind::floating, JsonKind::integer,
                         JsonKind::floating, JsonKind::string, JsonKind::object}));
    EXPECT_EQ(write_json(document->root(), JsonStyle::compact_ascii),
              "[18446744073709551615, 1.8446744073709552e+19, -9223372036854775808, "
              "-9.223372036854776e+18, 1.2345678901234568e+29, 0, -0.0, "
              "\"123456789012345678901234567890\", {\"18446744073709551616\": 1}]");
    // One too large even for a double is refused, as 1e400 is.
    std::string huge = "[1" + std::string(400, '0') + "]";
    EXPECT_FALSE(read_json(huge));
}

TEST(JsonValue, AReaderReadsDocumentsOneAfterAnotherAndSaysWhyItRefusesOne) {
    JsonReader reader;
    // The long text comes first and the short one second, so anything left over from the first
    // read would show in the second.
    std::string big = "[" + std::string(100000, ' ') + "\"first\"]";
    std::string small = R"({"a": "second"})";
    EXPECT_EQ((*reader.read(big)->elements().begin()).string(), "first");
    EXPECT_EQ(reader.read(small)->find("a")->string(), "second");
    // Reading must leave the caller's text unchanged.
    EXPECT_EQ(small, R"({"a": "second"})");

    struct Refused {
        std::string text;
        std::string why;
    };
    // The s suffix keeps the NUL inside the string; without it the text would end there and be a
    // valid document. {"a": 1} takes positions 0 to 7, so the NUL is at 8.
    const Refused refused[] = {
        {"\xEF\xBB\xBF{}", "Unexpected UTF-8 BOM (decode using utf-8-sig)"},
        {"{\"a\": 1}\0{\"b\": 2}"s, "NUL byte at position 8"},
    };
    for (Refused c : refused) {
        std::string why;
        EXPECT_FALSE(reader.read(c.text, &why));
        EXPECT_EQ(why, c.why);
    }
    std::string why;
    std::string cut = "{\"a\": ";
    EXPECT_FALSE(reader.read(cut, &why));
    EXPECT_FALSE(why.empty());
    // A refusal must not spoil the reader for the next good text.
    EXPECT_EQ((*reader.read(big)->elements().begin()).string(), "first");
}

TEST(JsonValue, AValueBuiltInMemoryReadsAsTheSameTextParsed) {
    const std::string texts[] = {
        R"({"name": "Ä", "n": [1, -2, 2.5, 1e+16, true, null, {}], "u": 18446744073709551615})",
        R"([])", R"("x")", R"(0)", R"(-0.0)"};
    for (std::string text : texts) {
        const Json built = Json::parse(text);
        const auto document = read_json(text);
        ASSERT_TRUE(document) << text;
        const JsonValue parsed = document->root();
        EXPECT_EQ(JsonValue(built).kind(), parsed.kind()) << text;
        EXPECT_EQ(py_str(built), py_str(parsed)) << text;
        EXPECT_EQ(is_empty_value(built), is_empty_value(parsed)) << text;
        EXPECT_EQ(write_json(built, JsonStyle::pretty), write_json(parsed, JsonStyle::pretty));
        // nlohmann compares numbers by value, so -0.0 equals 0 here. Telling such forms apart is
        // left to the kind and text comparisons above.
        EXPECT_EQ(to_ordered_json(parsed), built) << text;
    }
}

}  // namespace
}  // namespace tralvo::utils
