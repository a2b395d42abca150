// The quest screen.
#include "farm/screens/quest_screen.h"

namespace sun_vale {

QuestScreen::QuestScreen(quill::kestrel::ScreenSystem& system, Game& game)
    : SVBasicScreen(system, "root/quest_screen", kName), game_(&game) {}

QuestScreen::~QuestScreen() = default;

void QuestScreen::on_escape() { pop_self(*this); }

}  // namespace sun_vale
