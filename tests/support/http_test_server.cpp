/*
 * Runs a scripted HTTP/1.1 server on one background thread that takes one connection at a time, so
 * responses leave the script in the order connections are served. A connection passes through an
 * optional TLS handshake, a bounded read of the request, its recording, an optional delay and the
 * write of one response, and is then closed. The test's threads and the server thread share the
 * script, the recorded requests, the counter and the stop and release flags under mutex_. The port
 * and the TLS identity are fixed before the thread starts, so they are read without the lock.
 */
#include "support/http_test_server.hpp"

#include <functional>
#include <stdexcept>

#include "support/loopback_socket.hpp"
#include "support/tls_server_session.hpp"

namespace tralvo::test_support {

namespace {

using Clock = std::chrono::steady_clock;
using loopback::Socket;

// A single poll lasts at most this long, so a stop is noticed within about 50 ms even when a
// socket stays silent.
constexpr auto kTick = std::chrono::milliseconds(50);
// The longest any single step of one connection may take.
constexpr auto kStepLimit = std::chrono::seconds(10);
// 1 MiB, applied to the head and to the declared body separately. The head is checked before a
// read, so it can pass the limit by up to one 4096-byte buffer.
constexpr std::size_t kMaxRequestBytes = 1 << 20;

// Changes only A to Z, whatever the locale, which is enough to compare header names.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The result is a view into the caller's text, which must outlive it. A value made of blanks comes
// back empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Waits for the socket in short ticks until it is ready, the deadline passes
// or the server stops.
bool wait_io(Socket socket, loopback::Wait wait, Clock::time_point deadline,
             const std::function<bool()>& stopped) {
    // Stop and deadline are tested before readiness, so a stopping server gives up even if data is
    // waiting.
    while (!stopped() && Clock::now() < deadline) {
        if (loopback::ready_within(socket, wait, kTick)) return true;
    }
    return false;
}

// One accepted connection, plain or TLS, on a non-blocking socket.
class Channel {
  public:
    // A null tls selects the plain socket calls. The channel owns neither the socket nor the
    // session, so both must outlive it.
    Channel(Socket socket, tls::Session* tls, std::function<bool()> stopped)
        : socket_(socket), tls_(tls), stopped_(std::move(stopped)) {}

    bool handshake(Clock::time_point deadline) {
        if (!tls_) return true;
        for (;;) {
            // On a non-blocking socket the handshake needs several attempts; a positive byte count
            // marks it as finished, anything else says what to wait for.
            const tls::Step step = tls_->accept();
            if (step.bytes > 0) return true;
            if (!wait_for(step.need, deadline)) return false;
        }
    }

    // Bytes read; 0 when the peer closed, failed or the deadline passed.
    std::size_t read_some(char* buffer, std::size_t size, Clock::time_point deadline) {
        for (;;) {
            if (tls_) {
                const tls::Step step = tls_->read(buffer, size);
                if (step.bytes > 0) return step.bytes;
                if (!wait_for(step.need, deadline)) return 0;
            } else {
                const loopback::Transfer done = loopback::receive(socket_, buffer, size);
                if (done.bytes > 0) return done.bytes;
                // Without bytes and without would_block the peer has closed or the call failed, so
                // waiting would bring nothing.
                if (!done.would_block) return 0;
                if (!wait_io(socket_, loopback::Wait::Read, deadline, stopped_)) return 0;
            }
        }
    }

