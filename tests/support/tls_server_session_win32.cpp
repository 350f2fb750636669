// The Windows build's test server speaks plain HTTP only: OpenSSL, which
// makes the test certificates and speaks the server's side of TLS, is not
// among its libraries. The TLS cases run on Linux.

#include <stdexcept>

#include "support/tls_server_session.hpp"

namespace tralvo::test_support {
namespace {

[[noreturn]] void no_tls() {
    throw std::logic_error("test server: no TLS in the Windows build (its TLS cases run on Linux)");
}

}  // namespace

TestPki make_test_pki(std::string_view) {
    no_tls();
}

namespace tls {

struct Context::Native {};
struct Session::Native {};

Context::Context(const TlsIdentity&) {
    no_tls();
}

Context::~Context() = default;

Session::Session(const Context&, loopback::Socket) {
    no_tls();
}

Session::~Session() = default;

Step Session::accept() {
    return {0, Need::Failed};
}

Step Session::read(char*, std::size_t) {
    return {0, Need::Failed};
}

Step Session::write(const char*, std::size_t) {
    return {0, Need::Failed};
}

void Session::shutdown() {}

}  // namespace tls
}  // namespace tralvo::test_support
