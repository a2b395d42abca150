// Text helpers shared by the framework's services: formatting, wide/narrow, case, numbers.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

namespace Brio {

// printf-style formatting; texts longer than 1,000,000 characters are cut there.
std::string FormatString(const char* format, ...);
// Wide form: the format is converted for the C library's wide formatter, so "%s" takes a
// narrow string and "%ls" a wchar_t string, as the C library reads them.
std::u16string FormatWideString(const char16_t* format, ...);
std::u16string FormatWideStringV(const char16_t* format, va_list args);

// Units 0-255 become the byte of the same value (so narrow text passes through wide strings
// unchanged); other units become their windows-1251 byte, or '?' when that code page lacks them.
std::string WideToNarrow(const std::u16string& text);
// Each byte becomes the unit of the same value; no code page is applied.
std::u16string NarrowToWide(const std::string& text);

std::string ToUpper(std::string text);
std::string ToLower(std::string text);
std::u16string ToUpperWide(std::u16string text);
std::string Trim(const std::string& text);

// Commas between groups of three digits; negative numbers give an empty text.
std::u16string GroupDigits(int32_t number);

// Decimal, or hexadecimal after "0x"; false (out 0) on any other character.
bool TextToInt(const std::u16string& text, int& out);
bool NarrowTextToInt(const std::string& text, int& out);
bool TextToNumber(const std::u16string& text, double& out);
bool ParseHex(const std::string& text, uint32_t& out);

// Case-insensitive ordering of narrow texts (ASCII letters fold).
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

}  // namespace Brio
