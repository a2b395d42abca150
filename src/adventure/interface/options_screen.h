// The options screen opened from the game menu: the least the game screen needs of it so far (a
// modal screen that Escape closes). Its settings come with the adventure's screens.
#pragma once

#include "kestrel/gui/screens/basic_screen.h"

namespace quill::wander_trail {

class OptionsScreen : public kestrel::BasicScreen {
public:
    explicit OptionsScreen(kestrel::ScreenSystem& system);
    ~OptionsScreen() override;

    void on_escape() override { close(true); }
};

}  // namespace quill::wander_trail
