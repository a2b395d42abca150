// Windows-1251 by table: the upper half is fixed, so a table is all the window layer needs.
#include "platform/window/cp1251.h"

#include <cstdint>

namespace platform::window::cp1251 {
namespace {

// Code points of 0x80..0xBF; 0x98 is unassigned. 0xC0..0xFF are U+0410..U+044F.
constexpr std::uint16_t kUpper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Writes the shortest form for the code point's range: a lead byte with the length in its top
// bits, then six bits a byte. U+0416 gives 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 = 0x96.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

int from_code_point(char32_t cp) {
    if (cp < 0x80) return int(cp);
    // The Russian letters other than U+0401 and U+0451 run in one block, so an offset does: U+0416
    // - 0x0410 + 0xC0 = 0xC6.
    if (cp >= 0x0410 && cp <= 0x044F) return int(cp - 0x0410 + 0xC0);
    // The index in the table is the unit's distance from 0x80: U+0451 stands at 56, so it becomes
    // 0xB8.
    for (int i = 0; i < 64; ++i)
        if (kUpper[i] != 0 && kUpper[i] == cp) return 0x80 + i;
    return -1;
}

char32_t to_code_point(unsigned char unit) {
    if (unit < 0x80) return unit;
    if (unit >= 0xC0) return char32_t(0x0410 + unit - 0xC0);
    char32_t cp = kUpper[unit - 0x80];
    // A zero entry marks the unassigned 0x98, which reads as U+FFFD; from_code_point has no unit
    // for that, so it does not come back.
    return cp ? cp : 0xFFFD;
}

std::string to_utf8(std::string_view text) {
    std::string out;
    // An estimate: Cyrillic takes two bytes, but some table entries, such as U+20AC, take three
    // and may make the string grow.
    out.reserve(text.size() * 2);
    for (char c : text) append_utf8(out, to_code_point((unsigned char)c));
    return out;
}

// `pos` must be below text.size() on entry. At least one byte is consumed whatever the input,
// which is what lets the loop in from_utf8 end.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    unsigned char lead = (unsigned char)text[pos++];
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it and a
        // good character after a cut one survives.
        if (pos >= text.size() || ((unsigned char)text[pos] & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | ((unsigned char)text[pos++] & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past Unicode's end. E0 80 80 decodes to 0,
    // below the 0x800 that three bytes must reach.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

std::string from_utf8(std::string_view text, char replacement) {
    std::string out;
    // Enough for the whole result, since each unit or replacement written uses up at least one
    // input byte.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        int unit = from_code_point(next_code_point(text, pos));
        if (unit >= 0) out += char(unit);
        else if (replacement) out += replacement;
    }
    return out;
}

}  // namespace platform::window::cp1251
