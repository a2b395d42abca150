// Numbers as the player reads them: digits grouped by three with the language's delimiter.
#pragma once

#include <cstdint>
#include <string>

namespace sun_vale {

// The first character of the main skin's "root/delimiter/@text" goes between the groups of a
// value of 1000 or more; negative values and a missing or empty delimiter give plain digits.
std::u16string delimiter_int(std::int32_t value);

}  // namespace sun_vale
