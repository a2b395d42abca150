// Code-page conversions over iconv, with the replacement rules of the Windows conversion calls.
#include "platform/text/conversion.h"

#include <iconv.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace platform::text {

namespace {

enum Direction { from_1251, to_1251, from_utf8, to_utf8, direction_count };

// One set of descriptors per thread: an iconv descriptor carries state and must not be
// shared, and opening one per call costs more than most conversions.
class Descriptors {
public:
    ~Descriptors() {
        for (iconv_t cd : cds_)
            if (cd != invalid()) iconv_close(cd);
    }
    iconv_t get(Direction d) {
        static const char* const names[direction_count][2] = {
            {"UTF-16LE", "WINDOWS-1251"},  // {to, from}
            {"WINDOWS-1251", "UTF-16LE"},
            {"UTF-16LE", "UTF-8"},
            {"UTF-8", "UTF-16LE"},
        };
        if (cds_[d] == invalid()) cds_[d] = iconv_open(names[d][0], names[d][1]);
        if (cds_[d] != invalid()) iconv(cds_[d], nullptr, nullptr, nullptr, nullptr);
        return cds_[d];
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t cds_[direction_count] = {invalid(), invalid(), invalid(), invalid()};
};

thread_local Descriptors descriptors;

// What to do with an input sequence iconv refuses: how many input bytes to drop and which
// output bytes to put in their place.
struct Replacement {
    std::size_t skip;
    std::string bytes;
};

// Runs iconv over the whole input; each refused sequence goes to replace(). False only when
// the converter cannot be opened.
template <typename Replace>
bool convert(Direction direction, const char* in, std::size_t in_left, std::string& out, Replace replace) {
    iconv_t cd = descriptors.get(direction);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.assign(in_left * 2 + 16, '\0');
    std::size_t used = 0;
    char* src = const_cast<char*>(in);  // iconv's interface is not const-correct
    while (in_left > 0) {
        char* dst = out.data() + used;
        std::size_t out_left = out.size() - used;
        std::size_t rc = iconv(cd, &src, &in_left, &dst, &out_left);
        used = out.size() - out_left;
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ: an invalid or unmappable sequence; EINVAL: one cut off by the end.
        Replacement r = replace(reinterpret_cast<const unsigned char*>(src), in_left);
        if (r.skip == 0 || r.skip > in_left) r.skip = in_left;
        src += r.skip;
        in_left -= r.skip;
        if (out.size() - used < r.bytes.size()) out.resize(out.size() * 2 + r.bytes.size());
        std::memcpy(out.data() + used, r.bytes.data(), r.bytes.size());
        used += r.bytes.size();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return true;
}

std::string utf16le_unit(unsigned unit) {
    return std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
}

// Length of the longest start of a well-formed UTF-8 sequence at b (at least 1): the part
// that one U+FFFD replaces.
std::size_t invalid_utf8_length(const unsigned char* b, std::size_t n) {
    unsigned lead = b[0];
    std::size_t need;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead == 0xE0) {
        need = 2, low = 0xA0;
    } else if (lead == 0xED) {
        need = 2, high = 0x9F;  // no surrogates
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        need = 2;
    } else if (lead == 0xF0) {
        need = 3, low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        need = 3;
    } else if (lead == 0xF4) {
        need = 3, high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 1;
    }
    std::size_t i = 1;
    for (; i <= need && i < n; ++i) {
        unsigned c = b[i];
        bool ok = i == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!ok) break;
    }
    return i;
}

// Length in bytes of the UTF-16LE character at b that could not be converted.
std::size_t utf16_char_length(const unsigned char* b, std::size_t n) {
    if (n < 4) return n < 2 ? n : 2;
    unsigned first = b[0] | b[1] << 8;
    unsigned second = b[2] | b[3] << 8;
    bool pair = first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF;
    return pair ? 4 : 2;
}

bool is_ascii(const char* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

bool is_ascii(const char16_t* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] >= 0x80) return false;
    return true;
}

bool known_code_page(std::uint32_t code_page) {
    return code_page == ansi_code_page || code_page == windows_1251 || code_page == utf8;
}

