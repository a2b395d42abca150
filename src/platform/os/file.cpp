// File over a POSIX descriptor, and the table of the files the process has open.
#include "platform/os/file.h"

#include "platform/os/error.h"
#include "platform/os/path.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace platform::os {

namespace {

// The process's open files, by device and inode: every name of a file finds it.
struct FileId {
    std::uint64_t device;
    std::uint64_t inode;
    bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};

struct FileIdHash {
    std::size_t operator()(const FileId& id) const { return std::hash<std::uint64_t>()(id.inode * 31 + id.device); }
};

struct OpenCounts {
    int readers = 0;
    int writers = 0;
};

class OpenFiles {
public:
    void add(const FileId& id, bool writer) {
        std::lock_guard<std::mutex> lock(mutex_);
        OpenCounts& counts = files_[id];
        ++(writer ? counts.writers : counts.readers);
    }

    void remove(const FileId& id, bool writer) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = files_.find(id);
        if (found == files_.end()) return;
        --(writer ? found->second.writers : found->second.readers);
        if (found->second.readers <= 0 && found->second.writers <= 0) files_.erase(found);
    }

    OpenState state(const FileId& id) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = files_.find(id);
        if (found == files_.end()) return OpenState::closed;
        return found->second.writers > 0 ? OpenState::writing : OpenState::reading;
    }

private:
    std::mutex mutex_;
    std::unordered_map<FileId, OpenCounts, FileIdHash> files_;
};

OpenFiles& open_files() {
    static auto* table = new OpenFiles;  // never destroyed: Files may close during exit
    return *table;
}

int open_flags(FileAccess access, FileCreation creation) {
    int flags = O_CLOEXEC;
    switch (access) {
    case FileAccess::read: flags |= O_RDONLY; break;
    case FileAccess::write: flags |= O_WRONLY; break;
    case FileAccess::read_write: flags |= O_RDWR; break;
    }
    // create_always cuts only once the writer lock is held.
    if (creation != FileCreation::open_existing) flags |= O_CREAT;
    return flags;
}

// A pipe would hold the open until its other end appears: a data file is never a pipe, and a
// writer facing a pipe without a reader fails at once (ENXIO) instead of waiting for ever.
int no_wait_flag(FileAccess access, FileKinds kinds) {
    return kinds == FileKinds::regular_only || access == FileAccess::write ? O_NONBLOCK : 0;
}

bool valid_request(const std::string& path, FileAccess access, FileCreation creation) {
    // Cutting a file one cannot write would lose its bytes for nothing.
    if (access == FileAccess::read && creation == FileCreation::create_always) return set_last_error(EINVAL), false;
    // The system would take the name only up to the NUL: another file.
    if (path.find('\0') != std::string::npos) return set_last_error(EINVAL), false;
    return true;
}

