// Helpers of the screens and the HUD.
#include "farm/hud/screen_helpers.h"

#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

// Small lookups for the screens and the HUD's controls: a quest refresh for the town at the
// current location, an image by name, and the middle of a control; a missing game, town or quest
// manager ends the refresh quietly.
void update_town_quests(Game* game) {
    if (!game) return;
    const boost::shared_ptr<Town> town = game->find_town(game->current_location());
    if (town && town->quest_manager()) town->quest_manager()->update();
}

ImageHandle common_image(const std::string& name) {
    return SVResourceManager::has_instance() ? SVResourceManager::instance().get_image("common", name) : ImageHandle();
}

// Odd sizes round down: at x 10 with a width of 25, the centre is 22.
quill::math::Point2<int> control_centre(const quill::kestrel::Control& control) {
    const quill::kestrel::Control::Point at = control.absolute_position();
    const quill::kestrel::Control::Dimensions size = control.dimensions();
    return {at.x + size.width / 2, at.y + size.height / 2};
}

}  // namespace sun_vale
