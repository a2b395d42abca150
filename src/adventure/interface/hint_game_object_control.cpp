// The hint indicator, and its registration as the hint's control.
#include "adventure/interface/hint_game_object_control.h"

#include "adventure/core/scene_paths.h"
#include "adventure/interface/baloon_hint.h"
#include "adventure/objects/hint_game_object.h"
#include "framework/graphics/graphics.h"
#include "game_base/logic/base_game.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

// Draws the hint's charge as segments and opens or closes an explaining balloon on select presses.
// The layout, the balloon area and the balloon's text node are all found under the indicator's
// path. on_event only asks the balloon to show or fade, and on_update passes it the time to carry
// that out. The hint may be null: the balloon then gets no session and no segments are drawn.
HintGameObjectControl::HintGameObjectControl(HintGameObject* hint) : hint_(hint) {
    const std::string path = hint_indicator_path();
    layout_ = std::make_unique<kestrel::PropertyControlHolder>(this, path, kestrel::kCommonPropertyManagerId);
    balloon_area_ =
        std::make_unique<kestrel::RectanglePropertyHolder>(path + "/baloon_hint", kestrel::kCommonPropertyManagerId);
    kestrel_game::logic::BaseGame* game = hint ? hint->game() : nullptr;
    balloon_ = std::make_shared<BaloonHint>(game ? game->session() : nullptr, path + "/on_indicator_click_hint");
}

HintGameObjectControl::~HintGameObjectControl() = default;

kestrel::VotingResult HintGameObjectControl::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::SelectPressEvent*>(&event) != nullptr;
}

kestrel::HandlingResult HintGameObjectControl::on_event(const kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event);
    if (!press) return false;
    // The area is compared with the press position directly, without first subtracting the
    // control's own position; on_draw has to convert the same area for drawing.
    const Point at = balloon_area_->position();
    const Dimensions size = balloon_area_->dimensions();
    const Point& p = press->position();
    // The left and top edges belong to the area, the right and bottom ones do not: x 100 with
    // width 50 covers 100 to 149. An area of size zero contains no point.
    const bool inside = p.x >= at.x && p.x < at.x + size.width && p.y >= at.y && p.y < at.y + size.height;
    // A press closes the balloon if something else has handled it, if it falls outside the area,
    // or if the balloon is already shown. A second press on the area therefore closes the balloon
    // instead of asking for it again.
    if (event.handler() || !inside || balloon_->is_shown()) balloon_->fade_out_soon();
    else balloon_->request_show();
    return false;
}

void HintGameObjectControl::on_update(float seconds) { balloon_->update(seconds); }

void HintGameObjectControl::on_draw(Brio::Graphics& g) {
    // The indicator stands in the balloon's area, the part a click explains; the place around it
    // may be larger (the hidden-object games lay their hint buttons out in it). Without an area
    // it fills the whole place.
    Point at(0, 0);
    Dimensions size = dimensions();
    const Dimensions area = balloon_area_->dimensions();
    if (area.width > 0 && area.height > 0) {
        const Point corner = absolute_position();
        // Converts the area to the control's own coordinates, in which the rectangles are drawn:
        // an area at x 120 in a control at x 100 starts at 20.
        at = Point(balloon_area_->position().x - corner.x, balloon_area_->position().y - corner.y);
        size = area;
    }
    const Brio::Color kept = g.GetColor();
    g.SetColor(Brio::Color(135, 136, 121));
    g.FillRect(at.x, at.y, size.width, size.height);
    // 3 only at a full charge.
    const int segments = hint_ ? static_cast<int>(hint_->charge() * 3) : 0;
    g.SetColor(Brio::Color(45, 46, 37));
    // Segments are 9 wide at a step of 10, which leaves a gap of one pixel. In a width of 50 the
    // first starts at 40 and the second at 30, so they fill from the right.
    for (int i = 0; i < segments; ++i) g.FillRect(at.x + size.width - 10 * (i + 1), at.y + 1, 9, 10);
    g.SetColor(kept);
}

}  // namespace quill::wander_trail
