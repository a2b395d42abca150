// The adventure's mini-game callback: flags, cursor, sounds and the input filter.
#include "adventure/minigames/frame/mini_game_callback.h"

#include "adventure/core/debug_values.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/frame/mini_game_scene_resources.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

constexpr char kCallbackCommonMiniGamesPath[] = "root/common/mini_games";
constexpr char kCallbackDefaultExitCursor[] = "leave_mini_game";

// Goes through the scene's objects in their order and takes the first that casts to the input
// handler; null when there is none.
boost::shared_ptr<WanderTrailSceneInputHandler> first_scene_input_handler(const WanderTrailScene& scene) {
    const kestrel_game::logic::BaseScene& base = scene;
    for (std::int32_t i = 0; i < base.object_count(); ++i)
        if (auto handler = boost::dynamic_pointer_cast<WanderTrailSceneInputHandler>(base.object_at(i))) return handler;
    return nullptr;
}

}  // namespace

// Resources and input handler are fetched once, here. For an owner without a scene both stay null,
// and the code that uses the handler has to allow for that.
MiniGameCallback::MiniGameCallback(BaseMiniGameSceneObject& owner) : owner_(&owner) {
    if (WanderTrailScene* scene = owner.wander_trail_scene()) {
        resources_ = make_mini_game_scene_resources(*scene, owner.name());
        input_handler_ = first_scene_input_handler(*scene);
    }
}

MiniGameCallback::~MiniGameCallback() = default;

// Must run on a callback already held by a shared_ptr: weak_from_this gives an empty pointer
// inside the constructor, and the updaters would then never reach the members. This is why the
// binding is a step of its own after construction.
void MiniGameCallback::bind_exit_rect() {
    if (wander_trail::is_design_mode()) {
        // So that the designer finds the keys in the common node.
        kestrel::KestrelPropertyHolder common(kCallbackCommonMiniGamesPath, kestrel::kCommonPropertyManagerId);
        common.get_point("exit_rect_pos", Point(0, 0));
        common.get_dimensions("exit_rect_dim", Dimensions(0, 0));
        common.get_string("exit_rect_cursor", kCallbackDefaultExitCursor);
    }
    kestrel::KestrelPropertyHolder* holder = owner_->property_holder().get();
    // Without a holder the rectangle keeps its zero size, which contains no point, so the exit is
    // never hit.
    if (!holder) return;
    // The holder may outlive this callback: the updaters reach it weakly.
    const std::weak_ptr<MiniGameCallback> self = weak_from_this();
    // The member's present value serves as the default for a missing key, and the updater writes
    // later values into the same member.
    holder->get_point("exit_rect_pos", exit_rect_pos_,
                      properties::make_property_value_updater<const Point&>([self](const Point& value) {
                          if (const auto callback = self.lock()) callback->exit_rect_pos_ = value;
                      }));
    holder->get_dimensions("exit_rect_dim", exit_rect_dim_,
                           properties::make_property_value_updater<const Dimensions&>([self](const Dimensions& value) {
                               if (const auto callback = self.lock()) callback->exit_rect_dim_ = value;
                           }));
    holder->get_string("exit_rect_cursor", kCallbackDefaultExitCursor,
                       properties::make_property_value_updater<std::string>([self](const std::string& value) {
                           if (const auto callback = self.lock()) callback->exit_rect_cursor_ = value;
                       }));
}

// The three flags live in the owner alone. The setters write to it and the matching getters read
// it back, so no copy here can go stale; "skippable" is the owner's ready flag.
void MiniGameCallback::set_completed(bool completed) { owner_->set_complete(completed); }
void MiniGameCallback::set_left(bool left) { owner_->set_leave(left); }
void MiniGameCallback::set_skippable(bool skippable) { owner_->set_ready(skippable); }

