// The quest screen the head-up display's quest button opens: for now a modal screen on
// "root/quest_screen" that Escape closes; the quest list joins it with the town screens.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class Game;

class QuestScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "quest_screen";

    QuestScreen(quill::kestrel::ScreenSystem& system, Game& game);
    ~QuestScreen() override;

    Game& game() const { return *game_; }
    void on_escape() override;

private:
    Game* game_;
};

}  // namespace sun_vale
