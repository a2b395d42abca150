// The pages of how to play. It stands here as the main menu opens it.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class HowToPlayScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "how_to_play_screen";

    explicit HowToPlayScreen(GameSession& session);
    ~HowToPlayScreen() override;

    // Escape closes.
    void on_escape() override;

    GameSession& session() const { return *session_; }

private:
    GameSession* session_;
};

}  // namespace sun_vale
