// The game-resources animation loader.
#include "game_base/gui/game_resources_animation_loader.h"

#include "game_base/resources/game_resources.h"

namespace quill::kestrel_game::gui {

// Resolves an animation name through a weakly held resource set, so the loader can outlive the set
// and then simply finds nothing.
boost::shared_ptr<kestrel::a3d::Animation> GameResourcesAnimationLoader::load_animation(const std::string& name) {
    // The locked pointer keeps the set alive until the lookup has returned.
    const boost::shared_ptr<GameResources> set = resources_.lock();
    if (!set) return {};
    return set->animation(name);
}

boost::shared_ptr<GameResourcesAnimationLoader> make_game_resources_animation_loader(
    const boost::shared_ptr<GameResources>& resources) {
    return boost::shared_ptr<GameResourcesAnimationLoader>(new GameResourcesAnimationLoader(resources));
}

}  // namespace quill::kestrel_game::gui