    // Drops what was sent from the front of the view and goes on: if 300 of 1000 bytes go out, the
    // next call offers the last 700. On false a part may already have been sent.
    bool write_all(std::string_view data, Clock::time_point deadline) {
        while (!data.empty()) {
            if (tls_) {
                const tls::Step step = tls_->write(data.data(), data.size());
                if (step.bytes > 0) {
                    data.remove_prefix(step.bytes);
                } else if (!wait_for(step.need, deadline)) {
                    return false;
                }
            } else {
                const loopback::Transfer done = loopback::send(socket_, data.data(), data.size());
                if (done.bytes > 0) {
                    data.remove_prefix(done.bytes);
                } else if (!done.would_block ||
                           !wait_io(socket_, loopback::Wait::Write, deadline, stopped_)) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    // Turns the session's need into a socket wait. A TLS read may need the socket to be writable
    // and a write may need it readable, so the direction comes from the step, not from the calling
    // method.
    bool wait_for(tls::Need need, Clock::time_point deadline) {
        switch (need) {
            case tls::Need::Read:
                return wait_io(socket_, loopback::Wait::Read, deadline, stopped_);
            case tls::Need::Write:
                return wait_io(socket_, loopback::Wait::Write, deadline, stopped_);
            case tls::Need::Nothing:
            case tls::Need::Failed:
                break;
        }
        return false;
    }

    Socket socket_;
    tls::Session* tls_;
    std::function<bool()> stopped_;
};

// Yields nothing on a timeout, an early close, a bad request line or too large a request. One
// deadline covers head and body together, so a client sending slowly cannot extend it.
std::optional<RecordedRequest> read_request(Channel& channel) {
    const auto deadline = Clock::now() + kStepLimit;
    std::string data;
    char buffer[4096];
    std::size_t end = std::string::npos;
    // The search runs over all data so far, so a blank line split between two reads is still
    // found.
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > kMaxRequestBytes) return std::nullopt;
        const std::size_t n = channel.read_some(buffer, sizeof buffer, deadline);
        if (n == 0) return std::nullopt;
        data.append(buffer, n);
    }

    RecordedRequest request;
    std::string_view head(data.data(), end);
    const std::size_t line_end = head.find("\r\n");
    const std::string_view request_line = head.substr(0, line_end);
    const std::size_t a = request_line.find(' ');
    const std::size_t b = request_line.rfind(' ');
    // Requires two separate spaces. For "GET /a HTTP/1.1", a is 3 and b is 6, which gives "GET",
    // "/a" and "HTTP/1.1".
    if (a == std::string_view::npos || b == a) return std::nullopt;
    request.method = std::string(request_line.substr(0, a));
    request.target = std::string(request_line.substr(a + 1, b - a - 1));
    request.version = std::string(request_line.substr(b + 1));

    std::string_view rest =
        line_end == std::string_view::npos ? std::string_view{} : head.substr(line_end + 2);
    while (!rest.empty()) {
        const std::size_t next = rest.find("\r\n");
        const std::string_view line = rest.substr(0, next);
        const std::size_t colon = line.find(':');
        // A line without a colon is skipped and does not fail the request.
        if (colon != std::string_view::npos) {
            request.headers.emplace_back(std::string(line.substr(0, colon)),
                                         std::string(trim(line.substr(colon + 1))));
        }
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 2);
    }

    std::size_t length = 0;
    // stoul throws if the value does not start with a number; serve() catches that and closes the
    // connection. With no such header the length stays 0 and the recorded body is empty.
    if (const auto value = request.header("Content-Length")) length = std::stoul(*value);
    if (length > kMaxRequestBytes) return std::nullopt;
    // The last read may already have brought part of the body, or more than it; the loop fetches
    // what is missing and resize() cuts off any surplus.
    request.body = data.substr(end + 4);
    while (request.body.size() < length) {
        const std::size_t n = channel.read_some(buffer, sizeof buffer, deadline);
        if (n == 0) return std::nullopt;
        request.body.append(buffer, n);
    }
    request.body.resize(length);
    return request;
}

// Scripted headers go out unchanged and in order. The Content-Length below is added without
// looking at them, so a response that lists its own needs send_content_length off to avoid sending
// two.
std::string response_bytes(const ScriptedResponse& response) {
    std::string out =
        "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    bool has_connection = false;
    for (const auto& [name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
        has_connection = has_connection || lower(name) == "connection";
    }
    if (response.send_content_length) {
        // A given content_length may contradict the body: "hello" with "10" announces ten bytes
        // and delivers five.
        out += "Content-Length: " +
               response.content_length.value_or(std::to_string(response.body.size())) + "\r\n";
    }
    // One response per connection keeps the script in step with the client.
    if (!has_connection) out += "Connection: close\r\n";
    out += "\r\n";
    out += response.body;
    return out;
}

}  // namespace

ScriptedResponse ScriptedResponse::ok(std::string body) {
    ScriptedResponse r;
    r.body = std::move(body);
    return r;
}

ScriptedResponse ScriptedResponse::with_status(int status, std::string reason, std::string body) {
    ScriptedResponse r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    return r;
}

// The body stays empty, so Content-Length is 0 by default. A status other than 301 gets the reason
// "Found".
ScriptedResponse ScriptedResponse::redirect(int status, std::string location) {
    ScriptedResponse r;
    r.status = status;
    r.reason = status == 301 ? "Moved Permanently" : "Found";
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers) {
        if (lower(key) == wanted) return value;
    }
    return std::nullopt;
}

TestHttpServer::TestHttpServer(std::optional<TlsIdentity> tls) : tls_(std::move(tls)) {
    if (tls_) tls_context_ = std::make_unique<tls::Context>(*tls_);
    // The socket is bound before the thread starts, so url() and port() are valid once the
    // constructor returns.
    listen_socket_ = loopback::bind_loopback(true, port_);
    thread_ = std::thread([this] { serve(); });
}

// The flag is set under the lock so that a wait in wait_until() cannot miss it. The listening
// socket is closed only after join(), because serve() polls it until then.
TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    loopback::close_socket(listen_socket_);
}

