// What the skill-up and perks screens share: the framed window with its title picture and
// header, the avatar of the hero or the helper, the area of the choice buttons with its
// "y_offset", and the screen sound played once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class BasicScreen;
}

namespace sun_vale {

class StaticTextSpotPropFarm;

class LevelChoiceFrame {
public:
    // Under the root, from the screen's node S: the frame S, the title picture S + "/back_title"
    // with the header S + "/title_text" showing S + "/header/@text", the avatar S + "/avatar" and
    // the button area S + "/button_control" (language document).
    LevelChoiceFrame(quill::kestrel::Control& root, const std::string& path);
    ~LevelChoiceFrame();

    quill::kestrel::Control& button_control() { return button_control_; }
    int y_offset() const { return y_offset_; }
    // "data/game/helper_avatar" or "data/game/hero_avatar".
    void show_avatar(bool for_helper);
    // The sound, the first time the screen is the top screen with no screen change queued.
    void play_sound_once(const quill::kestrel::BasicScreen& screen, const std::string& sound);
    bool sound_played() const { return sound_played_; }
    quill::kestrel::StaticImage& avatar() { return avatar_image_; }

private:
    quill::kestrel::Control button_control_;
    int y_offset_ = 10;
    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    quill::kestrel::StaticImage avatar_image_;
    std::shared_ptr<StaticTextSpotPropFarm> title_text_;
    ImageHandle title_picture_;
    ImageHandle avatar_picture_;
    bool sound_played_ = false;
};

}  // namespace sun_vale
