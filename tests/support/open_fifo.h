// A FIFO made for a test with its reading end held open, so that writers neither wait nor fail,
// and what they wrote can be taken back.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace sunvale_test {

class OpenFifo {
public:
    explicit OpenFifo(const std::string& path) : path_(path) {
        if (::mkfifo(path.c_str(), 0600) != 0) std::abort();
        reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader_ < 0) std::abort();
    }
    ~OpenFifo() { ::close(reader_); }
    OpenFifo(const OpenFifo&) = delete;
    OpenFifo& operator=(const OpenFifo&) = delete;

    // Everything written since the last take.
    std::string take() {
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = ::read(reader_, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }

    // Whether the path still names the FIFO (nothing renamed it or put a file in its place).
    bool in_place() const {
        struct stat st;
        return ::lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    std::string path_;
    int reader_ = -1;
};

// Makes a FIFO nobody reads.
inline void make_unread_fifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) std::abort();
}

}  // namespace sunvale_test
