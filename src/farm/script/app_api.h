// The application in the scripts: the function "top_screen", registered whenever the script
// state opens.
#pragma once

#include <string>

namespace sun_vale {

// The name of the top screen of the running application's farm screen system; empty without
// an application, a screen system or a screen.
std::string top_screen_name();

}  // namespace sun_vale
