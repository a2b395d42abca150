// The survey screen.
#include "farm/screens/survey_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/sound/music_player.h"

namespace sun_vale {

SurveyScreen::SurveyScreen(FarmScreenSystem& system, App* app)
    : SVBasicScreen(system, "root/survey_screen", kName), app_(app) {
    // Any key empties the stack, also one a control of the screen handles.
    control().set_event_handler([this](const quill::kestrel::events::Event& event, quill::kestrel::Control& root) {
        if (dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event)) screen_system().pop_all_screens();
        return root.on_event(event);
    });
    if (app_) {
        app_->music_player().load_playlist("data/music/menu_list.txt");
        app_->music_player().play();
    }
}

SurveyScreen::~SurveyScreen() = default;

void SurveyScreen::on_escape() { screen_system().pop_all_screens(); }

void SurveyScreen::on_enter() { screen_system().pop_all_screens(); }

void SurveyScreen::on_click() { screen_system().pop_all_screens(); }

}  // namespace sun_vale
