// Lists of numbers in texts ("10; 20"), as layouts and colours are written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sun_vale {

// Clears the list, then reads: a decimal integer (blanks before it skipped, a sign allowed),
// one separator character of any kind (blanks before it skipped), and again, until a number or
// a separator cannot be read. "10 20" gives 10 and 0: the 2 is taken as the separator. A
// number beyond 32 bits cannot be read.
void parse_number_list(const std::string& text, std::vector<int>& numbers);

}  // namespace sun_vale

namespace quill::kestrel {

// The same reading into a fixed array, stopping after `capacity` numbers; answers the count.
std::size_t read_number_list(std::string_view text, int* numbers, std::size_t capacity);

// The decimal text of `number`, padded on the left with "0" to at least 5 characters ("00007",
// "123456"), as numbered keys are written.
std::string padded_number(int number);

// "first; second".
std::string pair_to_string(int first, int second);

}  // namespace quill::kestrel
