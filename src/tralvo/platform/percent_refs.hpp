#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tralvo::platform {

// Looks up an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Replaces each %NAME% in `text` with the value `lookup` gives for NAME. A
// reference to a variable that is not set, "%%", and a lone "%" stay in the
// text as they are.
std::string expand_percent_refs(std::string_view text, const EnvLookup& lookup);

}  // namespace tralvo::platform
