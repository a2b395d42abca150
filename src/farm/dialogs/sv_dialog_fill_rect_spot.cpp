// The fill-rect spot.
#include "farm/dialogs/sv_dialog_fill_rect_spot.h"

#include "framework/graphics/graphics.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace sun_vale {

// Fills a rectangle with a translucent colour and claims the points inside it. The bound keys
// supply position and colour, the editing spot supplies the size, and drawing and hit test read
// the same two sources, so what is seen is what is hit.
SVDialogFillRectSpot::SVDialogFillRectSpot(quill::kestrel::Control* owner, const std::string& path,
                                           const std::string& manager_id) {
    using namespace quill::kestrel_game::gui::spot_binding;
    holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(&editing_spot_, owner, path, false, manager_id);
    bind_page_keys(*holder_, die_on_page_, &common_resource_, false);
    bind_point(*holder_, "position", Point(0, 0), [this](Point point) { set_position(point); });
    bind_color(*holder_, "color", Brio::Color(0, 0, 0, 100), [this](Brio::Color color) { color_ = color; });
}

SVDialogFillRectSpot::~SVDialogFillRectSpot() = default;

bool SVDialogFillRectSpot::contains(const Point& point) {
    const auto size = editing_spot_.dimensions();
    return point.x >= position().x && point.x < position().x + size.width && point.y >= position().y &&
           point.y < position().y + size.height;
}

void SVDialogFillRectSpot::on_draw(Brio::Graphics& g) {
    Brio::Color fill = color_;
    // A colour alpha of 100 at spot alpha 0.125 gives 12.5 + 0.5, cut to 13. The result goes into
    // a copy, so repeated draws during a fade don't wear down color_.
    fill.mAlpha = static_cast<int>(alpha() * static_cast<float>(color_.mAlpha) + 0.5f);
    // The graphics object's colour is put back afterwards, so that later drawing doesn't inherit
    // the fill.
    const Brio::Color saved = g.GetColor();
    g.SetColor(fill);
    const auto size = editing_spot_.dimensions();
    g.FillRect(position().x, position().y, size.width, size.height);
    g.SetColor(saved);
}

}  // namespace sun_vale
