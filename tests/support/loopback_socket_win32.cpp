/*
 * Gives the loopback socket calls over Winsock, with the same results as callers get from POSIX
 * sockets. bind_loopback has to come first, because it alone starts Winsock for the process. The
 * other calls convert the shared Socket back to a SOCKET, and both transfers pass through clamped
 * and result_of on their way in and out.
 */
#include <climits>
#include <mutex>
#include <stdexcept>

#include <winsock2.h>
#include <ws2tcpip.h>

#include "support/loopback_socket.hpp"

namespace tralvo::test_support::loopback {
namespace {

// Runs WSAStartup once even when several threads bind together. If it throws, call_once leaves the
// flag unset and the next bind tries again.
void start_winsock() {
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
            throw std::runtime_error("test server: WSAStartup");
    });
}

SOCKET native(Socket socket) {
    return static_cast<SOCKET>(socket);
}

bool make_non_blocking(SOCKET s) {
    u_long on = 1;
    return ioctlsocket(s, FIONBIO, &on) == 0;
}

Transfer result_of(int rc) {
    if (rc > 0) return {static_cast<std::size_t>(rc), false};
    // The error is read straight after the failed call, before another Winsock call can replace
    // it.
    return {0, rc == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK};
}

// Winsock takes an int length, so a larger buffer moves at most INT_MAX bytes per call and the
// caller goes on from Transfer::bytes.
int clamped(std::size_t size) {
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

}  // namespace

Socket bind_loopback(bool listen, std::uint16_t& port) {
    start_winsock();
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) throw std::runtime_error("test server: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    // Exclusive, so that no other socket can share the port meanwhile.
    BOOL exclusive = TRUE;
    // The order matters: the exclusive option works only before bind, and getsockname knows the
    // chosen port only after it. The first failure skips the rest and closes the socket.
    if (::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
                     sizeof exclusive) != 0 ||
        !make_non_blocking(s) ||
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (listen && ::listen(s, 16) != 0) ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::closesocket(s);
        throw std::runtime_error("test server: cannot bind a port on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return static_cast<Socket>(s);
}

Socket accept_connection(Socket listener) {
    const SOCKET s = ::accept(native(listener), nullptr, nullptr);
    if (s == INVALID_SOCKET) return kNoSocket;
    // An accepted socket inherits the listener's mode; made sure here.
    if (!make_non_blocking(s)) {
        ::closesocket(s);
        return kNoSocket;
    }
    return static_cast<Socket>(s);
}

bool ready_within(Socket socket, Wait wait, std::chrono::milliseconds tick) {
    WSAPOLLFD p{native(socket), static_cast<SHORT>(wait == Wait::Read ? POLLRDNORM : POLLWRNORM),
                0};
    // A timeout gives 0 and an error a negative value; both read as not ready.
    return WSAPoll(&p, 1, static_cast<INT>(tick.count())) > 0;
}

Transfer receive(Socket socket, char* buffer, std::size_t size) {
    return result_of(::recv(native(socket), buffer, clamped(size), 0));
}

Transfer send(Socket socket, const char* data, std::size_t size) {
    return result_of(::send(native(socket), data, clamped(size), 0));
}

void close_socket(Socket socket) {
    ::closesocket(native(socket));
}

}  // namespace tralvo::test_support::loopback
