// The lanterns' effect objects: their settings, pictures, handlers and records.
#include "adventure/objects/darkness_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/debug_values.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/darkness_scene_object_renderable.h"
#include "adventure/objects/lantern_scene_object.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/ultra_violet_scene_object_renderable.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Keeps the pictures of two scene objects in step with the light switches of their scene. Action
// messages only raise lantern_changed_; on_update lowers it, looks up the switch and passes its
// state to the picture, once there is one. create_renderable builds that picture, gives it the
// cursor source and the ray image and raises the flag again. None of this goes into the records,
// since attaching and building the picture restore it.
QUILL_REGISTER_FACTORY(quill::wander_trail::DarknessSceneObject)
QUILL_REGISTER_FACTORY(quill::wander_trail::UltraVioletSceneObject)

namespace quill::wander_trail {

namespace {

const char kCommonDarknessPath[] = "root/common/darkness";
const char kLanternRayImage[] = "lantern/lantern_ray";

// The state of the scene's first switch of kind T; out when the scene has none.
template <class T>
bool light_switch_on(const kestrel_game::logic::BaseScene* scene) {
    // Only the first match counts, and an object of a class derived from T matches too. A scene
    // without such a switch reads as unlit, so the effect is switched off.
    if (!scene) return false;
    for (std::int32_t index = 0; index < scene->object_count(); ++index)
        if (const auto* light = dynamic_cast<const T*>(scene->object_at(index).get())) return light->is_on();
    return false;
}

// The first input handler of the scene, whose cursor the ray follows.
boost::weak_ptr<kestrel_game::logic::BaseInputHandler> light_cursor_source(
    const kestrel_game::logic::BaseScene* scene) {
    // The result is a weak pointer, so the picture does not keep the handler alive and has to lock
    // it before reading the cursor.
    if (scene)
        for (std::int32_t index = 0; index < scene->object_count(); ++index)
            if (auto handler = boost::dynamic_pointer_cast<WanderTrailSceneInputHandler>(scene->object_at(index)))
                return handler;
    return boost::weak_ptr<kestrel_game::logic::BaseInputHandler>();
}

boost::shared_ptr<Brio::Image> lantern_ray_image(const WanderTrailScene* scene) {
    const auto resources = scene ? scene->game_resources() : nullptr;
    // Gives null without a scene, resources or image. The darkness picture then has no shade and,
    // while enabled, draws nothing.
    return resources ? resources->image(kLanternRayImage) : nullptr;
}

// Sets the flag for the two action names.
std::unique_ptr<kestrel_game::logic::ActionConnections> connect_lantern_actions(
    kestrel_game::logic::ActionDispatcher* dispatcher, bool* changed, const char* on_action, const char* off_action) {
    // Without a dispatcher no action can raise the flag; the state is then copied only after an
    // attach or a new picture.
    if (!dispatcher) return nullptr;
    auto connections = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
    // The handler keeps the raw flag pointer and both name pointers, so the flag must outlive the
    // returned connections and the names must be string literals or live as long.
    connections->connect(kestrel_game::logic::action_names::custom_action,
                         [changed, on_action, off_action](const kestrel_game::logic::BaseAction& message) {
                             const std::string& name =
                                 static_cast<const kestrel_game::logic::ActionMessage&>(message).action.name();
                             // Only a note is taken here. The switch's state is read in a later
                             // update, so it does not matter whether this handler or the switch
                             // gets the action first.
                             if (name == on_action || name == off_action) *changed = true;
                         });
    return connections;
}

}  // namespace

// ---- darkness

DarknessSceneObject::~DarknessSceneObject() = default;

io::OStream& DarknessSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return RenderableSceneObject::save(out);
}

io::IStream& DarknessSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version is read only to move past it, as the record has a single layout; the base record
    // follows directly.
    in.read_int(version);
    return RenderableSceneObject::load(in);
}

