// The championships to choose from. It stands here as the main menu opens it.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class ChampingsScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "champings_screen";

    explicit ChampingsScreen(GameSession& session);
    ~ChampingsScreen() override;

    // Escape closes.
    void on_escape() override;

    GameSession& session() const { return *session_; }

private:
    GameSession* session_;
};

}  // namespace sun_vale
