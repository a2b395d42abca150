// The adventure's difficulty rules: the normal level and the expert one. The hint's recharge and
// the time of skipable blocks stretch by the time factor, small blinks show only at the normal
// level, and the click penalty reads its own settings node for the expert level.
#pragma once

#include <cstdint>
#include <string>

#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::kestrel_game::logic {
class BaseGame;
}

namespace quill::wander_trail {

class GameDifficultRules : public io::Object {
public:
    virtual bool is_normal() const = 0;
    virtual float time_factor() const = 0;
    // Appends the level's suffix to a settings node's name, in place.
    virtual void apply_suffix(std::string& name) const = 0;
};

class WTGameDifficultRules : public GameDifficultRules {
public:
    WTGameDifficultRules() = default;
    // 0 normal, 1 expert; a save may carry any other number.
    explicit WTGameDifficultRules(std::int32_t level) : level_(level) {}

    // A 4-byte version 0, then the level as a 4-byte integer.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    bool is_normal() const override { return level_ == 0; }
    float time_factor() const override { return level_ == 0 ? 1.0f : 2.0f; }
    // Only the expert level has settings of its own.
    void apply_suffix(std::string& name) const override {
        if (level_ == 1) name += "_expert";
    }

    std::int32_t level() const { return level_; }

private:
    std::int32_t level_ = 0;
};

// The running adventure's rules, or the normal level's answers when the game has none (or is no
// adventure).
bool game_is_normal_difficulty(const kestrel_game::logic::BaseGame* game);
float game_difficulty_time_factor(const kestrel_game::logic::BaseGame* game);
void game_apply_difficulty_suffix(const kestrel_game::logic::BaseGame* game, std::string& name);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::GameDifficultRules, "class quill::wander_trail::GameDifficultRules")
QUILL_TYPE_NAME(quill::wander_trail::WTGameDifficultRules, "class quill::wander_trail::WTGameDifficultRules")
