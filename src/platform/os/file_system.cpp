// File and folder operations over POSIX calls.
#include "platform/os/file_system.h"

#include "platform/os/disk_text.h"
#include "platform/os/error.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform::os {

namespace {

// Trailing slashes go first, so "/a/b/" gives "b". The root keeps its one slash and gives an empty
// name, which fill_info then counts as not hidden.
std::string name_of(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const std::size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::int64_t ticks_of(const struct timespec& t) { return unix_to_ticks(t.tv_sec, t.tv_nsec); }

// `st` must come from a stat of `native` itself: the name and the birth time are taken from the
// path, the rest from `st`.
void fill_info(const std::string& native, const struct stat& st, FileInfo& info) {
    info.directory = S_ISDIR(st.st_mode);
    const std::string name = name_of(native);
    info.hidden = name.size() > 1 && name[0] == '.' && name != "..";
    // Only the owner's write bit counts: mode 0464 is read-only here although the group may write.
    info.read_only = (st.st_mode & S_IWUSR) == 0;
    info.size = info.directory ? 0 : static_cast<std::uint64_t>(st.st_size);
    info.times.accessed = ticks_of(st.st_atim);
    info.times.written = ticks_of(st.st_mtim);
    // Stands in where no birth time is known. The change time also moves on a chmod, so the
    // earlier of the two is taken: written at 100 and chmodded at 500 gives 100.
    info.times.created = std::min(ticks_of(st.st_ctim), info.times.written);
    struct statx sx;
    // statx can succeed on a file system that records no birth time, so the mask has to be tested
    // before the field is used.
    if (::statx(AT_FDCWD, native.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        info.times.created = unix_to_ticks(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
}

// Follows links, so a dangling link fails here like a missing name.
bool stat_path(const std::string& native, struct stat& st) {
    if (::stat(native.c_str(), &st) != 0) {
        capture_errno();
        return false;
    }
    return true;
}

// Copies from the current offsets until `in` ends. A write may take only part of a block: of 65536
// bytes read, a write of 40000 leaves `done` at 40000 and the next one offers the other 25536.
bool copy_bytes(int in, int out) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return capture_errno(), false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            // A write that returns 0 sets no errno, so the error is chosen here; looping on it
            // might never end.
            if (put <= 0) return put < 0 ? (capture_errno(), false) : (set_last_error(ENOSPC), false);
            done += put;
        }
    }
}

// Copies bytes, times and permissions, and closes both descriptors on every path. Neither `from`
// nor `to` is resolved here; the callers do that.
bool copy_native(const std::string& from, const std::string& to, bool overwrite) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return capture_errno(), false;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        capture_errno();
        ::close(in);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        set_last_error(EISDIR);
        ::close(in);
        return false;
    }
    // Without `overwrite`, O_EXCL makes the open itself fail with EEXIST on a name already there,
    // so no other process can slip a file in between a test and the creation.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
    // A new destination stays private to its owner while the bytes arrive; the source's mode is
    // put on at the end, where the umask no longer reduces it.
    int out = ::open(to.c_str(), flags, 0600);
    if (out < 0 && overwrite && errno == EACCES) {
        // Windows replaces a read-only destination only when asked to overwrite; so do we.
        ::chmod(to.c_str(), S_IRUSR | S_IWUSR);
        out = ::open(to.c_str(), flags, 0600);
    }
    if (out < 0) {
        capture_errno();
        ::close(in);
        return false;
    }
    bool ok = copy_bytes(in, out);
    ::close(in);
    if (ok) {
        // Set after the last write, since each write would move the modification time again.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
        ::fchmod(out, st.st_mode & 07777);
    }
    // Some file systems report a failed write only at close, so this result counts too. The close
    // runs whatever `ok` holds, but an earlier error is kept.
    if (::close(out) != 0 && ok) ok = (capture_errno(), false);
    if (!ok) {
        // A copy that failed part way is removed, keeping the error that stopped it. A destination
        // that could not be opened returned earlier and is not unlinked.
        const int code = last_error();
        ::unlink(to.c_str());
        set_last_error(code);
    }
    return ok;
}

