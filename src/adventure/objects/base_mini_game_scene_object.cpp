// The mini-game frame: settings, fades, flags and record.
#include "adventure/objects/base_mini_game_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <list>

#include "adventure/core/action_reader.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/inventory_game_object.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Runs the part of a mini-game's life that is common to the different boards. on_game_attached
// binds the settings and action lists, attach_control puts the board into its layer, with a
// fade-in on its first showing, and on_update swaps it for a fade-out once the game is left or
// completed. The board is owned elsewhere and control_ only watches it, while transition_ owns the
// running fade. The flags in the record decide which of these steps still happen after a load.
QUILL_REGISTER_FACTORY(quill::wander_trail::BaseMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

// Written by save and tested step by step in load: a new field needs a higher number here and its
// own test there.
constexpr std::int32_t kMiniGameRecordVersion = 4;
constexpr float kMiniGameFadeSeconds = 0.5f;
constexpr std::int32_t kMiniGameControlLayer = 1;
// The scene's current mini-game and both fades are attached at -1, a mini-game that is not current
// at -2.
constexpr std::int32_t kCurrentMiniGameOrder = -1;
constexpr std::int32_t kWaitingMiniGameOrder = -2;
constexpr char kCommonMiniGamesPath[] = "root/common/mini_games";
constexpr float kDefaultTimeToSkip = 120;

}  // namespace

// ---- the fade's control

BaseMiniGameSceneObject::ControlRenderable::ControlRenderable(const RenderablePtr& renderable)
    : renderable_(renderable) {}

BaseMiniGameSceneObject::ControlRenderable::~ControlRenderable() { renderable_.reset(); }

// The fade claims every event, and on_event then reports it as handled without acting on it.
kestrel::VotingResult BaseMiniGameSceneObject::ControlRenderable::consumes_event(
    const kestrel::events::Event& /*event*/) {
    return kestrel::VotingResult(true);
}

kestrel::HandlingResult BaseMiniGameSceneObject::ControlRenderable::on_event(const kestrel::events::Event& /*event*/) {
    return kestrel::HandlingResult(true);
}

// A removed renderable is neither updated nor drawn; this control itself stays until the
// mini-game's on_update sees is_finished and drops it.
void BaseMiniGameSceneObject::ControlRenderable::on_update(float seconds) {
    if (renderable_ && !renderable_->is_removed()) renderable_->update(seconds);
}

void BaseMiniGameSceneObject::ControlRenderable::on_draw(Brio::Graphics& g) {
    if (renderable_ && !renderable_->is_removed()) renderable_->draw(g);
}

bool BaseMiniGameSceneObject::ControlRenderable::is_finished() const {
    // The fader removes itself when its time is up, which makes this true. A missing renderable
    // also counts as finished, so it cannot hold up the leaving.
    return !renderable_ || renderable_->is_removed();
}

// ---- the object

BaseMiniGameSceneObject::BaseMiniGameSceneObject() = default;

BaseMiniGameSceneObject::BaseMiniGameSceneObject(const std::string& name) : name_(name) {}

BaseMiniGameSceneObject::~BaseMiniGameSceneObject() = default;

io::OStream& BaseMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(kMiniGameRecordVersion);
    WTSceneObject::save(out);
    out.write_std_string(name_);
    out.write_bool(leave_);
    out.write_bool(complete_);
    out.write_bool(ready_);
    out.write_bool(shown_once_);
    return out;
}

// Version 0 holds only the name, 1 adds leave_ and complete_, 2 puts the base record before the
// name, 3 adds ready_ and 4 adds shown_once_. Flags that an older record lacks keep their present
// values.
io::IStream& BaseMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    if (version >= 2) WTSceneObject::load(in);
    in.read_string(name_);
    if (version >= 1) {
        in.read_bool(leave_);
        in.read_bool(complete_);
    }
    if (version >= 3) in.read_bool(ready_);
    if (version >= 4) in.read_bool(shown_once_);
    return in;
}

std::string BaseMiniGameSceneObject::property_path() const {
    if (!scene()) return std::string();
    return scene_mini_games_path(scene()->name()) + "/" + name_;
}

bool BaseMiniGameSceneObject::is_open_close_up() const {
    const WanderTrailScene* owner = wander_trail_scene();
    // The expired check also gives false before a board has been attached and after it has been
    // destroyed.
    return owner && owner->current_mini_game().get() == this && !leave_ && !complete_ && !control_.expired();
}

math::Box2<int> BaseMiniGameSceneObject::close_up_strip() const {
    // An empty cursor name turns the strip off; the default is not empty, so the strip does not
    // need the key to be set.
    if (!holder_ || holder_->get_string("exit_rect_cursor", "leave_mini_game").empty()) return math::Box2<int>();
    return math::Box2<int>(holder_->get_point("exit_rect_pos", math::Point2<int>(0, 0)),
                           holder_->get_dimensions("exit_rect_dim", math::Dimensions2<int>(0, 0)));
}

