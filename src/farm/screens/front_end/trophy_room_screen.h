// The player's trophy room. It stands here as the main menu opens it.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class TrophyRoomScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "trophy_room_screen";

    explicit TrophyRoomScreen(GameSession& session);
    ~TrophyRoomScreen() override;

    // Escape closes.
    void on_escape() override;

    GameSession& session() const { return *session_; }

private:
    GameSession* session_;
};

}  // namespace sun_vale
