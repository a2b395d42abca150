// The hidden-object hint button: its five parts, their pictures at each update and the clicks.
#include "hidden_object/mosaic_hunt3_hint_game_object_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/skipable_blocks_manager.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/logic/action.h"
#include "game_base/logic/base_game_session.h"
#include "hidden_object/mosaic_hunt3_hint_game_object.h"
#include "kestrel/gui/buttons/animation3d_button.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

// The button state whose animation both gauges borrow; make_gauge also uses it as the last state
// it fills.
constexpr int kGaugeState = 3;

// The gauge at progress p stands at p of its animation.
void set_gauge(kestrel::Animation3dButton& gauge, float progress) {
    // For a state that plays for 2 seconds, progress 0.25 puts the gauge at 0.5 seconds.
    gauge.set_time(progress * gauge.state_play_time());
}

}  // namespace

// The order of construction matters: make_button builds node names from holder_, so the holder
// comes first, and each gauge copies its animation, position and dimensions from a button that
// must already exist. All five parts start hidden; on_update decides which of them show.
MosaicHunt3HintGameObjectControl::MosaicHunt3HintGameObjectControl(MosaicHunt3HintGameObject* hint)
    : hint_game_object_(hint), hide_hint_in_skip_mode_(std::make_shared<bool>(true)) {
    holder_ = std::make_unique<kestrel::PropertyControlHolder>(this, wander_trail::hint_indicator_path(),
                                                               kestrel::kCommonPropertyManagerId);
    if (hint_game_object_) {
        // The updater holds the flag weakly and writes only if it can still lock it, so a property
        // change that arrives after the control is gone does nothing. Without a hint object the
        // flag keeps its initial true.
        const std::weak_ptr<bool> flag = hide_hint_in_skip_mode_;
        *hide_hint_in_skip_mode_ = hint_game_object_->property_holder().get_bool(
            "hide_hint_in_skip_mode", true, properties::make_property_value_updater<bool>([flag](bool value) {
                if (const auto target = flag.lock()) *target = value;
            }));
    }
    hint_button_ = make_button("/hint");
    hint_button_->set_click_handler([this] { on_hint_clicked(); });
    inactive_hint_button_ = make_button("/inactive_hint");
    hint_charge_view_ = make_gauge(*hint_button_);
    skip_button_ = make_button("/skip");
    skip_button_->set_click_handler([this] { on_skip_clicked(); });
    skip_charge_view_ = make_gauge(*skip_button_);
}

// The children were added as raw pointers, and the members that own them are destroyed before the
// Control base is. Detaching them here keeps the base from being left with pointers to dead
// children.
MosaicHunt3HintGameObjectControl::~MosaicHunt3HintGameObjectControl() {
    for (kestrel::Control* child :
         std::initializer_list<kestrel::Control*>{hint_button_.get(), inactive_hint_button_.get(),
                                                  hint_charge_view_.get(), skip_button_.get(), skip_charge_view_.get()})
        if (child) child->detach_from_parent();
}

// Makes a button from the holder's child node, such as "/hint" appended to the holder's name.
// Without a hint object or a game, the loader gets null resources.
std::shared_ptr<kestrel::Animation3dButtonProp> MosaicHunt3HintGameObjectControl::make_button(const std::string& node) {
    const logic::BaseGame* game = hint_game_object_ ? hint_game_object_->game() : nullptr;
    const auto resources = game ? game->resources() : nullptr;
    auto button = std::make_shared<kestrel::Animation3dButtonProp>(
        kestrel::kCommonPropertyManagerId, boost::make_shared<gui::GameResourcesKestrelA3DLoader>(resources),
        holder_->name() + node);
    button->enable_hand_cursor();
    button->set_animate(true);
    button->hide();
    add_child(button.get());
    return button;
}

std::shared_ptr<kestrel::Animation3dButton> MosaicHunt3HintGameObjectControl::make_gauge(
    const kestrel::Animation3dButtonProp& source) {
    auto gauge = std::make_shared<kestrel::Animation3dButton>();
    const auto animation = source.animation(kGaugeState);
    // States 0 to 3 all get the same animation, so the gauge's picture does not depend on which of
    // them it is in.
    for (int state = 0; state <= kGaugeState; ++state) gauge->set_animation(state, animation);
    gauge->set_position(source.position());
    gauge->set_dimensions(source.dimensions());
    gauge->enable_hand_cursor();
    gauge->set_animate(true);
    gauge->hide();
    add_child(gauge.get());
    return gauge;
}

// Null without a hint object, when the game is not a WanderTrailGame, or when it has no scene. The
// pointer does not own the scene, so callers ask again instead of keeping it.
wander_trail::WanderTrailScene* MosaicHunt3HintGameObjectControl::current_scene() const {
    const auto* game =
        hint_game_object_ ? dynamic_cast<const wander_trail::WanderTrailGame*>(hint_game_object_->game()) : nullptr;
    return game ? game->current_scene().get() : nullptr;
}

