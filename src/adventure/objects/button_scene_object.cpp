// The button's looks, its press and click, and its record.
#include "adventure/objects/button_scene_object.h"

#include "adventure/core/action_reader.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Turns mouse events into a push button. Enter, leave, press and release each choose a look
// through set_look, while pressed_ carries the press from on_click to on_release. A release that
// completes a click announces the button by name, then runs the action list bound in
// on_game_attached.
QUILL_REGISTER_FACTORY(quill::wander_trail::ButtonSceneObject)

namespace quill::wander_trail {

io::OStream& ButtonSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return MaterialSceneObject::save(out);
}

io::IStream& ButtonSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return MaterialSceneObject::load(in);
}

void ButtonSceneObject::on_game_attached() {
    MaterialSceneObject::on_game_attached();
    // Outside a scene there is no property manager name to bind with, so the holders stay empty.
    if (!scene()) return;
    const std::string manager_id = scene()->name();
    button_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(property_path() + "/button", manager_id);
    const std::string path = button_holder_->name() + "/actions";
    button_actions_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    button_actions_holder_->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([this, path, manager_id](const std::string& text) {
            read_scene_actions(text, path, manager_id, button_actions_);
        }));
}

void ButtonSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    button_actions_holder_.reset();
    button_holder_.reset();
}

void ButtonSceneObject::on_mouse_enter() {
    MaterialSceneObject::on_mouse_enter();
    set_look(pressed_ ? "selected" : "active");
}

// pressed_ is left alone, so a press dragged off the button and back shows "selected" again and
// still counts as a click when released.
void ButtonSceneObject::on_mouse_leave() {
    MaterialSceneObject::on_mouse_leave();
    set_look("");
}

void ButtonSceneObject::on_click(const Point& point) {
    MaterialSceneObject::on_click(point);
    pressed_ = true;
    set_look("selected");
}

void ButtonSceneObject::on_release(const Point& point) {
    MaterialSceneObject::on_release(point);
    // Tested once, before the actions run, so the click and the final look rest on the same
    // answer.
    const bool inside = hit_test(point);
    if (inside && pressed_) {
        if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
            dispatcher->dispatch(
                kestrel_game::logic::NameAction(kestrel_game::logic::action_names::game_button_open, name()));
        // Runs even when no dispatcher was found.
        if (WanderTrailScene* owner = wander_trail_scene()) dispatch_custom_actions(button_actions_, *owner);
    }
    pressed_ = false;
    set_look(inside ? "active" : "");
}

void ButtonSceneObject::set_look(const std::string& look) {
    const auto picture = boost::dynamic_pointer_cast<SceneObjectRenderable>(renderable());
    if (!picture) return;
    const WanderTrailScene* owner = wander_trail_scene();
    SceneResourcesObject* resources = owner ? owner->resources().get() : nullptr;
    if (!resources) return;
    const std::string normal = default_resource_id();
    boost::shared_ptr<Brio::Image> image;
    // For a resource id "door" and the look "active" this asks for "buttons/door_active"; if that
    // is missing, the next line takes "door".
    if (!look.empty()) image = resources->resource("buttons/" + normal + "_" + look);
    if (!image) image = resources->resource(normal);
    picture->set_image(image);
}

}  // namespace quill::wander_trail
