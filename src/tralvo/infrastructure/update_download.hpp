#pragma once

// The update package download without any window: where the file goes, what
// it is called, and the transfer that writes it.
//
// The file is written as NAME.part, created anew (never over anything, never
// through a link), and renamed to its final name, again without replacing
// anything, only after a complete and checked transfer. Every failure
// removes the partial file. The program never opens or runs what it saved.
//
//   const DownloadTarget target = download_destination(url, version);  // UI thread
//   // worker thread:
//   const DownloadOutcome outcome = download_update_file(client, url, target, 30.0,
//                                                        [](int percent) { ... });

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "tralvo/infrastructure/http/http_client.hpp"

namespace tralvo::infrastructure {

// Seconds without any byte before a download gives up; also the limit for
// making the connection.
inline constexpr double kDownloadTimeout = 30.0;
inline constexpr std::string_view kPartSuffix = ".part";
// The longest file name most file systems take, in bytes; NAME.part must fit.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The name the package at `url` is saved under: the last segment of the
// URL's path (query and fragment left out, dot segments resolved),
// percent-decoded, with ill-formed UTF-8 repaired and every path separator,
// control character (U+0000-001F, U+007F-009F), character the system
// reserves and leading dot removed, shortened so that NAME.part fits in
// kMaxFileNameBytes. When nothing is left: APP_NAME "-" version ".zip" with
// the version cleaned the same way, or APP_NAME ".zip" without one.
std::string download_file_name(std::string_view url, std::string_view version);

// "Downloads" in `home` when that is a folder, otherwise `home` itself.
// Nothing is created.
std::filesystem::path download_folder(const std::filesystem::path& home);

// The name's stem and suffix: the suffix is the last dot after the first
// character and what follows it, empty without one.
std::pair<std::string, std::string> split_suffix(std::string_view name);

// One candidate destination: `name` in `folder` for counter 0, else
// "STEM (COUNTER)SUFFIX" with the stem and suffix of `name`.
struct DownloadTarget {
    std::filesystem::path folder;
    std::string name;
    std::uint64_t counter = 0;

    std::filesystem::path path() const;
    // The partial file beside path().
    std::filesystem::path part_path() const;
    DownloadTarget next() const { return {folder, name, counter + 1}; }
};

// The first candidate at which nothing exists, a dangling link included.
DownloadTarget choose_download_target(const std::filesystem::path& folder, std::string name);

// The destination of a download of `url` offered as `version`: the first
// free candidate of download_file_name in the download folder of the home.
DownloadTarget download_destination(std::string_view url, std::string_view version);

// The whole percent of `expected` that `received` makes, at most 100.
int download_percent(std::uint64_t received, std::uint64_t expected) noexcept;

// The expected size from a Content-Length header read as int() reads it:
// 0 when there is none or it is empty. Throws DownloadError when it is
// anything but a whole number of 0 or more.
std::uint64_t expected_length(const std::optional<std::string>& content_length);

class DownloadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct DownloadOutcome {
    // Where the complete file now is; none after a failure.
    std::optional<std::filesystem::path> saved;
    // The failure's own text: the HTTP client's or the system's.
    std::string error;
};

using DownloadProgress = std::function<void(int percent)>;

// Fetches `url` (GET, User-Agent APP_NAME, redirects followed) and saves the
// body at `target`, or at the next free candidate when the name was taken
// meanwhile. `on_progress` gets the percent after every block when the
// response gave a length. `timeout` (seconds) bounds the connection and
// every wait for data. Never throws.
DownloadOutcome download_update_file(const http::HttpClient& client, const std::string& url,
                                     const DownloadTarget& target, double timeout,
                                     const DownloadProgress& on_progress);

}  // namespace tralvo::infrastructure
