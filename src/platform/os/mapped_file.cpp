// MappedFile over mmap.
#include "platform/os/mapped_file.h"

#include "platform/os/error.h"
#include "platform/os/path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform::os {

MappedFile::~MappedFile() { close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

bool MappedFile::open(const std::string& path) {
    if (is_open()) {
        set_last_error(EBUSY);
        return false;
    }
    const std::string native = resolve_path(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        capture_errno();
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        capture_errno();
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        set_last_error(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        ::close(fd);
        return false;
    }
    // Shares reading only, as File's writers do: a file being written is not mapped, and no
    // File of the program cuts a mapped file (which would fault on the next read of the view).
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        const int code = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        set_last_error(code);
        return false;
    }
    if (st.st_size > 0) {
        void* view = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED) {
            capture_errno();
            ::close(fd);
            return false;
        }
        data_ = static_cast<const std::uint8_t*>(view);
        size_ = static_cast<std::size_t>(st.st_size);
    }
    descriptor_ = fd;  // kept for its lock
    return true;
}

void MappedFile::close() {
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    data_ = nullptr;
    size_ = 0;
}

}  // namespace platform::os
