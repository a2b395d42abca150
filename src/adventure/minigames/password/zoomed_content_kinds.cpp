// The zoomed-content kinds of the adventure's zoomed views: a scene picture, a captioned scene
// picture, and the quest password keypad.
#include "adventure/minigames/password/zoomed_content_kinds.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <vector>

#include "adventure/core/action_reader.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/minigames/password/enter_quest_password_control.h"
#include "adventure/minigames/password/image_with_text_control.h"
#include "adventure/objects/password_holder_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "framework/graphics/image.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::wander_trail {

namespace {

// Makes the controls shown inside zoomed views, working from the game's current scene at the
// moment of the call. The helper here goes from the factory's game to that scene and gives null
// when either cast fails. Without a scene the picture maker still returns a control, only an empty
// one, while the caption and keypad makers return null. The keypad maker also reads its success
// actions up front and ties them to the scene through a weak pointer.
boost::shared_ptr<WanderTrailScene> zoom_current_scene(ZoomedContentFactory& factory) {
    const auto* game = dynamic_cast<const WanderTrailGame*>(factory.game());
    return game ? boost::dynamic_pointer_cast<WanderTrailScene>(game->current_scene()) : nullptr;
}

}  // namespace

// The result is not null even when the scene, the name or the picture is missing; the control then
// simply has no image and keeps its initial size.
std::shared_ptr<kestrel::Control> make_zoomed_static_image(ZoomedContentFactory& factory,
                                                           kestrel::KestrelPropertyHolder& holder) {
    auto control = std::make_shared<kestrel::StaticImage>();
    const std::string name = holder.get_string("image", "");
    const auto scene = zoom_current_scene(factory);
    boost::shared_ptr<Brio::Image> image;
    // The scene's own resources come first, so a name found in both places shows the scene's
    // picture.
    if (scene && scene->resources() && !name.empty()) image = scene->resources()->resource(name);
    // Levels made before scene pictures were looked up name a picture of the game's resources.
    if (!image && scene && !name.empty())
        if (const auto game = scene->game_resources()) image = game->image(name);
    if (image) {
        // The control shares the picture with the resources that keep it.
        control->set_image(std::shared_ptr<Brio::Image>(image.get(), [image](Brio::Image*) {}));
        // The size is asked of the control after set_image, so these two calls must stay in this
        // order.
        control->set_dimensions(control->image_size());
    }
    return control;
}

std::shared_ptr<kestrel::Control> make_zoomed_static_text(ZoomedContentFactory& factory,
                                                          kestrel::KestrelPropertyHolder& holder) {
    const auto scene = zoom_current_scene(factory);
    if (!scene) return nullptr;
    // The local scene pointer holds the scene while the constructor locks its resources to find
    // the document and the picture.
    return std::make_shared<ImageWithTextControl>(holder.name(), scene->resources());
}

std::shared_ptr<kestrel::Control> make_zoomed_print_password(ZoomedContentFactory& factory,
                                                             kestrel::KestrelPropertyHolder& /*holder*/) {
    const auto scene = zoom_current_scene(factory);
    if (!scene) return nullptr;
    boost::shared_ptr<PasswordHolderSceneObject> password;
    const kestrel_game::logic::BaseScene& base = *scene;
    // The cast gives null for other kinds of object, so the loop runs on until the first password
    // holder. With several holders the one at the lowest index is used.
    for (std::int32_t i = 0; i < base.object_count() && !password; ++i)
        password = boost::dynamic_pointer_cast<PasswordHolderSceneObject>(base.object_at(i));
    if (!password) return nullptr;
    // The node is built from the scene's name and a fixed tail, so the holder passed in plays no
    // part.
    const std::string node = scene_objects_path(scene->name(), "") + "/zoom/computer/enter_password";
    auto panel = std::make_shared<EnterQuestPasswordControl>(node, password->password(), scene->resources());
    const std::string success = node + "/success";
    kestrel::KestrelPropertyHolder success_holder(success, scene->name());
    // The list is shared because the callback outlives this function, and copies of the callback
    // then refer to one list.
    auto actions = std::make_shared<std::vector<kestrel_game::logic::Action>>();
    read_scene_actions(success_holder.get_string("actions", ""), success, scene->name(), *actions);
    // A weak pointer keeps the panel's callback from holding the scene alive. If the scene has
    // gone by the time of success, no action is dispatched.
    const boost::weak_ptr<WanderTrailScene> weak_scene = scene;
    panel->set_on_success([weak_scene, actions]() {
        if (const auto target = weak_scene.lock()) dispatch_custom_actions(*actions, *target);
    });
    return panel;
}

}  // namespace quill::wander_trail
