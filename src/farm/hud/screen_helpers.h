// Small helpers the farm's screens and the HUD's controls share.
#pragma once

#include <string>

#include "farm/base/sv_resource_manager.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class Game;

// Updates the quest manager of the game's current town, when it has one, so that quest conditions
// see a change made on a screen at once.
void update_town_quests(Game* game);
// The image of the group "common", or none without the resource manager.
ImageHandle common_image(const std::string& name);
// The centre of a control in window coordinates.
quill::math::Point2<int> control_centre(const quill::kestrel::Control& control);

}  // namespace sun_vale
