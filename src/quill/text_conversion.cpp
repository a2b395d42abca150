// Code-page conversions over the platform's counted conversion calls.
#include "quill/text_conversion.h"

#include "platform/text/conversion.h"

#include <climits>
#include <cstdint>

namespace quill {

namespace {

// Most bytes one code unit can give: a windows-1251 character is one byte (a surrogate pair
// gives one default character), a UTF-8 sequence at most three per unit.
std::int64_t narrow_bound(std::int32_t code_page, std::int32_t length) {
    return static_cast<std::int64_t>(length) * (code_page == kUtf8CodePage ? 3 : 1);
}

}  // namespace

std::int32_t to_narrow(const char16_t* text, std::int32_t length, std::string& out, std::int32_t code_page) {
    // A negative length would mean "up to the NUL, NUL included" to the platform call; callers
    // here always count, so it is refused rather than read past what they meant.
    if (!text || length <= 0 || code_page < 0) return -1;
    const auto page = static_cast<std::uint32_t>(code_page);
    std::int64_t size = narrow_bound(code_page, length);
    // The bound saves asking for the size first; past what an int counts, ask.
    if (size > INT_MAX) size = platform::text::wide_to_multi_byte(page, text, length, nullptr, 0);
    if (size <= 0) return -1;
    std::string scratch(static_cast<std::size_t>(size), '\0');
    const int written = platform::text::wide_to_multi_byte(page, text, length, scratch.data(), static_cast<int>(size));
    if (written <= 0 || written > size) return -1;
    scratch.resize(static_cast<std::size_t>(written));
    out.swap(scratch);
    return written;
}

std::int32_t to_narrow(const char16_t* text, std::string& out, std::int32_t code_page) {
    if (!text) return -1;
    const std::size_t length = std::char_traits<char16_t>::length(text);
    if (length > INT_MAX) return -1;
    return to_narrow(text, static_cast<std::int32_t>(length), out, code_page);
}

std::int32_t to_wide(const char* text, std::int32_t length, std::u16string& out) {
    if (!text || length <= 0) return -1;
    // One windows-1251 byte is one code unit.
    std::u16string scratch(static_cast<std::size_t>(length), u'\0');
    const int written =
        platform::text::multi_byte_to_wide(platform::text::ansi_code_page, text, length, scratch.data(), length);
    if (written <= 0 || written > length) return -1;
    scratch.resize(static_cast<std::size_t>(written));
    out.swap(scratch);
    return written;
}

}  // namespace quill