void BaseMiniGameSceneObject::on_game_attached() {
    WTSceneObject::on_game_attached();
    if (!scene()) return;
    if (is_design_mode()) {
        // So that the designer finds the key in the common node.
        kestrel::KestrelPropertyHolder common(kCommonMiniGamesPath, kestrel::kCommonPropertyManagerId);
        common.get_float("time_to_skip", kDefaultTimeToSkip);
    }
    const std::string manager_id = scene()->name();
    const std::string path = property_path();
    holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    holder_->set_template(kCommonMiniGamesPath, kestrel::kCommonPropertyManagerId);
    // The updaters point at members of this object, and those made by bind capture this, so the
    // holders must not outlive it; on_game_detached drops them.
    holder_->get_float("time_to_skip", kDefaultTimeToSkip, properties::make_value_updater(&time_to_skip_));
    holder_->get_string("attached_mini_game_type", "", properties::make_value_updater(&attached_type_));
    holder_->get_string("attached_mini_game_name", "", properties::make_value_updater(&attached_name_));
    holder_->get_string("overed_objects", "", properties::make_value_updater(&overed_objects_));

    // Makes the holder for one action list, with the reload method that parses its text. The path
    // and manager id are captured by reference because they are used only while bind runs; the
    // stored updater captures this and reload by value.
    const auto bind = [this, &path, &manager_id](const char* suffix,
                                                 void (BaseMiniGameSceneObject::*reload)(const std::string&)) {
        auto holder = std::make_shared<kestrel::KestrelPropertyHolder>(path + suffix, manager_id);
        holder->get_string("actions", "",
                           properties::make_property_value_updater<std::string>(
                               [this, reload](const std::string& text) { (this->*reload)(text); }));
        return holder;
    };
    on_complete_holder_ = bind("/on_complete", &BaseMiniGameSceneObject::reload_on_complete_actions);
    on_begin_leave_holder_ = bind("/on_begin_leave", &BaseMiniGameSceneObject::reload_on_begin_leave_actions);
    on_leave_holder_ = bind("/on_leave", &BaseMiniGameSceneObject::reload_on_leave_actions);
    not_ready_holder_ = bind("/not_ready", &BaseMiniGameSceneObject::reload_not_ready_actions);
}

// Resetting control_ only forgets the board; its owner, such as the derived class, has to release
// it. Clearing shown_once_ lets the board fade in again at the next attachment.
void BaseMiniGameSceneObject::on_game_detached() {
    WTSceneObject::on_game_detached();
    transition_.reset();
    holder_.reset();
    on_complete_holder_.reset();
    on_begin_leave_holder_.reset();
    on_leave_holder_.reset();
    not_ready_holder_.reset();
    control_.reset();
    shown_once_ = false;
}

void BaseMiniGameSceneObject::reload(const std::string& suffix, const std::string& text, Actions& out) {
    // Without a scene there is no path or manager to read with, and the list stays as it was.
    if (!scene()) return;
    read_scene_actions(text, property_path() + suffix, scene()->name(), out);
}

void BaseMiniGameSceneObject::reload_on_complete_actions(const std::string& text) {
    reload("/on_complete", text, on_complete_);
}

void BaseMiniGameSceneObject::reload_on_begin_leave_actions(const std::string& text) {
    reload("/on_begin_leave", text, on_begin_leave_);
}

void BaseMiniGameSceneObject::reload_on_leave_actions(const std::string& text) { reload("/on_leave", text, on_leave_); }

void BaseMiniGameSceneObject::reload_not_ready_actions(const std::string& text) {
    reload("/not_ready", text, not_ready_);
}

void BaseMiniGameSceneObject::run_actions(const Actions& actions) {
    if (actions.empty()) return;
    if (WanderTrailScene* owner = wander_trail_scene()) dispatch_custom_actions(actions, *owner);
}

// The item is removed first, so the actions run with the inventory already updated. They are read
// here and not bound at attachment because their path contains the item's name: list
// "on_place_block" and item "red" give "/on_place_block/red" after the mini-game's path.
void BaseMiniGameSceneObject::take_placed_item(const std::string& list, const std::string& item) {
    if (kestrel_game::logic::BaseGame* game = scene() ? scene()->game() : nullptr)
        if (const auto inventory = find_inventory_game_object(*game)) inventory->remove_item_by_name(item);
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return;
    const std::string path = property_path() + "/" + list + "/" + item;
    kestrel::KestrelPropertyHolder holder(path, owner->name());
    std::list<kestrel_game::logic::Action> actions;
    read_actions(holder.get_string("actions", ""), path, owner->name(), actions);
    if (!actions.empty()) dispatch_custom_actions(actions, *owner);
}

void BaseMiniGameSceneObject::show_control() {
    // The board may be gone by the time a fade-in ends; then there is nothing to show.
    if (const auto control = control_.lock()) control->set_visible(true);
}

