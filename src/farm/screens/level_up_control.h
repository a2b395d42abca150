// The content of the level-up screen: for now only its OK button and the states the screen reads
// (done, OK pressed, closable by key). The portrait, perk ring and skill tiles join it later.
#pragma once

#include <memory>

#include "farm/hud/sv_string_button.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class GameSession;
class SVBasicScreen;

class LevelUpControl : public quill::kestrel::Control {
public:
    static constexpr char kPath[] = "root/level_up";

    // A child of the parent laid out from kPath; its OK button is kPath + "/ok".
    LevelUpControl(GameSession* session, bool for_helper, bool closable_by_key, quill::kestrel::Control* parent,
                   SVBasicScreen* screen);
    ~LevelUpControl() override;

    // The reward was taken; never in view mode.
    bool is_done() const { return done_; }
    bool ok_pressed() const { return ok_pressed_; }
    // Escape and Enter may close the screen.
    bool closable() const { return closable_; }
    bool for_helper() const { return for_helper_; }
    SVStringButton& ok_button() { return *ok_button_; }

private:
    GameSession* session_;
    SVBasicScreen* screen_;
    std::unique_ptr<SVStringButton> ok_button_;
    bool for_helper_;
    bool closable_;
    bool done_ = false;
    bool ok_pressed_ = false;
};

}  // namespace sun_vale
