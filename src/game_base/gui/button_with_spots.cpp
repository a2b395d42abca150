// The button with spots: the entry list, its masks and draw order, and the state handed to spots.
#include "game_base/gui/button_with_spots.h"

#include <algorithm>
#include <limits>

#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel_game::gui {

namespace {

// Runs a button whose look and hit area come from a list of spots. The update sorts the list when
// it is marked and advances the shown spots, drawing walks the list as the last sort left it, and
// the hit test asks the shown spots until one agrees. Each spot points back at its button through
// a raw owner pointer, set by add_spot and cleared by clear_spots, and through it a changed order
// marks the list. The default sound lives in a function-local static, created at first use, so it
// can be set even during static initialisation.
std::string& button_with_spots_default_sound() {
    static std::string sound;
    return sound;
}

}  // namespace

void ButtonWithSpots::BaseSpot::set_order(int order) {
    if (order == order_) return;
    order_ = order;
    // A spot without a button just keeps the number; add_spot marks the list itself.
    if (owner_) owner_->spots_unsorted_ = true;
}

ButtonWithSpots::ButtonWithSpots() {
    if (!default_sound().empty()) set_sound(default_sound());
    impl()->clip = false;
    enable_hand_cursor();
}

ButtonWithSpots::~ButtonWithSpots() {
    property_holder_.reset();
    clear_spots();
}

void ButtonWithSpots::add_spot(const SpotPtr& spot, std::int32_t mask) {
    if (!spot) return;
    // Adding the spot to a second button leaves it in the first one's list; only the back pointer
    // moves, so later order changes mark the second list alone.
    spot->owner_ = this;
    spot_entries_.push_back(Entry{spot, mask});
    spots_unsorted_ = true;
}

void ButtonWithSpots::clear_spots() {
    // A spot that moved on to another button keeps that owner.
    for (const Entry& entry : spot_entries_) {
        if (entry.spot->owner_ == this) entry.spot->owner_ = nullptr;
    }
    // Comes last, because dropping the entries may free the spots whose owners were just cleared.
    spot_entries_.clear();
}

void ButtonWithSpots::set_property_holder(const boost::shared_ptr<kestrel::PropertyControlHolder>& holder) {
    property_holder_ = holder;
}

void ButtonWithSpots::set_default_sound(const std::string& sound_template) {
    button_with_spots_default_sound() = sound_template;
}

const std::string& ButtonWithSpots::default_sound() { return button_with_spots_default_sound(); }

bool ButtonWithSpots::shown(const Entry& entry) const {
    switch (entry.mask) {
    case 0: return true;
    case 1: return alternate_;
    case 2: return !alternate_;
    default: return false;
    }
}

math::Point2<int> ButtonWithSpots::spots_top_left() const {
    const State state = button_state();
    // Starting at the largest int lets the first spot replace both coordinates, negative ones
    // included.
    math::Point2<int> corner(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    for (const Entry& entry : spot_entries_) {
        const math::Point2<int> p = entry.spot->position(state);
        corner.x = std::min(corner.x, p.x);
        corner.y = std::min(corner.y, p.y);
    }
    return corner;
}

math::Point2<int> ButtonWithSpots::spots_bottom_right() const {
    const State state = button_state();
    math::Point2<int> corner(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    for (const Entry& entry : spot_entries_) {
        const math::Point2<int> p = entry.spot->position(state);
        const math::Dimensions2<int> d = entry.spot->dimensions(state);
        corner.x = std::max(corner.x, p.x + d.width);
        corner.y = std::max(corner.y, p.y + d.height);
    }
    return corner;
}

bool ButtonWithSpots::hit_test(const Point& point) const {
    ProfileScope profile("ButtonWithSpots::inside");
    // The control's own test, not the basic button's input mask.
    if (!Control::hit_test(point)) return false;
    if (whole_rectangle_) return true;
    const State state = button_state();
    const Point origin = absolute_position();
    const math::Point2<int> local(point.x - origin.x, point.y - origin.y);
    for (const Entry& entry : spot_entries_) {
        if (shown(entry) && entry.spot->inside(local, state)) return true;
    }
    return false;
}

void ButtonWithSpots::on_update(float seconds) {
    ProfileScope profile("ButtonWithSpots::on_update");
    BasicButton::on_update(seconds);
    if (spots_unsorted_) {
        // std::list::sort is stable: entries of equal order keep the order they were added in.
        spot_entries_.sort([](const Entry& a, const Entry& b) { return a.spot->order() < b.spot->order(); });
        // Cleared before the spots run: a spot that changes its order during its own update marks
        // the list anew, and the list is not rearranged while it is walked.
        spots_unsorted_ = false;
    }
    const State state = button_state();
    for (const Entry& entry : spot_entries_) {
        if (shown(entry)) entry.spot->update(seconds, state);
    }
}

void ButtonWithSpots::on_draw(Brio::Graphics& g) {
    ProfileScope profile("ButtonWithSpots::on_draw");
    BasicButton::on_draw(g);
    const State state = button_state();
    // A spot added since the last update is still at the end of the list, so it draws on top
    // whatever its order.
    for (const Entry& entry : spot_entries_) {
        if (shown(entry)) entry.spot->draw(g, state);
    }
}

bool spots_extent(const ButtonWithSpots& button, math::Dimensions2<int>& extent) {
    // Without spots the corners stay at the int range's ends, whose difference is no size.
    if (button.spot_entries().empty()) return false;
    const math::Point2<int> top_left = button.spots_top_left();
    const math::Point2<int> bottom_right = button.spots_bottom_right();
    // Spots at (4, 6) sized 10 by 10 and at (-2, 8) sized 5 by 20 have the corners (-2, 6) and
    // (14, 28), so the extent is 16 by 22.
    extent = math::Dimensions2<int>(bottom_right.x - top_left.x, bottom_right.y - top_left.y);
    return true;
}

}  // namespace quill::kestrel_game::gui
