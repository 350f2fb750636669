#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/loopback_socket.hpp"

namespace tralvo::test_support::loopback {

Socket bind_loopback(bool listen, std::uint16_t& port) {
    // A client that hangs up mid-response must not end the test process
    // through a write (inside OpenSSL too).
    std::signal(SIGPIPE, SIG_IGN);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw std::runtime_error("test server: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks for port 0, so getsockname has to follow bind to learn the port the
    // system chose.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (listen && ::listen(fd, 16) != 0) ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("test server: cannot bind a port on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

Socket accept_connection(Socket listener) {
    const int fd =
        ::accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    return fd < 0 ? kNoSocket : fd;
}

bool ready_within(Socket socket, Wait wait, std::chrono::milliseconds tick) {
    pollfd p{static_cast<int>(socket), static_cast<short>(wait == Wait::Read ? POLLIN : POLLOUT),
             0};
    // POLLERR and POLLHUP also count as ready, so the next transfer meets the failure; a timeout
    // or an interrupted poll gives false.
    return ::poll(&p, 1, static_cast<int>(tick.count())) > 0;
}

namespace {

Transfer result_of(ssize_t rc) {
    if (rc > 0) return {static_cast<std::size_t>(rc), false};
    // errno has meaning only for a negative rc; 0 from recv means the peer closed.
    const bool again = rc < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    return {0, again};
}

}  // namespace

Transfer receive(Socket socket, char* buffer, std::size_t size) {
    return result_of(::recv(static_cast<int>(socket), buffer, size, 0));
}

Transfer send(Socket socket, const char* data, std::size_t size) {
    return result_of(::send(static_cast<int>(socket), data, size, MSG_NOSIGNAL));
}

void close_socket(Socket socket) {
    ::close(static_cast<int>(socket));
}

}  // namespace tralvo::test_support::loopback
