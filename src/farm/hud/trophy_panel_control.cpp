// The trophy panel's place.
#include "farm/hud/trophy_panel_control.h"

#include "kestrel/properties/property_managers.h"

namespace sun_vale {

TrophyPanelControl::TrophyPanelControl(quill::kestrel::Control* parent, const std::string& path, Game& game)
    : Control(parent, path, quill::kestrel::kLangPropertyManagerId), game_(&game) {}

TrophyPanelControl::~TrophyPanelControl() = default;

}  // namespace sun_vale
