// The start-up logos: the publishers' and the developer's pictures fade in and out while the main
// menu's resource groups load; once they are there a click or key skips the rest. At the end the
// main menu replaces the logos, under a loading screen while its groups still load.
#pragma once

#include "kestrel/gui/screens/logo_fader_screen.h"

namespace sun_vale {

class GuiHost;

class LogoScreen : public quill::kestrel::LogoFaderScreen {
public:
    static constexpr char kName[] = "logo_screen";
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kShowSeconds = 1.5f;

    explicit LogoScreen(GuiHost& session);
    ~LogoScreen() override;

    // Skippable exactly while "main_menu" and "common_interface" are loaded.
    void calculate(float seconds) override;
    void on_focus_lost() override {}

protected:
    virtual void give_worker_time();

private:
    GuiHost* session_;
    bool finished_ = false;
};

// Pushes a logo screen owned by the session's screen system.
void push_logo_screen(GuiHost& session);
// Pops the top screen and pushes the main menu, with a loading screen for its groups above it
// while they are not both loaded.
void logo_screen_finished(GuiHost& session);

}  // namespace sun_vale
