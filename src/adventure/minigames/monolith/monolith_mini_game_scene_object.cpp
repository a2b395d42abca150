// The monolith's phases, demonstrations, clicks and record.
#include "adventure/minigames/monolith/monolith_mini_game_scene_object.h"

#include <algorithm>
#include <cstdint>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Runs the game as a queue of phases driven by timers. Attachment reads the phases from the
// current one on, and show_phase turns the front one into a list of delayed show and hide actions
// plus matching delayed sounds. While show_timer_ or phase_delay_ runs, clicks do not count;
// otherwise on_click compares each one with the next plate of the front phase. on_update counts
// the timers down, moves to the next phase, and ends the game when the queue is empty.
QUILL_REGISTER_FACTORY(quill::wander_trail::MonolithMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

using kestrel_game::logic::Action;
using kestrel_game::logic::ActionList;

constexpr float kMonolithFirstPlateStart = 0.5f;
constexpr float kMonolithClickShineTime = 0.25f;
constexpr float kMonolithPhaseDelay = 0.75f;
constexpr float kMonolithNoDelay = -1.0f;

Action monolith_show(const std::string& name, float delay, float show_time) {
    Action show("show_object");
    show.set_param("name", name);
    show.set_param("action_delay", delay);
    show.set_param("show_time", show_time);
    return show;
}

Action monolith_hide(const std::string& name, float delay, float hide_time) {
    Action hide("hide_object");
    hide.set_param("name", name);
    hide.set_param("action_delay", delay);
    hide.set_param("hide_time", hide_time);
    return hide;
}

Action monolith_execute(const std::string& name) {
    Action execute("execute");
    execute.set_param("name", name);
    execute.set_param("action_delay", kMonolithNoDelay);
    return execute;
}

}  // namespace

MonolithMiniGameSceneObject::MonolithMiniGameSceneObject() = default;

MonolithMiniGameSceneObject::MonolithMiniGameSceneObject(const std::string& name) : name_(name) {}

MonolithMiniGameSceneObject::~MonolithMiniGameSceneObject() = default;

io::OStream& MonolithMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    out.write_int(phase_);
    out.write_int(show_timer_);
    out.write_int(clicked_);
    // The lit plates are saved as well, so that after loading hide_shown can still put them out.
    io::write_item(out, shown_);
    out.write_int(phase_delay_);
    return out;
}

io::IStream& MonolithMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    in.read_int(phase_);
    in.read_seconds(show_timer_, "monolith's show timer");
    in.read_int(clicked_);
    in.read_string_vector(shown_);
    in.read_seconds(phase_delay_, "monolith's phase delay");
    // A damaged record must not index past the phases or count clicks below zero.
    if (phase_ < -1) phase_ = -1;
    if (clicked_ < 0) clicked_ = 0;
    return in;
}

std::string MonolithMiniGameSceneObject::property_path() const {
    if (!scene()) return std::string();
    return scene_mini_games_path(scene()->name()) + "/" + name_;
}

void MonolithMiniGameSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    if (!scene()) return;
    const std::string manager_id = scene()->name();
    const std::string path = property_path();
    holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    // A count of 12 is cut to 10. With a count of zero or less the queue stays empty, and the next
    // on_update in a scene completes the mini-game at once.
    const int count = std::min(holder_->get_int("phases_count", 0), kMaxPhases);
    watch_hint_ = holder_->get_string("watch_hint", "");
    phases_.clear();
    // -1 marks an object that has never been attached. It becomes 0 here, so any later attachment
    // counts as a return.
    const bool first = phase_ == -1;
    if (first) phase_ = 0;
    // Solved phases are not queued: with phase_ at 2 and a count of 5, phases 2, 3 and 4 are read.
    // The front of the queue is therefore the phase numbered phase_.
    for (int i = phase_; i < count; ++i) {
        Phase phase;
        phase.holder =
            std::make_shared<kestrel::KestrelPropertyHolder>(path + "/pahse_" + std::to_string(i), manager_id);
        phase.show_time = phase.holder->get_float("show_time", 0.5f);
        phase.hide_time = phase.holder->get_float("hide_time", 0.5f);
        phase.shine_time = phase.holder->get_float("shine_time", 0.5f);
        phase.wait_next_time = phase.holder->get_float("wait_next_time", 0.5f);
        ::sun_vale::split_semicolon_list(phase.plates, phase.holder->get_string("plates", "").c_str());
        phases_.push_back(std::move(phase));
    }
    // A player who comes back (the scene entered again, the game resumed or loaded) has not seen
    // the order of the phase being played: it is shown again, unless a demonstration or the
    // pause before the next phase still runs.
    const bool returned = !first && show_timer_ <= 0 && phase_delay_ == 0;
    if ((first || returned) && !phases_.empty()) show_phase(phases_.front());
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        connections_->connect(kestrel_game::logic::action_names::click_material_object,
                              [this](const kestrel_game::logic::BaseAction& message) { handle_message(message); });
    }
}

void MonolithMiniGameSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    // The click handler captures this object, so the connections are given up when it leaves the
    // game.
    connections_.reset();
    holder_.reset();
}

void MonolithMiniGameSceneObject::handle_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id != kestrel_game::logic::action_names::click_material_object) return;
    // The id check above is what permits the static cast to ObjectAction. A clicked object that is
    // not a RenderableSceneObject gives an empty name, which on_click treats like any other name.
    const auto clicked = boost::dynamic_pointer_cast<RenderableSceneObject>(
        static_cast<const kestrel_game::logic::ObjectAction&>(message).object);
    on_click(clicked ? clicked->name() : std::string());
}

void MonolithMiniGameSceneObject::run_actions(const ActionList& actions) {
    if (actions.empty()) return;
    if (auto* owner = dynamic_cast<WanderTrailScene*>(scene())) dispatch_custom_actions(actions, *owner);
}

