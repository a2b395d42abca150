// The complete-tutorial spot.
#include "farm/dialogs/sv_compleate_tutorial_spot.h"

#include "farm/rules/game.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace sun_vale {

// Completes the current tutorial page when a press falls inside a rectangle that draws nothing.
// The property holder feeds the rectangle and page keys from the dialog's node, and the press test
// combines the spot's own position with the size kept in the editing spot. The press is reported
// as unhandled either way.
SVCompleateTutorialSpot::SVCompleateTutorialSpot(quill::kestrel::Control* owner, const std::string& path,
                                                 const std::string& manager_id, Game* game,
                                                 const std::string& tutorial_path)
    : game_(game), tutorial_path_(tutorial_path) {
    using namespace quill::kestrel_game::gui::spot_binding;
    holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(
        &editing_spot_, owner, path, Point(0, 0), quill::kestrel_game::gui::dialog_screen_size(), false, manager_id);
    bind_page_keys(*holder_, die_on_page_, &common_resource_, false);
    bind_point(*holder_, "position", Point(0, 0), [this](Point point) { set_position(point); });
}

SVCompleateTutorialSpot::~SVCompleateTutorialSpot() = default;

bool SVCompleateTutorialSpot::on_select_press(const Point& point) {
    // The right and bottom edges are outside: at x 10 and width 100, the columns 10 to 109 count.
    const auto size = editing_spot_.dimensions();
    const bool inside = point.x >= position().x && point.x < position().x + size.width && point.y >= position().y &&
                        point.y < position().y + size.height;
    if (inside && game_) game_->complete_current_tutorial();
    return false;
}

}  // namespace sun_vale
