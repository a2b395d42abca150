// Files that open but cannot be read are kept aside, so a later save cannot write over them.
#pragma once

#include <string>

namespace quill::kestrel {

// Logs that the file (a "configuration file", say) is damaged and why, then moves it to
// damaged_copy_path(path). False when it could not be moved.
bool set_aside_damaged_file(const std::string& path, const char* what, const std::string& reason);
// Where the next damaged copy of the file goes: "<path>.damaged", and when that is taken the
// first free of "<path>.damaged.2", "<path>.damaged.3" ..., so no earlier copy is replaced.
std::string damaged_copy_path(const std::string& path);

}  // namespace quill::kestrel
