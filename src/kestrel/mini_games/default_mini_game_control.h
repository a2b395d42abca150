// The placeholder mini-game: a dark panel with the mini-game's name and two buttons that report
// the two outcomes at once.
#pragma once

#include <string>

#include "kestrel/gui/buttons/win_push_button.h"
#include "kestrel/mini_games/base_mini_game_control.h"

namespace quill::kestrel::mini_games {

class DefaultMiniGameControl : public BaseMiniGameControl {
public:
    explicit DefaultMiniGameControl(const std::string& name);
    ~DefaultMiniGameControl() override;

    // Black at alpha 150 over the whole control, a 500 x 500 blue square in its middle and
    // "MiniGame: <name>" centred in it.
    void on_draw(Brio::Graphics& g) override;
    // Covers the application's window from its view offset; "Complete" (sets the completed flag)
    // and "Leave" (sets the left flag), 100 x 30, centred, 300 and 265 above the bottom edge.
    void init() override;

    const std::string& name() const { return name_; }
    WinPushButton& complete_button() { return complete_button_; }
    WinPushButton& leave_button() { return leave_button_; }

private:
    std::string name_;
    WinPushButton complete_button_;
    WinPushButton leave_button_;
};

}  // namespace quill::kestrel::mini_games
