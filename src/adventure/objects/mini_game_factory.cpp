// The mini-games by type name.
#include "adventure/objects/mini_game_factory.h"

namespace quill::wander_trail {

boost::shared_ptr<kestrel_game::logic::BaseSceneObject> mini_game_factory(const std::string& /*type*/,
                                                                          const std::string& /*name*/) {
    return nullptr;
}

}  // namespace quill::wander_trail
