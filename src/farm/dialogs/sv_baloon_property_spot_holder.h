// Where the game's balloons and persons stand: the anchor holder of a balloon, the point that puts
// a balloon's pointer on its anchor, and the per-location layout nodes of persons and balloons.
#pragma once

#include <functional>
#include <string>

#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class Tooltip;
}

namespace quill::kestrel_game::gui {
class DialogPageSpot;
class DialogResources;
}  // namespace quill::kestrel_game::gui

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
// The text key a balloon reads: `base` for an empty value, and for any other value than `base`
// unless the node's "default_text_base" (true) is off; choosing `base` rewrites the node's
// "text_key" to it.
std::string balloon_text_key(quill::kestrel::KestrelPropertyHolder& node, const std::string& value,
                             const std::string& base);
// Gives the tooltip the frame picture its base node names ("frame_image" in the common document)
// from the resources, then mirrors it by the flips.
void frame_balloon_tooltip(quill::kestrel::Tooltip& tooltip, const std::string& base,
                           quill::kestrel_game::gui::DialogResources* resources, bool common, bool flip_horizontal,
                           bool flip_vertical);
// The node's parent path (up to its last "/"); the path itself without one.
std::string balloon_parent_path(const std::string& path);
// Binds a placement node's "flip_horizontal" and "flip_vertical" (their current values by
// default; a change calls `changed`) and "pointer_offset" (a change calls `moved`).
void bind_balloon_shape(quill::kestrel::KestrelPropertyHolder& placement, bool& flip_horizontal, bool& flip_vertical,
                        quill::math::Vector2<int>& pointer_offset, const std::function<void()>& changed,
                        const std::function<void()>& moved);
// The game's current location; "location_1" without a game.
std::string dialog_location(const Game* game);

}  // namespace sun_vale
