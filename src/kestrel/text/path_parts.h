// Parts of a path: its file name, base name and folder, with "/" or "\" as separators.
#pragma once

#include <string>

namespace quill::kestrel {

// After the last "/" or "\" (the whole path without one).
std::string path_file_name(const std::string& path);
std::string path_base_name(const std::string& path);
// The path without its file name, keeping the last separator.
std::string path_folder(const std::string& path);

}  // namespace quill::kestrel