// Narrow text in a known code page to UTF-16.
bool decode(std::uint32_t code_page, const char* text, std::size_t n, std::u16string& out) {
    out.clear();
    if (is_ascii(text, n)) {
        out.assign(text, text + n);
        return true;
    }
    std::string bytes;
    bool ok;
    if (code_page == utf8) {
        ok = convert(from_utf8, text, n, bytes, [](const unsigned char* b, std::size_t left) {
            return Replacement{invalid_utf8_length(b, left), utf16le_unit(0xFFFD)};
        });
    } else {
        // Only 0x98 is undefined in windows-1251; like Windows, give it the code point of
        // the same value so that no byte is lost.
        ok = convert(from_1251, text, n, bytes, [](const unsigned char* b, std::size_t) {
            return Replacement{1, utf16le_unit(b[0])};
        });
    }
    if (!ok) return false;
    out.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return true;
}

// UTF-16 to narrow text in a known code page.
bool encode(std::uint32_t code_page, const char16_t* text, std::size_t n, char default_char, std::string& out,
            bool& used_default) {
    used_default = false;
    out.clear();
    if (is_ascii(text, n)) {
        out.assign(text, text + n);
        return true;
    }
    std::string units(n * 2, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        units[2 * i] = static_cast<char>(text[i] & 0xFF);
        units[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    if (code_page == utf8) {
        // Only a lone surrogate can fail; it becomes U+FFFD, as on Windows.
        return convert(to_utf8, units.data(), units.size(), out, [](const unsigned char* b, std::size_t left) {
            return Replacement{utf16_char_length(b, left), "\xEF\xBF\xBD"};
        });
    }
    return convert(to_1251, units.data(), units.size(), out, [&](const unsigned char* b, std::size_t left) {
        if (left >= 2 && b[0] == 0x98 && b[1] == 0) return Replacement{2, "\x98"};
        used_default = true;
        return Replacement{utf16_char_length(b, left), std::string(1, default_char)};
    });
}

}  // namespace

int multi_byte_to_wide(std::uint32_t code_page, const char* text, int length, char16_t* out, int out_size) {
    if (!text || length == 0 || length < -1 || out_size < 0 || (out_size > 0 && !out) || !known_code_page(code_page))
        return 0;
    std::size_t n = length == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(length);
    std::u16string wide;
    if (!decode(code_page, text, n, wide) || wide.size() > INT_MAX) return 0;
    int size = static_cast<int>(wide.size());
    if (out_size == 0) return size;
    if (size > out_size) return 0;
    std::memcpy(out, wide.data(), wide.size() * sizeof(char16_t));
    return size;
}

int wide_to_multi_byte(std::uint32_t code_page, const char16_t* text, int length, char* out, int out_size,
                       const char* default_char, bool* used_default) {
    if (used_default) *used_default = false;
    if (!text || length == 0 || length < -1 || out_size < 0 || (out_size > 0 && !out) || !known_code_page(code_page))
        return 0;
    std::size_t n = static_cast<std::size_t>(length);
    if (length == -1) n = std::char_traits<char16_t>::length(text) + 1;
    std::string narrow;
    bool defaulted = false;
    if (!encode(code_page, text, n, default_char ? *default_char : '?', narrow, defaulted) || narrow.size() > INT_MAX)
        return 0;
    int size = static_cast<int>(narrow.size());
    if (out_size > 0) {
        if (size > out_size) return 0;
        std::memcpy(out, narrow.data(), narrow.size());
    }
    if (used_default) *used_default = defaulted;
    return size;
}

std::u16string narrow_to_wide(std::string_view narrow) {
    std::u16string wide;
    decode(windows_1251, narrow.data(), narrow.size(), wide);
    return wide;
}

std::string wide_to_narrow(std::u16string_view wide, bool* used_default) {
    std::string narrow;
    bool defaulted = false;
    encode(windows_1251, wide.data(), wide.size(), '?', narrow, defaulted);
    if (used_default) *used_default = defaulted;
    return narrow;
}

std::u16string utf8_to_wide(std::string_view utf8_text) {
    std::u16string wide;
    decode(utf8, utf8_text.data(), utf8_text.size(), wide);
    return wide;
}

std::string wide_to_utf8(std::u16string_view wide) {
    std::string text;
    bool unused = false;
    encode(utf8, wide.data(), wide.size(), '?', text, unused);
    return text;
}

std::string narrow_to_utf8(std::string_view narrow) {
    if (is_ascii(narrow.data(), narrow.size())) return std::string(narrow);
    return wide_to_utf8(narrow_to_wide(narrow));
}

std::string utf8_to_narrow(std::string_view utf8_text, bool* used_default) {
    if (used_default) *used_default = false;
    if (is_ascii(utf8_text.data(), utf8_text.size())) return std::string(utf8_text);
    return wide_to_narrow(utf8_to_wide(utf8_text), used_default);
}

}  // namespace platform::text
