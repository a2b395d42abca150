// TCP stream sockets over POSIX: name resolution, non-blocking connect, waits, send and receive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::net {

// A resolved host and port (IPv4 or IPv6).
struct Address {
    unsigned char storage[128] = {};
    unsigned length = 0;
};

// A dotted (or colon) numeric address first, then the system's name lookup; false when the
// host has no address.
bool resolve(const std::string& host, std::uint16_t port, Address& out);

class Socket {
public:
    Socket() = default;
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // A non-blocking TCP stream socket for the address's family; false when refused.
    bool create(const Address& address);
    void close();
    bool is_open() const { return fd_ >= 0; }

    enum class ConnectResult { connected, pending, failed };
    // Starts connecting; `pending` while the connection is under way (wait for writing).
    ConnectResult connect(const Address& address);
    // The error left by a pending connect (0: connected).
    int pending_error() const;

    // Waits at most `timeout_ms` for the asked conditions. Bits of the answer: 1 readable,
    // 2 writable, 4 an error condition; 0 on time-out; -1 when the wait itself failed.
    static constexpr int kReadable = 1;
    static constexpr int kWritable = 2;
    static constexpr int kError = 4;
    int wait(bool for_reading, bool for_writing, int timeout_ms) const;

    // Bytes sent (may be fewer than asked), 0 when the socket would block, -1 on an error.
    long send(const void* data, std::size_t size);
    // Bytes received, 0 when the peer closed the connection, -1 on an error, -2 when nothing
    // is there yet.
    long receive(void* data, std::size_t size);

private:
    int fd_ = -1;
};

}  // namespace platform::net