void MosaicHunt3HintGameObjectControl::on_update(float seconds) {
    ProfileScope profile("MosaicHunt3HintGameObjectControl::on_update");
    wander_trail::WanderTrailScene* scene = current_scene();
    // The search asked for an open container to close and left the rest for later. Once the fader
    // is hidden or absent the search runs again. The flag is cleared first because that search may
    // set it anew, and the scene is fetched again because the search dispatches actions.
    if (rehint_after_close_) {
        const auto fader = scene ? wander_trail::find_container_fader(*scene) : nullptr;
        if (!fader || !fader->is_visible()) {
            rehint_after_close_ = false;
            hint_quest_scene();
            scene = current_scene();
        }
    }
    const float charge = hint_game_object_ ? hint_game_object_->charge() : 1.0f;
    bool drained = false;
    // The hint's drain runs before the skip's, which waits for it. With 0.2 of the 0.5 seconds
    // left the gauge stands at 0.4. The drain ends early once the recharging hint has caught up
    // with it, so the gauge goes on from the real charge instead of dropping below it.
    if (hint_drain_left_ > 0) {
        hint_drain_left_ = std::max(hint_drain_left_ - seconds, 0.0f);
        const float left = hint_drain_left_ / hint_drain_time_;
        set_gauge(*hint_charge_view_, left);
        if (charge >= left) hint_drain_left_ = 0;
        drained = true;
    } else if (skip_drain_left_ > 0) {
        skip_drain_left_ = std::max(skip_drain_left_ - seconds, 0.0f);
        set_gauge(*skip_charge_view_, skip_drain_left_ / skip_drain_time_);
        drained = true;
    }
    if (drained) {
        // This also happens on the update in which a drain reaches zero. The code below then finds
        // the button not visible and, if it shows it again, starts its animation from the
        // beginning.
        skip_button_->hide();
        hint_button_->hide();
    }
    const std::string block = scene ? scene->skipable_blocks().current_block() : std::string();
    // With no drain running, a current skipable block takes the place of the hint: the skip button
    // shows at progress 1 and its gauge is set below that. Without a block the hint button and the
    // charge follow the same pattern.
    if (hint_drain_left_ == 0 && skip_drain_left_ == 0 && scene) {
        if (!block.empty()) {
            const float progress = scene->skipable_blocks().block_progress(block);
            const bool was_visible = skip_button_->is_visible();
            skip_button_->set_visible(progress == 1.0f);
            if (!skip_button_->is_visible()) set_gauge(*skip_charge_view_, progress);
            else if (!was_visible) skip_button_->set_time(0);
            hint_button_->hide();
        } else {
            const bool was_visible = hint_button_->is_visible();
            hint_button_->set_visible(charge == 1.0f);
            if (!hint_button_->is_visible()) set_gauge(*hint_charge_view_, charge);
            else if (!was_visible) hint_button_->set_time(0);
            skip_button_->hide();
        }
    }
    bool show_hint_gauge = false;
    if (hint_button_->is_visible() || skip_button_->is_visible()) {
        skip_charge_view_->hide();
    } else {
        // With neither button visible exactly one gauge is chosen: the skip's for a current block
        // or a skip drain, unless the hint is draining, and otherwise the hint's.
        skip_charge_view_->set_visible((!block.empty() || skip_drain_left_ > 0) && hint_drain_left_ == 0);
        show_hint_gauge = !skip_charge_view_->is_visible();
    }
    // With the flag off, the hint's state stays in view beside the skip parts: its gauge while it
    // charges or drains, the inactive image once it is full.
    if (!*hide_hint_in_skip_mode_) {
        if (skip_button_->is_visible() || skip_charge_view_->is_visible()) {
            if (charge < 1.0f || hint_drain_left_ > 0) {
                inactive_hint_button_->hide();
                show_hint_gauge = true;
                set_gauge(*hint_charge_view_, charge);
            } else {
                show_hint_gauge = false;
                inactive_hint_button_->set_visible(!hint_button_->is_visible());
            }
        } else {
            inactive_hint_button_->hide();
        }
    }
    hint_charge_view_->set_visible(show_hint_gauge);
    // The recharge is silent whenever its gauge is not on show.
    if (hint_game_object_) hint_game_object_->set_silent_recharge(!show_hint_gauge);
}

void MosaicHunt3HintGameObjectControl::on_hint_clicked() {
    // A search is already waiting for the container to close, so another press must not start a
    // second one.
    if (rehint_after_close_) return;
    hint_quest_scene();
    // The button shows only at full charge, so a charge other than 1 here means the search took
    // payment. Free answers, such as a spoken hint or the exits, leave it full and start no drain.
    if (hint_game_object_ && hint_game_object_->charge() != 1.0f) hint_drain_left_ = hint_drain_time_;
}

// Skips the block by dispatching "skip_block" with its name; without a scene or a current block
// nothing is dispatched, but the drain still plays.
void MosaicHunt3HintGameObjectControl::on_skip_clicked() {
    if (wander_trail::WanderTrailScene* scene = current_scene()) {
        const std::string block = scene->skipable_blocks().current_block();
        if (!block.empty()) {
            logic::Action skip("skip_block");
            skip.set_param("name", block);
            wander_trail::dispatch_custom_actions(logic::ActionList{skip}, *scene);
        }
    }
    skip_drain_left_ = skip_drain_time_;
}

}  // namespace quill::kestrel_game::mosaic_hunt_3
