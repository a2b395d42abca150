// The balloons' anchor holder and placement.
#include "farm/dialogs/sv_baloon_property_spot_holder.h"

#include "farm/app/game_config_values.h"
#include "farm/rules/game.h"
#include "game_base/dialogs/dialog_page_spot.h"

namespace sun_vale {

SVBaloonPropertySpotHolder::SVBaloonPropertySpotHolder(quill::kestrel::BasicSpot* anchor,
                                                       quill::kestrel::Control* owner, const std::string& node,
                                                       const std::string& manager_id,
                                                       const quill::kestrel_game::gui::DialogPageSpot* spot)
    : PropertySpotHolder(anchor, owner, node, false, manager_id), owner_(owner), spot_(spot) {}

bool SVBaloonPropertySpotHolder::is_editable() {
    return owner_ && spot_ && spot_->alpha() > 0.0f && PropertySpotHolder::is_editable();
}

quill::math::Point2<int> balloon_point(const quill::math::Point2<int>& anchor_position,
                                       const quill::math::Dimensions2<int>& anchor_size,
                                       const quill::math::Vector2<int>& pointer,
                                       const quill::math::Dimensions2<int>& size, bool flip_horizontal,
                                       bool flip_vertical) {
    const int cx = anchor_position.x + anchor_size.width / 2;
    const int cy = anchor_position.y + anchor_size.height / 2;
    return {flip_horizontal ? cx - size.width + pointer.x : cx - pointer.x,
            flip_vertical ? cy - size.height + pointer.y : cy - pointer.y};
}

std::string location_layout_path(const Game* game, const std::string& location) {
    std::string path = "root";
    if (game && game->mode_name() == kChampingMode) path += "/champings/" + game->championship_name();
    return path + "/common/locations/" + location;
}

std::string dialog_location(const Game* game) { return game ? game->current_location() : "location_1"; }

}  // namespace sun_vale
