// A mini-game's resources by its own names, and its layer entries.
#include "adventure/minigames/frame/mini_game_scene_resources.h"

#include <algorithm>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "game_base/logic/point_attribute.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"

namespace quill::wander_trail {

// Both sources are held weakly, so this object does not keep a scene's or a game's resources
// alive; each lookup locks its source for the length of the call.
MiniGameSceneResources::MiniGameSceneResources(const std::string& prefix,
                                               const boost::weak_ptr<kestrel_game::GameResources>& game,
                                               const boost::weak_ptr<SceneResourcesObject>& scene)
    : prefix_(prefix), game_(game), scene_(scene) {}

MiniGameSceneResources::~MiniGameSceneResources() = default;

// The map is no cache: each call asks the game's resources anew, and a font found is stored only
// to keep it alive. A failed lookup leaves the map as it was.
Brio::Font* MiniGameSceneResources::font(const std::string& name) {
    const boost::shared_ptr<kestrel_game::GameResources> game = game_.lock();
    if (!game) return nullptr;
    boost::shared_ptr<Brio::Font> font = game->font(name);
    if (font) fonts_[name] = font;
    return font.get();
}

Brio::Image* MiniGameSceneResources::image(const std::string& name) {
    const boost::shared_ptr<SceneResourcesObject> scene = scene_.lock();
    if (!scene) return nullptr;
    // With the prefix "mini_games/pipes/" the name "background" asks for
    // "mini_games/pipes/background".
    boost::shared_ptr<Brio::Image> image = scene->resource(prefix_ + name);
    if (image) images_[name] = image;
    return image.get();
}

// Nothing is stored here, unlike for fonts and pictures, because the caller receives a shared
// pointer of its own.
boost::shared_ptr<kestrel::a3d::Animation> MiniGameSceneResources::animation(const std::string& name) {
    const boost::shared_ptr<SceneResourcesObject> scene = scene_.lock();
    if (!scene) return nullptr;
    if (auto found = scene->animation(prefix_ + name)) return found;
    // A folder holding an animation lists no pictures (they are its textures), so a mini-game
    // whose pieces are pictures keeps its animation in a folder of the animation's name.
    return scene->animation(prefix_ + name + "/" + name);
}

// The prefix ends in a slash because the lookups append the name directly.
std::shared_ptr<MiniGameSceneResources> make_mini_game_scene_resources(WanderTrailScene& scene,
                                                                       const std::string& mini_game_name) {
    return std::make_shared<MiniGameSceneResources>("mini_games/" + mini_game_name + "/", scene.game_resources(),
                                                    scene.resources());
}

// Filters the vector in place. With the prefix "block_", "block_1" stays, while "block_1_shadow"
// and "my_block_1" go. A name shorter than the prefix compares unequal and goes as well; an empty
// prefix leaves only the shadow test.
void select_mini_game_layers(std::vector<kestrel_game::logic::Action>& layers, const std::string& prefix) {
    layers.erase(std::remove_if(layers.begin(), layers.end(),
                                [&prefix](const kestrel_game::logic::Action& entry) {
                                    const std::string& name = entry.name();
                                    return name.compare(0, prefix.size(), prefix) != 0 ||
                                           name.find("_shadow") != std::string::npos;
                                }),
                 layers.end());
}

math::Point2<int> mini_game_layer_position(const kestrel_game::logic::Action& entry) {
    math::Point2<int> point(0, 0);
    // Returns a fresh zero point on failure, so whatever an unsuccessful read left in the local
    // point is dropped.
    if (!kestrel_game::logic::read_point_attribute(entry, "position", point)) return math::Point2<int>(0, 0);
    return point;
}

}  // namespace quill::wander_trail
