// The inventory panel's slide in and out.
#include "adventure/interface/inventory_show_controller.h"

#include <algorithm>
#include <cmath>

#include "adventure/interface/inventory_control.h"
#include "adventure/objects/inventory_game_object.h"
#include "kestrel/math/gravity_path.h"
#include "kestrel/math/positions_path_walker.h"

namespace quill::wander_trail {

// Slides the panel between a hidden place and one that depends on how many slots should show.
// Requests are counted: request_show adds one, and a release, either explicit or from a timer run
// out in update, takes one away and closes the panel when none is left. States run 1 opening, 2
// open, 3 closing, 0 closed, and update makes the steps to 2 and 0 when the path ends. The bottom
// edge is recorded before the first hide moves the panel, since later targets are measured from
// it.
WTInventoryShowController::WTInventoryShowController(InventoryControl& control)
    : control_(&control), closed_bottom_(control.position().y + control.dimensions().height) {
    hide();
}

WTInventoryShowController::~WTInventoryShowController() = default;

float WTInventoryShowController::speed() const { return walker_ ? walker_->speed() : 0.0f; }

void WTInventoryShowController::move_to(const math::Point2<int>& target, float speed) {
    path_ = std::make_shared<kestrel::GravityPath>();
    // The path starts where the panel stands now, so a movement can be turned round halfway
    // without a jump.
    path_->add_position(control_->position());
    path_->add_position(target);
    // The walker works on a raw pointer to the path, which path_ keeps alive.
    walker_ = std::make_shared<kestrel::PositionsPathWalker>(path_.get());
    walker_->set_speed(speed);
    walker_->start(false);
}

math::Point2<int> WTInventoryShowController::opened_position(unsigned count) {
    // Guards the subtraction, as 0 - 1 would wrap; a count of 0 is treated like 1. With the bottom
    // recorded at 0 and the third slot at y 140 in the panel, a count of 3 gives y -140.
    const unsigned last = count > 0 ? count - 1 : 0;
    return {control_->position().x, closed_bottom_ - control_->slot_position(last).y};
}

void WTInventoryShowController::show(unsigned count) {
    // Asking for fewer slots does not shrink an open panel. hide sets the count to 0, so a closing
    // panel can be opened again.
    if (shown_count_ >= count) return;
    state_ = 1;
    shown_count_ = count;
    move_to(opened_position(count), kOpeningSpeed);
}

void WTInventoryShowController::hide() {
    if (is_requested()) return;
    const math::Point2<int> at = control_->position();
    // One pixel above where the panel was first laid out, if its height is unchanged: at y -300
    // and height 300 the bottom is 0 and the target -301.
    move_to({at.x, closed_bottom_ - control_->dimensions().height - 1}, 0.0f);
    state_ = 3;
    shown_count_ = 0;
}

void WTInventoryShowController::request_show(unsigned count, float seconds) {
    ++requests_;
    show(count);
    // Without a positive time no timer is kept, and the request lasts until release_request is
    // called.
    if (seconds > 0) timers_.push_back(seconds);
}

void WTInventoryShowController::release_request() {
    if (requests_ > 0) --requests_;
    // The panel stays open under the cursor even when the last request is gone.
    if (is_requested() || control_->is_cursor_over()) return;
    hide();
}

void WTInventoryShowController::show_all() {
    const InventoryGameObject* inventory = control_->inventory();
    const int items = inventory ? inventory->items_count() : 0;
    // At least one slot is shown for an empty inventory, and no more than the panel has: 7 items
    // with 5 slots give 5.
    const int count = std::max(1, std::min(items, control_->slots_count()));
    show(static_cast<unsigned>(count));
}

void WTInventoryShowController::update(float seconds) {
    if (walker_) {
        walker_->update(seconds);
        // Scaled by the frame time, so the gain does not depend on the frame rate: a 16 ms frame
        // adds 75.
        walker_->set_speed(walker_->speed() + seconds / kSpeedStepTime * kSpeedStep);
        const math::Point2<float> at = walker_->position();
        control_->set_position({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))});
        if (walker_->is_finished()) {
            if (state_ == 1) state_ = 2;
            else if (state_ == 3) state_ = 0;
            walker_.reset();
            path_.reset();
        }
    }
    for (auto timer = timers_.begin(); timer != timers_.end();) {
        *timer -= seconds;
        if (*timer > 0) {
            ++timer;
            continue;
        }
        // Erasing first gives the next valid iterator, so the release works on a list that no
        // longer holds this timer.
        timer = timers_.erase(timer);
        release_request();
    }
}

}  // namespace quill::wander_trail
