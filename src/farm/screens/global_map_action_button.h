// A button of the global map whose visibility and press are driven by conditions and actions
// written in the global map's property document ("global_map").
#pragma once

#include <memory>
#include <string>

#include "farm/hud/sv_universal_spot_button.h"
#include "game_base/logic/action.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Game;

class GlobalMapActionButton : public SVUniversalSpotButton {
public:
    static constexpr char kManagerId[] = "global_map";

    // Follows path + "/conditions" ("conditions") and path + "/actions" ("actions").
    GlobalMapActionButton(Game* game, quill::kestrel::Control* parent, const std::string& path, bool fit_to_spots);
    ~GlobalMapActionButton() override;

    // The conditions hold for the game.
    bool is_available() const;
    // The base's press; then, when available, every action whose own conditions hold goes to the
    // game's action dispatcher in list order.
    void on_selected() override;

    const quill::kestrel_game::logic::ActionList& actions() const { return actions_; }
    const quill::kestrel_game::logic::Action& conditions() const { return conditions_; }

private:
    quill::kestrel_game::logic::ActionList actions_;
    quill::kestrel_game::logic::Action conditions_;
    std::string path_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> actions_holder_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> conditions_holder_;
    Game* game_;
};

}  // namespace sun_vale
