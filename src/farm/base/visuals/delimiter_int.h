// Numbers as the player reads them: digits grouped by three with the language's delimiter, and
// numbers put into texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace sun_vale {

// The first character of the main skin's "root/delimiter/@text" goes between the groups of a
// value of 1000 or more; negative values and a missing or empty delimiter give plain digits.
std::u16string delimiter_int(std::int32_t value);

// The plain decimal text of the number under the placeholder key ("%level%" and the like).
void add_number_substitution(std::map<std::u16string, std::u16string>& substitutions, const std::u16string& key,
                             std::int32_t value);

}  // namespace sun_vale
