// The loading screen of a location's farm or town, in its least form: the loading screen of the
// given groups, named for the location, with the creatures whose animations were prepared.
#pragma once

#include <set>
#include <string>

#include "farm/screens/front_end/loading_screen.h"

namespace sun_vale {

class LocationScreenLoadingScreen : public LoadingScreen {
public:
    static constexpr char kName[] = "location_screen_loading_screen";

    // `groups` as for LoadingScreen (names separated by ";").
    LocationScreenLoadingScreen(quill::kestrel::ScreenSystem& system, const std::string& location,
                                const std::set<std::string>& creature_names, bool change_mode,
                                const std::string& groups);
    ~LocationScreenLoadingScreen() override;

    const std::string& location() const { return location_; }
    const std::set<std::string>& creature_names() const { return creature_names_; }

private:
    std::string location_;
    std::set<std::string> creature_names_;
};

}  // namespace sun_vale
