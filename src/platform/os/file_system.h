// Files and folders by name: attributes, times, create, delete, rename, copy, special paths.
#pragma once

#include "platform/os/file_time.h"
#include "platform/os/path.h"

#include <cstdint>
#include <string>

namespace platform::os {

// What the file system says of one file or folder.
struct FileInfo {
    bool directory = false;
    bool hidden = false;     // the name starts with "."
    bool read_only = false;  // the owner may not write it
    std::uint64_t size = 0;  // 0 for folders
    FileTimes times;
};

// The attributes as one word, in the bit values that Windows-born code and data compare
// against (a folder is 0x10); "normal" only when no other bit is set.
enum FileAttributeBits : std::uint32_t {
    kAttributeReadOnly = 0x01,
    kAttributeHidden = 0x02,
    kAttributeDirectory = 0x10,
    kAttributeNormal = 0x80,
};
std::uint32_t attribute_bits(const FileInfo& info);

// Every path below is resolved as path.h says ("\" or "/", any letter case). Failures set the
// thread's last error (error.h); nothing throws.

// Fills `info` for a file or folder; false when it does not exist (symbolic links followed).
bool query_file(const std::string& path, FileInfo& info);

// True when a file or folder of that name exists.
bool file_exists(const std::string& path);
bool file_exists(const NativePath& path);
bool folder_exists(const std::string& path);

// Sets or clears the read-only attribute (every write permission, or the owner's).
bool set_read_only(const std::string& path, bool read_only);

// Creates one folder; true when it was created or already is a folder.
bool create_folder(const std::string& path);

// Creates the folder and every missing folder above it; true when the whole chain exists.
bool create_folders(const std::string& path);

// Deletes a file (not a folder); refused (EBUSY) while a File of this process has it open.
bool delete_file(const std::string& path);

// Removes an empty folder.
bool delete_folder(const std::string& path);

// Renames or moves a file or folder. Never replaces an existing destination (false, EEXIST);
// a file may move to another file system, a folder may not. A file a File of this process has
// open is not moved (EBUSY).
bool rename_file(const std::string& from, const std::string& to);

// What a writer meets at a path it would replace, symbolic links followed: only a regular file
// may be renamed, kept aside or replaced; a device or pipe (/dev/null, a terminal, a FIFO) is
// written in place, and the rest is refused, so no writer moves a device away or puts a file
// where a dangling link points.
enum class WriteTarget {
    missing,        // nothing there yet
    regular,        // a regular file, perhaps reached through links
    stream,         // a character device or a FIFO
    folder,         // refused
    dangling_link,  // refused: a symbolic link to nothing
    other,          // refused: a socket, a block device
};
// `real` receives the path with every link resolved for a regular file, else the path itself.
WriteTarget write_target(const NativePath& path, std::string* real = nullptr);
WriteTarget write_target(const std::string& path, std::string* real = nullptr);
// Why a refused kind is refused ("is a folder", ...), for messages; empty for the others.
const char* write_target_refusal(WriteTarget kind);
// The error code that goes with refusing the kind (EISDIR, ENOENT, EACCES); 0 for the others.
int write_target_error(WriteTarget kind);

// Copies a file with its permissions and write time. An existing destination is replaced only
// when `overwrite` is set (otherwise false, EEXIST). The destination folder must exist.
bool copy_file(const std::string& from, const std::string& to, bool overwrite);

// Deletes a folder with everything in it, read-only files included. Symbolic links are deleted,
// never followed; files this process has open stay, and so does their folder. True when the
// folder itself is gone.
bool delete_tree(const std::string& path);

// The running program's file (/proc/self/exe) and its folder (without a final "/").
std::string program_path();
std::string program_folder();

// The current folder, and changing it (which forgets the path cache).
std::string current_folder();
bool set_current_folder(const std::string& path);

// The folder for temporary files ($TMPDIR, else /tmp), ending with "/".
std::string temp_folder();

}  // namespace platform::os
