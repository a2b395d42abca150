// The loading screen over a saved game being read.
#include "farm/screens/front_end/game_loading_screen.h"

namespace sun_vale {

GameLoadingScreen::GameLoadingScreen(quill::kestrel::ScreenSystem& system, std::function<void()> work)
    : SVBaseLoadingScreen(system, "root/screens/screen_loading_screen", false), work_(std::move(work)) {
    set_name(kName);
    // A fade would let the menu show through the one frame drawn before the main thread blocks.
    set_without_fade(true);
}

void GameLoadingScreen::draw(Brio::Graphics& g) {
    SVBaseLoadingScreen::draw(g);
    drawn_ = true;
}

void GameLoadingScreen::calculate(float seconds) {
    SVBaseLoadingScreen::calculate(seconds);
    if (!drawn_ || !work_) return;
    const std::function<void()> work = std::move(work_);
    work_ = nullptr;
    pop_self(*this);
    work();
}

}  // namespace sun_vale
