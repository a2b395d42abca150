// What the adventure game keeps for its scenes.
#include "adventure/core/wander_trail_game.h"

#include <cstdint>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/game_difficult_rules.h"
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

float WanderTrailGame::skip_time_factor() const { return rules_ ? rules_->time_factor() : 1.0f; }

}  // namespace quill::wander_trail
