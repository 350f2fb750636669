#pragma once

// The reader that read_json() replaces, a DOM parse by nlohmann, kept only
// for the fuzz target that compares the two readers until the new one has
// matched it over a long run.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tralvo::utils {

// What strict_parse() gave before read_json(): the same documents accepted
// and refused, read into an ordered_json by nlohmann's parser.
std::optional<nlohmann::ordered_json> legacy_strict_parse(std::string_view text) noexcept;

}  // namespace tralvo::utils
