// Text helpers shared by the framework's services: formatting, wide/narrow, case, numbers.
#include "framework/services/text_utils.h"

#include "platform/os/path.h"
#include "platform/text/conversion.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace Brio {

namespace {

// Counts characters without the terminator, which is why the buffers are made one larger.
constexpr size_t kFirstBuffer = 160;
constexpr size_t kLargestBuffer = 1000000;

// Units 0-255 pass through, so narrow text survives a trip through wide strings; others take
// their windows-1251 byte, or '?' when that code page has none.
char NarrowOf(char16_t unit) {
    if (unit < 256) return static_cast<char>(unit);
    char out = '?';
    // Anything other than exactly one byte written counts as having no mapping.
    if (platform::text::wide_to_multi_byte(platform::text::windows_1251, &unit, 1, &out, 1) != 1) return '?';
    return out;
}

// The value of a hexadecimal digit, or -1.
int HexDigitValue(uint32_t c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
    return -1;
}

template <typename Char>
bool ParseInt(const Char* text, size_t length, int& out) {
    out = 0;
    if (length == 0) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    // Unsigned arithmetic: an overlong number wraps instead of overflowing.
    uint32_t value = 0;
    bool hex = false;
    for (; i < length; ++i) {
        // A negative narrow char turns into a huge value here, so it matches no digit range and is
        // rejected.
        const uint32_t c = static_cast<uint32_t>(text[i]);
        // The prefix is recognised only as the second character after a zero: "0x1F" reads the 0,
        // switches to base 16 at the x, then gives 1 * 16 + 15 = 31.
        if (!hex && i == 1 && value == 0 && (c == 'x' || c == 'X')) {
            hex = true;
            continue;
        }
        const int digit = hex ? HexDigitValue(c) : (c >= '0' && c <= '9' ? int(c - '0') : -1);
        // The result is assigned only after the loop, so a rejected text leaves the 0 set at the
        // start, not a partial value.
        if (digit < 0) return false;
        value = value * (hex ? 16u : 10u) + uint32_t(digit);
    }
    // Negating while still unsigned lets "-2147483648" through without signed overflow: 0 -
    // 0x80000000 is 0x80000000 again, the smallest int.
    out = static_cast<int>(negative ? 0u - value : value);
    return true;
}

}  // namespace

std::string FormatString(const char* format, ...) {
    char first[kFirstBuffer + 1];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(first, sizeof first, format, args);
    va_end(args);
    if (n < 0) return std::string();
    // vsnprintf returns the length the whole text needs even when it was cut, so n decides whether
    // the first buffer sufficed; 160 characters plus the terminator just fit.
    if (static_cast<size_t>(n) <= kFirstBuffer) return std::string(first, static_cast<size_t>(n));
    const size_t size = static_cast<size_t>(n) < kLargestBuffer ? static_cast<size_t>(n) : kLargestBuffer;
    std::vector<char> buffer(size + 1);
    // The first pass used up the argument list, so it has to be started afresh before formatting
    // again.
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return std::string(buffer.data(), size);
}

std::u16string FormatWideString(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string out = FormatWideStringV(format, args);
    va_end(args);
    return out;
}

std::u16string FormatWideStringV(const char16_t* format, va_list args) {
    std::wstring wide_format;
    for (const char16_t* p = format; *p; ++p) wide_format.push_back(static_cast<wchar_t>(*p));
    // The wide formatter reports only failure when the buffer is short, so the buffer doubles.
    std::vector<wchar_t> buffer(kFirstBuffer + 1);
    int n = -1;
    for (;;) {
        va_list copy;
        // Formatting consumes a va_list, so each attempt works on its own copy and the caller's
        // list stays at the start for the next one.
        va_copy(copy, args);
        n = std::vswprintf(buffer.data(), buffer.size(), wide_format.c_str(), copy);
        va_end(copy);
        // Sizes run 161, 323, 647 and so on, and the last attempt is the first size above the
        // limit. A failure for a reason other than space also goes through every size before the
        // loop gives up.
        if (n >= 0 || buffer.size() > kLargestBuffer) break;
        buffer.assign(buffer.size() * 2 + 1, L'\0');
    }
    std::u16string out;
    const size_t length = n >= 0 ? static_cast<size_t>(n) : std::wcslen(buffer.data());
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const uint32_t c = static_cast<uint32_t>(buffer[i]);
        // Where wchar_t is 32 bits wide, a character beyond 0xFFFF would need two units; one
        // replacement unit keeps the output as long as the formatted text.
        out.push_back(c > 0xFFFF ? u'\uFFFD' : static_cast<char16_t>(c));
    }
    return out;
}

