// The game's main menu, the screen every game returns to. Its buttons, animation and the loads
// it carries out for the load screen come with the front end; the screen stands now.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class MainMenuScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "main_menu_screen";

    // On the screen system of the session's application, over the whole logical screen.
    explicit MainMenuScreen(GameSession& session);
    ~MainMenuScreen() override;

    GameSession& session() const { return *session_; }

private:
    GameSession* session_;
};

}  // namespace sun_vale
