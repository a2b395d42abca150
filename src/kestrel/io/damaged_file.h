// Files that open but cannot be read are kept aside, so a later save cannot write over them.
#pragma once

#include <string>

namespace quill::kestrel {

// Logs that the file (a "configuration file", say) is damaged and why, then moves it to
// "<path>.damaged", replacing an older copy of that name. False when it could not be moved.
bool set_aside_damaged_file(const std::string& path, const char* what, const std::string& reason);

}  // namespace quill::kestrel
