// The town screen in the scripts: the class "TownScreen" with its large quest holder's state,
// registered whenever the script state opens, and the global "g_town_screen".
#pragma once

namespace sun_vale {

class TownScreen;

// "g_town_screen" becomes the screen (nothing while the script state is closed).
void set_town_screen_global(TownScreen& screen);
// "g_town_screen" becomes nil when it is that screen.
void clear_town_screen_global(TownScreen& screen);

}  // namespace sun_vale
