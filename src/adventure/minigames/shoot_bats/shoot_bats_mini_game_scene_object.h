// The shoot-bats mini-game: so far only what the mini-game factory makes (a named object); its play comes
// with its own work.
#pragma once

#include <string>

#include "game_base/logic/base_input_handler.h"

namespace quill::wander_trail {

class ShootBatsMiniGameSceneObject : public kestrel_game::logic::BaseInputHandler {
public:
    ShootBatsMiniGameSceneObject() = default;
    explicit ShootBatsMiniGameSceneObject(const std::string& name) : name_(name) {}

    // A 4-byte version 0, then the name.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // The bats come with the mini-game's own work; until then the cursor does nothing.
    void on_mouse_move(bool /*handled*/) override {}
    void on_lb_down(bool /*handled*/) override {}
    void on_lb_up(bool /*handled*/) override {}

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ShootBatsMiniGameSceneObject,
                "class quill::wander_trail::ShootBatsMiniGameSceneObject")
