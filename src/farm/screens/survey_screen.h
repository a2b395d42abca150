// The farewell screen of survey mode: it plays the menu music and the survey animation over the
// whole window (loading the group "survey" behind a loading screen first), and any key, click,
// Escape or Enter empties the screen stack, which lets the program end.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/screens/sv_basic_screen.h"

namespace quill::kestrel {
class MusicPlayer;
class ScreenSystem;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class SurveyScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "survey_screen";
    static constexpr char kGroup[] = "survey";
    static constexpr char kAnimation[] = "data/survey/survey.a3d";

    // The menu music starts on the player, when one is given.
    SurveyScreen(quill::kestrel::ScreenSystem& system, quill::kestrel::MusicPlayer* music);
    ~SurveyScreen() override;

    // The group first, behind a loading screen; once loaded, the animation starts.
    void on_focus_gained() override;
    // The animation advances by the step.
    void calculate(float seconds) override;
    void draw(Brio::Graphics& g) override;
    void on_escape() override;
    void on_enter() override;
    void on_click() override;

    // Null until the group is loaded, and when it holds no animation.
    const boost::shared_ptr<quill::kestrel::a3d::AnimationRender>& animation() const { return animation_; }

private:
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> animation_;
    float step_ = 0;
};

}  // namespace sun_vale
