/*
 * Runs each HTTP request as one short-lived Transfer that owns a libcurl easy handle and passes
 * itself to the callbacks. The constructor sets every option, then run() blocks in easy_perform
 * while the header, body and progress callbacks fill in the response or record in stop_ why they
 * ended it. After that, run() turns stop_, the libcurl code and the HTTP status into a response or
 * an exception. The client itself holds only its options, which requests read and do not change.
 */
#include "tralvo/infrastructure/http/curl_http_client.hpp"

#include <exception>
#include <memory>

#include "tralvo/infrastructure/http/curl_library.hpp"
#include "tralvo/infrastructure/http/http_status.hpp"
#include "tralvo/text/utf8.hpp"

namespace tralvo::infrastructure::http {

namespace {

using Clock = std::chrono::steady_clock;

// These are long because easy_setopt is variadic: libcurl reads a long for numeric options, and a
// plain int would be passed with the wrong type.
constexpr long kMaxRedirects = 10;
constexpr long kBufferSize = 64 * 1024;

// A GET keeps its body, a POST ignores it, a download streams it to a sink.
enum class Kind { get, post, download };

// Why a callback stopped the transfer.
enum class Stop { none, headers_done, bad_status, too_large, timed_out, cancelled, failed };

// Only `text` is lower-cased, so `prefix` has to be given in lower case. The folding covers ASCII
// letters and does not depend on the locale.
bool starts_with_ci(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The result is a view into the argument's bytes and lives no longer than they do.
std::string_view trim_blanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Header bytes are ISO-8859-1; the program's texts are UTF-8.
std::string latin1_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The cast to unsigned char makes byte 0xE9 the code point U+00E9; a signed char would give a
    // negative value.
    for (const char c : bytes)
        text::append_utf8(out, static_cast<unsigned char>(c));
    return out;
}

// The deleters carry the function pointers because libcurl is loaded at run time and its functions
// are reached only through the table.
struct HandleDeleter {
    decltype(CurlLibrary::easy_cleanup) cleanup;
    void operator()(CURL* handle) const noexcept { cleanup(handle); }
};
struct ListDeleter {
    decltype(CurlLibrary::slist_free_all) free_all;
    void operator()(curl_slist* list) const noexcept { free_all(list); }
};

// One request on its own easy handle, with the state its callbacks share.
class Transfer {
  public:
    // The members are initialised in the order of their declaration, so curl_ has to stay ahead of
    // headers_ and handle_, which use it. If configure() throws, the destructor does not run, but
    // the finished members still free the handle and the list.
    Transfer(const HttpOptions& options, const Request& request, Kind kind, Sink* sink)
        : curl_(curl_library()),
          request_(request),
          kind_(kind),
          sink_(sink),
          headers_(nullptr, ListDeleter{curl_.slist_free_all}),
          handle_(curl_.easy_init(), HandleDeleter{curl_.easy_cleanup}) {
        if (!handle_) throw HttpError("libcurl tidak dapat dipakai");
        configure(options);
    }
    // libcurl holds pointers to this object.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpResponse run() {
        // The idle time counts from here, so connecting and waiting for the first byte fall under
        // the watchdog too.
        last_activity_ = Clock::now();
        const CURLcode rc = curl_.easy_perform(handle_.get());
        // stop_ is looked at before rc, since a transfer ended by a callback gives only a general
        // write or abort error in rc. With headers_done and bad_status the stop was intended, and
        // the HTTP status below decides the outcome: a POST answered 204 succeeds, one answered
        // 404 throws.
        switch (stop_) {
            case Stop::failed:
                std::rethrow_exception(callback_error_);
            case Stop::cancelled:
                throw HttpError("dibatalkan");
            case Stop::timed_out:
                throw HttpError("timed out");
            case Stop::too_large:
                throw HttpError("respons terlalu besar");
            case Stop::headers_done:
            case Stop::bad_status:
                break;
            case Stop::none:
                if (rc != CURLE_OK) throw HttpError(error_text(rc));
                break;
        }
        const long status = response_code();
        if (!is_success_status(status)) throw HttpError(status_error_text(status, reason_));
        // A 2xx response with an empty body never reaches body(), so begin() is called here to
        // keep the promise that the sink gets it once.
        if (kind_ == Kind::download && !began_) sink_->begin(Sink::Head{status, content_length_});
        return HttpResponse{status, reason_, std::move(body_)};
    }

  private:
    // T is passed on exactly as deduced, so each caller must give the type the option expects:
    // long, pointer or curl_off_t.
    template <typename T>
    void set(CURLoption option, T value) {
        const CURLcode rc = curl_.easy_setopt(handle_.get(), option, value);
        if (rc != CURLE_OK) throw HttpError(curl_.easy_strerror(rc));
    }