void BaseMiniGameSceneObject::attach_transition(const RenderablePtr& renderable, const kestrel::Control& control,
                                                std::int32_t order) {
    // The dispatched action carries a raw pointer, so transition_ has to keep the fade alive while
    // it is attached. Assigning a new one releases the fade before it.
    transition_ = std::make_shared<ControlRenderable>(renderable);
    // The fade takes the board's place and size so that the snapshot lies exactly over where the
    // board was.
    transition_->set_position(control.position());
    transition_->set_dimensions(control.dimensions());
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::AttachControlAction(transition_.get(), kMiniGameControlLayer, order));
}

void BaseMiniGameSceneObject::attach_control(const std::weak_ptr<kestrel::Control>& weak_control) {
    // Brings back the objects that on_update hides when a game leaves, over the same 0.5 s as the
    // fade. This comes before the control is checked, so it happens even if the board has expired.
    if (!overed_objects_.empty()) {
        kestrel_game::logic::Action show("show_object");
        show.set_param("name", overed_objects_);
        show.set_param("show_time", kMiniGameFadeSeconds);
        run_actions(Actions{show});
    }
    transition_.reset();
    const std::shared_ptr<kestrel::Control> control = weak_control.lock();
    if (!control) return;
    const WanderTrailScene* owner = wander_trail_scene();
    const bool current = owner && owner->current_mini_game().get() == this;
    const std::int32_t order = current ? kCurrentMiniGameOrder : kWaitingMiniGameOrder;
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::AttachControlAction(control.get(), kMiniGameControlLayer, order));
    control_ = control;
    // Only the current mini-game's first showing fades in. A waiting board, or one whose record
    // says it was shown, appears at once.
    if (!current || shown_once_) {
        show_control();
    } else {
        // The picture is taken while the board is still visible; the board is then hidden so that
        // it does not show at full strength under the fade.
        const boost::shared_ptr<Brio::Image> snapshot = kestrel_game::render_control_to_image(*control);
        control->hide();
        auto fader = boost::make_shared<AlphaFaderImageRenderable>(snapshot, 0, 0.0f, 1.0f, kMiniGameFadeSeconds, true);
        // The handler runs before the fader removes itself, so the board is visible again before
        // the fade is gone.
        fader->set_on_finished([this]() { show_control(); });
        attach_transition(fader, *control, order);
    }
    // Set for the waiting board as well, so a later attach_control shows it without a fade until
    // on_game_detached clears the flag.
    shown_once_ = true;
}

void BaseMiniGameSceneObject::on_update(float seconds) {
    WTSceneObject::on_update(seconds);
    // Completing a game implies leaving it, but a game can be left unfinished, so the code below
    // tests leave_ alone.
    if (complete_ && !leave_) leave_ = true;
    // A finished fade goes first: dropping the only reference destroys its control, which
    // leaves its layer. A game that left during its fade-in then starts its fade-out in this same
    // update; were it a step later, the scene, which looks after its objects' updates, would
    // already have found no transition and ended the game without one.
    if (transition_ && transition_->is_finished()) transition_.reset();
    // A fade-in that is still running is allowed to end before the leaving starts. During the
    // fade-out the same test keeps a second one from being made.
    if (!leave_ || transition_) return;
    const std::shared_ptr<kestrel::Control> control = control_.lock();
    if (!control) return;
    const RenderablePtr fade = create_leave_renderable(*control);
    // Without a fade nothing has been run or detached yet, and the next update tries again.
    if (!fade) return;
    // The fade's snapshot already exists here, so whatever these actions change does not appear in
    // it.
    run_actions(on_begin_leave_);
    if (!overed_objects_.empty()) {
        kestrel_game::logic::Action hide("hide_object");
        hide.set_param("name", overed_objects_);
        hide.set_param("hide_time", kMiniGameFadeSeconds);
        run_actions(Actions{hide});
    }
    // The fade is attached before the board is detached, so there is no gap between them.
    attach_transition(fade, *control, kCurrentMiniGameOrder);
    control->detach_from_parent();
    // With the board forgotten, later updates stop at the lock above, so the begin-leave actions
    // are not run again once the fade-out ends.
    control_.reset();
}

// The frame itself places nothing: the item is ignored and stays in the inventory. A board that
// takes items overrides this.
bool BaseMiniGameSceneObject::use_item(const ItemPtr& /*item*/, const math::Point2<int>& /*cursor*/) { return true; }

void BaseMiniGameSceneObject::on_not_ready() { run_actions(not_ready_); }

// The fade-in reversed, from 1 to 0 in 0.5 s. It needs no handler, since the board is detached as
// soon as the fade is attached, but it must remove itself, or is_finished would stay false.
BaseMiniGameSceneObject::RenderablePtr BaseMiniGameSceneObject::create_leave_renderable(kestrel::Control& control) {
    const boost::shared_ptr<Brio::Image> snapshot = kestrel_game::render_control_to_image(control);
    return boost::make_shared<AlphaFaderImageRenderable>(snapshot, 0, 1.0f, 0.0f, kMiniGameFadeSeconds, true);
}

}  // namespace quill::wander_trail
