// The loading screen over a saved game being read: reading the save and building the game's
// first screens block the main thread, so the screen is drawn once before that work runs, and the
// player sees it from the first frame after the click instead of a still main menu.
#pragma once

#include <functional>

#include "farm/screens/front_end/loading_screen.h"

namespace sun_vale {

class GameLoadingScreen : public SVBaseLoadingScreen {
public:
    static constexpr char kName[] = "game_loading_screen";

    // `work` runs once, after the screen's first drawn frame, with the screen's pop queued.
    GameLoadingScreen(quill::kestrel::ScreenSystem& system, std::function<void()> work);

    void draw(Brio::Graphics& g) override;
    void calculate(float seconds) override;

    bool drawn() const { return drawn_; }

private:
    std::function<void()> work_;
    bool drawn_ = false;
};

}  // namespace sun_vale
