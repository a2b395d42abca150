// At a new level the player picks a perk for the hero or the helper: up to three perks drawn at
// random from those the character can raise, each a button with the perk's icon and one star per
// level it will have; OK raises the picked perk and fades the screen out.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/level_choice_frame.h"
#include "farm/screens/sv_basic_screen.h"

namespace quill::kestrel {
class StaticImage;
}

namespace sun_vale {

class GuiHost;
class Game;
class Perk;
class StaticTextSpotPropFarm;
class SVUniversalSpotButton;

class PerksScreen : public SVBasicScreen {
public:
    static constexpr std::size_t kOffered = 3;

    struct PerkButton {
        std::shared_ptr<SVUniversalSpotButton> button;
        std::vector<std::shared_ptr<quill::kestrel::StaticImage>> stars;
    };
    using PerkPtr = boost::shared_ptr<Perk>;

    PerksScreen(GuiHost* host, Game* game, bool for_helper);
    ~PerksScreen() override;

    void on_focus_gained() override;
    void calculate(float seconds) override;
    quill::kestrel::ScreenEffect* create_show_effect() override { return &effect_; }
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    // Checks the button alone, shows the perk's name and description for its next level and binds
    // OK to it.
    void select_perk(const PerkPtr& perk, SVUniversalSpotButton* button);
    // The layout editor changed a text: its key is set again.
    void select_texts_again();
    // Raises the perk by one level and fades out.
    void take_perk(const PerkPtr& perk);

    // The perks the character may be offered: its own kind that can rise; a character with the
    // most perks of its kind only those it has.
    static std::vector<PerkPtr> candidates(Game& game, bool for_helper);

    const std::vector<PerkPtr>& offered() const { return offered_; }
    const std::vector<PerkButton>& perk_buttons() const { return perk_buttons_; }
    SVStringButton& ok_button() { return ok_button_; }
    StaticTextSpotPropFarm* name_text() const { return name_text_.get(); }
    StaticTextSpotPropFarm* description_text() const { return description_text_.get(); }
    LevelChoiceFrame& frame() { return frame_; }

private:
    void lay_out_buttons();

    SVStringButton ok_button_;
    Game* game_;
    GuiHost* host_;
    FaderPushScreenEffect effect_;
    std::vector<PerkPtr> offered_;
    std::vector<PerkButton> perk_buttons_;
    std::shared_ptr<StaticTextSpotPropFarm> description_text_;
    std::shared_ptr<StaticTextSpotPropFarm> name_text_;
    LevelChoiceFrame frame_;
    ImageHandle star_image_;
    std::vector<ImageHandle> icons_;
    std::string name_key_;
    std::string description_key_;
    // The designer's listeners hold it weakly, so an edit after the screen went does nothing.
    std::shared_ptr<PerksScreen*> alive_;
};

}  // namespace sun_vale
