// The inventory button's crossings and pictures.
#include "adventure/interface/inventory_button.h"

#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/events.h"

namespace quill::wander_trail {

// Turns cursor positions into enter and leave calls and swaps the shown picture to match. on_event
// compares the hit test with hovered_, so each callback runs once per crossing, after the state
// and picture have changed.
InventoryButton::InventoryButton() = default;

InventoryButton::~InventoryButton() {
    on_enter_ = nullptr;
    on_leave_ = nullptr;
}

kestrel::VotingResult InventoryButton::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::PositionEvent*>(&event) != nullptr;
}

kestrel::HandlingResult InventoryButton::on_event(const kestrel::events::Event& event) {
    // An event another control has handled leaves hovered_ and the picture untouched.
    if (event.handler()) return false;
    const auto* cursor = dynamic_cast<const kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    const bool inside = hit_test(cursor->position());
    if (dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        if (inside) {
            if (!hovered_) {
                hovered_ = true;
                current_image_ = hover_image_;
                if (on_enter_) on_enter_();
            }
            return true;
        }
        if (hovered_) {
            hovered_ = false;
            current_image_ = normal_image_;
            if (on_leave_) on_leave_();
        }
        return false;
    }
    return inside;
}

void InventoryButton::on_draw(Brio::Graphics& g) {
    if (current_image_) kestrel::draw_image_opaque(current_image_.get(), &g, 0, 0);
}

// The comparison must come before the overwrite. On a new button all three pictures are null, so
// setting the normal one first shows it, and the hover one then leaves it alone; in the opposite
// order the hover picture would be shown.
void InventoryButton::set_normal_image(const ImagePtr& image) {
    if (current_image_ == normal_image_) current_image_ = image;
    normal_image_ = image;
}

void InventoryButton::set_hover_image(const ImagePtr& image) {
    if (current_image_ == hover_image_) current_image_ = image;
    hover_image_ = image;
}

}  // namespace quill::wander_trail
