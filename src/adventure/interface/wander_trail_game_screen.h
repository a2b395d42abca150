// The adventure's game screen, so far its answers to the layer messages of the scenes and the
// game: counted shows and freezes of the control layers, and the minimum depth of a render layer.
// Loading the scene's resources, the menus and the keys come with the screen's own work.
#pragma once

#include <array>
#include <memory>

#include "game_base/gui/base_game_screen.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class WanderTrailGameScreen : public kestrel_game::gui::BaseGameScreen {
public:
    explicit WanderTrailGameScreen(kestrel_game::gui::GameScreenSystem& system);
    ~WanderTrailGameScreen() override;

    // Each show adds 1 and each hide takes 1: visible while 0 or more, so they nest. Freezes
    // count the same way: input while 0 or more. Layers outside 0 to 2 are ignored.
    bool is_control_layer_visible(std::int32_t layer) const;
    bool is_control_layer_frozen(std::int32_t layer) const;

private:
    void on_layer_message(const kestrel_game::logic::BaseAction& message);
    void apply(std::int32_t layer);

    std::array<std::int32_t, 3> shown_{};
    std::array<std::int32_t, 3> unfrozen_{};
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail
