// The text forms of property values: lenient number reading and the default texts of getters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quill::properties {

// A decimal integer from the start of the text: white space and a sign before it are skipped,
// reading stops at the first other character; no digits give 0, and a number beyond 32 bits
// gives the largest or smallest int.
int text_to_int(std::string_view text);

// A decimal floating-point number read the same way (0 when there is none); beyond the range
// of float it gives an infinity of its sign.
float text_to_float(std::string_view text);

// Reads up to `capacity` numbers of a list such as "10; 20": a decimal integer (blanks before it
// skipped, a sign allowed), then one separator character of any kind (blanks before it skipped),
// and again, until a number or a separator cannot be read. "10 20" gives 10 and 0: the 2 is
// taken as the separator. A number beyond 32 bits ends the list. Answers the count read.
std::size_t read_number_list(std::string_view text, int* numbers, std::size_t capacity);

// The default texts: decimal, and the general format with six significant digits.
std::string int_to_text(int value);
std::string float_to_text(float value);
inline const char* bool_to_text(bool value) { return value ? "true" : "false"; }

}  // namespace quill::properties
