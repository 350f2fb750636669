#pragma once

// Recognises a project file that is exactly in the form the program writes,
// without building its values: one pass over the bytes that checks every
// line, string and number against what the writer would produce. Saving a
// project then copies the other records' texts unchanged instead of parsing
// and rewriting them, which is where the time of a save over a large file
// goes. Any other text, valid or not, is refused here and read the general
// way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo::infrastructure::repositories {

// How every document in the program's own form begins; the "projects" array
// follows.
inline constexpr std::string_view kOwnFormHead = "{\r\n  \"version\": 1,\r\n  \"projects\": ";

// One record of a file in the program's own form: its text from "{" to "}"
// as it stands in the "projects" array, and its identity.
struct OwnFormRecord {
    std::string_view text;
    std::string identity;
};

// The records of `content` when it is byte for byte the document that the
// writer gives for the values it holds: "version" 1 and "projects" (objects
// only) as the only members, two-space indentation, CR LF, the writer's
// escapes, numbers in the writer's form, no key twice in an object, and no
// deeper nesting than the reader accepts. nullopt for any other content.
std::optional<std::vector<OwnFormRecord>> scan_own_form(std::string_view content);

}  // namespace tralvo::infrastructure::repositories
