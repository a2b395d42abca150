// The player's options: volumes, screen mode, cursor and warnings. It stands here as the main menu opens it.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class OptionsScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "options_screen";

    explicit OptionsScreen(GameSession& session);
    ~OptionsScreen() override;

    // Escape closes.
    void on_escape() override;

    GameSession& session() const { return *session_; }

private:
    GameSession* session_;
};

}  // namespace sun_vale
