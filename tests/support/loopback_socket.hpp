#pragma once

// The few socket calls of the loopback test server, the same on every
// system (POSIX sockets on Linux, Winsock on Windows). Every socket is
// non-blocking; nothing here waits longer than the tick it is given.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tralvo::test_support::loopback {

// A socket: a file descriptor, or a Winsock SOCKET.
using Socket = std::intptr_t;
inline constexpr Socket kNoSocket = -1;

// A TCP socket bound to 127.0.0.1 on a port the system picks, which it
// writes to `port`; listening when `listen` is true. Throws when the
// system refuses.
Socket bind_loopback(bool listen, std::uint16_t& port);

// An accepted connection, non-blocking, or kNoSocket when none is waiting.
Socket accept_connection(Socket listener);

enum class Wait { Read, Write };
// Whether the socket became ready within `tick`.
bool ready_within(Socket socket, Wait wait, std::chrono::milliseconds tick);

// What one receive or send did: bytes moved (> 0), or why none were.
struct Transfer {
    std::size_t bytes = 0;
    bool would_block = false;  // try again once the socket is ready
};
// No bytes and no would_block: the peer closed the connection or it failed.
Transfer receive(Socket socket, char* buffer, std::size_t size);
Transfer send(Socket socket, const char* data, std::size_t size);

void close_socket(Socket socket);

}  // namespace tralvo::test_support::loopback
