// The farm objects a tutorial spot can point at, by the target word of its command.
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace sun_vale {

class Game;

struct TutorialTarget {
    quill::math::Point2<int> point;
    // The balloon's text names the object through this placeholder; empty for targets that name
    // nothing.
    std::u16string placeholder;
    std::u16string name;
};

// "to_first_bug; to_first_prize; to_veg_who_want_water; to_first_product; to_first_dieing_vegetation;
// to_tutor_pos; to_helper; to_first_dropped_bug_item; to_global_shop".
const char* tutorial_target_words();

// False when the word is no target or its object does not exist now. The names are looked up
// only when `with_name`. Float positions are rounded half up.
bool find_tutorial_target(Game& game, const std::string& tutorial_path, const std::string& word, bool with_name,
                          TutorialTarget& target);

}  // namespace sun_vale