void DarknessSceneObject::on_game_attached() {
    RenderableSceneObject::on_game_attached();
    if (is_design_mode()) {
        kestrel::KestrelPropertyHolder common(kCommonDarknessPath, kestrel::kCommonPropertyManagerId);
        common.get_float("lantern_scale", 1.0f);
    }
    if (const auto& holder = property_holder()) {
        // The template comes before the read, so a scale missing from the object falls back to the
        // common node and only then to 1.
        holder->set_template(kCommonDarknessPath, kestrel::kCommonPropertyManagerId);
        // When the scale changes, the picture gets its own light back with the new value, which
        // lets set_light keep the shade it has already made. Before there is a picture, the value
        // waits in lantern_scale_ for create_renderable.
        holder->get_float("lantern_scale", 1.0f, properties::make_value_updater(&lantern_scale_, [this]() {
                              if (effect_) effect_->set_light(effect_->light(), lantern_scale_);
                          }));
    }
    // The switch may have changed while this object was detached and not listening, so its state
    // is read afresh.
    lantern_changed_ = true;
    connections_ = connect_lantern_actions(find_action_dispatcher(), &lantern_changed_, "lantern_on", "lantern_off");
}

void DarknessSceneObject::on_game_detached() {
    RenderableSceneObject::on_game_detached();
    connections_.reset();
}

RenderableSceneObject::RenderablePtr DarknessSceneObject::create_renderable(SceneResourcesObject* resources) {
    const auto image = resources ? resources->resource(default_resource_id()) : nullptr;
    // effect_ shares ownership of the picture that is returned, keeping its exact type at hand for
    // set_enabled and set_light. The image may be null here.
    effect_ = boost::make_shared<DarknessSceneObjectRenderable>(image, deep_level());
    effect_->set_cursor_source(light_cursor_source(scene()));
    effect_->set_light(lantern_ray_image(wander_trail_scene()), lantern_scale_);
    // A new picture starts out; it learns the lantern's state at the next update.
    lantern_changed_ = true;
    return effect_;
}

void DarknessSceneObject::on_update(float seconds) {
    RenderableSceneObject::on_update(seconds);
    // The flag is lowered only when a picture exists; otherwise a change that came while resources
    // were loading would be lost.
    if (!lantern_changed_ || !effect_) return;
    lantern_changed_ = false;
    effect_->set_enabled(light_switch_on<LanternSceneObject>(scene()));
}

// ---- ultraviolet

UltraVioletSceneObject::~UltraVioletSceneObject() = default;

io::OStream& UltraVioletSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return RenderableSceneObject::save(out);
}

io::IStream& UltraVioletSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return RenderableSceneObject::load(in);
}

void UltraVioletSceneObject::on_game_attached() {
    RenderableSceneObject::on_game_attached();
    lantern_changed_ = true;
    // Listens to its own pair of names, so switching the plain lantern does not touch this object.
    connections_ =
        connect_lantern_actions(find_action_dispatcher(), &lantern_changed_, "ultra_violet_on", "ultra_violet_off");
}

void UltraVioletSceneObject::on_game_detached() {
    RenderableSceneObject::on_game_detached();
    connections_.reset();
}

RenderableSceneObject::RenderablePtr UltraVioletSceneObject::create_renderable(SceneResourcesObject* resources) {
    const auto image = resources ? resources->resource(default_resource_id()) : nullptr;
    effect_ = boost::make_shared<UltraVioletSceneObjectRenderable>(image, deep_level());
    effect_->set_cursor_source(light_cursor_source(scene()));
    effect_->set_light(lantern_ray_image(wander_trail_scene()));
    // Raised for the same reason as in the darkness object: the new picture has not yet been told
    // whether the lantern is lit.
    lantern_changed_ = true;
    return effect_;
}

void UltraVioletSceneObject::on_update(float seconds) {
    RenderableSceneObject::on_update(seconds);
    if (!lantern_changed_ || !effect_) return;
    lantern_changed_ = false;
    // Asks for the ultraviolet switch type; with none in the scene the picture is disabled.
    effect_->set_enabled(light_switch_on<UltraVioletLanternSceneObject>(scene()));
}

}  // namespace quill::wander_trail
