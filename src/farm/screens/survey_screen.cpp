// The survey screen.
#include "farm/screens/survey_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/loading_screen.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/sound/music_player.h"

namespace sun_vale {

// Shows one looping path from entry to exit: the constructor hooks the root's events and starts
// the music, focus brings in the resource group and then the animation, and calculate and draw run
// that animation. Until animation_ is set, both do nothing visible. Key presses are caught in the
// event hook, while clicks, Escape and Enter have their own methods, and all of them empty the
// screen stack.
SurveyScreen::SurveyScreen(quill::kestrel::ScreenSystem& system, quill::kestrel::MusicPlayer* music)
    : SVBasicScreen(system, "root/survey_screen", kName) {
    // Any key empties the stack, also one a control of the screen handles.
    control().set_event_handler([this](const quill::kestrel::events::Event& event, quill::kestrel::Control& root) {
        if (dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event)) screen_system().pop_all_screens();
        // The hook stands in front of the root's own handling, so each event must be passed on
        // here or the controls would not receive it.
        return root.on_event(event);
    });
    if (music) {
        music->load_playlist("data/music/menu_list.txt");
        music->play();
    }
}

SurveyScreen::~SurveyScreen() {
    // The hook captures this screen, so it is removed before the members go.
    control().set_event_handler(nullptr);
    animation_.reset();
}

void SurveyScreen::on_focus_gained() {
    if (!SVResourceManager::has_instance()) return;
    SVResourceManager& resources = SVResourceManager::instance();
    if (!resources.is_group_loaded(kGroup)) {
        resources.load_group(kGroup, 0);
        // This runs again when the loading screen pops itself.
        screen_system().push_owned_screen(std::make_unique<LoadingScreen>(screen_system(), kGroup, true, nullptr));
        return;
    }
    if (const AnimationHandle animation = resources.get_animation(kGroup, kAnimation)) {
        // Each focus gain with the group loaded makes a new renderer, which replaces the previous
        // one.
        animation_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
        animation_->set_animation(animation);
    }
}

// The base's calculate is not called, so this step moves the animation alone.
void SurveyScreen::calculate(float seconds) {
    step_ = seconds;
    if (animation_) animation_->update(step_);
}

void SurveyScreen::draw(Brio::Graphics& g) {
    if (animation_) animation_->render(g);
}

void SurveyScreen::on_escape() { screen_system().pop_all_screens(); }

void SurveyScreen::on_enter() { screen_system().pop_all_screens(); }

// A click is not a key press, so the event hook does not cover it and it needs its own way out.
void SurveyScreen::on_click() { screen_system().pop_all_screens(); }

}  // namespace sun_vale
