/*
 * Implements the scripted test server directly on POSIX sockets and OpenSSL, and makes the
 * certificates its TLS mode needs. A background thread polls the listening socket and serves
 * accepted connections one after another: handshake if TLS is on, read and record the request,
 * take the next scripted response, write it, close. Sockets are non-blocking and waits are cut
 * into ticks, so a stop or a deadline ends them. Tests add responses and read results from their
 * own threads, with mutex_ guarding that shared state. For TLS, make_test_pki() comes first and
 * its server identity goes to the server's constructor, while the client needs the CA certificate
 * to verify it.
 */
#include "support/http_test_server.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tralvo::test_support {

namespace {

using Clock = std::chrono::steady_clock;

// Used as the poll timeout, so it sets how long a stop can go unnoticed: about 50 ms.
constexpr auto kTick = std::chrono::milliseconds(50);
// The longest any single step of one connection may take.
constexpr auto kStepLimit = std::chrono::seconds(10);
// 1 MiB for the head and again for the declared body. The head may overshoot by up to one read of
// 4096 bytes, because its size is tested before reading.
constexpr std::size_t kMaxRequestBytes = 1 << 20;

// Reports a failed setup step as an exception. From a constructor or make_test_pki() it reaches
// the test itself.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("test server: " + what);
}

// Works on ASCII letters only and ignores the locale; other bytes pass through unchanged.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Returns a part of the given view without copying, so the underlying text must stay alive.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Waits for `events` on `fd` in short ticks until it is ready, the deadline
// passes or the server stops.
bool wait_io(int fd, short events, Clock::time_point deadline,
             const std::function<bool()>& stopped) {
    while (!stopped() && Clock::now() < deadline) {
        pollfd p{fd, events, 0};
        const int rc = ::poll(&p, 1, static_cast<int>(kTick.count()));
        // A positive result also covers a hang-up or socket error. The caller's next recv, send or
        // SSL call then reports it.
        if (rc > 0) return true;
        // A signal only cuts the tick short, so EINTR goes round the loop again; other poll errors
        // end the wait.
        if (rc < 0 && errno != EINTR) return false;
    }
    return false;
}

// One accepted connection, plain or TLS, on a non-blocking socket.
class Channel {
  public:
    // Borrows the descriptor and the SSL object, which handle() keeps alive for longer than the
    // channel. A null ssl means plain HTTP.
    Channel(int fd, SSL* ssl, std::function<bool()> stopped)
        : fd_(fd), ssl_(ssl), stopped_(std::move(stopped)) {}

    bool handshake(Clock::time_point deadline) {
        if (!ssl_) return true;
        for (;;) {
            // Returns 1 once the handshake is complete. Before that it stops whenever the socket
            // would block and has to be called again after the wait.
            const int rc = SSL_accept(ssl_);
            if (rc == 1) return true;
            if (!wait_ssl(rc, deadline)) return false;
        }
    }

    // Bytes read; 0 when the peer closed, failed or the deadline passed.
    std::size_t read_some(char* buffer, std::size_t size, Clock::time_point deadline) {
        for (;;) {
            if (ssl_) {
                const int rc = SSL_read(ssl_, buffer, static_cast<int>(size));
                if (rc > 0) return static_cast<std::size_t>(rc);
                if (!wait_ssl(rc, deadline)) return 0;
            } else {
                const ssize_t rc = ::recv(fd_, buffer, size, 0);
                if (rc > 0) return static_cast<std::size_t>(rc);
                // Zero from recv is the peer's orderly close. errno is not set for it, so it must
                // be told apart before errno is examined.
                if (rc == 0) return 0;
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return 0;
                if (!wait_io(fd_, POLLIN, deadline, stopped_)) return 0;
            }
        }
    }

