// Where files go: path texts, the executable's path, special folders and opening in place.
#pragma once

#include <cstddef>
#include <string>

#include "quill/file.h"

namespace quill {

// A path text of at most 260 characters held in the object, always terminated.
class PathBuffer {
public:
    static constexpr std::size_t kCapacity = 260;

    PathBuffer() { text_[0] = 0; }
    explicit PathBuffer(const std::string& text) : PathBuffer() { append(text); }

    // Appends the whole text or nothing; false when it would not fit.
    bool append(const std::string& text);
    void clear() { end_ = 0, text_[0] = 0; }
    const char* c_str() const { return text_; }
    std::string str() const { return std::string(text_, end_); }
    std::size_t size() const { return end_; }
    bool empty() const { return end_ == 0; }

private:
    char text_[kCapacity + 1];
    std::size_t end_ = 0;
};

// A path split into its folder (before the last separator), name and extension (from the
// name's last ".", the dot included).
struct PathParts {
    std::string folder;
    std::string name;
    std::string extension;
};
PathParts split_path(const char* path);

// The executable's full path; empty when unknown.
PathBuffer module_path();
// The system's folder for temporary files, ending with a separator.
PathBuffer temp_path();

// The shell's special folders by their Windows numbers.
enum SpecialFolderId : int {
    kFolderPersonal = 0x0005,
    kFolderAppData = 0x001A,
    kFolderCommonAppData = 0x0023,
};
PathBuffer special_folder_path(int csidl);
PathBuffer user_app_data_path();

// Opens `file` at the first usable candidate folder: the path's own folder, the program's state
// folder ($XDG_STATE_HOME/sunvale, made when missing; never the executable's folder), the per-user
// data folder + name, the temporary folder, the current folder. The path that opened goes to
// `opened_path` when given. Files opened for reading are looked for only in the first of the
// path's folder or the executable's.
bool open_in_place(File& file, const char* path, int mode, std::string* opened_path = nullptr);
// One candidate: keeps an existing file as name.prev.ext when writing, then opens, falling
// back to numbered unique names.
bool try_open_in_folder(File& file, const std::string& folder, const std::string& name, const std::string& extension,
                        int mode, std::string* opened_path = nullptr);
// folder + stem + n in base 36 + extension for n = 1 .. 101.
bool open_unique(File& file, const std::string& folder, const std::string& stem, const std::string& extension, int mode,
                 std::string* opened_path = nullptr);

}  // namespace quill
