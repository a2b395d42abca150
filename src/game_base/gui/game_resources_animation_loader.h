// The game-resources animation loader: 3D animations by name from a game's resource set, held
// weakly so that the loader never keeps the set alive.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>

#include "game_base/resources/base_loaders.h"

namespace quill::kestrel_game {
class GameResources;
}

namespace quill::kestrel_game::gui {

class GameResourcesAnimationLoader : public BaseAnimationLoader {
public:
    explicit GameResourcesAnimationLoader(const boost::shared_ptr<GameResources>& resources) : resources_(resources) {}

    // Loaded on demand; empty for an unknown name or once the resources are gone.
    boost::shared_ptr<kestrel::a3d::Animation> load_animation(const std::string& name) override;

private:
    boost::weak_ptr<GameResources> resources_;
};

boost::shared_ptr<GameResourcesAnimationLoader> make_game_resources_animation_loader(
    const boost::shared_ptr<GameResources>& resources);

}  // namespace quill::kestrel_game::gui
