// Where the game's balloons and persons stand: the anchor holder of a balloon, the point that puts
// a balloon's pointer on its anchor, and the per-location layout nodes of persons and balloons.
#pragma once

#include <string>

#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game::gui {
class DialogPageSpot;
}

namespace sun_vale {

class Game;

// A placement node's rectangle bound to a balloon's anchor spot. The layout editor offers it only
// while the balloon is visible.
class SVBaloonPropertySpotHolder : public quill::kestrel::PropertySpotHolder {
public:
    SVBaloonPropertySpotHolder(quill::kestrel::BasicSpot* anchor, quill::kestrel::Control* owner,
                               const std::string& node, const std::string& manager_id,
                               const quill::kestrel_game::gui::DialogPageSpot* spot);

    // Only with a hosting control, and while the balloon is visible.
    bool is_editable() override;

private:
    quill::kestrel::Control* owner_;
    const quill::kestrel_game::gui::DialogPageSpot* spot_;
};

// The top-left point of a balloon of `size` whose pointer tip (at `pointer` inside the unflipped
// balloon) lands on the anchor's centre, halves truncated; the flips mirror the pointer.
quill::math::Point2<int> balloon_point(const quill::math::Point2<int>& anchor_position,
                                       const quill::math::Dimensions2<int>& anchor_size,
                                       const quill::math::Vector2<int>& pointer,
                                       const quill::math::Dimensions2<int>& size, bool flip_horizontal,
                                       bool flip_vertical);

// "root" (+ "/champings/" + championship in the championship mode) + "/common/locations/" +
// location: the node under which the location keeps its persons and balloon anchors. Without a
// game, the career's.
std::string location_layout_path(const Game* game, const std::string& location);
// The game's current location; "location_1" without a game.
std::string dialog_location(const Game* game);

}  // namespace sun_vale
