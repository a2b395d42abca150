// Names between the program's text (windows-1251) and the file system's (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace platform::os {

// True when `text` is well-formed UTF-8 (pure ASCII included).
bool is_utf8(std::string_view text);

// A name or path as the file system spells it. Works piece by piece between "/": a piece that
// already is UTF-8 (from the system: the home folder, a listed name) stays as it is, any other
// piece is windows-1251 and is converted. ASCII never changes.
std::string to_disk_text(std::string_view text);

// The reverse, for names and paths the system hands out: each piece becomes windows-1251 when
// every character of it exists there; a piece that does not (or is not UTF-8 at all) stays as
// it is, so to_disk_text gives the same bytes back either way.
std::string from_disk_text(std::string_view text);

}  // namespace platform::os
