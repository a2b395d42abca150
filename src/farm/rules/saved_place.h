// Where a saved game was saved, as the save and load screens name it: the location and whether the
// player stood in its town, on its farm or in its shop, and the hidden-object game that ran then
// with the scene it showed.
#pragma once

#include <string>

namespace sun_vale {

struct SavedPlace {
    std::string location;
    bool in_farm = false;
    bool in_town = false;
    bool in_shop = false;
    // Both empty when no hidden-object game ran (or the file is older than the note naming it).
    std::string mini_game;
    std::string scene;
};

}  // namespace sun_vale
