// MappedFile over mmap.
#include "platform/os/mapped_file.h"

#include "platform/os/error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform::os {

MappedFile::~MappedFile() { close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)), file_(std::move(other.file_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        file_ = std::move(other.file_);
    }
    return *this;
}

bool MappedFile::open(const std::string& path) {
    if (is_open()) {
        set_last_error(EBUSY);
        return false;
    }
    File file;
    if (!file.open(path, FileAccess::read, FileCreation::open_existing, FileKinds::regular_only)) return false;
    // Shares reading only, as File's writers do: a file being written is not mapped, and no
    // File of the program cuts a mapped file (which would fault on the next read of the view).
    if (::flock(file.descriptor(), LOCK_SH | LOCK_NB) != 0) {
        set_last_error(errno == EWOULDBLOCK ? EBUSY : errno);
        return false;
    }
    const std::int64_t size = file.size();
    if (size < 0) return false;
    if (size > 0) {
        void* view = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
        if (view == MAP_FAILED) return capture_errno(), false;
        data_ = static_cast<const std::uint8_t*>(view);
        size_ = static_cast<std::size_t>(size);
    }
    file_ = std::move(file);  // kept open for its lock, and so that the file counts as open
    return true;
}

void MappedFile::close() {
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
    if (file_.is_open()) file_.close();
    data_ = nullptr;
    size_ = 0;
}

}  // namespace platform::os