    // False means an error, a timeout or a stop, possibly after part of the data has gone out. The
    // deadline covers the whole of data, not a single send.
    bool write_all(std::string_view data, Clock::time_point deadline) {
        while (!data.empty()) {
            if (ssl_) {
                // A retried SSL_write must get the same buffer and length as the attempt that
                // blocked. That holds here because the view moves only after a success.
                const int rc = SSL_write(ssl_, data.data(), static_cast<int>(data.size()));
                if (rc > 0) {
                    data.remove_prefix(static_cast<std::size_t>(rc));
                } else if (!wait_ssl(rc, deadline)) {
                    return false;
                }
            } else {
                // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of
                // a SIGPIPE.
                const ssize_t rc = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
                if (rc > 0) {
                    data.remove_prefix(static_cast<std::size_t>(rc));
                } else if (rc < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                    if (!wait_io(fd_, POLLOUT, deadline, stopped_)) return false;
                } else {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    // Must follow the failed SSL call directly, since SSL_get_error() also looks at errno and the
    // thread's error queue. The wanted direction can differ from the operation: a read may have to
    // wait until the socket is writable.
    bool wait_ssl(int rc, Clock::time_point deadline) {
        switch (SSL_get_error(ssl_, rc)) {
            case SSL_ERROR_WANT_READ:
                return wait_io(fd_, POLLIN, deadline, stopped_);
            case SSL_ERROR_WANT_WRITE:
                return wait_io(fd_, POLLOUT, deadline, stopped_);
            default:
                // Successive connections share this thread's error queue; an entry left behind
                // could make SSL_get_error() misjudge the next connection. A TLS close by the peer
                // ends here as well.
                ERR_clear_error();
                return false;
        }
    }

    int fd_;
    SSL* ssl_;
    std::function<bool()> stopped_;
};

// Returns nothing if the client closes early, runs out of time, exceeds a limit or sends a request
// line without two spaces. Head and body share one deadline of kStepLimit.
std::optional<RecordedRequest> read_request(Channel& channel) {
    const auto deadline = Clock::now() + kStepLimit;
    std::string data;
    char buffer[4096];
    std::size_t end = std::string::npos;
    // Searches from the start again after a read, which finds an end marker that arrived in two
    // pieces.
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > kMaxRequestBytes) return std::nullopt;
        const std::size_t n = channel.read_some(buffer, sizeof buffer, deadline);
        if (n == 0) return std::nullopt;
        data.append(buffer, n);
    }

    RecordedRequest request;
    // The view ends before the blank line, so the last header line has no line break of its own
    // and next is npos for it.
    std::string_view head(data.data(), end);
    const std::size_t line_end = head.find("\r\n");
    const std::string_view request_line = head.substr(0, line_end);
    const std::size_t a = request_line.find(' ');
    const std::size_t b = request_line.rfind(' ');
    // Splits at the first and the last space: in "POST /x HTTP/1.1" they are at 4 and 7, so the
    // target is the two characters from 5.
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
        if (colon != std::string_view::npos) {
            request.headers.emplace_back(std::string(line.substr(0, colon)),
                                         std::string(trim(line.substr(colon + 1))));
        }
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 2);
    }

    std::size_t length = 0;
    // A value that does not begin with a number makes stoul throw, which ends the connection
    // through the catch in serve(). Without the header no body is expected.
    if (const auto value = request.header("Content-Length")) length = std::stoul(*value);
    if (length > kMaxRequestBytes) return std::nullopt;
    // Bytes read past the blank line already belong to the body. With a Content-Length of 5 and 3
    // bytes here, the loop waits for 2 more; resize() drops extras.
    request.body = data.substr(end + 4);
    while (request.body.size() < length) {
        const std::size_t n = channel.read_some(buffer, sizeof buffer, deadline);
        if (n == 0) return std::nullopt;
        request.body.append(buffer, n);
    }
    request.body.resize(length);
    return request;
}

// Builds the complete response in memory, so the byte counts for stalling and closing run from the
// "H" of the status line and include the headers.
std::string response_bytes(const ScriptedResponse& response) {
    std::string out =
        "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    bool has_connection = false;
    for (const auto& [name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
        // A scripted Connection header in any letter case replaces the default one below.
        has_connection = has_connection || lower(name) == "connection";
    }
    if (response.send_content_length) {
        // The override is sent as text without a check, which lets a test announce 100 bytes and
        // send a body of 20.
        out += "Content-Length: " +
               response.content_length.value_or(std::to_string(response.body.size())) + "\r\n";
    }
    // One response per connection keeps the script in step with the client.
    if (!has_connection) out += "Connection: close\r\n";
    out += "\r\n";
    out += response.body;
    return out;
}

// These deleters let the OpenSSL objects be freed when fail() throws halfway through building a
// certificate.
struct BioDeleter {
    void operator()(BIO* bio) const noexcept { BIO_free(bio); }
};
struct X509Deleter {
    void operator()(X509* x) const noexcept { X509_free(x); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
using BioPtr = std::unique_ptr<BIO, BioDeleter>;
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// For OpenSSL calls where 1 alone means success; both 0 and negative results throw.
void check(int ok, const char* what) {
    if (ok != 1) fail(what);
}

KeyPtr make_key() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) fail("EC key generation failed");
    return key;
}

// The context names the issuer and the subject, which "hash" and "keyid" need to find the keys
// they refer to. Pass the certificate itself as issuer when it is self-signed.
void add_extension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) fail("bad certificate extension");
    const int ok = X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so the original is freed here, and before check() so that a
    // throw does not leak it.
    X509_EXTENSION_free(ext);
    check(ok, "X509_add_ext");
}

