#pragma once

// The update check: reads the update manifest from the maker's web service
// and tells whether it offers a version newer than the running one. It never
// throws; every failure ends up as the text in UpdateResult::error.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/infrastructure/http/http_client.hpp"

namespace tralvo::infrastructure {

// A version offered by the update manifest.
struct UpdateInfo {
    // As the manifest gives it, trimmed; a leading "v" stays.
    std::string version;
    // Address of the update package; empty when the response names none.
    std::string download_url;
    std::string published;
    std::string notes;

    bool operator==(const UpdateInfo&) const = default;
};

// One of three outcomes: a newer version (available, with info), up to date
// (neither info nor error), or failed (error only).
struct UpdateResult {
    std::string current_version;
    bool available = false;
    std::optional<UpdateInfo> info;
    std::optional<std::string> error;
};

inline constexpr double kUpdateCheckTimeout = 8.0;
inline constexpr std::string_view kUpdateUserAgent = "Tralvo-Update-Checker";
inline constexpr std::string_view kUnparsableUpdateResponse =
    "Tidak dapat mengurai respons pembaruan.";

// Fetches `url` through `client` and compares the offered version with
// `current_version`. `timeout` (seconds) bounds the connection and every wait
// for data.
UpdateResult check_for_update(const http::HttpClient& client, std::string_view url,
                              std::string_view current_version,
                              double timeout = kUpdateCheckTimeout);

// The same over the program's own HTTPS client.
UpdateResult check_for_update(std::string_view url, std::string_view current_version,
                              double timeout = kUpdateCheckTimeout);

// The offer of a manifest: a JSON object with a non-blank "version".
std::optional<UpdateInfo> try_parse_json(std::string_view raw);

// The fallback for a response that is no manifest, such as a release web
// page: the first three dot-separated runs of ASCII digits anywhere in the
// text (an optional "v" before them is not part of the version).
std::optional<UpdateInfo> try_parse_github_release(std::string_view raw);

// The numbers of a version text, each as its decimal digits without leading
// zeros ("0" for a part that does not begin with a digit). Surrounding white
// space and every leading lower-case "v" are dropped; the rest is split at
// each dot, and each part counts by its leading digits only.
std::vector<std::string> parse_version(std::string_view text);

// True when `latest` is a higher version than `current`. Parts compare as
// numbers of any length; of two versions equal as far as the shorter goes,
// the longer is the higher.
bool version_newer(std::string_view latest, std::string_view current);

}  // namespace tralvo::infrastructure
