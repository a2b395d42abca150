// The scene's door to the mini-game factory: the adventure's wiring (`wire_adventure`) registers
// the mini-games folder's factory here, since the scene's folder may not include the mini-games.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <string>

#include "game_base/logic/base_scene_object.h"

namespace quill::wander_trail {

using MiniGameFactoryFunction = std::function<boost::shared_ptr<kestrel_game::logic::BaseSceneObject>(
    const std::string& type, const std::string& name)>;

// Replaces the registered factory (an empty function removes it).
void register_mini_game_factory(MiniGameFactoryFunction factory);

// What the registered factory makes of the type and name; empty without one.
boost::shared_ptr<kestrel_game::logic::BaseSceneObject> mini_game_factory(const std::string& type,
                                                                          const std::string& name);

}  // namespace quill::wander_trail