// Compares with the last name rather than with the cursor on screen. Code that needs a name sent
// again, even an unchanged one, clears last_cursor_ first.
void MiniGameCallback::set_cursor(const std::string& name) {
    if (name == last_cursor_) return;
    if (kestrel_game::logic::ActionDispatcher* dispatcher = owner_->find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::SetCursorAction(name));
    last_cursor_ = name;
}

// Without a scene the answer is 0.
int MiniGameCallback::sound(const std::string& name) {
    WanderTrailScene* scene = owner_->wander_trail_scene();
    return scene ? get_scene_sound(name, *scene, false) : 0;
}

kestrel::KestrelPropertyHolder* MiniGameCallback::properties() { return owner_->property_holder().get(); }
std::string MiniGameCallback::name() const { return owner_->name(); }
bool MiniGameCallback::is_completed() const { return owner_->is_completed(); }
bool MiniGameCallback::is_left() const { return owner_->is_leaving(); }
bool MiniGameCallback::is_skippable() const { return owner_->is_ready(); }
bool MiniGameCallback::is_design_mode() const { return wander_trail::is_design_mode(); }

// The left and top edges belong to the rectangle, the right and bottom ones do not: with x 100 and
// width 50 the columns 100 to 149 are inside and 150 is outside.
bool MiniGameCallback::in_exit_rect(const Point& point) const {
    return point.x >= exit_rect_pos_.x && point.x < exit_rect_pos_.x + exit_rect_dim_.width &&
           point.y >= exit_rect_pos_.y && point.y < exit_rect_pos_.y + exit_rect_dim_.height;
}

bool MiniGameCallback::hand_holds_item() const { return input_handler_ && input_handler_->item_in_hand(); }

// Sorts an event into three cases: one to ignore, a cursor move, which only picks the cursor, and
// a press, which does at most one thing. The result is the same on each path.
kestrel::HandlingResult MiniGameCallback::on_event(const kestrel::events::Event& event) {
    const kestrel::HandlingResult handled(true);
    // An event that already has a handler, or a mini-game that is leaving or completed, gets no
    // reaction. Forgetting the last cursor makes the next move send its cursor again, even if the
    // name is the one sent before.
    if (event.handler() || owner_->is_leaving() || owner_->is_completed()) {
        last_cursor_.clear();
        return handled;
    }
    if (const auto* move = dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        // An item in hand suppresses the exit cursor, in step with the press below, where the item
        // is tried before the exit.
        const bool exit = !exit_rect_cursor_.empty() && in_exit_rect(move->position()) && !hand_holds_item();
        set_cursor(exit ? exit_rect_cursor_ : std::string("normal"));
        return handled;
    }
    if (const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        // The order of the tests matters. With an item in hand a press is an attempt to use it,
        // even inside the exit rectangle; an item the owner refuses stays in hand.
        if (hand_holds_item()) {
            // Hold the input handler: the owner's use may change what the scene holds.
            const boost::shared_ptr<WanderTrailSceneInputHandler> hand = input_handler_;
            if (owner_->use_item(hand->item_in_hand(), hand->position())) {
                hand->reset_item_in_hand(true);
                // "normal" may well be the last name sent; without the clearing, set_cursor would
                // drop it as a repeat.
                last_cursor_.clear();
                set_cursor("normal");
            }
        } else if (!exit_rect_cursor_.empty() && in_exit_rect(press->position())) {
            // Tested before readiness, so a mini-game that is not ready can still be left.
            owner_->set_leave(true);
            set_cursor("normal");
        } else if (!owner_->is_ready()) {
            owner_->on_not_ready();
        }
    }
    return handled;
}

// Makes the shared pointer first and binds second, the order bind_exit_rect depends on.
std::shared_ptr<MiniGameCallback> make_mini_game_callback(BaseMiniGameSceneObject& owner) {
    auto callback = std::make_shared<MiniGameCallback>(owner);
    callback->bind_exit_rect();
    return callback;
}

}  // namespace quill::wander_trail
