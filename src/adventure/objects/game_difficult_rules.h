// The difficulty rules of the adventure: the least the scene needs of them so far (the time
// factor of skipable blocks, 2 for the expert level, and whether small blinks show).
#pragma once

#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::wander_trail {

class GameDifficultRules : public io::Object {
public:
    GameDifficultRules() = default;
    explicit GameDifficultRules(bool expert) : expert_(expert) {}

    // A 4-byte version 0, then the expert flag.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    bool is_expert() const { return expert_; }
    void set_expert(bool expert) { expert_ = expert; }
    float time_factor() const { return expert_ ? 2.0f : 1.0f; }
    // The random sparkles of "small" blinks show below the expert level.
    bool small_blinks_allowed() const { return !expert_; }

private:
    bool expert_ = false;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::GameDifficultRules, "class quill::wander_trail::GameDifficultRules")
