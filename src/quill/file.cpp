// The file over the OS with the open-mode table, text-mode reads, and the file-system helpers.
#include "quill/file.h"

#include "platform/os/error.h"
#include "platform/os/file_system.h"
#include "platform/os/memory.h"
#include "platform/os/path.h"
#include "quill/file_placement.h"
#include "quill/log/log_channel.h"

namespace quill {

std::size_t AbstractFile::page_size() { return platform::os::page_size(); }

File::~File() { close_file(); }

bool File::open_file(const char* name, int open_mode) {
    if (!open(name, open_mode)) return false;
    mode = open_mode;
    return true;
}

bool File::close_file() {
    if (mode == 0 || !close()) return false;
    mode = 0;
    return true;
}

bool File::attach(const File& other, int open_mode) { return other.is_open() && attach(other.handle_, open_mode); }

bool File::attach(const platform::os::File& handle, int open_mode) {
    if (mode != 0 || !handle.is_open()) return false;
    if (!handle_.attach(handle)) return false;
    owns_handle_ = false;
    mode = open_mode;
    return true;
}

void File::capture_error() { error_.set_code(0); }

bool File::open(const char* name, int open_mode) {
    using platform::os::FileAccess;
    using platform::os::FileCreation;
    if (mode != 0 || !name) return false;
    FileAccess access;
    FileCreation creation = FileCreation::open_or_create;
    switch (open_mode & ~(kModeAte | kModeBinary)) {
    case kModeIn:
        access = FileAccess::read;
        creation = FileCreation::open_existing;
        break;
    case kModeOut:
    case kModeOut | kModeApp: access = FileAccess::write; break;
    case kModeOut | kModeTrunc:
        access = FileAccess::write;
        creation = FileCreation::create_always;
        break;
    case kModeIn | kModeOut: access = FileAccess::read_write; break;
    case kModeIn | kModeOut | kModeTrunc:
        access = FileAccess::read_write;
        creation = FileCreation::create_always;
        break;
    default: return false;
    }
    // The OS file admits one writer at a time, as a Windows file shared for reading only.
    bool ok = handle_.open(name, access, creation);
    if (ok && (open_mode & kModeAte)) ok = handle_.seek(0, platform::os::SeekFrom::end) >= 0;
    if (!ok) {
        int code = platform::os::last_error();
        handle_.close();
        platform::os::set_last_error(code);
        capture_error();
        if (open_mode & kModeIn) io_log_warning().open(1) << "'" << name << "' open failed: " << error_ << '\n';
        else io_log_error().open(0) << "'" << name << "' open failed: " << error_ << '\n';
        return false;
    }
    owns_handle_ = true;
    return true;
}

bool File::close() {
    if (mode == 0) return false;
    bool ok = handle_.close();
    if (!owns_handle_) ok = true;
    owns_handle_ = false;
    return ok;
}

std::uint32_t File::size() {
    std::int64_t n = handle_.size();
    return n < 0 ? 0 : static_cast<std::uint32_t>(n);
}

bool File::flush() {
    if (mode == 0) return false;
    if (handle_.flush()) return true;
    capture_error();
    if (!failures_unlogged_) io_log_error().open(0) << "flush failed: " << error_ << '\n';
    return false;
}

std::size_t File::read(void* buffer, std::size_t count) {
    if (mode == 0 || count == 0) return 0;
    std::int64_t got = handle_.read(buffer, count);
    if (got < 0) {
        capture_error();
        io_log_error().open(0) << "reading failed: " << error_ << '\n';
        got = 0;
    }
    std::size_t n = static_cast<std::size_t>(got);
    if ((mode & kModeBinary) || n == 0) return n;

    char* text = static_cast<char*>(buffer);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == 26) {
            // Ctrl-Z ends the text: the next read starts at it again and so gives nothing.
            handle_.seek(-static_cast<std::int64_t>(n - i), platform::os::SeekFrom::current);
            break;
        }
        if (c == '\r') {
            if (i + 1 < n) {
                if (text[i + 1] == '\n') continue;
            } else {
                char next = 0;
                std::int64_t more = handle_.read(&next, 1);
                if (more == 1) {
                    handle_.seek(-1, platform::os::SeekFrom::current);
                    if (next == '\n') continue;
                }
            }
        }
        text[kept++] = c;
    }
    return kept;
}

std::size_t File::write(const void* buffer, std::size_t count) {
    if (mode == 0) return 0;
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        if (mode & kModeApp) handle_.seek(0, platform::os::SeekFrom::end);
        std::int64_t n = handle_.write(bytes + done, count - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        if (n <= 0 || done < count) {
            if (done < count) {
                capture_error();
                if (!failures_unlogged_) io_log_error().open(0) << "writing failed: " << error_ << '\n';
            }
            break;
        }
    }
    return done;
}

std::int64_t File::seek(std::int32_t distance, int whence) {
    if (mode == 0) return -1;
    platform::os::SeekFrom from;
    switch (whence) {
    case kSeekSet:
        if (distance < 0) return -1;
        from = platform::os::SeekFrom::start;
        break;
    case kSeekCur: from = platform::os::SeekFrom::current; break;
    case kSeekEnd: {
        std::int64_t n = handle_.size();
        if (n >= 0 && n < -static_cast<std::int64_t>(distance)) return -1;
        from = platform::os::SeekFrom::end;
        break;
    }
    default: return -1;
    }
    std::int64_t position = handle_.seek(distance, from);
    if (position < 0) return -1;
    return static_cast<std::uint32_t>(position);
}

bool delete_file(const char* name) { return name && platform::os::delete_file(name); }

bool move_file(const char* from, const char* to) {
    if (!from || !to) return false;
    create_path_folders(to);
    return platform::os::rename_file(from, to);
}

bool copy_file(const char* from, const char* to, int overwrite) {
    if (!from || !to) return false;
    create_path_folders(to);
    return platform::os::copy_file(from, to, (overwrite & 1) != 0);
}

bool file_exists(const char* name) { return name && platform::os::file_exists(name); }

bool create_path_folders(const char* path) {
    if (!path) return false;
    const std::string folder = split_path(path).folder;
    // A network path whose server names no share yet has nothing to create.
    const bool network =
        folder.size() > 2 && (folder[0] == '\\' || folder[0] == '/') && (folder[1] == '\\' || folder[1] == '/');
    if (folder.empty() || (network && folder.find_first_of("\\/", 2) == std::string::npos)) return true;
    return platform::os::create_folders(folder);
}

bool remove_folder(const char* path) {
    if (!path || !*path) return false;
    std::string folder = path;
    if (folder.back() == '\\' || folder.back() == '/') folder.pop_back();
    if (folder.empty()) return false;
    platform::os::FileInfo info;
    if (!platform::os::query_file(folder, info) || !info.directory) return false;
    return platform::os::delete_tree(folder);
}

}  // namespace quill
