// The list of the player's active quest tasks, opened by the head-up display's quest button and
// the in-game menu. Only its door stands yet: the screen opens and closes; its cards come with
// the quest screens.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class App;
class Game;

class QuestScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "quest_screen";

    QuestScreen(App* app, Game* game);
    ~QuestScreen() override;

    // Popped at once.
    void on_escape() override;

    Game* game() const { return game_; }

private:
    Game* game_;
};

}  // namespace sun_vale
