// The single-instance lock (flock on a file) and broadcasts over Unix datagram sockets, one per
// listening process in "<runtime folder>/messages/<pid>". Both are removed at a clean end.
#include "platform/window/instance_lock.h"

#include "platform/os/debug_output.h"
#include "platform/os/disk_text.h"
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
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::window {
namespace {

using detail::state;
using detail::system_windows;

// The runtime folder may vanish between making and use, when the user's last other copy ends
// and removes it; a few tries make it again.
constexpr int kRuntimeFolderTries = 4;

std::string messages_folder() {
    const std::string runtime = os::runtime_folder();
    return runtime.empty() ? runtime : runtime + "/messages";
}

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

// The lock files this process holds, each with the id of the process that took it (a forked child
// inherits the list, not the files). Never destroyed: the end-of-process clean-up reads it.
struct HeldLockFiles {
    std::mutex lock;
    std::vector<std::pair<pid_t, std::string>> paths;
};

HeldLockFiles& held_lock_files() {
    static HeldLockFiles* const files = new HeldLockFiles;
    return *files;
}

// A program that ends through exit() (a second copy that nudged the first, a fatal error) runs no
// destructor of its objects: its socket and lock files are removed here instead.
void remove_runtime_files_at_exit() {
    const pid_t self = getpid();
    const std::string own_socket = "/" + std::to_string(self);
    const std::string& socket = state().broadcast_path;
    if (socket.size() > own_socket.size() &&
        socket.compare(socket.size() - own_socket.size(), own_socket.size(), own_socket) == 0)
        detail::stop_listening();
    HeldLockFiles& files = held_lock_files();
    {
        std::lock_guard<std::mutex> guard(files.lock);
        for (auto it = files.paths.begin(); it != files.paths.end();) {
            if (it->first != self) {
                ++it;
                continue;
            }
            unlink(it->second.c_str());
            it = files.paths.erase(it);
        }
    }
    os::remove_runtime_folder_if_empty();
}

void remove_runtime_files_at_exit_once() {
    // What the clean-up uses is made first, so it is destroyed only after the clean-up has run.
    state();
    held_lock_files();
    static const bool registered = std::atexit(remove_runtime_files_at_exit) == 0;
    (void)registered;
}

}  // namespace

namespace detail {

void listen_for_broadcasts() {
    VideoState& s = state();
    if (s.broadcast_fd >= 0) return;
    for (int attempt = 0; attempt < kRuntimeFolderTries; ++attempt) {
        const std::string folder = messages_folder();
        if (folder.empty()) return;
        mkdir(os::to_disk_text(folder).c_str(), 0700);
        const std::string path = os::to_disk_text(folder + "/" + std::to_string(getpid()));
        sockaddr_un address;
        if (!make_address(path, address)) {
            os::debug_output("window: the path for broadcasts is too long: " + folder + "\n");
            return;
        }
        int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        unlink(path.c_str());  // left by an ended process that had our id
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            s.broadcast_fd = fd;
            s.broadcast_path = path;
            remove_runtime_files_at_exit_once();
            return;
        }
        const int error = errno;
        close(fd);
        if (error != ENOENT) {
            os::debug_output("window: cannot listen for broadcasts in " + folder + ": " + std::strerror(error) + "\n");
            return;
        }
    }
}

void stop_listening() {
    VideoState& s = state();
    if (s.broadcast_fd < 0) return;
    close(s.broadcast_fd);
    unlink(s.broadcast_path.c_str());
    const std::string folder = s.broadcast_path.substr(0, s.broadcast_path.find_last_of('/'));
    s.broadcast_fd = -1;
    s.broadcast_path.clear();
    rmdir(folder.c_str());  // fails while another copy listens there
    os::remove_runtime_folder_if_empty();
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
    for (int attempt = 0; attempt < kRuntimeFolderTries; ++attempt) {
        const std::string folder = os::runtime_folder();
        if (folder.empty()) return;
        const std::string path = os::to_disk_text(folder + "/" + file_name_of(name) + ".lock");
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            os::debug_output("window: cannot make the lock file in " + folder + ": " + std::strerror(errno) + "\n");
            return;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            existed_ = errno == EWOULDBLOCK;
            close(fd);
            return;
        }
        // The holder before us removes its file while it still holds it; when ours is that removed
        // file, the lock we got names nothing, so try again with the file that stands now.
        struct stat held, named;
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            fd_ = fd;
            path_ = path;
            remove_runtime_files_at_exit_once();
            HeldLockFiles& files = held_lock_files();
            std::lock_guard<std::mutex> guard(files.lock);
            files.paths.emplace_back(getpid(), path);
            return;
        }
        close(fd);
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ < 0) return;
    // Removed while still held, so a copy that opened it meanwhile sees it gone and tries again;
    // not when the end-of-process clean-up already did, since the name may be another copy's now.
    HeldLockFiles& files = held_lock_files();
    {
        std::lock_guard<std::mutex> guard(files.lock);
        const auto found = std::find(files.paths.begin(), files.paths.end(), std::make_pair(getpid(), path_));
        if (found != files.paths.end()) {
            files.paths.erase(found);
            unlink(path_.c_str());
        }
    }
    close(fd_);
    os::remove_runtime_folder_if_empty();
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
    const std::string folder = messages_folder();
    if (folder.empty()) {
        close(fd);
        return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator(os::to_disk_text(folder), error)) {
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
