// The location loading screen.
#include "farm/screens/front_end/location_screen_loading_screen.h"

namespace sun_vale {

LocationScreenLoadingScreen::LocationScreenLoadingScreen(quill::kestrel::ScreenSystem& system,
                                                         const std::string& location,
                                                         const std::set<std::string>& creature_names, bool change_mode,
                                                         const std::string& groups)
    : LoadingScreen(system, groups, change_mode, nullptr), location_(location), creature_names_(creature_names) {
    set_name(kName);
}

LocationScreenLoadingScreen::~LocationScreenLoadingScreen() = default;

}  // namespace sun_vale
