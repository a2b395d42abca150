// The controls holder.
#include "farm/hud/controls_holder.h"

#include <algorithm>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace sun_vale {

// The panel keeps shared pointers to its spots and controls, draws the background and the spots
// itself, and shows or hides both lists together. Its size starts at a fixed value and changes
// when the owner asks for a fit, so the fit has to follow the adding of contents or the setting of
// a background.
ControlsHolder::ControlsHolder() { set_dimensions(Dimensions(100, 60)); }

ControlsHolder::~ControlsHolder() = default;

void ControlsHolder::fit_to_background() {
    if (background_) set_dimensions(Dimensions(background_->GetWidth(), background_->GetHeight()));
}

// Null is dropped on entry here and in add_control, so the loops below use the pointers unchecked.
void ControlsHolder::add_spot(const std::shared_ptr<quill::kestrel::BasicSpot>& spot) {
    if (spot) spots_.push_back(spot);
}

void ControlsHolder::add_control(const std::shared_ptr<quill::kestrel::Control>& control) {
    if (control) controls_.push_back(control);
}

// Width and height are maximised apart: contents of 40 x 90 and 70 x 20 give 70 x 90.
void ControlsHolder::fit_to_contents() {
    Dimensions size(0, 0);
    for (const auto& control : controls_) {
        size.width = std::max(size.width, control->dimensions().width);
        size.height = std::max(size.height, control->dimensions().height);
    }
    for (const auto& spot : spots_) {
        size.width = std::max(size.width, spot->dimensions().width);
        size.height = std::max(size.height, spot->dimensions().height);
    }
    set_dimensions(size);
}

void ControlsHolder::set_contents_visible(bool visible) {
    for (const auto& control : controls_) control->set_visible(visible);
    for (const auto& spot : spots_) spot->set_visible(visible);
}

void ControlsHolder::on_draw(Brio::Graphics& g) {
    if (background_) g.DrawImage(background_.get(), 0, 0);
    for (const auto& spot : spots_) spot->draw(g);
}

}  // namespace sun_vale