int open_retrying(int folder, const char* path, int flags) {
    int fd;
    do {
        fd = ::openat(folder, path, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The real path of an open descriptor, through /proc.
std::string real_path_of(int fd) {
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::string();
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Whether this kernel resolves opens beneath a folder itself (openat2, Linux 5.6 on), asked once.
bool kernel_opens_beneath() {
    static const bool supported = [] {
        struct open_how how {};
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH;
        const long fd = ::syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
        if (fd < 0) return false;
        ::close(static_cast<int>(fd));
        return true;
    }();
    return supported;
}

// Opens `below` inside the folder `root` with the system resolving it beneath the root.
// Kernels without openat2 open it plainly and check where the descriptor landed.
int open_beneath(const RootedPath& where, int flags) {
    const int folder = ::open(where.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return capture_errno(), -1;
    struct open_how how {};
    how.flags = static_cast<std::uint64_t>(flags);
    how.mode = (flags & O_CREAT) ? 0666 : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd;
    do {
        fd = ::syscall(SYS_openat2, folder, where.below.c_str(), &how, sizeof how);
    } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
    if (fd < 0 && errno == ENOSYS) {
        fd = open_retrying(folder, where.below.c_str(), flags);
        if (fd >= 0) {
            char* real_root = ::realpath(where.root.c_str(), nullptr);
            const std::string landed = real_path_of(static_cast<int>(fd));
            const std::string root = real_root ? real_root : "";
            std::free(real_root);
            const bool inside =
                !root.empty() && (root == "/" || (landed.compare(0, root.size(), root) == 0 &&
                                                  landed.size() > root.size() && landed[root.size()] == '/'));
            if (!inside) {
                ::close(static_cast<int>(fd));
                fd = -1;
                errno = EXDEV;
            }
        }
    }
    const int code = errno;
    ::close(folder);
    if (fd < 0) {
        // Leaving the root shows as EXDEV; to the caller it is a refused path.
        set_last_error(code == EXDEV ? EACCES : code);
        return -1;
    }
    return static_cast<int>(fd);
}

}  // namespace

File::~File() {
    if (is_open()) close();
}

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      owns_(std::exchange(other.owns_, false)),
      writer_(std::exchange(other.writer_, false)),
      device_(std::exchange(other.device_, 0)),
      inode_(std::exchange(other.inode_, 0)),
      cut_pending_(std::exchange(other.cut_pending_, false)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (is_open()) close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        owns_ = std::exchange(other.owns_, false);
        writer_ = std::exchange(other.writer_, false);
        device_ = std::exchange(other.device_, 0);
        inode_ = std::exchange(other.inode_, 0);
        cut_pending_ = std::exchange(other.cut_pending_, false);
    }
    return *this;
}

bool File::open(const std::string& path, FileAccess access, FileCreation creation, FileKinds kinds) {
    if (is_open()) return set_last_error(EBUSY), false;
    if (!valid_request(path, access, creation)) return false;
    return open(NativePath{resolve_path(path)}, access, creation, kinds);
}

bool File::open(const NativePath& path, FileAccess access, FileCreation creation, FileKinds kinds) {
    if (is_open()) return set_last_error(EBUSY), false;
    if (!valid_request(path.text, access, creation)) return false;
    const int flags = open_flags(access, creation) | no_wait_flag(access, kinds);
    const int fd = open_retrying(AT_FDCWD, path.text.c_str(), flags);
    if (fd < 0) return capture_errno(), false;
    return adopt_opened(fd, access, creation, kinds);
}

bool File::open_in_root(std::string_view root, std::string_view relative, FileAccess access, FileCreation creation,
                        FileKinds kinds) {
    if (is_open()) return set_last_error(EBUSY), false;
    if (!valid_request(std::string(), access, creation)) return false;
    RootedPath where;
    if (!resolve_in_root_unchecked(root, relative, where)) return false;
    // Where the kernel keeps every step of the open beneath the root, following the links
    // first would only ask the disk again (a data file's open took a dozen calls for it);
    // elsewhere they are checked before the open, which a create would follow out of the root.
    if (!kernel_opens_beneath() && !links_stay_inside(where)) return false;
    const int flags = open_flags(access, creation) | no_wait_flag(access, kinds);
    const int fd = open_beneath(where, flags);
    if (fd < 0) return false;
    return adopt_opened(fd, access, creation, kinds);
}

bool File::adopt_opened(int fd, FileAccess access, FileCreation creation, FileKinds kinds) {
    struct stat st;
    int refusal = 0;
    if (::fstat(fd, &st) != 0) refusal = errno;
    else if (S_ISDIR(st.st_mode)) refusal = EISDIR;
    else if (kinds == FileKinds::regular_only && !S_ISREG(st.st_mode)) refusal = EACCES;
    if (!refusal && no_wait_flag(access, kinds)) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) refusal = errno;
    }
    // Devices and pipes (/dev/null, a terminal) are shared by every program and have no length:
    // neither locked nor cut.
    if (!refusal && access != FileAccess::read && S_ISREG(st.st_mode)) {
        // One writer at a time, as a file opened for writing shares only reading: a second
        // writer (another copy of the program on the same log) is refused, readers are not.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) refusal = errno == EWOULDBLOCK ? EBUSY : errno;
        // A file cut to nothing and written again is flushed to the disk when it closes on
        // ext4 (its guard for programs that replace a file without syncing), which cost a
        // save several times its writing. So the cut waits for the first write: one at the
        // start cuts the file to its own length instead, any other use cuts it to nothing
        // first. Until then the old bytes stay whole; after it the file holds only new ones.
        // Saves that must outlive a power cut sync (SafeSave).
        else if (creation == FileCreation::create_always && st.st_size > 0) cut_pending_ = true;
    }
    if (refusal) {
        ::close(fd);
        set_last_error(refusal);
        return false;
    }
    descriptor_ = fd;
    owns_ = true;
    writer_ = access != FileAccess::read;
    device_ = static_cast<std::uint64_t>(st.st_dev);
    inode_ = static_cast<std::uint64_t>(st.st_ino);
    open_files().add(FileId{device_, inode_}, writer_);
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

bool File::attach(const File& other) { return other.settle_cut() && attach(other.descriptor_); }

bool File::settle_cut() const {
    if (!cut_pending_) return true;
    if (::ftruncate(descriptor_, 0) != 0) {
        capture_errno();
        return false;
    }
    cut_pending_ = false;
    return true;
}

void File::forget() {
    cut_pending_ = false;
    descriptor_ = -1;
    owns_ = false;
    writer_ = false;
    device_ = inode_ = 0;
}

bool File::close() {
    if (!is_open()) {
        set_last_error(EBADF);
        return false;
    }
    bool ok = settle_cut();
    if (owns_) {
        open_files().remove(FileId{device_, inode_}, writer_);
        if (::close(descriptor_) != 0 && errno != EINTR) {
            capture_errno();
            ok = false;
        }
    }
    forget();
    return ok;
}

std::int64_t File::read(void* buffer, std::size_t count) {
    if (!is_open()) {
        set_last_error(EBADF);
        return -1;
    }
    if (!settle_cut()) return -1;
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

namespace {

std::size_t write_all(int descriptor, const char* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t put = ::write(descriptor, bytes + done, count - done);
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
    return done;
}

}  // namespace

std::int64_t File::write(const void* buffer, std::size_t count) {
    if (!is_open()) {
        set_last_error(EBADF);
        return 0;
    }
    const char* bytes = static_cast<const char*>(buffer);
    if (cut_pending_ && count > 0 && ::lseek(descriptor_, 0, SEEK_CUR) == 0) {
        // The first write, at the start: the file is cut to its length and it covers the rest.
        if (::ftruncate(descriptor_, static_cast<off_t>(count)) != 0) {
            capture_errno();
            return 0;
        }
        cut_pending_ = false;
        const std::size_t done = write_all(descriptor_, bytes, count);
        // A short write leaves no old byte behind it.
        if (done < count) {
            const int code = last_error();
            if (::ftruncate(descriptor_, static_cast<off_t>(done)) != 0) cut_pending_ = true;
            set_last_error(code);
        }
        return static_cast<std::int64_t>(done);
    }
    if (!settle_cut()) return 0;
    return static_cast<std::int64_t>(write_all(descriptor_, bytes, count));
}

std::int64_t File::seek(std::int64_t distance, SeekFrom from) {
    if (!is_open()) {
        set_last_error(EBADF);
        return -1;
    }
    int whence = SEEK_SET;
    if (from == SeekFrom::current) whence = SEEK_CUR;
    else if (from == SeekFrom::end) whence = SEEK_END;
    if (whence == SEEK_END && !settle_cut()) return -1;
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
    if (!settle_cut()) return -1;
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
    if (!settle_cut()) return false;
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
    if (!settle_cut()) return false;
    if (::fdatasync(descriptor_) != 0 && errno != EINVAL && errno != EROFS) {
        capture_errno();
        return false;
    }
    return true;
}

}  // namespace platform::os

namespace platform::os {

OpenState open_state(const NativePath& path) {
    struct stat st;
    if (::lstat(path.text.c_str(), &st) != 0) return OpenState::closed;
    return open_files().state(FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
}

OpenState open_state(const std::string& path) { return open_state(NativePath{resolve_path(path)}); }

}  // namespace platform::os
