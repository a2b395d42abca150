// What the adventure game keeps for its scenes.
#include "adventure/core/wander_trail_game.h"

#include <cstdint>
#include <limits>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/game_difficult_rules.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::WanderTrailGame)

namespace quill::wander_trail {

WanderTrailGame::WanderTrailGame() = default;
WanderTrailGame::~WanderTrailGame() = default;

io::OStream& WanderTrailGame::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    BaseGame::save(out);
    io::write_item(out, rules_);
    io::write_item(out, stored_actions_);
    out.write_string_set(global_marks_);
    return out;
}

io::IStream& WanderTrailGame::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BaseGame::load(in);
    io::read_item(in, rules_);
    io::read_item(in, stored_actions_);
    global_marks_.clear();
    if (version > 0) in.read_string_set(global_marks_);
    return in;
}

void WanderTrailGame::store_scene_action(const std::string& scene_name, const kestrel_game::logic::Action& action) {
    stored_actions_[scene_name].push_back(action);
}

kestrel_game::logic::ActionList WanderTrailGame::take_scene_actions(const std::string& scene_name) {
    kestrel_game::logic::ActionList taken;
    const auto found = stored_actions_.find(scene_name);
    if (found == stored_actions_.end()) return taken;
    taken.swap(found->second);
    stored_actions_.erase(found);
    return taken;
}

void WanderTrailGame::post_to_main_thread(std::function<void()> work) {
    std::lock_guard<std::mutex> guard(posted_lock_);
    posted_.push_back(std::move(work));
}

void WanderTrailGame::post_scene_change_end() {
    post_to_main_thread([this] {
        if (!session()) return;
        kestrel_game::logic::ActionDispatcher& dispatcher = action_dispatcher();
        for (std::int32_t layer = 0; layer < 3; ++layer) {
            dispatcher.dispatch(kestrel_game::logic::ControlLayerAction(
                kestrel_game::logic::action_names::show_control_layer, layer, 1));
            dispatcher.dispatch(kestrel_game::logic::ControlLayerAction(
                kestrel_game::logic::action_names::freeze_control_layer, layer, 0));
        }
    });
}

void WanderTrailGame::run_posted_work() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> guard(posted_lock_);
        work.swap(posted_);
    }
    for (const std::function<void()>& step : work) step();
}

void WanderTrailGame::on_update(float seconds) {
    BaseGame::on_update(seconds);
    run_posted_work();
}

void WanderTrailGame::on_session_attached() {
    BaseGame::on_session_attached();
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&action_dispatcher());
    connections_->connect(kestrel_game::logic::action_names::custom_action,
                          [this](const kestrel_game::logic::BaseAction& message) { on_custom_action(message); });
}

void WanderTrailGame::on_session_detached() {
    connections_.reset();
    BaseGame::on_session_detached();
}

void WanderTrailGame::on_custom_action(const kestrel_game::logic::BaseAction& message) {
    const kestrel_game::logic::Action& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    std::int32_t minimum = 0;
    if (action.name() == "set_objects_min_deep_level") {
        float level = 0;
        action.get_float_parameter("deep_level", level);
        minimum = static_cast<std::int32_t>(level);
    } else if (action.name() == "reset_objects_min_deep_level") {
        // The smallest 32-bit value cuts nothing.
        minimum = std::numeric_limits<std::int32_t>::min();
    } else {
        return;
    }
    action_dispatcher().dispatch(kestrel_game::logic::SubLayerMinPriorityAction(0, 0, minimum));
}

float WanderTrailGame::skip_time_factor() const { return rules_ ? rules_->time_factor() : 1.0f; }

}  // namespace quill::wander_trail
