// A one-connection HTTP server on the loopback interface: takes one request and answers with
// canned bytes, so transfers are tested without the network.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace sunvale_test {

class LoopbackServer {
public:
    // `response` is written once the request (headers and any Content-Length body) has arrived;
    // then the connection closes, unless `hold_open`: then the server waits for the client to
    // close first.
    explicit LoopbackServer(std::string response, bool hold_open = false)
        : response_(std::move(response)), hold_open_(hold_open) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // A client that never came: waking the accept ends the server.
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // Blocks until the whole request has arrived (or the client went away).
    void wait_for_request() {
        std::unique_lock<std::mutex> lock(mutex_);
        arrived_.wait(lock, [this] { return request_done_; });
    }
    // The request as received; complete once the client's transfer has ended.
    const std::string& request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    void serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            request_done_ = true;
            arrived_.notify_all();
            return;
        }
        char buffer[4096];
        std::size_t wanted = std::string::npos;
        while (wanted == std::string::npos || request_.size() < wanted) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request_.append(buffer, static_cast<std::size_t>(n));
            const std::size_t end = request_.find("\r\n\r\n");
            if (wanted == std::string::npos && end != std::string::npos) {
                const std::size_t at = request_.find("Content-Length: ");
                const std::size_t body = at != std::string::npos && at < end ? std::stoul(request_.substr(at + 16)) : 0;
                wanted = end + 4 + body;
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            request_done_ = true;
        }
        arrived_.notify_all();
        if (!hold_open_) {
            std::size_t sent = 0;
            while (sent < response_.size()) {
                const ssize_t n = ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
        } else {
            while (::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
        }
        ::close(client);
    }

    std::string response_;
    bool hold_open_;
    int listener_ = -1;
    int port_ = 0;
    std::string request_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    bool request_done_ = false;
    std::thread thread_;
};

}  // namespace sunvale_test
