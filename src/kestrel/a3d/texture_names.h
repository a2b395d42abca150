// Texture file names: extensions, letter case and whether a file is there.
#pragma once

#include <string>

namespace quill::kestrel::a3d {

// The name without its extension: from the last "." on, when that "." lies in the file name
// itself (a "." of a folder such as "../" is kept).
std::string without_extension(const std::string& name);

// ASCII letters folded to lower case.
std::string lower_case(const std::string& text);

// Equal when the ASCII letters are folded.
bool equal_ignoring_case(const std::string& a, const std::string& b);

// True when the file is in the published archives or, without them, on the disk.
bool animation_file_exists(const std::string& path);

}  // namespace quill::kestrel::a3d
