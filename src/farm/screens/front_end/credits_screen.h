// The credits. It stands here as the main menu's version line opens it.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class CreditsScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "credits_screen";

    explicit CreditsScreen(GameSession& session);
    ~CreditsScreen() override;

    // Escape closes.
    void on_escape() override;

    GameSession& session() const { return *session_; }

private:
    GameSession* session_;
};

// Pushes a credits screen owned by the session's screen system.
void show_credits(GameSession& session);

}  // namespace sun_vale
