// Listing a folder's entries that match a "*" and "?" pattern, with their attributes.
#pragma once

#include "platform/os/file_system.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

struct FolderEntry {
    std::string name;  // the name without the folder, in the program's text (disk_text.h)
    FileInfo info;
};

// True when `name` matches `pattern` (both windows-1251), ignoring letter case as fold_case
// (path.h) does: "*" stands for any run of characters, "?" for one. "*.*" matches every name,
// with or without a dot.
bool matches_pattern(std::string_view pattern, std::string_view name);

// Lists the entries of the folder named before the pattern's last "\" or "/" (the current
// folder when there is none) whose names match the rest, e.g. "data\quests\*.pak". The folder
// is resolved as path.h says. "." and ".." are never listed; entries come sorted by name
// ignoring case, so the order does not depend on the file system. False (with the last error)
// when the folder cannot be listed; true with no entries when nothing matches.
bool scan_folder(const std::string& pattern, std::vector<FolderEntry>& entries);

}  // namespace platform::os
