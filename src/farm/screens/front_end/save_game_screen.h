// The save screen: every slot of the running game's mode or championship. A click saves into an
// empty slot at once and asks before overwriting a used one; the screen closes after a save and
// tells its opener whether the game was saved.
#pragma once

#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/front_end/saved_slot_list.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class GuiHost;
class MessageScreen;
class StaticTextSpotPropFarm;

class SaveGameScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "save_game_screen";
    static constexpr char kPath[] = "root/save_game";
    static constexpr float kShowSeconds = 0.2f;

    explicit SaveGameScreen(GuiHost& session);
    ~SaveGameScreen() override;

    // Whether this screen saved the game; the in-game menu reads it once the screen has gone.
    bool saved() const { return saved_; }
    // Whether a save was tried and failed (the failure notice was shown).
    bool save_failed() const { return save_failed_; }
    void on_escape() override;
    void on_focus_gained() override;
    void calculate(float seconds) override;
    quill::kestrel::ScreenEffect* create_show_effect() override { return &show_effect_; }

    SavedSlotList& slots() { return *slots_; }
    std::u16string slot_text(std::int32_t index, bool long_form) const { return slots_->slot_text(index, long_form); }
    void select_row(int row) { slots_->select_row(row); }
    MessageScreen* question() const { return question_.get(); }
    int pending_slot() const { return pending_slot_; }
    SVStringButton& back_button() { return back_; }

private:
    // Saves into the slot and closes; a failure is told to the player over the opener.
    void save_into(int slot);

    GuiHost* session_;
    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    int pending_slot_ = -1;
    bool saved_ = false;
    bool save_failed_ = false;
    SVStringButton back_;
    FaderPushScreenEffect show_effect_;
    std::unique_ptr<MessageScreen> question_;
    ImageHandle title_picture_;
    std::unique_ptr<SavedSlotList> slots_;
};

}  // namespace sun_vale
