// Kind names of list entries.
#include "game_base/helpers/strip_trailing_number.h"

namespace quill::kestrel_game {

void strip_trailing_number(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9') --end;
    // Only digits: no kind would be left.
    if (end == text.size() || end == 0) return;
    if (text[end - 1] == '_') --end;
    text.erase(end);
}

}  // namespace quill::kestrel_game
