// The player's input in an adventure scene: the least the scene needs of it so far (the object
// the scene makes when it joins a game, and its record); hovering, pressing and the item in hand
// come with the input handler's own work.
#pragma once

#include "game_base/logic/base_input_handler.h"

namespace quill::wander_trail {

class WanderTrailSceneInputHandler : public kestrel_game::logic::BaseInputHandler {
public:
    // A 4-byte version 1, then the count of input locks.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_mouse_move(bool /*handled*/) override {}
    void on_lb_down(bool /*handled*/) override {}
    void on_lb_up(bool /*handled*/) override {}

private:
    std::int32_t input_locks_ = 0;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::WanderTrailSceneInputHandler,
                "class quill::wander_trail::WanderTrailSceneInputHandler")
