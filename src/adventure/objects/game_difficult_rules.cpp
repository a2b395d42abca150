// The difficulty rules' record and the game's queries.
#include "adventure/objects/game_difficult_rules.h"

#include "adventure/core/wander_trail_game.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Stores the difficulty level and answers difficulty questions about a given game. The three free
// functions share one lookup, so they treat a null game, another kind of game and an adventure
// without rules alike.
QUILL_REGISTER_FACTORY(quill::wander_trail::WTGameDifficultRules)

namespace quill::wander_trail {

io::OStream& WTGameDifficultRules::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(level_);
    return out;
}

io::IStream& WTGameDifficultRules::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // The level is not limited to 0 and 1: a loaded 2 is not normal and has a time factor of 2,
    // yet adds no suffix.
    in.read_int(level_);
    return in;
}

namespace {

const GameDifficultRules* running_game_rules(const kestrel_game::logic::BaseGame* game) {
    // The cast gives null for a null game as well, so callers need no check of their own.
    const auto* adventure = dynamic_cast<const WanderTrailGame*>(game);
    return adventure ? adventure->difficult_rules().get() : nullptr;
}

}  // namespace

bool game_is_normal_difficulty(const kestrel_game::logic::BaseGame* game) {
    const GameDifficultRules* rules = running_game_rules(game);
    return rules ? rules->is_normal() : true;
}

float game_difficulty_time_factor(const kestrel_game::logic::BaseGame* game) {
    const GameDifficultRules* rules = running_game_rules(game);
    return rules ? rules->time_factor() : 1.0f;
}

void game_apply_difficulty_suffix(const kestrel_game::logic::BaseGame* game, std::string& name) {
    // Without rules the name stays as it is, just as at level 0.
    if (const GameDifficultRules* rules = running_game_rules(game)) rules->apply_suffix(name);
}

}  // namespace quill::wander_trail
