#pragma once

// A scripted HTTP server on the loopback address, for tests of the program's
// HTTP client. It listens on 127.0.0.1 with a port the system picks, serves
// one scripted response per connection in order, and records every request.
// It can speak TLS with a certificate made at test time (on Linux; the
// Windows build's server speaks plain HTTP only, see tls_server_session.hpp).
//
// Every wait inside it is bounded, and destroying it stops any delay or
// stall at once.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tralvo::test_support {

struct ScriptedResponse {
    int status = 200;
    // Sent as given, so it may be empty.
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The Content-Length sent: the body's size unless given here, and none at
    // all when send_content_length is false.
    std::optional<std::string> content_length;
    bool send_content_length = true;
    // Wait this long after reading the request before answering.
    std::chrono::milliseconds delay_before_headers{0};
    // Send this many bytes of the response, then hold the rest until
    // release_stall() or the end of the server.
    std::optional<std::size_t> stall_after_bytes;
    // Send this many bytes of the response, then close the connection.
    std::optional<std::size_t> close_after_bytes;

    static ScriptedResponse ok(std::string body);
    static ScriptedResponse with_status(int status, std::string reason, std::string body = {});
    static ScriptedResponse redirect(int status, std::string location);
};

struct RecordedRequest {
    std::string method;
    std::string target;
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the first header of that name (any letter case).
    std::optional<std::string> header(std::string_view name) const;
};

namespace tls {
class Context;
}

// A certificate and its key, both PEM.
struct TlsIdentity {
    std::string certificate_pem;
    std::string private_key_pem;
};

// A test certificate authority and a server identity it signed.
struct TestPki {
    std::string ca_certificate_pem;
    TlsIdentity server;
};

// Makes a fresh CA and a server certificate whose subject alternative name
// is `subject_alt_name` (OpenSSL's form, e.g. "IP:127.0.0.1").
TestPki make_test_pki(std::string_view subject_alt_name = "IP:127.0.0.1");

class TestHttpServer {
  public:
    explicit TestHttpServer(std::optional<TlsIdentity> tls = std::nullopt);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Appends a response to the script. A connection that finds the script
    // empty gets "500 No Scripted Response".
    void add(ScriptedResponse response);

    std::uint16_t port() const noexcept { return port_; }
    // "http://127.0.0.1:PORT" (or https) followed by `path`.
    std::string url(std::string_view path = "/") const;

    std::vector<RecordedRequest> requests() const;
    int connections() const;

    // Lets a stalled response go on.
    void release_stall();

  private:
    void serve();
    void handle(std::intptr_t socket);
    std::optional<ScriptedResponse> next_response();
    // Waits until `deadline` or the server stops; true when it stopped.
    bool wait_until(std::chrono::steady_clock::time_point deadline, bool until_released);

    std::optional<TlsIdentity> tls_;
    std::unique_ptr<tls::Context> tls_context_;
    std::intptr_t listen_socket_ = -1;
    std::uint16_t port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool released_ = false;
    std::deque<ScriptedResponse> script_;
    std::vector<RecordedRequest> requests_;
    int connections_ = 0;

    std::thread thread_;
};

// A loopback port on which nothing listens: it stays bound, without a
// listener, for as long as this object lives, so connecting is refused and
// no other server can take the port meanwhile.
class ClosedPort {
  public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    // "http://127.0.0.1:PORT" followed by `path`.
    std::string url(std::string_view path = "/") const;

  private:
    std::intptr_t socket_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace tralvo::test_support
