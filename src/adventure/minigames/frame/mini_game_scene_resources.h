// A mini-game's resources in an adventure scene: pictures and animations under
// "mini_games/<name>/" among the scene's resources, fonts from the game's; and the helpers that
// pick a mini-game's pieces out of the scene's layer entries.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "kestrel/mini_games/base_mini_game_resources.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game {
class GameResources;
}

namespace quill::wander_trail {

class SceneResourcesObject;
class WanderTrailScene;

class MiniGameSceneResources : public kestrel::mini_games::BaseMiniGameResources {
public:
    MiniGameSceneResources(const std::string& prefix, const boost::weak_ptr<kestrel_game::GameResources>& game,
                           const boost::weak_ptr<SceneResourcesObject>& scene);
    ~MiniGameSceneResources() override;

    // The name unchanged, from the game's resources; null once they are gone.
    Brio::Font* font(const std::string& name) override;
    // prefix + name from the scene's resources; null (empty) once they are gone.
    Brio::Image* image(const std::string& name) override;
    // prefix + name, else prefix + name + "/" + name: the resource walker lists no pictures in a
    // folder that holds an animation, so the animation of a game with pictures has a folder of
    // its own.
    boost::shared_ptr<kestrel::a3d::Animation> animation(const std::string& name) override;

    const std::string& prefix() const { return prefix_; }

private:
    std::string prefix_;
    boost::weak_ptr<kestrel_game::GameResources> game_;
    boost::weak_ptr<SceneResourcesObject> scene_;
    // What was handed out stays alive with this object, so the plain pointers never dangle when
    // a resource set lets an entry go.
    std::map<std::string, boost::shared_ptr<Brio::Image>> images_;
    std::map<std::string, boost::shared_ptr<Brio::Font>> fonts_;
};

// Prefix "mini_games/" + name + "/", over the scene's resources and its game's.
std::shared_ptr<MiniGameSceneResources> make_mini_game_scene_resources(WanderTrailScene& scene,
                                                                       const std::string& mini_game_name);

// Keeps, in order, the entries whose name begins with the prefix and holds no "_shadow".
void select_mini_game_layers(std::vector<kestrel_game::logic::Action>& layers, const std::string& prefix);
// The entry's "position", (0, 0) when missing or malformed (the scene factory's layer_position
// falls back to the view offset instead). Its "deep_level" is the factory's layer_deep_level.
math::Point2<int> mini_game_layer_position(const kestrel_game::logic::Action& entry);

}  // namespace quill::wander_trail
