// The mini-games' exit strip.
#include "adventure/minigames/frame/exit_strip.h"

#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

namespace {

constexpr char kExitStripCommonPath[] = "root/common/mini_games";
constexpr char kExitStripDefaultCursor[] = "leave_mini_game";

}  // namespace

// Each value is looked up in the node first, then in the common node set as its template, and last
// falls back to the default given here. All three members are overwritten, so a second read
// replaces the first.
void ExitStrip::read(const std::string& node, const std::string& manager_id) {
    kestrel::KestrelPropertyHolder holder(node, manager_id);
    holder.set_template(kExitStripCommonPath, kestrel::kCommonPropertyManagerId);
    position_ = holder.get_point("exit_rect_pos", math::Point2<int>(0, 0));
    dimensions_ = holder.get_dimensions("exit_rect_dim", math::Dimensions2<int>(0, 0));
    cursor_ = holder.get_string("exit_rect_cursor", kExitStripDefaultCursor);
}

bool ExitStrip::contains(const math::Point2<int>& point) const { return box().contains(point); }

// An empty cursor name turns the strip off: contains() tests against this box too, so the hit test
// and the reported rectangle always agree.
math::Box2<int> ExitStrip::box() const {
    return cursor_.empty() ? math::Box2<int>() : math::Box2<int>(position_, dimensions_);
}

// The flag starts as false, so a first call away from the strip sends nothing. It changes before
// the dispatcher is looked at, so a change without a dispatcher is recorded as well.
void ExitStrip::show_cursor(bool over, kestrel_game::logic::ActionDispatcher* dispatcher) {
    if (over == cursor_shown_) return;
    cursor_shown_ = over;
    if (dispatcher) dispatcher->dispatch(kestrel_game::logic::SetCursorAction(over ? cursor_ : std::string("normal")));
}

}  // namespace quill::wander_trail
