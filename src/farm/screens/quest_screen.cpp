// The quest screen.
#include "farm/screens/quest_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

QuestScreen::QuestScreen(App* app, Game* game)
    : SVBasicScreen(*app->screen_system(), "root/quest_screen", kName), game_(game) {
    control().set_dimensions({app->GetAppWidth(), app->GetAppHeight()});
}

QuestScreen::~QuestScreen() = default;

void QuestScreen::on_escape() { screen_system().pop_screen(); }

}  // namespace sun_vale
