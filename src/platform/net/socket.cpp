// POSIX sockets behind the stream socket stand-in.
#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace platform::net {

// Turns host names into socket addresses and wraps one non-blocking TCP descriptor. The usual path
// is resolve, create, connect, then a wait for writing and pending_error when the connection is
// still under way, and after that send and receive with waits between them. The system's error
// numbers are folded into small result codes, so callers need not read errno.
bool resolve(const std::string& host, std::uint16_t port, Address& out) {
    out = Address{};
    sockaddr_in v4 = {};
    if (::inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        std::memcpy(out.storage, &v4, sizeof v4);
        out.length = sizeof v4;
        return true;
    }
    sockaddr_in6 v6 = {};
    if (::inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        std::memcpy(out.storage, &v6, sizeof v6);
        out.length = sizeof v6;
        return true;
    }
    if (host.empty()) return false;
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    bool ok = false;
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        // Keeps the copies below within the fixed storage.
        if (a->ai_addrlen > sizeof out.storage) continue;
        if (a->ai_family == AF_INET) {
            std::memcpy(out.storage, a->ai_addr, a->ai_addrlen);
            // The lookup was made without a service name, so the port in its answer is not set and
            // is filled in here.
            reinterpret_cast<sockaddr_in*>(out.storage)->sin_port = htons(port);
            ok = true;
        } else if (a->ai_family == AF_INET6) {
            std::memcpy(out.storage, a->ai_addr, a->ai_addrlen);
            reinterpret_cast<sockaddr_in6*>(out.storage)->sin6_port = htons(port);
            ok = true;
        }
        if (ok) out.length = static_cast<unsigned>(a->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return ok;
}

Socket::~Socket() { close(); }

bool Socket::create(const Address& address) {
    // Releases an earlier descriptor first, so one object can be created again without leaking it.
    close();
    const auto* any = reinterpret_cast<const sockaddr*>(address.storage);
    fd_ = ::socket(any->sa_family == AF_INET6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return fd_ >= 0;
}

void Socket::close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the object closed, so a second close, or the destructor after it, does nothing.
    fd_ = -1;
}

Socket::ConnectResult Socket::connect(const Address& address) {
    if (fd_ < 0) return ConnectResult::failed;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(address.storage), address.length) == 0)
        return ConnectResult::connected;
    // An interrupted connect goes on in the background, so it is waited for like EINPROGRESS
    // rather than started again.
    return errno == EINPROGRESS || errno == EINTR ? ConnectResult::pending : ConnectResult::failed;
}

// Reading SO_ERROR also clears it, so keep the answer: a second call may report 0 after a failed
// connect.
int Socket::pending_error() const {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

int Socket::wait(bool for_reading, bool for_writing, int timeout_ms) const {
    if (fd_ < 0) return -1;
    pollfd p = {};
    p.fd = fd_;
    p.events = static_cast<short>((for_reading ? POLLIN : 0) | (for_writing ? POLLOUT : 0));
    const int n = ::poll(&p, 1, timeout_ms);
    // A signal looks like a time-out and may come before `timeout_ms` has passed; callers with a
    // deadline must check the clock themselves.
    if (n < 0) return errno == EINTR ? 0 : -1;
    if (n == 0) return 0;
    int bits = 0;
    if (p.revents & POLLIN) bits |= kReadable;
    if (p.revents & POLLOUT) bits |= kWritable;
    // A peer that hung up still has its last bytes to read; only a real error counts here.
    if (p.revents & (POLLERR | POLLNVAL)) bits |= kError;
    // Sends the reader on to receive, which hands out the remaining bytes and then answers 0.
    if ((p.revents & POLLHUP) && for_reading) bits |= kReadable;
    return bits;
}

long Socket::send(const void* data, std::size_t size) {
    for (;;) {
        // Without MSG_NOSIGNAL, writing to a connection closed by the peer would raise SIGPIPE,
        // which ends the process by default.
        const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

long Socket::receive(void* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::recv(fd_, data, size, 0);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        // 0 already means that the peer closed, so "nothing yet" needs its own value here, unlike
        // in send.
        return errno == EAGAIN || errno == EWOULDBLOCK ? -2 : -1;
    }
}

}  // namespace platform::net
