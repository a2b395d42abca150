// The colour spot: bindings and the fill.
#include "game_base/dialogs/dialog_page_color_spot.h"

#include "framework/graphics/graphics.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace quill::kestrel_game::gui {

// Binds the node's keys to the members and the box, then paints that box as one rectangle whose
// alpha is scaled by the spot's opacity. The binding callbacks capture this spot, which owns the
// holder they hang on.
DialogPageColorSpot::DialogPageColorSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                                         const std::string& path, const std::string& manager_id)
    : resources_(resources) {
    using namespace spot_binding;
    spot_holder_ = std::make_unique<kestrel::PropertySpotHolder>(&box_, owner, path, false, manager_id);
    bind_page_keys(*spot_holder_, die_on_page_, nullptr, false);
    bind_color(*spot_holder_, "color", Brio::Color(0, 0, 0, 150), [this](Brio::Color color) { color_ = color; });
    bind_point(*spot_holder_, "position", Point(0, 0), [this](Point point) { set_position(point); });
}

DialogPageColorSpot::~DialogPageColorSpot() = default;

void DialogPageColorSpot::on_draw(Brio::Graphics& g) {
    const float opacity = alpha();
    // The negated test turns away a NaN opacity too, not just zero and below.
    if (!(opacity > 0.0f)) return;
    Brio::Color fill = color_;
    // The added half rounds to nearest: alpha 150 at opacity 0.25 is 37.5 + 0.5, so 38.
    if (opacity < 1.0f) fill.mAlpha = static_cast<int>(opacity * static_cast<float>(fill.mAlpha) + 0.5f);
    const Brio::Color saved = g.GetColor();
    g.SetColor(fill);
    g.FillRect(box_.left(), box_.top(), box_.dimensions().width, box_.dimensions().height);
    g.SetColor(saved);
}

}  // namespace quill::kestrel_game::gui