    void configure(const HttpOptions& options) {
        set(CURLOPT_ERRORBUFFER, errbuf_);
        set(CURLOPT_URL, request_.url.c_str());
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PROTOCOLS_STR, options.protocols.c_str());
        set(CURLOPT_REDIR_PROTOCOLS_STR, options.redir_protocols.c_str());
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (options.ca_file) {
            ca_file_ = options.ca_file->string();
            set(CURLOPT_CAINFO, ca_file_.c_str());
        }
        if (options.no_proxy) set(CURLOPT_NOPROXY, "*");
        // A proxy's CONNECT answer is not the server's response.
        set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        set(CURLOPT_FOLLOWLOCATION, request_.follow_redirects ? 1L : 0L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.timeout.count()));
        set(CURLOPT_BUFFERSIZE, kBufferSize);
        set(CURLOPT_USERAGENT, request_.user_agent.c_str());

        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &Transfer::on_progress);
        set(CURLOPT_XFERINFODATA, this);
        set(CURLOPT_HEADERFUNCTION, &Transfer::on_header);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Transfer::on_body);
        set(CURLOPT_WRITEDATA, this);

        // libcurl keeps the pointer to the header list without copying it, so the list is
        // completed first, "Expect:" included, and handed over at the end.
        for (const auto& [name, value] : request_.headers)
            add_header(name + ": " + value);
        if (kind_ == Kind::post) {
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDS, request_.body.data());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            // Send the body at once instead of waiting for "100 Continue".
            add_header("Expect:");
        }
        if (headers_) set(CURLOPT_HTTPHEADER, headers_.get());
    }

    void add_header(const std::string& line) {
        // A failed append returns null and leaves the old list intact, still owned by headers_. On
        // success the returned list contains the old nodes, so ownership is released before the
        // reset; a plain reset would free the nodes just extended.
        curl_slist* grown = curl_.slist_append(headers_.get(), line.c_str());
        if (!grown) throw std::bad_alloc();
        headers_.release();
        headers_.reset(grown);
    }

    long response_code() {
        // libcurl reports the code of the last response it received, and 0 when there was none.
        long code = 0;
        curl_.easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    std::string error_text(CURLcode rc) const {
        // The buffer starts out zeroed, so a first byte other than NUL means libcurl left a
        // detailed message; otherwise its general text for the code is used.
        if (errbuf_[0] != '\0') return std::string(errbuf_);
        return curl_.easy_strerror(rc);
    }

    // One header line of any response, status lines and the blank line that
    // ends each header block included.
    static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        return t.guarded([&] { return t.header(std::string_view(data, size * count)); });
    }

    std::size_t header(std::string_view line) {
        if (line.substr(0, 5) == "HTTP/") {
            status_line(line);
        } else if (trim_blanks(line).empty()) {
            if (ends_exchange()) {
                // Returning 0 for a line that is not empty tells libcurl to abort. run() knows
                // from headers_done that this is no failure.
                stop_ = Stop::headers_done;
                return 0;
            }
        } else if (starts_with_ci(line, "content-length:")) {
            // 15 is the length of "content-length:", so "Content-Length: 120" followed by CR LF
            // leaves "120". The value stays text and is not checked to be a number.
            content_length_ = std::string(trim_blanks(line.substr(15)));
        }
        return line.size();
    }

    // No exception may cross libcurl's C frames: one thrown inside a
    // callback stops the transfer and is rethrown once libcurl returns.
    template <typename F>
    std::size_t guarded(F&& callback) noexcept {
        try {
            return callback();
        } catch (...) {
            callback_error_ = std::current_exception();
            stop_ = Stop::failed;
            return 0;
        }
    }

    void status_line(std::string_view line) {
        // "HTTP/1.1 404 Not Found": the code, then the reason up to the line end.
        const std::size_t gap = line.find(' ');
        // For "HTTP/1.1 404 Not Found" the gap is at 8 and rest is "404 Not Found"; three digits
        // give 404 and leave "Not Found" as the reason. A line without a space leaves rest empty,
        // hence status 0 and no reason.
        std::string_view rest =
            trim_blanks(line.substr(gap == std::string_view::npos ? line.size() : gap));
        std::size_t digits = 0;
        status_ = 0;
        while (digits < 3 && digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
            status_ = status_ * 10 + (rest[digits] - '0');
            ++digits;
        }
        reason_ = latin1_to_utf8(trim_blanks(rest.substr(digits)));
        // Each status line starts a new response, so a length sent with a redirect or an interim
        // answer must not be taken for the final one's.
        content_length_.reset();
    }

    // True at the end of the final response's headers when its body is not
    // wanted: there is no need to wait for it.
    bool ends_exchange() const {
        // A 100 is interim and more headers follow. A 302 ends the exchange only if redirects are
        // not followed; otherwise the transfer has to go on to the next response.
        if (kind_ != Kind::post || status_ < 200) return false;
        return !(request_.follow_redirects && status_ >= 300 && status_ <= 399);
    }

    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        return t.guarded([&] { return t.body(std::string_view(data, size * count)); });
    }

    std::size_t body(std::string_view chunk) {
        if (!is_success_status(response_code())) {
            // An error page is not read.
            stop_ = Stop::bad_status;
            return 0;
        }
        // received_ never exceeds the limit, so the subtraction cannot wrap, whereas adding the
        // chunk to received_ first could. With a limit of 100 and 90 received, a chunk of 10
        // passes and one of 11 stops the transfer before any of it is stored or written.
        if (request_.max_body_bytes && chunk.size() > *request_.max_body_bytes - received_) {
            stop_ = Stop::too_large;
            return 0;
        }
        received_ += chunk.size();
        switch (kind_) {
            case Kind::get:
                body_.append(chunk);
                break;
            case Kind::post:
                break;
            case Kind::download:
                // The first chunk opens the sink, after the status check above, so the sink never
                // sees the body of an error page. An exception from begin() or write() is caught
                // by guarded() and rethrown from run().
                if (!began_) {
                    began_ = true;
                    sink_->begin(Sink::Head{response_code(), content_length_});
                }
                sink_->write(chunk);
                break;
        }
        return chunk.size();
    }

    // The idle watchdog and the cancel flag. libcurl calls this at least
    // about once a second, also while no data moves.
    static int on_progress(void* self, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
        auto& t = *static_cast<Transfer*>(self);
        // The cancel flag is tested first, so it wins over a time-out that falls due in the same
        // call. A nonzero return makes libcurl abort.
        if (t.request_.cancel && t.request_.cancel->load()) {
            t.stop_ = Stop::cancelled;
            return 1;
        }
        const auto now = Clock::now();
        // Any change counts as activity, a falling counter included. With a time-out of 8000 ms, a
        // slow transfer may last for minutes as long as no gap between changes exceeds 8 seconds.
        if (dlnow != t.last_down_ || ulnow != t.last_up_) {
            t.last_down_ = dlnow;
            t.last_up_ = ulnow;
            t.last_activity_ = now;
        } else if (now - t.last_activity_ > t.request_.timeout) {
            t.stop_ = Stop::timed_out;
            return 1;
        }
        return 0;
    }

    // The request is held by reference and its URL, body and cancel flag are used during the
    // transfer, so the caller's object has to outlive run().
    const CurlLibrary& curl_;
    const Request& request_;
    Kind kind_;
    Sink* sink_;
    // What the handle points to outlives it.
    std::unique_ptr<curl_slist, ListDeleter> headers_;
    std::string ca_file_;
    char errbuf_[CURL_ERROR_SIZE] = {};
    std::unique_ptr<CURL, HandleDeleter> handle_;

    // Parsed from the latest status line for ends_exchange(); the checks in run() and body() ask
    // libcurl instead.
    long status_ = 0;
    std::string reason_;
    std::optional<std::string> content_length_;
    std::string body_;
    // Bytes accepted so far, counted apart from body_ because a download stores nothing there.
    std::uint64_t received_ = 0;
    bool began_ = false;

    Stop stop_ = Stop::none;
    std::exception_ptr callback_error_;
    curl_off_t last_down_ = 0;
    curl_off_t last_up_ = 0;
    Clock::time_point last_activity_;
};

}  // namespace

void init_http() noexcept {
    try {
        curl_library();
    } catch (const HttpError&) {
        // The first request reports it.
    }
}

CurlHttpClient::CurlHttpClient(HttpOptions options) : options_(std::move(options)) {}

// The null sink is never touched, since only Kind::download uses sink_.
HttpResponse CurlHttpClient::get(const Request& request) const {
    return Transfer(options_, request, Kind::get, nullptr).run();
}

HttpResponse CurlHttpClient::post(const Request& request) const {
    return Transfer(options_, request, Kind::post, nullptr).run();
}

void CurlHttpClient::download(const Request& request, Sink& sink) const {
    // The returned response is dropped: its body is empty, as the data has already gone to the
    // sink.
    Transfer(options_, request, Kind::download, &sink).run();
}

}  // namespace tralvo::infrastructure::http