void MonolithMiniGameSceneObject::play_sound(const std::string& name) {
    if (auto* owner = dynamic_cast<WanderTrailScene*>(scene())) get_scene_sound(name, *owner, false);
}

// Only builds the hide actions and forgets the names; the caller must run the returned list, or
// the plates stay lit with nothing left to remember them.
ActionList MonolithMiniGameSceneObject::hide_shown() {
    ActionList list;
    for (const std::string& name : shown_)
        list.push_back(monolith_hide(name, kMonolithNoDelay, kMonolithClickShineTime));
    shown_.clear();
    return list;
}

void MonolithMiniGameSceneObject::show_phase(const Phase& phase) {
    // The record may be the front of the queue, which a sound or action must not disturb.
    const Phase copy = phase;
    const std::size_t n = copy.plates.size();
    clicked_ = 0;
    // With three plates and the default half seconds this is 3 * 1.5 + 2 * 0.5 = 5.5 seconds. No
    // plates is handled apart because n is unsigned and n - 1 would wrap round.
    show_timer_ = n == 0 ? 0.0f
                         : static_cast<float>(n) * (copy.show_time + copy.shine_time + copy.hide_time) +
                               static_cast<float>(n - 1) * copy.wait_next_time;
    // The hides go first in the list, so plates lit by the player's clicks are told to go dark
    // before the order is shown.
    ActionList list = hide_shown();
    float t = kMonolithFirstPlateStart;
    for (const std::string& plate : copy.plates) {
        // The sound gets the same delay as the plate's light and is counted down by on_update.
        // With the default times the plates start at 0.5, 2.5 and 4.5 seconds.
        pending_sounds_.emplace_back(plate, t);
        list.push_back(monolith_show(plate + "_shine", t, copy.show_time));
        t += copy.show_time + copy.shine_time;
        list.push_back(monolith_hide(plate + "_shine", t, copy.hide_time));
        t += copy.hide_time + copy.wait_next_time;
    }
    run_actions(list);
}

std::string MonolithMiniGameSceneObject::next_plate() const {
    if (demonstrating() || phases_.empty()) return std::string();
    const std::vector<std::string>& plates = phases_.front().plates;
    if (clicked_ < 0 || static_cast<std::size_t>(clicked_) >= plates.size()) return std::string();
    return plates[static_cast<std::size_t>(clicked_)];
}

void MonolithMiniGameSceneObject::on_click(const std::string& clicked_name) {
    // The two waiting states differ: clicks in the pause after a solved phase are dropped
    // silently, while clicks during a demonstration run the scene's stored actions. Neither
    // changes clicked_.
    if (phase_delay_ != 0) return;
    if (show_timer_ > 0) {
        run_actions(ActionList{monolith_execute("on_click_during_monolith_show")});
        return;
    }
    if (phases_.empty()) return;
    const std::vector<std::string>& plates = phases_.front().plates;
    const std::int32_t n = static_cast<std::int32_t>(plates.size());
    // The bound is tested before indexing, which also covers a loaded clicked_ larger than the
    // number of plates; such a click counts as a miss.
    if (clicked_ < n && clicked_name == plates[static_cast<std::size_t>(clicked_)]) {
        const std::string plate = plates[static_cast<std::size_t>(clicked_)];
        ++clicked_;
        // The last right click only starts the pause. on_update removes the phase when the pause
        // ends, so this plate's sound and light get their time.
        if (clicked_ == n) phase_delay_ = kMonolithPhaseDelay;
        play_sound(plate);
        run_actions(ActionList{monolith_show(plate + "_shine", kMonolithNoDelay, kMonolithClickShineTime)});
        shown_.push_back(plate + "_shine");
        return;
    }
    play_sound("miss_plate");
    // show_phase also sets clicked_ back to 0 and hides the lit plates, so the player starts again
    // from the first plate.
    show_phase(phases_.front());
}

void MonolithMiniGameSceneObject::on_update(float seconds) {
    BaseSceneObject::on_update(seconds);
    // The timer may stop slightly below zero, so it is compared with > 0 or <= 0 and never tested
    // for equality.
    if (show_timer_ > 0) show_timer_ -= seconds;
    if (phase_delay_ > 0) {
        phase_delay_ -= seconds;
        if (phase_delay_ <= 0) {
            // Set to exactly 0 because on_click and on_game_attached compare the delay with 0; a
            // small negative rest would block clicks for good.
            phase_delay_ = 0;
            // The queue and phase_ advance together, which keeps phase_ the number of the front
            // phase, the one a saved game resumes from.
            if (!phases_.empty()) phases_.pop_front();
            ++phase_;
            if (!phases_.empty()) show_phase(phases_.front());
        }
    }
    for (auto sound = pending_sounds_.begin(); sound != pending_sounds_.end();) {
        sound->second -= seconds;
        if (sound->second <= 0) {
            // The name is copied and the entry erased before the sound plays, so nothing in the
            // list is in use during the call.
            const std::string name = sound->first;
            sound = pending_sounds_.erase(sound);
            play_sound(name);
        } else {
            ++sound;
        }
    }
    // Reached after the last phase and also when the settings gave no phases. The last plates are
    // hidden in the same list that runs the completion actions.
    if (phases_.empty() && scene()) {
        ActionList list = hide_shown();
        list.push_back(monolith_execute("monolith_mini_game_complete"));
        // The actions may already have taken this object out of its scene, so scene() is asked
        // again before the removal.
        run_actions(list);
        // The scene's frame step holds a copy of its list, so this object outlives its removal.
        if (scene()) scene()->remove_object(this);
    }
}

}  // namespace quill::wander_trail
