// An open file of the OS: read, write, seek, size, flush and close over a descriptor.
#pragma once

#include "platform/os/path.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::os {

enum class FileAccess { read, write, read_write };

enum class FileCreation {
    open_existing,   // fail when the file is missing
    open_or_create,  // keep the bytes of an existing file
    create_always,   // create, or cut an existing file to length 0
};

// What an open accepts besides folders, which no open accepts (EISDIR).
enum class FileKinds {
    any,           // devices and pipes too (the log may go to one)
    regular_only,  // files from data: anything else answers EACCES, and a pipe never blocks the open
};

enum class SeekFrom { start = 0, current = 1, end = 2 };

// Not copyable; movable. Every failure sets the thread's last error (error.h) and reports it
// by the result; nothing throws.
//
// While a File has a file open, the process's table of open files holds it (by the file, not
// the path: every name of it counts), so that, as on Windows, delete_file and rename_file
// refuse it (EBUSY) and SafeSave will not replace a file open for writing.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens `path`, resolved once as resolve_path says; refused (false, EBUSY) while this file
    // is open. New files get the normal permissions (read and write for everyone, less the
    // process's umask). A regular file open for writing (write or read_write) admits readers
    // but no second writer: that open fails with EBUSY and leaves the bytes alone. Devices and
    // pipes are shared and never cut; a pipe without a reader refuses a writer at once (ENXIO).
    // A path holding a NUL byte names nothing (EINVAL).
    bool open(const std::string& path, FileAccess access, FileCreation creation, FileKinds kinds = FileKinds::any);
    // The same for a path already resolved: it is opened as it stands.
    bool open(const NativePath& path, FileAccess access, FileCreation creation, FileKinds kinds = FileKinds::any);

    // Opens `relative`, a path taken from data, inside the folder `root` (resolve_in_root's
    // rules). The system resolves it beneath the root as well, so a symbolic link that leaves
    // the root, or one swapped in after the check, is refused (EACCES) and nothing outside
    // the root is created.
    bool open_in_root(std::string_view root, std::string_view relative, FileAccess access, FileCreation creation,
                      FileKinds kinds = FileKinds::regular_only);

    // Adopts an already open descriptor without owning it: close only forgets it.
    bool attach(int descriptor);
    // Uses the file `other` has open without owning it (`other` must outlive the use).
    bool attach(const File& other);

    // Closes the file (an adopted one is only forgotten). False when it was not open or the
    // system reported a failure; the file is closed afterwards in either case.
    bool close();

    bool is_open() const { return descriptor_ >= 0; }
    // For the platform's own services (mapping, locks); not for the layers above.
    int descriptor() const {
        settle_cut();
        return descriptor_;
    }

    // Bytes read, 0 at the end of the file, -1 on failure. Retries interrupted reads.
    std::int64_t read(void* buffer, std::size_t count);

    // Writes every byte unless the system fails: the count written, which is less than
    // `count` only after a failure.
    std::int64_t write(const void* buffer, std::size_t count);

    // The new position, or -1 (nothing moves) for a position before the start or a failure.
    std::int64_t seek(std::int64_t distance, SeekFrom from);
    std::int64_t position() const;

    // The size in bytes, -1 on failure.
    std::int64_t size() const;

    // Cuts or extends the file to `length` bytes.
    bool truncate(std::int64_t length);

    // Hands the written bytes to the disk (a data sync; costly, so not for every small write).
    bool flush();

private:
    // Takes over a descriptor just opened: checks its kind, takes the writer lock, marks it to
    // be cut when asked and enters it in the table of open files. Closes it on failure.
    bool adopt_opened(int descriptor, FileAccess access, FileCreation creation, FileKinds kinds);
    // Makes a cut still pending: every use but a write at the start sees the file empty.
    bool settle_cut() const;
    void forget();

    int descriptor_ = -1;
    bool owns_ = false;
    bool writer_ = false;  // entered in the table as a writer
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    // An existing file opened to be cut, not cut yet (see adopt_opened).
    mutable bool cut_pending_ = false;
};

// Whether a File of this process has the file open. The path is resolved as resolve_path says;
// a symbolic link at its end is the link itself, not the file it names.
enum class OpenState { closed, reading, writing };
OpenState open_state(const std::string& path);
OpenState open_state(const NativePath& path);

}  // namespace platform::os
