// The trophy panel of the head-up display. For now only its place in the panel's tree, on its
// node; the trophies it shows join it with the game-screen overlays.
#pragma once

#include <string>

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Game;

class TrophyPanelControl : public quill::kestrel::Control {
public:
    // Added to the parent, laid out from the language document's node at the path.
    TrophyPanelControl(quill::kestrel::Control* parent, const std::string& path, Game& game);
    ~TrophyPanelControl() override;

    Game& game() const { return *game_; }

private:
    Game* game_;
};

}  // namespace sun_vale
