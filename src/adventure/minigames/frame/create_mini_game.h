// The mini-game factory: the scene object of a mini-game by its type name, each made with the
// mini-game's name. The scene reaches it through the factory the adventure's wiring registers.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <string>

#include "game_base/logic/base_scene_object.h"

namespace quill::wander_trail {

using MiniGameCreator = std::function<boost::shared_ptr<kestrel_game::logic::BaseSceneObject>(const std::string& type,
                                                                                              const std::string& name)>;

// Empty for an empty name. The types are compared exactly, case included; a type of no mini-game
// goes to the extra creator when one is set, and what that does not make is the placeholder.
boost::shared_ptr<kestrel_game::logic::BaseSceneObject> create_mini_game(const std::string& type,
                                                                         const std::string& name);

// Replaces the extra creator of other types (an empty function removes it).
void set_mini_game_creator(MiniGameCreator creator);

}  // namespace quill::wander_trail
