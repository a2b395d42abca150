// Windows-1251 to and from Unicode for the window layer's edges (titles, characters, clipboard).
#pragma once

#include <string>
#include <string_view>

namespace platform::window::cp1251 {

// The code unit for a code point, or -1 when windows-1251 has none.
int from_code_point(char32_t code_point);
char32_t to_code_point(unsigned char unit);

std::string to_utf8(std::string_view text);
// Characters without a windows-1251 unit become `replacement` (0: dropped); broken UTF-8 too.
std::string from_utf8(std::string_view text, char replacement);

// Decodes one code point at `pos` and advances it; U+FFFD for a malformed sequence.
char32_t next_code_point(std::string_view text, std::size_t& pos);

}  // namespace platform::window::cp1251
