/*
 * Checks a map that iterates in the order keys were first stored, yet finds them by key. The cases
 * cover overwriting, erasing, growth, copying and reserving, since each could leave lookup and
 * order disagreeing.
 */
#include "tralvo/domain/ordered_map.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tralvo::domain {
namespace {

using Map = OrderedMap<int>;

// Copies the pairs out in iteration order, so a comparison of the result is sensitive to order,
// unlike the map's own equality.
std::vector<std::pair<std::string, int>> entries(const Map& m) {
    return {m.begin(), m.end()};
}

TEST(OrderedMap, KeepsFirstStoredOrderAndLastWrittenValue) {
    // "b" is repeated: it keeps its first place but ends with the later value, 3.
    Map m{{"b", 1}, {"a", 2}, {"b", 3}};
    EXPECT_EQ(entries(m), (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 2}}));
    m.insert_or_assign("c", 4);
    m.insert_or_assign("a", 5);  // in place
    m["d"] += 6;                 // appended with a default value first
    EXPECT_EQ(entries(m),
              (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 5}, {"c", 4}, {"d", 6}}));
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(m.find("c"), nullptr);
    EXPECT_EQ(*m.find("c"), 4);
    EXPECT_EQ(m.find("x"), nullptr);
}

TEST(OrderedMap, ErasingKeepsLookupsOfTheLaterEntriesRight) {
    Map m{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(m.erase("b"));
    EXPECT_FALSE(m.erase("b"));
    EXPECT_FALSE(m.contains("b"));
    // Removing "b" moves "c" and "d" one place forward, and lookups must follow them there.
    EXPECT_EQ(*m.find("c"), 3);
    EXPECT_EQ(*m.find("d"), 4);
    m.insert_or_assign("b", 9);  // stored again: now at the end
    m.insert_or_assign("c", 7);
    EXPECT_EQ(entries(m),
              (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 7}, {"d", 4}, {"b", 9}}));
}

TEST(OrderedMap, LookupsSurviveGrowthAndCopies) {
    Map m;
    for (int i = 0; i < 1000; ++i)
        m.insert_or_assign(std::to_string(i), i);
    // Taken before the change to "500", so the copy must still hold 500 while the original holds
    // -1.
    Map copy = m;
    m.insert_or_assign("500", -1);
    // Samples ten keys, from 0 to 999 in steps of 111. This skips 500, which is checked on its
    // own.
    for (int i = 0; i < 1000; i += 111)
        EXPECT_EQ(*copy.find(std::to_string(i)), i);
    EXPECT_EQ(*copy.find("500"), 500);
    EXPECT_EQ(*m.find("500"), -1);
}

TEST(OrderedMap, RoomMadeAheadChangesNoLookupOrOrder) {
    Map m{{"x", 1}};
    m.reserve(1000);
    m.reserve(10);  // never shrinks
    for (int i = 0; i < 1000; ++i)
        m.insert_or_assign("k" + std::to_string(i), i);
    m.insert_or_assign("x", 7);
    // The entry stored before the reservation plus the thousand added after it.
    ASSERT_EQ(m.size(), 1001u);
    EXPECT_EQ(m.begin()->first, "x");
    EXPECT_EQ(*m.find("x"), 7);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(*m.find("k" + std::to_string(i)), i);
    EXPECT_EQ(m.find("k1000"), nullptr);
}

TEST(OrderedMap, EqualityIgnoresOrder) {
    EXPECT_EQ((Map{{"a", 1}, {"b", 2}}), (Map{{"b", 2}, {"a", 1}}));
    // The unequal pairs differ in one thing at a time: a value, then the size, then a key.
    EXPECT_NE((Map{{"a", 1}, {"b", 2}}), (Map{{"a", 1}, {"b", 3}}));
    EXPECT_NE((Map{{"a", 1}}), (Map{{"a", 1}, {"b", 2}}));
    EXPECT_NE((Map{{"a", 1}, {"c", 2}}), (Map{{"a", 1}, {"b", 2}}));
}

}  // namespace
}  // namespace tralvo::domain
