// The farm game's screen base.
#include "farm/screens/sv_basic_screen.h"

#include <memory>

#include "farm/rules/visuals/fader_control_visibility_change_effect.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

SVBasicScreen::SVBasicScreen(quill::kestrel::ScreenSystem& system, const std::string& skin_path,
                             const std::string& name)
    : BasicScreen(system, skin_path) {
    set_name(name);
    hide_controls();
    control().set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(&control(), kFadeSeconds));
}

SVBasicScreen::~SVBasicScreen() = default;

void SVBasicScreen::set_without_fade(bool without_fade) {
    if (without_fade) {
        control().set_visibility_effect(nullptr);
        set_controls_visible(true);
    }
    without_fade_ = without_fade;
}

}  // namespace sun_vale
