// The modal frame around the level-up content of the hero or the helper: it fades in, waits
// until the content reports the player is done (or OK), and fades out.
#pragma once

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class GuiHost;
class LevelUpControl;
class StaticTextSpotPropFarm;

class LevelUpScreen : public SVBasicScreen {
public:
    LevelUpScreen(GuiHost* session, bool for_helper, bool closable_by_key);
    ~LevelUpScreen() override;

    void on_focus_gained() override;
    void calculate(float seconds) override;
    void on_escape() override;
    void on_enter() override;
    quill::kestrel::ScreenEffect* create_show_effect() override { return &effect_; }
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    LevelUpControl& level_up_control() { return *level_up_control_; }
    bool closing() const { return closing_; }

private:
    bool on_top() const;
    void close_by_key();

    GuiHost* session_;
    bool closing_ = false;
    std::shared_ptr<LevelUpControl> level_up_control_;
    ScreenBackGroundControl background_;
    std::shared_ptr<StaticTextSpotPropFarm> title_text_;
    quill::kestrel::StaticImage title_image_;
    ImageHandle title_picture_;
    FaderPushScreenEffect effect_;
    bool for_helper_;
};

}  // namespace sun_vale
