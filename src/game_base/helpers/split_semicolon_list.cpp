// Lists in data texts.
#include "game_base/helpers/split_semicolon_list.h"

#include <cstring>

namespace sun_vale {

namespace {

// Cuts a text at each ";" in one pass over the raw characters and trims every piece on its way
// into the list.
bool is_list_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string trimmed_piece(const char* first, const char* last) {
    while (first < last && is_list_space(*first)) ++first;
    while (last > first && is_list_space(last[-1])) --last;
    return std::string(first, last);
}

}  // namespace

void split_semicolon_list(std::vector<std::string>& out, const char* text) {
    // Cleared before the null test, so a null text also leaves an empty list.
    out.clear();
    if (!text) return;
    const char* end = text + std::strlen(text);
    const char* start = text;
    for (const char* p = text; p < end; ++p) {
        if (*p != ';') continue;
        out.push_back(trimmed_piece(start, p));
        start = p + 1;
        while (start < end && static_cast<unsigned char>(*start) <= 32) ++start;
        // The loop's ++p then lands on `start`, so in "a; ;b" the second ";" is still seen and
        // gives an empty piece.
        p = start - 1;
    }
    if (start < end) out.push_back(trimmed_piece(start, end));
}

}  // namespace sun_vale