// The result is unsigned; extensions must be added before sign(). A null issuer makes the
// certificate name itself as issuer, as a root does.
X509Ptr make_certificate(EVP_PKEY* key, const char* common_name, X509* issuer, long serial) {
    X509Ptr cert(X509_new());
    if (!cert) fail("X509_new");
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    check(X509_set_version(cert.get(), 2), "X509_set_version");
    check(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial), "serial");
    // Valid from one hour ago until 24 hours from now, which leaves room for a small clock
    // difference.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24L * 3600);
    check(X509_set_pubkey(cert.get(), key), "X509_set_pubkey");
    // The name belongs to the certificate and must not be freed; entries added to it change the
    // certificate in place.
    X509_NAME* name = X509_get_subject_name(cert.get());
    check(
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0),
        "subject");
    check(X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name),
          "issuer");
    return cert;
}

void sign(X509* cert, EVP_PKEY* key) {
    // X509_sign returns the signature's length on success, not 1, so check() would not fit.
    if (X509_sign(cert, key, EVP_sha256()) <= 0) fail("X509_sign");
}

std::string to_pem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), cert), "PEM_write_bio_X509");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The data lies inside the BIO and has no terminating zero. It is copied by length before bio
    // frees it.
    return std::string(data, static_cast<std::size_t>(size));
}

std::string to_pem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and can be loaded without a
    // passphrase.
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr),
          "PEM_write_bio_PrivateKey");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// The BIO reads from pem without copying it, so pem must outlive the result.
BioPtr pem_bio(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) fail("BIO_new_mem_buf");
    return bio;
}

// The caller owns the returned context and frees it with SSL_CTX_free. The context holds its own
// references to certificate and key, so the local pointers may let go of theirs.
SSL_CTX* make_server_context(const TlsIdentity& identity) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx) fail("SSL_CTX_new");
    X509Ptr cert(
        PEM_read_bio_X509(pem_bio(identity.certificate_pem).get(), nullptr, nullptr, nullptr));
    KeyPtr key(PEM_read_bio_PrivateKey(pem_bio(identity.private_key_pem).get(), nullptr, nullptr,
                                       nullptr));
    // The certificate is set first, so that setting the key also checks that the two belong
    // together; a mismatched pair fails here.
    if (!cert || !key || SSL_CTX_use_certificate(ctx, cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx, key.get()) != 1) {
        SSL_CTX_free(ctx);
        fail("cannot load the TLS identity");
    }
    return ctx;
}

}  // namespace

ScriptedResponse ScriptedResponse::ok(std::string body) {
    ScriptedResponse r;
    r.body = std::move(body);
    return r;
}

// The reason is sent as given; an empty one leaves "HTTP/1.1 204 " with its trailing space.
ScriptedResponse ScriptedResponse::with_status(int status, std::string reason, std::string body) {
    ScriptedResponse r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    return r;
}

ScriptedResponse ScriptedResponse::redirect(int status, std::string location) {
    ScriptedResponse r;
    r.status = status;
    r.reason = status == 301 ? "Moved Permanently" : "Found";
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

// Returns a copy of the first match. An absent header gives nullopt, whereas a header with an
// empty value gives an empty string.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers) {
        if (lower(key) == wanted) return value;
    }
    return std::nullopt;
}

TestPki make_test_pki(std::string_view subject_alt_name) {
    KeyPtr ca_key = make_key();
    X509Ptr ca = make_certificate(ca_key.get(), "Tralvo Test CA", nullptr, 1);
    add_extension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    add_extension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Has to come before the server certificate is built, whose "keyid" extension takes this
    // identifier from the CA. "hash" derives it from the public key that is already set.
    add_extension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    sign(ca.get(), ca_key.get());

    KeyPtr server_key = make_key();
    X509Ptr server = make_certificate(server_key.get(), "loopback", ca.get(), 2);
    add_extension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    add_extension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    add_extension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    add_extension(server.get(), ca.get(), NID_subject_alt_name, std::string(subject_alt_name));
    add_extension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    // Signed with the CA's key, not its own, and last, since the signature covers the extensions
    // added above.
    sign(server.get(), ca_key.get());

    return TestPki{to_pem(ca.get()), TlsIdentity{to_pem(server.get()), to_pem(server_key.get())}};
}