// Deletes depth first and goes on past failures. With a, b and c inside and b open in this
// process, a and c go, b and the folder stay, and the result is false with EBUSY.
bool delete_tree_native(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return capture_errno(), false;
    bool all_gone = true;
    int first_error = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string child = folder + "/" + name;
        struct stat st;
        // lstat, not stat: a link to a folder is then unlinked as a link, and the tree it points
        // to is not entered.
        if (::lstat(child.c_str(), &st) != 0) continue;  // gone meanwhile
        bool gone;
        if (S_ISDIR(st.st_mode)) {
            gone = delete_tree_native(child);
        } else if (open_state(NativePath{child}) != OpenState::closed) {
            gone = false;
            set_last_error(EBUSY);
        } else {
            gone = ::unlink(child.c_str()) == 0;
            if (!gone) capture_errno();
        }
        // Must come before `all_gone` is updated, which marks whether this is the first failure;
        // later siblings may overwrite the last error.
        if (!gone && all_gone) first_error = last_error();
        all_gone = all_gone && gone;
    }
    ::closedir(dir);
    if (!all_gone) {
        set_last_error(first_error);
        return false;
    }
    if (::rmdir(folder.c_str()) != 0) return capture_errno(), false;
    return true;
}

// An existing folder, or a link to one, counts as success; any other thing under that name is
// EEXIST.
bool create_folder_native(const std::string& native) {
    if (::mkdir(native.c_str(), 0777) == 0) return true;
    if (errno == EEXIST) {
        struct stat st;
        if (::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
        set_last_error(EEXIST);
        return false;
    }
    capture_errno();
    return false;
}

}  // namespace

// The normal bit stands alone: it is given only when no other attribute is set.
std::uint32_t attribute_bits(const FileInfo& info) {
    std::uint32_t bits = 0;
    if (info.read_only) bits |= kAttributeReadOnly;
    if (info.hidden) bits |= kAttributeHidden;
    if (info.directory) bits |= kAttributeDirectory;
    return bits ? bits : kAttributeNormal;
}

bool query_file(const std::string& path, FileInfo& info) {
    const std::string native = resolve_path(path);
    struct stat st;
    if (!stat_path(native, st)) return false;
    fill_info(native, st, info);
    return true;
}

bool file_exists(const std::string& path) { return file_exists(NativePath{resolve_path(path)}); }

// True for whatever stat reaches, folders and devices included.
bool file_exists(const NativePath& path) {
    struct stat st;
    return stat_path(path.text, st);
}

bool folder_exists(const std::string& path) {
    struct stat st;
    if (!stat_path(resolve_path(path), st)) return false;
    if (!S_ISDIR(st.st_mode)) return set_last_error(ENOTDIR), false;
    return true;
}

// `real`, when given, starts as the path itself and changes only for a regular file, to the path
// with its links followed; if realpath fails it keeps the first value.
WriteTarget write_target(const NativePath& path, std::string* real) {
    if (real) *real = path.text;
    struct stat st;
    if (::stat(path.text.c_str(), &st) != 0) {
        struct stat link;
        // A name that is there but leads nowhere: a dangling link or a loop of links.
        if (::lstat(path.text.c_str(), &link) == 0)
            return S_ISLNK(link.st_mode) ? WriteTarget::dangling_link : WriteTarget::other;
        return WriteTarget::missing;
    }
    if (S_ISREG(st.st_mode)) {
        if (real) {
            char* resolved = ::realpath(path.text.c_str(), nullptr);
            if (resolved) *real = resolved;
            std::free(resolved);
        }
        return WriteTarget::regular;
    }
    // Block devices and sockets are not streams and fall through to `other`.
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return WriteTarget::stream;
    if (S_ISDIR(st.st_mode)) return WriteTarget::folder;
    return WriteTarget::other;
}

WriteTarget write_target(const std::string& path, std::string* real) {
    return write_target(NativePath{resolve_path(path)}, real);
}

const char* write_target_refusal(WriteTarget kind) {
    switch (kind) {
    case WriteTarget::folder: return "is a folder";
    case WriteTarget::dangling_link: return "is a symbolic link to nothing";
    case WriteTarget::other: return "is neither a file, a device nor a pipe";
    default: return "";
    }
}

// Keep in step with write_target_refusal: the same three kinds have a text there and an error
// here, the rest give "" and 0.
int write_target_error(WriteTarget kind) {
    switch (kind) {
    case WriteTarget::folder: return EISDIR;
    case WriteTarget::dangling_link: return ENOENT;
    case WriteTarget::other: return EACCES;
    default: return 0;
    }
}

bool set_read_only(const std::string& path, bool read_only) {
    const std::string native = resolve_path(path);
    struct stat st;
    if (!stat_path(native, st)) return false;
    mode_t mode = st.st_mode & 07777;
    // Takes the write bit from everyone but gives it back to the owner alone: 0664 becomes 0444,
    // then 0644.
    mode = read_only ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    if (::chmod(native.c_str(), mode) != 0) return capture_errno(), false;
    return true;
}

