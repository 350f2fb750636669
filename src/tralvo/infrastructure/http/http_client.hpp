#pragma once

// The one door through which the program reaches the network: the update
// check, the usage ping and the update download all go through HttpClient.
// Every failure (transport, TLS, time-out, a status outside 2xx) is thrown as
// HttpError carrying the client's own text.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tralvo::infrastructure::http {

class HttpError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Which schemes a request and its redirects may use, and whom to trust.
// Product code always uses the defaults: https only, verified against the
// system's certificate store. Only tests build other options, to reach a
// server on the loopback address.
struct HttpOptions {
    std::string protocols = "https";
    std::string redir_protocols = "https";
    // Trust these certificates instead of the system's store.
    std::optional<std::filesystem::path> ca_file;
    // Ignore any proxy named by the environment.
    bool no_proxy = false;
};

struct Request {
    std::string url;
    std::string user_agent;
    // Further header lines, sent as given.
    std::vector<std::pair<std::string, std::string>> headers;
    // The body of a POST.
    std::string body;
    // Bounds making the connection and every wait for data.
    std::chrono::milliseconds timeout{8000};
    bool follow_redirects = true;
    // A body longer than this fails the request.
    std::optional<std::uint64_t> max_body_bytes;
    // Set from another thread to abandon the transfer.
    const std::atomic<bool>* cancel = nullptr;
};

// The final response of a successful (2xx) request.
struct HttpResponse {
    long status = 0;
    std::string reason;
    std::string body;
};

// Receives a download. begin() comes once, after a final 2xx status and
// before any data; write() then gets the body piece by piece. Either may
// throw to abandon the transfer; the exception reaches download()'s caller.
class Sink {
  public:
    struct Head {
        long status = 0;
        // The final response's Content-Length as sent, if it sent one.
        std::optional<std::string> content_length;
    };

    virtual ~Sink() = default;
    virtual void begin(const Head& head) = 0;
    virtual void write(std::string_view chunk) = 0;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;

    // GET with the whole body read into memory.
    virtual HttpResponse get(const Request& request) const = 0;
    // POST of request.body. The response body is not read.
    virtual HttpResponse post(const Request& request) const = 0;
    // GET streamed into `sink`.
    virtual void download(const Request& request, Sink& sink) const = 0;
};

// Converts a time-out in seconds, as callers give it, to the request's
// resolution. Anything below one millisecond, or not a number, becomes one
// millisecond, since zero would mean "no limit".
std::chrono::milliseconds timeout_from_seconds(double seconds) noexcept;

}  // namespace tralvo::infrastructure::http
