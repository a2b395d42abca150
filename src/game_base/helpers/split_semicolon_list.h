// Lists in data texts: names separated by ";".
#pragma once

#include <string>
#include <vector>

namespace sun_vale {

// Replaces `out` by the pieces of `text` between ";", each trimmed of surrounding white space.
// Every ";" ends a piece, empty ones included; the text after the last ";" is a piece only when
// something other than blanks remains. An empty text gives no piece.
void split_semicolon_list(std::vector<std::string>& out, const char* text);

}  // namespace sun_vale
