/*
 * Checks the expansion of percent references through a lookup supplied by the test, so the real
 * environment plays no part.
 */
#include "tralvo/platform/percent_refs.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tralvo::platform {
namespace {

TEST(ExpandPercentRefs, ReplacesSetVariablesAndKeepsTheRest) {
    // EMPTY is set to nothing and its reference vanishes, while nullopt means unset and leaves the
    // reference as written, percent signs included.
    const EnvLookup lookup = [](std::string_view name) -> std::optional<std::string> {
        if (name == "USERPROFILE") return "C:\\Users\\Ani";
        if (name == "EMPTY") return "";
        return std::nullopt;
    };
    struct Case {
        std::string text;
        std::string expanded;
    };
    const Case cases[] = {
        {"%USERPROFILE%\\OneDrive\\Documents", "C:\\Users\\Ani\\OneDrive\\Documents"},
        {"%UNSET%\\Documents", "%UNSET%\\Documents"},
        {"a%EMPTY%b", "ab"},
        {"%%", "%%"},
        {"50%", "50%"},
        {"%UNSET%USERPROFILE%", "%UNSET%USERPROFILE%"},
        {"%USERPROFILE%%USERPROFILE%",
         "C:\\Users\\Ani"
         "C:\\Users\\Ani"},
        {"no refs", "no refs"},
    };
    // In "%UNSET%USERPROFILE%" the second percent sign closes the unset reference and is not used
    // again to open another.
    for (const auto& c : cases)
        EXPECT_EQ(expand_percent_refs(c.text, lookup), c.expanded);
}

}  // namespace
}  // namespace tralvo::platform
