// Integer points kept in the text parameters of an action record.
#include "game_base/logic/point_attribute.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game_base/logic/action.h"

namespace quill::kestrel_game::logic {

namespace {

// The next integer at or after `text`, clamped to the int range; false when none is left.
bool next_point_number(const char*& text, int& value) {
    for (; *text; ++text) {
        const bool sign = (*text == '-' || *text == '+') && std::isdigit(static_cast<unsigned char>(text[1]));
        if (sign || std::isdigit(static_cast<unsigned char>(*text))) break;
    }
    if (!*text) return false;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    text = end;
    value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    return true;
}

}  // namespace

bool read_point_attribute(const Action& action, const std::string& name, math::Point2<int>& point) {
    const auto found = action.params().find(name);
    if (found == action.params().end()) return false;
    const char* text = found->second.c_str();
    int x = 0;
    int y = 0;
    if (!next_point_number(text, x) || !next_point_number(text, y)) return false;
    point = math::Point2<int>(x, y);
    return true;
}

}  // namespace quill::kestrel_game::logic
