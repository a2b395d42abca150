// The single-instance lock (flock on a file) and broadcasts over Unix datagram sockets, one per
// listening process in "<runtime folder>/sunvale-messages/<pid>".
#include "platform/window/instance_lock.h"

#include "platform/os/debug_output.h"
#include "platform/os/special_folders.h"
#include "platform/text/conversion.h"
#include "platform/window/broadcast.h"
#include "platform/window/message_pump.h"
#include "platform/window/video.h"
#include "platform/window/video_state.h"
#include "platform/window/window.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform::window {
namespace {

using detail::state;
using detail::system_windows;

std::string messages_folder() { return detail::runtime_folder() + "/sunvale-messages"; }

// A name becomes one file name: no folder separators, no "." or "..".
std::string file_name_of(const std::string& name) {
    std::string safe = text::narrow_to_utf8(name);
    for (char& c : safe)
        if (c == '/') c = '_';
    if (safe.empty() || safe == "." || safe == "..") safe = "_" + safe;
    return safe;
}

bool make_address(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void put_le64(char* out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out[i] = char((value >> (8 * i)) & 0xFF);
}

std::uint64_t get_le64(const char* in) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | (unsigned char)in[i];
    return value;
}

constexpr std::size_t kMaxDatagram = 512;

}  // namespace

namespace detail {

std::string runtime_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return runtime;
    return os::special_folder(os::SpecialFolder::config);
}

void listen_for_broadcasts() {
    VideoState& s = state();
    if (s.broadcast_fd >= 0 || detail::runtime_folder().empty()) return;
    std::string folder = messages_folder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string path = folder + "/" + std::to_string(getpid());
    sockaddr_un address;
    if (!make_address(path, address)) {
        os::debug_output("window: the path for broadcasts is too long: " + path + "\n");
        return;
    }
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    unlink(path.c_str());  // left by an ended process that had our id
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        os::debug_output("window: cannot listen for broadcasts at " + path + ": " + std::strerror(errno) + "\n");
        close(fd);
        return;
    }
    s.broadcast_fd = fd;
    s.broadcast_path = path;
}

void stop_listening() {
    VideoState& s = state();
    if (s.broadcast_fd < 0) return;
    close(s.broadcast_fd);
    unlink(s.broadcast_path.c_str());
    s.broadcast_fd = -1;
    s.broadcast_path.clear();
}

bool listening() { return state().broadcast_fd >= 0; }

void receive_broadcasts() {
    VideoState& s = state();
    if (s.broadcast_fd < 0) return;
    char buffer[kMaxDatagram];
    for (;;) {
        ssize_t size = recv(s.broadcast_fd, buffer, sizeof buffer, 0);
        if (size < 0) return;
        // name, a zero byte, then wparam and lparam as 8 little-endian bytes each; anything else is dropped
        const char* end = static_cast<const char*>(std::memchr(buffer, 0, std::size_t(size)));
        if (!end || end == buffer || std::size_t(size) != std::size_t(end - buffer) + 1 + 16) continue;
        auto found = s.registered.find(std::string(static_cast<const char*>(buffer), end));
        if (found == s.registered.end()) continue;
        WParam wparam = WParam(get_le64(end + 1));
        LParam lparam = LParam(get_le64(end + 9));
        for (Window* window : system_windows()) post_message(window, found->second, wparam, lparam);
    }
}

}  // namespace detail

InstanceLock::InstanceLock(const std::string& name) {
    std::string folder = detail::runtime_folder();
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string path = folder + "/" + file_name_of(name) + ".lock";
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        os::debug_output("window: cannot make the lock file " + path + ": " + std::strerror(errno) + "\n");
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    existed_ = errno == EWOULDBLOCK;
    close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

bool broadcast_message(std::uint32_t message, WParam wparam, LParam lparam) {
    if (!video_ready()) return false;
    for (Window* window : system_windows()) post_message(window, message, wparam, lparam);
    if (message < kFirstRegisteredMessage) return true;

    std::string name;
    for (const auto& [registered, id] : state().registered)
        if (id == message) name = registered;
    if (name.empty() || name.size() + 17 > kMaxDatagram) return true;
    std::string datagram = name;
    datagram.push_back('\0');
    char numbers[16];
    put_le64(numbers, std::uint64_t(wparam));
    put_le64(numbers + 8, std::uint64_t(lparam));
    datagram.append(numbers, sizeof numbers);

    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(messages_folder(), error)) {
        std::string path = entry.path().string();
        sockaddr_un address;
        if (path == state().broadcast_path || !make_address(path, address)) continue;
        if (sendto(fd, datagram.data(), datagram.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address),
                   sizeof address) < 0 &&
            errno == ECONNREFUSED)
            unlink(path.c_str());  // nobody listens there any more
    }
    close(fd);
    return true;
}

}  // namespace platform::window