TestHttpServer::TestHttpServer(std::optional<TlsIdentity> tls) : tls_(std::move(tls)) {
    // A client that hangs up mid-response must not kill the test process
    // through a write inside OpenSSL.
    std::signal(SIGPIPE, SIG_IGN);
    if (tls_) ssl_ctx_ = make_server_context(*tls_);

    // Non-blocking, so that accept4 cannot hang if a client goes away between poll and accept.
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listen_fd_ < 0) fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() then tells which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_fd_, 16) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listen_fd_);
        // The destructor does not run when a constructor throws, so the context is released by
        // hand.
        if (ssl_ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ssl_ctx_));
        fail("cannot listen on 127.0.0.1");
    }
    // Stored before the thread starts and not changed later, so it needs no lock.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread uses the listening socket and the TLS context until it ends, so both are released
    // only after this.
    thread_.join();
    ::close(listen_fd_);
    if (ssl_ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ssl_ctx_));
}

void TestHttpServer::add(ScriptedResponse response) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(response));
}

std::string TestHttpServer::url(std::string_view path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
           std::string(path);
}

std::vector<RecordedRequest> TestHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int TestHttpServer::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

void TestHttpServer::release_stall() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    wake_.notify_all();
}

// Must be called without mutex_ held. The result tells a stop from the other endings: reaching the
// deadline and being released both give false.
bool TestHttpServer::wait_until(Clock::time_point deadline, bool until_released) {
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, deadline, [&] { return stopping_ || (until_released && released_); });
    return stopping_;
}

std::optional<ScriptedResponse> TestHttpServer::next_response() {
    std::lock_guard lock(mutex_);
    // nullopt lets handle() answer with the 500 response, so an unexpected extra request shows up
    // in the test.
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
        pollfd p{listen_fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(kTick.count())) <= 0) continue;
        // On Linux an accepted socket does not inherit the non-blocking flag, so it is asked for
        // again; Channel depends on it.
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) continue;
        {
            std::lock_guard lock(mutex_);
            ++connections_;
        }
        try {
            handle(fd);
        } catch (const std::exception&) {
            // A malformed request just ends its connection.
        }
        ::close(fd);
    }
}

void TestHttpServer::handle(int fd) {
    const auto stopped = [this] {
        std::lock_guard lock(mutex_);
        return stopping_;
    };
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(nullptr, &SSL_free);
    if (ssl_ctx_) {
        // SSL_set_fd does not hand over the descriptor: SSL_free leaves it open, and serve()
        // closes it after handle() returns.
        ssl.reset(SSL_new(static_cast<SSL_CTX*>(ssl_ctx_)));
        if (!ssl || SSL_set_fd(ssl.get(), fd) != 1) return;
    }
    Channel channel(fd, ssl.get(), stopped);
    if (!channel.handshake(Clock::now() + kStepLimit)) return;

    std::optional<RecordedRequest> request = read_request(channel);
    // A connection without a complete request is not recorded and leaves the script untouched for
    // the next one.
    if (!request) return;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(*request));
    }

    const ScriptedResponse response =
        next_response().value_or(ScriptedResponse::with_status(500, "No Scripted Response"));
    // The request is already recorded at this point, so a test can see it in requests() while the
    // response is still delayed.
    if (response.delay_before_headers.count() > 0 &&
        wait_until(Clock::now() + response.delay_before_headers, false)) {
        return;
    }

    const std::string bytes = response_bytes(response);
    std::string_view pending(bytes);
    // A limit beyond the end keeps the whole response, since substr() clamps it. 0 sends nothing
    // and just closes.
    if (response.close_after_bytes) pending = pending.substr(0, *response.close_after_bytes);
    // Skipped when the stall point is not inside the remaining bytes: a stall at 80 with a cut at
    // 50 sends 50 bytes without a pause.
    if (response.stall_after_bytes && *response.stall_after_bytes < pending.size()) {
        if (!channel.write_all(pending.substr(0, *response.stall_after_bytes),
                               Clock::now() + kStepLimit)) {
            return;
        }
        pending.remove_prefix(*response.stall_after_bytes);
        // After kStepLimit without a release the rest is sent, so a forgotten release_stall()
        // delays a test but does not hang it.
        if (wait_until(Clock::now() + kStepLimit, true)) return;
    }
    if (!channel.write_all(pending, Clock::now() + kStepLimit)) return;
    // Sends the TLS close notice without waiting for the client's. A response cut by
    // close_after_bytes ends this way too, so over TLS the client sees an orderly end of the
    // stream.
    if (ssl) SSL_shutdown(ssl.get());
}

ClosedPort::ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // bind() without a following listen() reserves the port while connection attempts are refused.
    // The zeroed sin_port leaves the choice to the system.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd_);
        fail("cannot bind a loopback port");
    }
    port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
    ::close(fd_);
}

std::string ClosedPort::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace tralvo::test_support
