// Makes the mini-game scene object of a type by name: the least the scene needs of it so far.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "game_base/logic/base_scene_object.h"

namespace quill::wander_trail {

// The object of that type with that name; empty for a type it does not know (every type, until
// the mini-games arrive).
boost::shared_ptr<kestrel_game::logic::BaseSceneObject> mini_game_factory(const std::string& type,
                                                                          const std::string& name);

}  // namespace quill::wander_trail
