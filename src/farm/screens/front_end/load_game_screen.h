// The load screen: the autosave and the saved slots of one game mode. A click asks first when a
// game is running (opened from the in-game menu) and loads at once from the new-or-continue
// screen; loading sends the player to the main menu with the row left pending there.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/front_end/saved_slot_list.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace sun_vale {

class GuiHost;
class MessageScreen;
class StaticTextSpotPropFarm;

class LoadGameScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "load_game_screen";
    static constexpr char kPath[] = "root/load_game";
    static constexpr float kShowSeconds = 0.2f;

    // The championship matters only in the mode "champing".
    LoadGameScreen(GuiHost& session, const std::string& mode, const std::string& championship);
    ~LoadGameScreen() override;

    // Loads without asking (no game is running yet).
    void skip_confirmation() { skip_confirmation_ = true; }
    // Escape and the back button: popped at once.
    void on_escape() override;
    // The question's answer yes loads the pending row; the question goes in any case.
    void on_focus_gained() override;
    // A clicked row loads, or asks first.
    void calculate(float seconds) override;
    // The no-slots text.
    void draw(Brio::Graphics& g) override;
    quill::kestrel::ScreenEffect* create_show_effect() override { return &show_effect_; }

    // Row 0 the autosave, row k the slot k - 1: back to the main menu, which loads it.
    void load_row(int row);

    SavedSlotList& slots() { return *slots_; }
    std::u16string slot_text(std::int32_t index, bool long_form) const { return slots_->slot_text(index, long_form); }
    void select_row(int row) { slots_->select_row(row); }
    bool no_slots_shown() const;
    const std::u16string& no_slots_text() const;
    MessageScreen* question() const { return question_.get(); }
    int pending_row() const { return pending_row_; }
    SVStringButton& back_button() { return back_; }
    const std::string& mode() const { return mode_; }

private:
    GuiHost* session_;
    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    int pending_row_ = -1;
    bool skip_confirmation_ = false;
    std::optional<quill::kestrel::TextSpotProp> no_slots_;
    SVStringButton back_;
    FaderPushScreenEffect show_effect_;
    std::unique_ptr<MessageScreen> question_;
    std::string mode_;
    std::string championship_;
    ImageHandle title_picture_;
    std::unique_ptr<SavedSlotList> slots_;
};

}  // namespace sun_vale
