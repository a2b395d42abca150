// A won reward: a framed window titled from the skin with the pictures and counts of what was
// gained and an OK button, faded in and out. Opened for a found hidden item and for a new medal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class GuiHost;
class QuestResultControl;
class StaticTextSpotPropFarm;
class SVStringButton;

class ResultScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "result_screen";
    static constexpr char kPath[] = "root/screens/result_screen";
    static constexpr float kFadeSeconds = 0.2f;

    // One slot per name, each showing `count`; the pictures are looked up in `folder`.
    ResultScreen(GuiHost& session, const std::vector<std::string>& names, std::int32_t count,
                 const std::string& folder);
    ~ResultScreen() override;

    // Escape, Enter and OK close with the reverse fade.
    void on_escape() override { close(true); }
    void on_enter() override { close(true); }
    quill::kestrel::ScreenEffect* create_show_effect() override;
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    QuestResultControl& result_control() const { return *result_; }
    SVStringButton& ok_button() const { return *ok_button_; }

private:
    ScreenBackGroundControl background_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    quill::kestrel::StaticImage title_image_;
    std::unique_ptr<QuestResultControl> result_;
    std::shared_ptr<SVStringButton> ok_button_;
    FaderPushScreenEffect fade_;
    ImageHandle title_picture_;
};

}  // namespace sun_vale
