// The modal screen that raises a trophy of the profile to its next level and tells the player:
// the new level's picture over a backdrop, the trophy's name and description with the level and
// the bonus filled in, a window title and OK.
#pragma once

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class GuiHost;
class StaticTextSpotPropFarm;
class Trophy;

// The trophy's picture of the level after its next rise, centred over the backdrop.
class TrophyScreenDrawer : public quill::kestrel::Control {
public:
    explicit TrophyScreenDrawer(Trophy* trophy);
    ~TrophyScreenDrawer() override;

    void on_draw(Brio::Graphics& g) override;

    const ImageHandle& level_image() const { return level_image_; }
    const ImageHandle& back_image() const { return back_image_; }
    // The level whose picture the last draw showed; 0 before it drew one.
    int drawn_level() const { return drawn_level_; }

private:
    ImageHandle level_image_;
    int picture_level_ = 0;
    int drawn_level_ = 0;
    ImageHandle back_image_;
    Trophy* trophy_;
};

class TrophyScreen : public SVBasicScreen {
public:
    // Builds the screen and raises the trophy, whose new level's bonuses join the game.
    TrophyScreen(GuiHost* session, Trophy* trophy);
    ~TrophyScreen() override;

    quill::kestrel::ScreenEffect* create_show_effect() override { return &effect_; }
    quill::kestrel::ScreenEffect* create_hide_effect() override;
    void on_ok();

    Trophy* trophy() const { return trophy_; }
    TrophyScreenDrawer& drawer() { return drawer_; }
    SVStaticTextMarkup& name_text() { return name_text_; }
    SVStaticTextMarkup& description_text() { return description_text_; }
    SVUniversalSpotButton& ok_button() { return ok_button_; }
    StaticTextSpotPropFarm* title() const { return title_.get(); }

private:
    GuiHost* session_;
    Trophy* trophy_;
    ScreenBackGroundControl background_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    SVStaticTextMarkup name_text_;
    SVStaticTextMarkup description_text_;
    quill::kestrel::StaticImage title_image_;
    SVUniversalSpotButton ok_button_;
    FaderPushScreenEffect effect_;
    TrophyScreenDrawer drawer_;
    ImageHandle title_picture_;
};

// While `screen` is the top screen and no screen change waits, a trophy that can rise gets its
// screen, pushed as an owned modal screen; so at most one opens per frame.
void show_ready_trophy_screen(quill::kestrel::BasicScreen& screen, GuiHost& session);

}  // namespace sun_vale
