// The difficulty of a new career game. Its buttons and tutorial check box come with the front
// end; choosing stands now.
#pragma once

#include <functional>

#include "farm/rules/difficulty_table.h"
#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class SelectDifficultScreen : public SVBasicScreen {
public:
    explicit SelectDifficultScreen(GameSession& session);
    ~SelectDifficultScreen() override;

    // Runs once the player chose, after the screen queued its pop.
    void set_on_selected(std::function<void()> on_selected) { on_selected_ = std::move(on_selected); }
    // Stores the difficulty in the running game, pops the screen and goes on.
    void choose_difficulty(Difficult difficulty);
    // The tutorial is offered for a mode the player never started.
    bool tutorial_checked() const { return tutorial_checked_; }

private:
    GameSession* session_;
    std::function<void()> on_selected_;
    bool tutorial_checked_ = false;
};

}  // namespace sun_vale
