// The game menu over the adventure's game screen: the least the game screen needs of it so far
// (a modal screen that closes with its result; Escape means "continue"). Its buttons and looks
// come with the adventure's screens.
#pragma once

#include <cstdint>

#include "kestrel/gui/screens/basic_screen.h"

namespace quill::wander_trail {

class GameMenuScreen : public kestrel::BasicScreen {
public:
    enum Result : std::int32_t { kNone = 0, kContinue = 1, kOptions = 2, kSaveAndExit = 3 };

    explicit GameMenuScreen(kestrel::ScreenSystem& system);
    ~GameMenuScreen() override;

    void on_escape() override { close_with(kContinue); }

    // Keeps the result and pops the menu.
    void close_with(std::int32_t result);
    std::int32_t result() const { return result_; }

private:
    std::int32_t result_ = kNone;
};

}  // namespace quill::wander_trail
