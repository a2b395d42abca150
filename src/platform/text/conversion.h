// Code-page conversions between narrow text (windows-1251 or UTF-8) and wide UTF-16 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// Code-page numbers as callers pass them. The system's "ANSI" code page is windows-1251,
// the encoding of every document the game writes.
constexpr std::uint32_t ansi_code_page = 0;
constexpr std::uint32_t windows_1251 = 1251;
constexpr std::uint32_t utf8 = 65001;

// Counted conversions with the results of the Windows conversion calls, so code written
// against those calls keeps its logic:
// - length is a count of input units, or -1 for NUL-terminated input (the NUL is converted
//   and counted too); 0 or less than -1 fails;
// - with out_size 0 nothing is written and the size of the result is returned;
// - otherwise the result is written when it fits and its size returned;
// - failure (bad argument, unknown code page, result larger than out_size) returns 0 and
//   writes nothing.
// Conversion itself never fails: a UTF-8 sequence that is not valid becomes U+FFFD, and a
// character the narrow code page lacks becomes the default character ('?' unless given),
// which sets *used_default. Windows-1251 byte 0x98, which has no character, maps to U+0098
// and back. There is no "best fit": a Latin letter with an accent becomes the default.
int multi_byte_to_wide(std::uint32_t code_page, const char* text, int length, char16_t* out, int out_size);
int wide_to_multi_byte(std::uint32_t code_page, const char16_t* text, int length, char* out, int out_size,
                       const char* default_char = nullptr, bool* used_default = nullptr);

// Whole-string conversions for the edges of the system (file system, window title, fonts).
// "narrow" is windows-1251. Unmappable characters become '?' and set *used_default; invalid
// UTF-8 becomes U+FFFD (or '?' when the target is narrow).
std::u16string narrow_to_wide(std::string_view narrow);
std::string wide_to_narrow(std::u16string_view wide, bool* used_default = nullptr);
std::string narrow_to_utf8(std::string_view narrow);
std::string utf8_to_narrow(std::string_view utf8_text, bool* used_default = nullptr);
std::u16string utf8_to_wide(std::string_view utf8_text);
std::string wide_to_utf8(std::u16string_view wide);

}  // namespace platform::text
