/*
 * Turns a package URL into a free file name, then streams the download into a partial file that
 * takes its final name only once the transfer is complete. Names pass through one chain: the raw
 * URL path is cut to its last segment, decoded, cleaned and fitted to the length limit, and a
 * counter is added while the name is taken. The transfer drives a sink in a fixed order: begin
 * creates the partial file, write fills it, and complete checks and renames it. Anything thrown on
 * the way becomes the error text of the outcome, after the sink's destructor has removed the
 * partial file.
 */
#include "tralvo/infrastructure/update_download.hpp"

#include <memory>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "tralvo/config/constants.hpp"
#include "tralvo/infrastructure/http/curl_library.hpp"
#include "tralvo/infrastructure/http/http_client.hpp"
#include "tralvo/platform/new_file.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/text/number_parse.hpp"
#include "tralvo/text/utf8.hpp"

namespace tralvo::infrastructure {
namespace fs = std::filesystem;
namespace {

// The cleanup function comes from the CurlLibrary object at run time, so the deleter has to carry
// the pointer; CurlText below does the same for strings libcurl allocates.
struct UrlDeleter {
    decltype(http::CurlLibrary::url_cleanup) cleanup;
    void operator()(CURLU* url) const noexcept { cleanup(url); }
};
struct CurlText {
    decltype(http::CurlLibrary::free) free;
    void operator()(char* text) const noexcept { free(text); }
};

// The URL's path as sent, still percent-encoded; "" when libcurl cannot read
// the URL or cannot be loaded.
std::string raw_url_path(std::string_view url) {
    const http::CurlLibrary* curl = nullptr;
    try {
        curl = &http::curl_library();
    } catch (const http::HttpError&) {
        return {};
    }
    const std::unique_ptr<CURLU, UrlDeleter> handle(curl->url(), UrlDeleter{curl->url_cleanup});
    if (!handle) return {};
    // libcurl needs a NUL-terminated string, which a string_view does not promise.
    const std::string text(url);
    // The flag lets a URL parse even when this libcurl was built without its scheme, since only
    // the path is wanted here.
    if (curl->url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK) {
        return {};
    }
    char* path = nullptr;
    if (curl->url_get(handle.get(), CURLUPART_PATH, &path, 0) != CURLUE_OK || !path) return {};
    // Takes ownership of libcurl's string at once, so it is released even if making the returned
    // copy throws.
    const std::unique_ptr<char, CurlText> owned(path, CurlText{curl->free});
    return std::string(path);
}

int hex_value(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX becomes its byte; any other "%" stays.
std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a cut-off "%4" at the end stays as it is.
        // Decoding is done once: "%2541" gives "%41", not "A", because the index skips past the
        // digits just used.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool is_removed(char32_t cp) noexcept {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == U'/' || cp == U'\\') return true;
    // Beyond ASCII only the C1 controls tested above are removed; this return also keeps the
    // narrowing to char below from mapping a larger code point onto a reserved character.
    if (cp >= 0x80) return false;
    return platform::reserved_file_name_chars().find(static_cast<char>(cp)) !=
           std::string_view::npos;
}

// The longest start of `text` of at most `bytes` bytes that ends on a whole
// character (`text` is well-formed UTF-8).
std::string_view utf8_prefix(std::string_view text, std::size_t bytes) noexcept {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    // text[end] is the first byte left out; if it is a continuation byte, the cut falls inside a
    // character. For "aé" (61 C3 A9) and 2 bytes, text[2] is A9, so end drops to 1 and "a" is
    // kept.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// `stem` + `middle` + `suffix`, the stem shortened so that the whole and
// kPartSuffix fit in a file name. A suffix too long to keep beside a stem is
// shortened with the rest.
std::string fitted(std::string_view stem, std::string_view middle, std::string_view suffix) {
    // 255 less the 5 bytes of ".part" leaves 250. With " (1)" and ".zip" taking 8 of them, the
    // stem keeps at most 242 bytes.
    const std::size_t budget = kMaxFileNameBytes - kPartSuffix.size();
    const std::size_t fixed = middle.size() + suffix.size();
    if (stem.size() + fixed <= budget) return fmt::format("{}{}{}", stem, middle, suffix);
    if (fixed < budget) {
        const std::string_view kept = utf8_prefix(stem, budget - fixed);
        if (!kept.empty()) return fmt::format("{}{}{}", kept, middle, suffix);
    }
    return std::string(utf8_prefix(fmt::format("{}{}{}", stem, middle, suffix), budget));
}

// Separators, control and reserved characters and leading dots removed.
std::string cleaned(std::string_view text) {
    const std::string repaired = text::repair_utf8(text);
    std::string out;
    out.reserve(repaired.size());
    std::size_t pos = 0;
    while (pos < repaired.size()) {
        const std::size_t start = pos;
        bool valid = true;
        const char32_t cp = text::next_code_point(repaired, pos, valid);
        if (is_removed(cp)) continue;
        // Testing the output rather than the position also catches dots that come to the front
        // once other characters are gone: "..\..\x" becomes "x".
        if (cp == U'.' && out.empty()) continue;
        out.append(repaired, start, pos - start);
    }
    return out;
}

std::string fitted_name(std::string_view name) {
    const auto [stem, suffix] = split_suffix(name);
    return fitted(stem, {}, suffix);
}

// The text of a failure as the user sees it after "Unduhan gagal: ".
std::string failure_text(const std::exception& error) {
    // filesystem_error derives from system_error, so it must be tested first or its path would be
    // lost.
    if (const auto* fs_error = dynamic_cast<const fs::filesystem_error*>(&error)) {
        const std::string message = fs_error->code().message();
        if (fs_error->path1().empty()) return message;
        return fmt::format("{}: {}", message, platform::path_to_utf8(fs_error->path1()));
    }
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return system->code().message();
    return error.what();
}

bool something_at(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // taken.
    const fs::file_status status = fs::symlink_status(path, error);
    // A name that cannot be looked at is left to the creation, which then
    // reports the system's error.
    if (error && error != std::errc::no_such_file_or_directory) return false;
    return status.type() != fs::file_type::not_found && status.type() != fs::file_type::none;
}

// The body's way into NAME.part. The file is created only once the final
// response has come; whatever is left of it when the transfer does not
// complete is removed.
class PartFileSink final : public http::Sink {
  public:
    // The target is copied because it may advance to later candidates, but the callback is held by
    // reference and must outlive the sink.
    PartFileSink(DownloadTarget target, const DownloadProgress& on_progress)
        : target_(std::move(target)), on_progress_(on_progress) {}
    PartFileSink(const PartFileSink&) = delete;
    PartFileSink& operator=(const PartFileSink&) = delete;

    ~PartFileSink() override {
        // part_ is set only after this sink has created the file and cleared after the rename, so
        // neither another program's file nor the finished download is removed here.
        if (!part_) return;
        file_.reset();
        // Removal uses the error_code form because an exception must not leave a destructor.
        std::error_code ignored;
        fs::remove(*part_, ignored);
    }

    void begin(const Head& head) override {
        // The length is read before the file is created, so an invalid header leaves nothing on
        // disk. A result of 0 means no length to check against.
        expected_ = expected_length(head.content_length);
        create_part();
    }

    void write(std::string_view chunk) override {
        file_->write(chunk);
        received_ += chunk.size();
        // Skipped for an unknown length, because download_percent answers 100 for an expected size
        // of 0.
        if (expected_ != 0 && on_progress_) on_progress_(download_percent(received_, expected_));
    }

    // Checks the count, syncs the file and gives it its final name.
    fs::path complete() {
        // Too many bytes fail as well as too few. Without a length this test cannot apply, and the
        // next one catches only a response whose begin never created a file.
        if (expected_ != 0 && received_ != expected_) {
            throw DownloadError(
                fmt::format("unduhan tidak lengkap: {} dari {} byte", received_, expected_));
        }
        if (!file_) throw DownloadError("unduhan tidak lengkap");
        std::optional<platform::NewFile> file = std::exchange(file_, std::nullopt);
        file->finish();
        // A refused rename moves on to the next counter, say from "pkg.zip" to "pkg (1).zip".
        // part_ keeps the name the file was created under, which target_.part_path() would no
        // longer give.
        while (!platform::rename_no_replace(*part_, target_.path()))
            target_ = target_.next();
        part_.reset();
        return target_.path();
    }

  private:
    void create_part() {
        for (;; target_ = target_.next()) {
            // Looks at the final name too, as creating the partial file says nothing about it. If
            // either name is taken, both move to the next counter together.
            if (something_at(target_.path())) continue;
            file_ = platform::NewFile::create(target_.part_path());
            if (file_) break;
        }
        part_ = target_.part_path();
    }

    DownloadTarget target_;
    const DownloadProgress& on_progress_;
    std::optional<platform::NewFile> file_;
    std::optional<fs::path> part_;
    std::uint64_t expected_ = 0;
    std::uint64_t received_ = 0;
};

}  // namespace

std::string download_file_name(std::string_view url, std::string_view version) {
    const std::string path = raw_url_path(url);
    const std::size_t cut = path.find_last_of("/\\");
    const std::string_view last =
        cut == std::string::npos ? std::string_view(path) : std::string_view(path).substr(cut + 1);
    // The segment is cut before decoding, so an encoded slash does not split it; cleaned removes
    // that slash afterwards, and "a%2Fb.zip" becomes "ab.zip".
    std::string name = cleaned(percent_decode(last));
    if (!name.empty()) return fitted_name(name);
    const std::string clean_version = cleaned(version);
    if (clean_version.empty()) return fmt::format("{}.zip", config::APP_NAME);
    return fitted_name(fmt::format("{}-{}.zip", config::APP_NAME, clean_version));
}

fs::path download_folder(const fs::path& home) {
    std::error_code error;
    const fs::path downloads = home / "Downloads";
    // An error while looking counts as no folder and falls back to home.
    return fs::is_directory(downloads, error) ? downloads : home;
}

std::pair<std::string, std::string> split_suffix(std::string_view name) {
    // Only the last dot counts, so "a.tar.gz" splits into "a.tar" and ".gz" and its first numbered
    // form is "a.tar (1).gz". A name like ".zip" is all stem.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {std::string(name), {}};
    return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

fs::path DownloadTarget::path() const {
    // The plain name is used unshortened, so it must already fit, as names from download_file_name
    // do; numbered names are fitted again to make room for the counter.
    if (counter == 0) return folder / platform::path_from_utf8(name);
    const auto [stem, suffix] = split_suffix(name);
    return folder / platform::path_from_utf8(fitted(stem, fmt::format(" ({})", counter), suffix));
}

fs::path DownloadTarget::part_path() const {
    fs::path part = path();
    // Appends to the file name itself, where the / operator would start a new path component.
    part += platform::path_from_utf8(kPartSuffix);
    return part;
}

DownloadTarget choose_download_target(const fs::path& folder, std::string name) {
    DownloadTarget target{folder, std::move(name), 0};
    // This is only a first choice: a name can be taken before the transfer starts, so create_part
    // and complete both look for a free one again.
    while (something_at(target.path()))
        target = target.next();
    return target;
}

DownloadTarget download_destination(std::string_view url, std::string_view version) {
    return choose_download_target(download_folder(platform::home_dir()),
                                  download_file_name(url, version));
}

int download_percent(std::uint64_t received, std::uint64_t expected) noexcept {
    if (expected == 0 || received >= expected) return 100;
    // received < expected, so received * 100 needs at most 71 bits.
    __extension__ using Wide = unsigned __int128;
    // Division rounds down, so 999 of 1000 bytes gives 99 and 100 appears only when everything has
    // arrived.
    return static_cast<int>(static_cast<Wide>(received) * 100 / expected);
}

std::uint64_t expected_length(const std::optional<std::string>& content_length) {
    if (!content_length || content_length->empty()) return 0;
    const std::optional<std::int64_t> value = text::py_int(*content_length);
    if (!value || *value < 0) throw DownloadError("Content-Length tidak valid");
    return static_cast<std::uint64_t>(*value);
}

DownloadOutcome download_update_file(const http::HttpClient& client, const std::string& url,
                                     const DownloadTarget& target, double timeout,
                                     const DownloadProgress& on_progress) {
    try {
        http::Request request;
        request.url = url;
        request.user_agent = std::string(config::APP_NAME);
        request.timeout = http::timeout_from_seconds(timeout);
        // The target was chosen beforehand, so a redirect changes where the bytes come from but
        // not the saved name.
        request.follow_redirects = true;
        // Declared inside the try block so that unwinding destroys the sink, and with it the
        // partial file, before a handler builds the error text.
        PartFileSink sink(target, on_progress);
        client.download(request, sink);
        // The path comes from the sink rather than from target, since the counter may have
        // advanced.
        return {sink.complete(), {}};
    } catch (const std::exception& e) {
        // Building the text allocates and can throw in its turn; a fixed text then takes its
        // place.
        try {
            return {std::nullopt, failure_text(e)};
        } catch (...) {
            return {std::nullopt, "kesalahan tidak dikenal"};
        }
    } catch (...) {
        return {std::nullopt, "kesalahan tidak dikenal"};
    }
}

}  // namespace tralvo::infrastructure
