#pragma once

// The TLS side of the loopback test server: a server context made from a
// TlsIdentity, and one session per accepted connection. Built on OpenSSL on
// Linux; the Windows build's test server speaks plain HTTP only, and there
// making a context (or a test PKI) throws.

#include <cstddef>
#include <memory>

#include "support/http_test_server.hpp"
#include "support/loopback_socket.hpp"

namespace tralvo::test_support::tls {

// What a session call needs before it can go on.
enum class Need { Nothing, Read, Write, Failed };

// The outcome of one session call: bytes moved (or 1 for a finished
// handshake), else what it waits for.
struct Step {
    std::size_t bytes = 0;
    Need need = Need::Nothing;
};

class Context;

class Session {
  public:
    Session(const Context& context, loopback::Socket socket);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Step accept();
    Step read(char* buffer, std::size_t size);
    Step write(const char* data, std::size_t size);
    // Sends the closing alert, without waiting for the peer's.
    void shutdown();

  private:
    struct Native;
    std::unique_ptr<Native> native_;
};

class Context {
  public:
    explicit Context(const TlsIdentity& identity);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

  private:
    friend class Session;
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace tralvo::test_support::tls
