// The difficulty of a new career game: casual or hardcore, each button with a sentence under it
// saying what it means, and a check box that offers the tutorial (checked for a player's first
// career). Choosing sets the game's difficulty and flags, pops the screen and goes on into the
// game; Escape and Enter do nothing.
#pragma once

#include <functional>
#include <memory>

#include "farm/base/difficulty_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class GuiHost;
class StaticTextSpotPropFarm;

class SelectDifficultScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "select_difficult_screen";
    static constexpr char kPath[] = "root/screens/select_difficult_screen";
    static constexpr float kShowSeconds = 0.2f;
    static constexpr char kTutorialFlag[] = "tutorial_enabled";

    explicit SelectDifficultScreen(GuiHost& session);
    ~SelectDifficultScreen() override;

    // Runs once the player chose, after the screen queued its pop.
    void set_on_selected(std::function<void()> on_selected) { on_selected_ = std::move(on_selected); }
    // A checked box shows every tutorial screen again; then the game's difficulty and its
    // "tutorial_enabled" flag are set, the screen pops and the continuation runs.
    void choose_difficulty(Difficult difficulty);
    // The tutorial is offered for a mode the player never started.
    bool tutorial_checked() const { return check_box_->is_checked(); }
    quill::kestrel::ScreenEffect* create_show_effect() override { return &show_effect_; }

    SVStringButton& casual_button() const { return *casual_; }
    SVStringButton& hardcore_button() const { return *hardcore_; }
    SVUniversalSpotButton& check_box() const { return *check_box_; }
    StaticTextSpotPropFarm& casual_text() const { return *casual_text_; }
    StaticTextSpotPropFarm& hardcore_text() const { return *hardcore_text_; }

private:
    GuiHost* session_;
    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    std::function<void()> on_selected_;
    std::shared_ptr<SVStringButton> casual_;
    std::shared_ptr<SVStringButton> hardcore_;
    std::shared_ptr<SVUniversalSpotButton> check_box_;
    std::shared_ptr<StaticTextSpotPropFarm> casual_text_;
    std::shared_ptr<StaticTextSpotPropFarm> hardcore_text_;
    FaderPushScreenEffect show_effect_;
    ImageHandle title_picture_;
};

}  // namespace sun_vale