std::string WideToNarrow(const std::u16string& text) {
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = NarrowOf(text[i]);
    return out;
}

std::u16string NarrowToWide(const std::string& text) {
    std::u16string out(text.size(), u'\0');
    // The unsigned cast matters where char is signed: byte 0xE9 must become 0x00E9, not the
    // sign-extended 0xFFE9.
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
    return out;
}

std::string ToUpper(std::string text) {
    // std::toupper is defined only for unsigned char values and EOF, so a negative char must be
    // converted first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::u16string ToUpperWide(std::u16string text) {
    for (char16_t& c : text) {
        const wint_t upper = std::towupper(static_cast<wint_t>(c));
        // A mapping that does not fit one unit is ignored and the character stays as it was.
        if (upper <= 0xFFFF) c = static_cast<char16_t>(upper);
    }
    return text;
}

std::string Trim(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    // For a text of nothing but white space both ends meet at its size, and substr there yields an
    // empty string.
    return text.substr(first, last - first);
}

std::u16string GroupDigits(int32_t number) {
    if (number < 0) return std::u16string();
    // Zero needs its own answer because the loop below would produce no digit for it.
    if (number == 0) return u"0";
    std::u16string reversed;
    int position = 0;
    for (uint32_t n = static_cast<uint32_t>(number); n != 0; n /= 10, ++position) {
        // The comma goes in before the digit that starts a new group, so none can end up in front:
        // 123 stays "123", while 1234567 is built as "765,432,1" and then reversed.
        if (position != 0 && position % 3 == 0) reversed.push_back(u',');
        reversed.push_back(static_cast<char16_t>(u'0' + n % 10));
    }
    return std::u16string(reversed.rbegin(), reversed.rend());
}

bool TextToInt(const std::u16string& text, int& out) { return ParseInt(text.data(), text.size(), out); }

bool NarrowTextToInt(const std::string& text, int& out) { return ParseInt(text.data(), text.size(), out); }

bool TextToNumber(const std::u16string& text, double& out) {
    out = 0;
    if (text.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == u'-') {
        negative = true;
        i = 1;
    }
    double value = 0;
    bool after_point = false;
    double scale = 0.1;  // worth of the next digit after the point
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A second point fails this test, is no digit either, and so rejects the whole text.
        if (c == u'.' && !after_point) {
            after_point = true;
        } else if (c >= u'0' && c <= u'9') {
            if (!after_point) {
                value = value * 10 + (c - u'0');
            } else {
                // Each decimal adds its digit times a shrinking scale: in "-12.5" the value
                // reaches 12, then 5 * 0.1 makes it 12.5, and the sign is applied last.
                value += (c - u'0') * scale;
                scale /= 10;
            }
        } else {
            out = 0;
            return false;
        }
    }
    out = negative ? -value : value;
    return true;
}

bool ParseHex(const std::string& text, uint32_t& out) {
    uint32_t value = 0;
    for (const char ch : text) {
        const int digit = HexDigitValue(static_cast<unsigned char>(ch));
        // Returning here leaves out untouched, unlike the integer parsers above, which set it to
        // 0. A "0x" prefix also ends here, since x has no digit value.
        if (digit < 0) return false;
        // Beyond eight digits the earliest ones are shifted out: "123456789" gives 0x23456789. An
        // empty text skips the loop and succeeds with 0.
        value = (value << 4) | uint32_t(digit);
    }
    out = value;
    return true;
}

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    // Texts that differ only in case are less in neither direction, so an ordered container using
    // this treats "Key" and "KEY" as the same key.
    return platform::os::compare_ignoring_case(a, b) < 0;
}

}  // namespace Brio
