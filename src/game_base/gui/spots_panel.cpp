// Spots panels: drawing in insertion order at the offset, the extent, and the static control.
#include "game_base/gui/spots_panel.h"

#include <algorithm>
#include <limits>

#include "quill/profile/profiler.h"
#include "quill/properties/property_holder.h"

namespace quill::kestrel_game::gui {

// Forwards updates and draws to the spots of a panel in the order they were added, and measures
// the area they cover. The offset enters only in draw(), so the extents stay the same while
// scrolling. The control passes its own update and draw hooks to its panel.
SpotsPanel::~SpotsPanel() = default;

void SpotsPanel::add_spot(const SpotPtr& spot) {
    if (spot) spots_.push_back(spot);
}

void SpotsPanel::clear() { spots_.clear(); }

void SpotsPanel::update(float seconds) {
    ProfileScope profile("SpotsPanel::update");
    for (const SpotPtr& spot : spots_) spot->update(seconds);
}

void SpotsPanel::draw(Brio::Graphics& g) {
    ProfileScope profile("SpotsPanel::draw");
    for (const SpotPtr& spot : spots_) spot->draw(g, offset_);
}

SpotsPanel::Point SpotsPanel::spots_top_left() const {
    // Starting from the largest int lets the first spot replace both coordinates.
    Point corner(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    for (const SpotPtr& spot : spots_) {
        const Point p = spot->position();
        corner.x = std::min(corner.x, p.x);
        corner.y = std::min(corner.y, p.y);
    }
    return corner;
}

SpotsPanel::Point SpotsPanel::spots_bottom_right() const {
    Point corner(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    for (const SpotPtr& spot : spots_) {
        const Point p = spot->position();
        const Dimensions d = spot->dimensions();
        // The far edge counts, not the corner: spots at x 10 with width 30 and at x 25 with width
        // 5 give 40.
        corner.x = std::max(corner.x, p.x + d.width);
        corner.y = std::max(corner.y, p.y + d.height);
    }
    return corner;
}

StaticSpotsPanel::~StaticSpotsPanel() = default;

// The size runs from (0, 0), not from the top-left spot, so the margin before the first spot is
// included.
void StaticSpotsPanel::fit_to_spots() {
    const SpotsPanel::Point corner = panel_.spots_bottom_right();
    set_dimensions({corner.x, corner.y});
}

void StaticSpotsPanel::on_update(float seconds) { panel_.update(seconds); }

void StaticSpotsPanel::on_draw(Brio::Graphics& g) { panel_.draw(g); }

}  // namespace quill::kestrel_game::gui
