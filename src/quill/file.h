// Files of the core library: the file interface, the file over the OS, and file-system helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os/file.h"
#include "quill/error_info.h"

namespace quill {

// Open-mode bits, those of the standard stream open modes.
enum FileMode : int {
    kModeIn = 0x01,
    kModeOut = 0x02,
    kModeAte = 0x04,
    kModeApp = 0x08,
    kModeTrunc = 0x10,
    kModeBinary = 0x20,
};

enum SeekWhence : int { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };

class AbstractFile {
public:
    virtual ~AbstractFile() = default;

    // The system page size (4096 when the system reports none); buffers are sized from it.
    static std::size_t page_size();

    virtual bool open(const char* name, int mode) = 0;
    virtual bool close() = 0;
    virtual std::uint32_t size() = 0;
    virtual bool flush() = 0;
    virtual std::size_t read(void* buffer, std::size_t count) = 0;
    virtual std::size_t write(const void* buffer, std::size_t count) = 0;
    // The new position, or -1.
    virtual std::int64_t seek(std::int32_t distance, int whence) = 0;
    virtual const SystemErrorInfo* error_info() const = 0;

    int mode = 0;  // the mode the file was opened with; 0 while closed
};

// A file over an OS file. Text-mode reads turn CR LF into LF and end at Ctrl-Z; writes are
// never translated. Failures are logged on "quill.io" and reported by the result.
class File : public AbstractFile {
public:
    File() = default;
    ~File() override;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens with the mode (see the open-mode table); refused while open.
    bool open_file(const char* name, int mode);
    // Closes; false when not open or the close failed.
    bool close_file();
    // Adopts the file another File has open, without owning it (`other` must stay open
    // meanwhile); refused while this file is open or when `other` is not.
    bool attach(const File& other, int mode);
    // The same for an OS file opened elsewhere (a safe save's temporary).
    bool attach(const platform::os::File& handle, int mode);

    bool open(const char* name, int mode) override;
    bool close() override;
    std::uint32_t size() override;
    bool flush() override;
    std::size_t read(void* buffer, std::size_t count) override;
    std::size_t write(const void* buffer, std::size_t count) override;
    std::int64_t seek(std::int32_t distance, int whence) override;
    const SystemErrorInfo* error_info() const override { return &error_; }

    bool is_open() const { return mode != 0; }
    // Leaves failed writes and flushes unlogged; only the result tells. For the log's own file,
    // where a logged failure would write into the log that just failed.
    void set_failures_unlogged(bool unlogged) { failures_unlogged_ = unlogged; }

private:
    void capture_error();

    platform::os::File handle_;
    bool owns_handle_ = false;
    bool failures_unlogged_ = false;
    SystemErrorInfo error_;
};

// Like Windows, the helpers below refuse to delete or move a file this process has open.
bool delete_file(const char* name);
// Moves a file, making the destination's folders; never replaces an existing destination.
bool move_file(const char* from, const char* to);
// Copies a file, making the destination's folders; replaces it only when bit 0 of overwrite is set.
bool copy_file(const char* from, const char* to, int overwrite);
bool file_exists(const char* name);
// Creates every folder of the path's folder part (never the file name itself); "." and ".."
// pieces name no folder of their own.
bool create_path_folders(const char* path);
// Removes a folder tree; true when the folder itself was removed.
bool remove_folder(const char* path);

}  // namespace quill
