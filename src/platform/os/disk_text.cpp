// Piecewise windows-1251 <-> UTF-8 conversion of file-system names.
#include "platform/os/disk_text.h"

#include "platform/text/conversion.h"

namespace platform::os {

namespace {

// Converts paths between the program's encoding and UTF-8, one "/"-separated piece at a time, so a
// path may mix pieces in both encodings. Both public conversions run through piecewise, which
// copies ASCII pieces unchanged and leaves the others to a callback; is_utf8 decides there whether
// a piece is converted.
bool is_ascii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

template <typename Convert>
std::string piecewise(std::string_view text, Convert convert) {
    if (is_ascii(text)) return std::string(text);
    std::string result;
    result.reserve(text.size() * 2);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('/', start);
        // Empty pieces pass through, so leading, doubled and trailing slashes survive: "a//b"
        // gives "a", "" and "b".
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        result += is_ascii(piece) ? std::string(piece) : convert(piece);
        if (end == std::string_view::npos) break;
        result += '/';
        start = end + 1;
    }
    return result;
}

}  // namespace

bool is_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;        // no overlong forms
            else if (c == 0xED) high = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            else if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        // The length test comes first, so a sequence cut off by the end, such as E2 82, is refused
        // before bytes past it are read.
        if (i + length > n || s[i + 1] < low || s[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF) return false;
        i += length;
    }
    return true;
}

std::string to_disk_text(std::string_view text) {
    return piecewise(
        text, [](std::string_view piece) { return is_utf8(piece) ? std::string(piece) : text::narrow_to_utf8(piece); });
}

std::string from_disk_text(std::string_view text) {
    return piecewise(text, [](std::string_view piece) {
        if (!is_utf8(piece)) return std::string(piece);
        bool lossy = false;
        // For example, the two characters "Р°" become the bytes D0 B0, which are also UTF-8 for
        // "а"; to_disk_text would leave them alone and name another file.
        std::string narrow = text::utf8_to_narrow(piece, &lossy);
        // A converted piece that reads as UTF-8 would not come back to the same name.
        if (lossy || is_utf8(narrow)) return std::string(piece);
        return narrow;
    });
}

}  // namespace platform::os