void TestHttpServer::add(ScriptedResponse response) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(response));
}

std::string TestHttpServer::url(std::string_view path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
           std::string(path);
}

// Returns a copy, so the caller can inspect it while the server records more.
std::vector<RecordedRequest> TestHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int TestHttpServer::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

// The flag is not reset: after one call, later stalls of this server do not hold either.
void TestHttpServer::release_stall() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    wake_.notify_all();
}

bool TestHttpServer::wait_until(Clock::time_point deadline, bool until_released) {
    std::unique_lock lock(mutex_);
    // A release given before the stall begins counts too, since the condition is tested before
    // sleeping. A plain delay passes false and is ended early only by a stop.
    wake_.wait_until(lock, deadline, [&] { return stopping_ || (until_released && released_); });
    return stopping_;
}

std::optional<ScriptedResponse> TestHttpServer::next_response() {
    std::lock_guard lock(mutex_);
    if (script_.empty()) return std::nullopt;
    ScriptedResponse response = std::move(script_.front());
    script_.pop_front();
    return response;
}

void TestHttpServer::serve() {
    const auto stopped = [this] {
        std::lock_guard lock(mutex_);
        return stopping_;
    };
    while (!stopped()) {
        if (!loopback::ready_within(listen_socket_, loopback::Wait::Read, kTick)) continue;
        const Socket socket = loopback::accept_connection(listen_socket_);
        if (socket == loopback::kNoSocket) continue;
        {
            std::lock_guard lock(mutex_);
            // Counted before the handshake and the request, so connections() can exceed the size
            // of requests().
            ++connections_;
        }
        try {
            handle(socket);
        } catch (const std::exception&) {
            // A malformed request just ends its connection.
        }
        loopback::close_socket(socket);
    }
}

// Leaves the socket open on return; serve() closes it, also after an exception, when the session
// is already gone.
void TestHttpServer::handle(std::intptr_t socket) {
    const auto stopped = [this] {
        std::lock_guard lock(mutex_);
        return stopping_;
    };
    std::unique_ptr<tls::Session> session;
    if (tls_context_) session = std::make_unique<tls::Session>(*tls_context_, socket);
    Channel channel(socket, session.get(), stopped);
    if (!channel.handshake(Clock::now() + kStepLimit)) return;

    std::optional<RecordedRequest> request = read_request(channel);
    if (!request) return;
    {
        std::lock_guard lock(mutex_);
        // Recorded before any response byte is sent, so a client that has its answer will find its
        // request in requests().
        requests_.push_back(std::move(*request));
    }

    const ScriptedResponse response =
        next_response().value_or(ScriptedResponse::with_status(500, "No Scripted Response"));
    if (response.delay_before_headers.count() > 0 &&
        wait_until(Clock::now() + response.delay_before_headers, false)) {
        return;
    }

    const std::string bytes = response_bytes(response);
    std::string_view pending(bytes);
    // The cut comes first and the stall applies to what is left. With 100 bytes, close_after_bytes
    // 60 and stall_after_bytes 20, 20 bytes go out, then 40 after the release, then the connection
    // closes.
    if (response.close_after_bytes) pending = pending.substr(0, *response.close_after_bytes);
    if (response.stall_after_bytes && *response.stall_after_bytes < pending.size()) {
        if (!channel.write_all(pending.substr(0, *response.stall_after_bytes),
                               Clock::now() + kStepLimit)) {
            return;
        }
        pending.remove_prefix(*response.stall_after_bytes);
        // Only a stop ends the response here. If nobody releases the stall within kStepLimit, the
        // rest is sent anyway.
        if (wait_until(Clock::now() + kStepLimit, true)) return;
    }
    if (!channel.write_all(pending, Clock::now() + kStepLimit)) return;
    if (session) session->shutdown();
}

// Passes false where the server passes true, so this port is bound but does not listen.
ClosedPort::ClosedPort() {
    socket_ = loopback::bind_loopback(false, port_);
}

ClosedPort::~ClosedPort() {
    loopback::close_socket(socket_);
}

std::string ClosedPort::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace tralvo::test_support
