// After a level-up: the player raises one skill of the hero or of the helper. One button with
// rank stars per skill that can still rise, the chosen skill's name and description, and OK.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/sv_string_button.h"
#include "farm/pests/skills.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/level_choice_frame.h"
#include "farm/screens/sv_basic_screen.h"

namespace quill::kestrel {
class StaticImage;
}

namespace sun_vale {

class GuiHost;
class DrawStarsControl;
class Game;
class StaticTextSpotPropFarm;
class SVUniversalSpotButton;

class SkillUpScreen : public SVBasicScreen {
public:
    struct SkillButton {
        std::shared_ptr<SVUniversalSpotButton> button;
        std::shared_ptr<quill::kestrel::StaticImage> icon;
        ImageHandle icon_image;
        std::shared_ptr<DrawStarsControl> stars;
        std::string skill;
    };

    // Offers the skills of the hero (names without "helper") or of the helper (names with it)
    // below their number of levels; one of them starts chosen.
    SkillUpScreen(GuiHost* host, Game* game, bool for_helper);
    ~SkillUpScreen() override;

    void on_focus_gained() override;
    void calculate(float seconds) override;
    quill::kestrel::ScreenEffect* create_show_effect() override { return &effect_; }
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    // Checks the button alone, shows the skill's texts and binds OK to it.
    void on_skill_clicked(const std::string& skill, SVUniversalSpotButton* button);
    // Raises the skill (when known), counts the level as taken and fades out.
    void on_ok(const std::string& skill);

    const std::vector<SkillButton>& skill_buttons() const { return skill_buttons_; }
    SVStringButton& ok_button() { return ok_button_; }
    StaticTextSpotPropFarm* name_text() const { return name_text_.get(); }
    StaticTextSpotPropFarm* description_text() const { return description_text_.get(); }
    LevelChoiceFrame& frame() { return frame_; }

private:
    void lay_out_buttons();

    SVStringButton ok_button_;
    Game* game_;
    GuiHost* host_;
    bool for_helper_;
    FaderPushScreenEffect effect_;
    std::map<std::string, SkillLevelInfo> skills_;
    LevelChoiceFrame frame_;
    std::vector<SkillButton> skill_buttons_;
    std::shared_ptr<StaticTextSpotPropFarm> description_text_;
    std::shared_ptr<StaticTextSpotPropFarm> name_text_;
};

}  // namespace sun_vale
