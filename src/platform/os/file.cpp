// File over a POSIX descriptor.
#include "platform/os/file.h"

#include "platform/os/error.h"
#include "platform/os/path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform::os {

File::~File() {
    if (is_open()) close();
}

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), owns_(std::exchange(other.owns_, false)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        owns_ = std::exchange(other.owns_, false);
    }
    return *this;
}

bool File::open(const std::string& path, FileAccess access, FileCreation creation) {
    if (is_open()) {
        set_last_error(EBUSY);
        return false;
    }
    int flags = O_CLOEXEC;
    switch (access) {
    case FileAccess::read: flags |= O_RDONLY; break;
    case FileAccess::write: flags |= O_WRONLY; break;
    case FileAccess::read_write: flags |= O_RDWR; break;
    }
    switch (creation) {
    case FileCreation::open_existing: break;
    case FileCreation::open_or_create: flags |= O_CREAT; break;
    case FileCreation::create_always: flags |= O_CREAT; break;  // cut once the lock is held
    }
    if (access == FileAccess::read && creation == FileCreation::create_always) {
        // Cutting a file one cannot write would lose its bytes for nothing.
        set_last_error(EINVAL);
        return false;
    }
    const std::string native = resolve_path(path);
    int fd;
    do {
        fd = ::open(native.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        capture_errno();
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        set_last_error(EISDIR);
        return false;
    }
    if (access != FileAccess::read) {
        // One writer at a time, as a file opened for writing shares only reading: a second
        // writer (another copy of the program on the same log) is refused, readers are not.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            set_last_error(code);
            return false;
        }
        if (creation == FileCreation::create_always && ::ftruncate(fd, 0) != 0) {
            capture_errno();
            ::close(fd);
            return false;
        }
    }
    descriptor_ = fd;
    owns_ = true;
    return true;
}

bool File::attach(int descriptor) {
    if (is_open() || descriptor < 0) {
        set_last_error(is_open() ? EBUSY : EBADF);
        return false;
    }
    descriptor_ = descriptor;
    owns_ = false;
    return true;
}

bool File::close() {
    if (!is_open()) {
        set_last_error(EBADF);
        return false;
    }
    bool ok = true;
    if (owns_ && ::close(descriptor_) != 0 && errno != EINTR) {
        capture_errno();
        ok = false;
    }
    descriptor_ = -1;
    owns_ = false;
    return ok;
}

std::int64_t File::read(void* buffer, std::size_t count) {
    if (!is_open()) {
        set_last_error(EBADF);
        return -1;
    }
    ssize_t got;
    do {
        got = ::read(descriptor_, buffer, count);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        capture_errno();
        return -1;
    }
    return got;
}

std::int64_t File::write(const void* buffer, std::size_t count) {
    if (!is_open()) {
        set_last_error(EBADF);
        return 0;
    }
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t put = ::write(descriptor_, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            capture_errno();
            break;
        }
        if (put == 0) {
            set_last_error(ENOSPC);
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t File::seek(std::int64_t distance, SeekFrom from) {
    if (!is_open()) {
        set_last_error(EBADF);
        return -1;
    }
    int whence = SEEK_SET;
    if (from == SeekFrom::current) whence = SEEK_CUR;
    else if (from == SeekFrom::end) whence = SEEK_END;
    const off_t at = ::lseek(descriptor_, static_cast<off_t>(distance), whence);
    if (at < 0) {
        capture_errno();
        return -1;
    }
    return at;
}

std::int64_t File::position() const {
    if (!is_open()) {
        set_last_error(EBADF);
        return -1;
    }
    const off_t at = ::lseek(descriptor_, 0, SEEK_CUR);
    if (at < 0) capture_errno();
    return at;
}

std::int64_t File::size() const {
    struct stat st;
    if (!is_open()) {
        set_last_error(EBADF);
        return -1;
    }
    if (::fstat(descriptor_, &st) != 0) {
        capture_errno();
        return -1;
    }
    return st.st_size;
}

bool File::truncate(std::int64_t length) {
    if (!is_open()) {
        set_last_error(EBADF);
        return false;
    }
    if (::ftruncate(descriptor_, static_cast<off_t>(length)) != 0) {
        capture_errno();
        return false;
    }
    return true;
}

bool File::flush() {
    if (!is_open()) {
        set_last_error(EBADF);
        return false;
    }
    // Hands the bytes to the disk, as the callers' "flush the system buffers" means. Pipes and
    // terminals cannot be synchronised and have nothing to lose: that is not a failure.
    if (::fdatasync(descriptor_) != 0 && errno != EINVAL && errno != EROFS) {
        capture_errno();
        return false;
    }
    return true;
}

}  // namespace platform::os
