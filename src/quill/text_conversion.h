// Wide (UTF-16) text to 8-bit text and back through a Windows code-page number.
#pragma once

#include <cstdint>
#include <string>

namespace quill {

// Code pages callers pass: the system's ANSI code page (windows-1251) and UTF-8.
constexpr std::int32_t kAnsiCodePage = 0;
constexpr std::int32_t kUtf8CodePage = 65001;

// Converts `length` code units of `text` into `code_page` and replaces out's contents with the
// bytes; answers their number. A character the code page lacks becomes its default character.
// Answers -1 and leaves out as it was for an empty or negative length, a null text, an unknown
// code page or a failed conversion.
std::int32_t to_narrow(const char16_t* text, std::int32_t length, std::string& out, std::int32_t code_page);
// The same for the code units before the first NUL.
std::int32_t to_narrow(const char16_t* text, std::string& out, std::int32_t code_page);

// Converts `length` bytes of ANSI-code-page text to UTF-16 into out (replacing its contents);
// answers the number of code units, or -1 with out unchanged as to_narrow does.
std::int32_t to_wide(const char* text, std::int32_t length, std::u16string& out);

}  // namespace quill
