// The hint tutorial's profile object and its factory.
#include "farm/minigames/hidden_object/hidden_mini_game_tutorial_hint_object.h"

#include <vector>

#include "adventure/core/condition_evaluator.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/hint_game_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

// Shows the hint button's tutorial balloon after a spell without player activity, a limited number
// of times per profile. Messages from the session's dispatcher refill a countdown, and on_update
// runs it down only while the hint is charged, visible and unobstructed. When it reaches zero a
// "show_dialog" action is dispatched and one showing is used up. The remaining count is what the
// profile saves, and a loaded count takes over from the property document.
QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameTutorialHintObject)

namespace sun_vale {

namespace {

namespace wt = quill::wander_trail;
namespace names = quill::kestrel_game::logic::action_names;
using quill::kestrel_game::logic::Action;

// Whether the control and every control it sits in are shown: the interface goes as a whole, for
// instance while a scene's find-the-camera task runs.
bool shown_on_screen(const quill::kestrel::Control* control) {
    if (!control) return false;
    // Walks up to the root: a visible button inside a hidden panel gives false.
    for (; control; control = control->parent())
        if (!control->is_visible()) return false;
    return true;
}

}  // namespace

HiddenMiniGameTutorialHintObject::HiddenMiniGameTutorialHintObject() : BaseProfileObject(kProfileName) {
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(kPath, quill::kestrel::kCommonPropertyManagerId);
    const std::shared_ptr<Settings> settings = settings_;
    settings->time_to_show = holder_->get_float("time_to_show_tt", 5.0f,
                                                quill::properties::make_property_value_updater<float>(
                                                    [settings](float value) { settings->time_to_show = value; }));
    // Unlike the callback above, this updater holds a raw pointer into the settings struct, so the
    // struct must live as long as the holder can still write to it.
    settings->times_to_show = static_cast<std::uint32_t>(
        holder_->get_int("times_to_show_hint_button_tt", 3,
                         quill::properties::make_value_updater<unsigned int>(&settings->times_to_show)));
    timer_ = settings->time_to_show;
}

// The dispatcher's handlers capture this, so they have to go before the object does.
HiddenMiniGameTutorialHintObject::~HiddenMiniGameTutorialHintObject() { disconnect(); }

void HiddenMiniGameTutorialHintObject::disconnect() {
    // The remembered session is used only if it is still the current one; otherwise the pointer
    // may be stale, and the numbers are just forgotten.
    if (connected_session_ && connected_session_ == session())
        for (const std::int32_t number : connections_) connected_session_->action_dispatcher().disconnect(number);
    connections_.clear();
    connected_session_ = nullptr;
}

quill::io::OStream& HiddenMiniGameTutorialHintObject::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(settings_->times_to_show);
    return out;
}

// Any version reads; a loaded profile keeps its count, whatever the document says.
quill::io::IStream& HiddenMiniGameTutorialHintObject::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    std::uint32_t count = 0;
    // Both reads must succeed before anything changes, so a short record leaves the settings and
    // their holder as they were.
    if (in.read_int(version) && in.read_int(count)) {
        // The document's value no longer reaches the count.
        holder_.reset();
        // With the holder gone nothing will supply this value again, so it is carried over to the
        // new struct.
        const float time_to_show = settings_->time_to_show;
        settings_ = std::make_shared<Settings>();
        settings_->time_to_show = time_to_show;
        settings_->times_to_show = count;
    }
    return in;
}

void HiddenMiniGameTutorialHintObject::on_session_attached() {
    // Drops earlier connections first, so attaching twice to one session does not leave two sets
    // of handlers.
    disconnect();
    quill::kestrel_game::logic::BaseGameSession* attached = session();
    if (!attached) return;
    connected_session_ = attached;
    const auto handler = [this](const quill::kestrel_game::logic::BaseAction& message) { on_message(message); };
    // All these messages share one handler; the returned numbers are kept because disconnect needs
    // them.
    for (const auto* id : {&names::custom_action, &names::take_inventory_item, &names::take_inventory_item_from_dialog,
                           &names::take_item_from_inventory, &names::take_object, &names::want_hint})
        connections_.push_back(attached->action_dispatcher().connect(*id, handler));
}

void HiddenMiniGameTutorialHintObject::on_session_detached() { disconnect(); }

void HiddenMiniGameTutorialHintObject::on_message(const quill::kestrel_game::logic::BaseAction& message) {
    if (message.id == names::custom_action) {
        // Only an action marked for the hint is something the player did.
        const Action& action = static_cast<const quill::kestrel_game::logic::ActionMessage&>(message).action;
        const auto marked = action.params().find("marked_for_hint_conditions");
        // A mark that is present but empty counts as no mark.
        if (marked == action.params().end() || marked->second.empty()) return;
        quill::kestrel_game::logic::BaseGameSession* attached = session();
        auto* game = attached ? dynamic_cast<wt::WanderTrailGame*>(attached->game().get()) : nullptr;
        wt::WanderTrailScene* scene = game ? game->current_scene().get() : nullptr;
        // The action's hint conditions are judged against the current scene, so without a game or
        // scene the action leaves the countdown alone.
        if (!scene || !wt::hint_conditions_hold(action, *scene)) return;
    }
    if (settings_->times_to_show != 0) timer_ = settings_->time_to_show;
}

// The early returns leave timer_ untouched, so an open dialog or a visible fader pauses the
// countdown and does not restart it.
void HiddenMiniGameTutorialHintObject::on_update(float seconds) {
    quill::ProfileScope profile("HiddenMiniGameTutorialHintObject::on_update");
    quill::kestrel_game::logic::BaseGameSession* attached = session();
    auto* game = attached ? dynamic_cast<wt::WanderTrailGame*>(attached->game().get()) : nullptr;
    // Held as a shared pointer, so the scene stays alive through the dispatch below even if the
    // game moves to another.
    const boost::shared_ptr<wt::WanderTrailScene> scene = game ? game->current_scene() : nullptr;
    if (!scene) return;
    if (const auto fader = wt::find_container_fader(*scene))
        if (fader->is_visible()) return;
    // A scene the scenario does not list gets no balloon.
    if (!game->scenario() || game->scenario()->index_of(scene->name()) < 0) return;
    if (scene->dialog_manager().dialog_control()) return;
    const auto hint = wt::find_hint_game_object(*game);
    if (!hint || settings_->times_to_show == 0) return;
    // The countdown runs only at a charge of exactly 1; while the hint recharges it stands still.
    if (hint->charge() != 1.0f) return;
    // The balloon points at the hint button: with the button off the screen it would point at
    // nothing.
    if (!shown_on_screen(hint->control().get())) return;
    if (timer_ > 0) timer_ -= seconds;
    // Cutting to exactly 0 makes the next comparison reliable: 0.01 left and a step of 0.016 give
    // -0.006, which becomes 0 and shows the balloon in this same update.
    if (timer_ < 0) timer_ = 0;
    if (timer_ != 0) return;
    Action show("show_dialog");
    show.set_param("name", "tutorial_hint_button");
    show.set_param("action_delay", "0.00");
    show.set_param("common", "true");
    wt::dispatch_custom_actions(std::vector<Action>{show}, *scene);
    // Cannot wrap below zero, since a count of 0 returned earlier. Starting from 3, the third
    // showing leaves 0 and later updates stop at that check.
    --settings_->times_to_show;
    // Refilled so that the next balloon waits the full time again; left at 0, it would come on the
    // next update that passes the checks.
    timer_ = settings_->time_to_show;
}

}  // namespace sun_vale