bool create_folder(const std::string& path) { return create_folder_native(resolve_path(path)); }

bool create_folders(const std::string& path) {
    const std::string native = resolve_path(path);
    // Each prefix ending before a "/" is a folder of the chain, then the whole path.
    for (std::size_t at = native.find('/', 1); at != std::string::npos; at = native.find('/', at + 1)) {
        const std::string prefix = native.substr(0, at);
        // EEXIST is passed over without asking what is there: if "/a" is a file, the mkdir of
        // "/a/b" fails with ENOTDIR.
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return capture_errno(), false;
    }
    return create_folder_native(native);
}

bool delete_file(const std::string& path) {
    const std::string native = resolve_path(path);
    struct stat st;
    // Looks at the link, not its target, so a link to a folder can be deleted as a file. If lstat
    // fails, the unlink below reports why.
    if (::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return set_last_error(EISDIR), false;
    // As on Windows, a file this process has open stays where it is.
    if (open_state(NativePath{native}) != OpenState::closed) return set_last_error(EBUSY), false;
    if (::unlink(native.c_str()) != 0) return capture_errno(), false;
    return true;
}

bool delete_folder(const std::string& path) {
    if (::rmdir(resolve_path(path).c_str()) != 0) return capture_errno(), false;
    return true;
}

// Never replaces an existing target. Tries the kernel's no-replace rename, then a hard link, then
// a copy, each only when the one before is not available for these paths.
bool rename_file(const std::string& from, const std::string& to) {
    const std::string source = resolve_path(from);
    const std::string target = resolve_path(to);
    if (open_state(NativePath{source}) != OpenState::closed) return set_last_error(EBUSY), false;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    const int code = errno;
    // Other codes, such as EEXIST or ENOENT, are real answers and end the call.
    if (code != EINVAL && code != ENOSYS && code != EXDEV) return set_last_error(code), false;

    struct stat st;
    if (::lstat(source.c_str(), &st) != 0) return capture_errno(), false;
    // The link and copy below serve no folders, so the rename's own error is reported.
    if (S_ISDIR(st.st_mode)) return set_last_error(code), false;
    // A file system without the no-replace rename (or another file system): a hard link fails
    // on an existing name as the rename should; across file systems, or where there are no links,
    // the bytes are copied.
    if (::link(source.c_str(), target.c_str()) == 0) {
        ::unlink(source.c_str());
        return true;
    }
    if (errno != EXDEV && errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return capture_errno(), false;
    // The source is unlinked only after a complete copy, so a failed one leaves it in place.
    if (!copy_native(source, target, false)) return false;
    if (::unlink(source.c_str()) != 0) return capture_errno(), false;
    return true;
}

bool copy_file(const std::string& from, const std::string& to, bool overwrite) {
    return copy_native(resolve_path(from), resolve_path(to), overwrite);
}

bool delete_tree(const std::string& path) {
    // Refused before resolving, so an empty name can never start a recursive delete.
    if (path.empty()) return set_last_error(ENOENT), false;
    const std::string native = resolve_path(path);
    struct stat st;
    if (::lstat(native.c_str(), &st) != 0) return capture_errno(), false;
    if (!S_ISDIR(st.st_mode)) return set_last_error(ENOTDIR), false;
    return delete_tree_native(native);
}

std::string program_path() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return capture_errno(), std::string();
        // readlink cuts a long path without saying so; a full buffer may mean a cut one, so it is
        // doubled and read again.
        if (static_cast<std::size_t>(n) < buffer.size())
            return from_disk_text(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        buffer.resize(buffer.size() * 2);
    }
}

std::string program_folder() {
    const std::string path = program_path();
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    // "/opt/x/app" gives "/opt/x"; "/app" gives "/" rather than an empty text, which means
    // failure.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string current_folder() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return from_disk_text(buffer.data());
        if (errno != ERANGE) return capture_errno(), std::string();
        buffer.resize(buffer.size() * 2);
    }
}

bool set_current_folder(const std::string& path) {
    if (::chdir(resolve_path(path).c_str()) != 0) return capture_errno(), false;
    // Only after the change succeeded: a failed chdir leaves the folder, and so the cache, as it
    // was.
    reset_path_cache();
    return true;
}

std::string temp_folder() {
    std::string folder;
    // A relative TMPDIR is ignored, as it would change meaning with the current folder.
    if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') folder = tmp;
    else folder = "/tmp";
    if (folder.back() != '/') folder += '/';
    return from_disk_text(folder);
}

}  // namespace platform::os
