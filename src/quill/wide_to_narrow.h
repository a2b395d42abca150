// Wide text to 8-bit text in the system's ANSI code page (windows-1251).
#pragma once

#include <string>
#include <string_view>

namespace quill {

// Characters the code page lacks become its default character; an empty text, or one that
// cannot be converted, gives an empty string.
std::string wide_to_narrow(std::u16string_view wide);

}  // namespace quill
