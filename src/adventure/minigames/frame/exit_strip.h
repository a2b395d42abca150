// The mini-games' exit strip: the rectangle whose press leaves a close-up unsolved, read from
// "root/common/mini_games" under a mini-game's own values, and the cursor shown over it.
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace quill::kestrel_game::logic {
class ActionDispatcher;
}

namespace quill::wander_trail {

class ExitStrip {
public:
    // The strip of the mini-game's node (its manager's), its missing values the common ones.
    void read(const std::string& node, const std::string& manager_id);
    // False before a read, or for a strip without a cursor.
    bool contains(const math::Point2<int>& point) const;
    // The strip in screen coordinates; empty before a read, or without a cursor.
    math::Box2<int> box() const;
    // The strip's cursor while over it, the normal one elsewhere; each change is sent once.
    void show_cursor(bool over, kestrel_game::logic::ActionDispatcher* dispatcher);

private:
    math::Point2<int> position_{0, 0};
    math::Dimensions2<int> dimensions_{0, 0};
    std::string cursor_;
    bool cursor_shown_ = false;
};

}  // namespace quill::wander_trail
