/*
 * Fetches a text from an update address and decides whether the version it names is higher than
 * the running one. The text is read as a JSON manifest first and, failing that, searched for a
 * plain D.D.D number. Whichever reader succeeds, its version goes through parse_version and is
 * compared part by part, as strings of digits. The reading and comparing functions keep no state
 * and can be called on their own; only the fetch touches the network.
 */
#include "tralvo/infrastructure/updates.hpp"

#include <cstdint>

#include "tralvo/infrastructure/http/curl_http_client.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/text/whitespace.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure {

namespace {

// A manifest is a few hundred bytes; anything this large is not one.
constexpr std::uint64_t kMaxResponseBytes = 1024 * 1024;

// ASCII only, whatever the locale, and defined for negative char values too, which std::isdigit is
// not.
constexpr bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The end of the run of digits that starts at `pos`.
std::size_t digits_end(std::string_view s, std::size_t pos) noexcept {
    // Gives `pos` back when no digit stands there, so a caller sees an empty run rather than an
    // error.
    while (pos < s.size() && is_digit(s[pos]))
        ++pos;
    return pos;
}

// Where a "." followed by a digit run starts at `pos`, the end of that run;
// otherwise npos.
std::size_t dotted_run_end(std::string_view s, std::size_t pos) noexcept {
    // The size test comes first so that a text ending in "." is not read past its end.
    if (pos + 1 >= s.size() || s[pos] != '.' || !is_digit(s[pos + 1]))
        return std::string_view::npos;
    return digits_end(s, pos + 1);
}

std::string without_leading_zeros(std::string_view digits) {
    // Stops at one digit, so "007" becomes "7" and "000" becomes "0", not an empty text.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits.empty() ? std::string("0") : std::string(digits);
}

// Orders two numbers written without leading zeros.
int compare_numbers(const std::string& a, const std::string& b) noexcept {
    // More digits mean a larger number once leading zeros are gone: "10" beats "9" by length.
    // Nothing is converted to an integer, so no part can overflow.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // At equal length the order of the characters is the order of the numbers. Only the sign of
    // the result counts.
    return a.compare(b);
}

// Catches nothing itself: what the client throws goes on to the handlers in check_for_update.
std::string fetch(const http::HttpClient& client, std::string_view url, double timeout) {
    http::Request request;
    request.url = std::string(url);
    request.user_agent = std::string(kUpdateUserAgent);
    request.timeout = http::timeout_from_seconds(timeout);
    request.follow_redirects = true;
    request.max_body_bytes = kMaxResponseBytes;
    // A charset the server declares is not consulted; a byte-order mark
    // stays as the text's first character.
    return text::repair_utf8(client.get(request).body);
}

}  // namespace

UpdateResult check_for_update(const http::HttpClient& client, std::string_view url,
                              std::string_view current_version, double timeout) {
    UpdateResult result;
    result.current_version = std::string(current_version);
    try {
        const std::string raw = fetch(client, url, timeout);
        // The manifest must be tried first. In {"notes":"needs 10.0.1","version":"2.0"} the scan
        // would pick 10.0.1 out of the notes.
        std::optional<UpdateInfo> info = try_parse_json(raw);
        if (!info) info = try_parse_github_release(raw);
        if (!info) {
            result.error = std::string(kUnparsableUpdateResponse);
        } else if (version_newer(info->version, current_version)) {
            // Nothing from here on throws, so a result with an error never has `available` set.
            result.available = true;
            result.info = std::move(info);
        }
    } catch (const std::exception& e) {
        result.error = e.what();
    } catch (...) {
        result.error = "kesalahan tidak dikenal";
    }
    return result;
}

UpdateResult check_for_update(std::string_view url, std::string_view current_version,
                              double timeout) {
    // The temporary client lives until the whole call has returned, so the reference to it stays
    // valid throughout.
    return check_for_update(http::CurlHttpClient{}, url, current_version, timeout);
}

std::optional<UpdateInfo> try_parse_json(std::string_view raw) {
    const std::optional<nlohmann::ordered_json> document = utils::strict_parse(raw);
    // A bare array or number is valid JSON but no manifest; nullopt sends check_for_update on to
    // its scan.
    if (!document || !document->is_object()) return std::nullopt;
    // The pointer leads into `document` and is good only inside this function; nullptr means the
    // key is absent.
    const auto member = [&](const char* key) -> const nlohmann::ordered_json* {
        const auto it = document->find(key);
        return it == document->end() ? nullptr : &*it;
    };
    const auto text_of = [&](const char* key) {
        const nlohmann::ordered_json* value = member(key);
        return value ? utils::py_str(*value) : std::string();
    };

    UpdateInfo info;
    info.version = text::strip(text_of("version"));
    if (info.version.empty()) return std::nullopt;
    const nlohmann::ordered_json* download_url = member("download_url");
    // An empty "download_url" counts as absent, so "url" is used for {"download_url":"","url":"x"}
    // as well.
    info.download_url = download_url && !utils::is_empty_value(*download_url)
                            ? utils::py_str(*download_url)
                            : text_of("url");
    info.published = text_of("published");
    info.notes = text_of("notes");
    return info;
}

std::optional<UpdateInfo> try_parse_github_release(std::string_view raw) {
    // Every maximal digit run, leftmost first, as the start of D.D.D. Each
    // run is taken whole, so "12.3.45" is found entire and "1.2.3.4" gives
    // its first three runs.
    std::size_t pos = 0;
    while (pos < raw.size()) {
        if (!is_digit(raw[pos])) {
            ++pos;
            continue;
        }
        // In "v1.20.3-rc" the run at 1 ends at 2, the second at 5 and the third at 7, which gives
        // "1.20.3".
        const std::size_t first_end = digits_end(raw, pos);
        const std::size_t second_end = dotted_run_end(raw, first_end);
        if (second_end != std::string_view::npos) {
            const std::size_t third_end = dotted_run_end(raw, second_end);
            if (third_end != std::string_view::npos) {
                UpdateInfo info;
                info.version = std::string(raw.substr(pos, third_end - pos));
                return info;
            }
        }
        // Past the whole run, which holds at least one digit, so the loop moves on each time.
        pos = first_end;
    }
    return std::nullopt;
}

std::vector<std::string> parse_version(std::string_view text) {
    // Trimmed before the "v" is looked for, since a blank in front would hide it.
    std::string_view rest = text::strip_view(text);
    while (!rest.empty() && rest.front() == 'v')
        rest.remove_prefix(1);
    std::vector<std::string> numbers;
    for (;;) {
        const std::size_t dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        // " v1.02.3-beta" gives "1", "2", "3". An empty part counts as "0", so "1." gives "1", "0"
        // and an empty text a single "0".
        numbers.push_back(without_leading_zeros(part.substr(0, digits_end(part, 0))));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return numbers;
}

bool version_newer(std::string_view latest, std::string_view current) {
    const std::vector<std::string> a = parse_version(latest);
    const std::vector<std::string> b = parse_version(current);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int order = compare_numbers(a[i], b[i]);
        if (order != 0) return order > 0;
    }
    // A missing part is not taken as 0: "1.2.0" is higher than "1.2".
    return a.size() > b.size();
}

}  // namespace tralvo::infrastructure
