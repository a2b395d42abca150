// The find-the-camera task: taking the scene's interaction out, counting misses, hinting, and
// putting everything back once the camera is found.
#include "adventure/objects/camera_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/action_reader.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/camera_input_handler.h"
#include "adventure/objects/find_camera_task_renderable.h"
#include "adventure/objects/find_task_scene_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "framework/graphics/font.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/properties/property_value_updater.h"

// Runs a search mode over a live scene. The first on_update pulls the inventory, the input handler
// and the find tasks out, and this object holds them until the find. Clicks arrive through the
// dispatcher connection made in on_game_attached, and on_find_camera_click either sets taken_ or
// handles a miss. The next on_update sees taken_, puts the objects back, announces the take, runs
// the take actions and removes this object as its last step. Attaching builds the connection, the
// property nodes and the banner, detaching drops them, and the flags and held objects outlive
// both.
QUILL_REGISTER_FACTORY(quill::wander_trail::CameraSceneObject)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;
using kestrel::KestrelPropertyHolder;
using properties::make_property_value_updater;
using properties::make_value_updater;

// The scene's first object of the class; empty when it has none.
template <class T>
boost::shared_ptr<T> camera_first_object_of(const kestrel_game::logic::BaseScene& scene) {
    // Objects of another class cast to an empty pointer, so the walk goes on to the first match in
    // scene order.
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto found = boost::dynamic_pointer_cast<T>(scene.object_at(i))) return found;
    return nullptr;
}

}  // namespace

CameraSceneObject::CameraSceneObject() = default;
CameraSceneObject::CameraSceneObject(const std::string& name, std::int32_t deep_level)
    : MaterialSceneObject(name, deep_level) {}

// The connection goes first because its handler captures this and uses the members released after
// it.
CameraSceneObject::~CameraSceneObject() {
    connections_.reset();
    task_renderable_.reset();
    camera_input_handler_.reset();
    find_by_type_task_.reset();
    find_by_name_task_.reset();
    scene_input_handler_.reset();
    inventory_.reset();
    take_node_.reset();
    miss_click_node_.reset();
    object_node_.reset();
}

// During the search the five objects are out of the scene and the game, so this record has to
// carry them. The order of the writes must match load.
io::OStream& CameraSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    MaterialSceneObject::save(out);
    out.write_bool(initialised_);
    out.write_bool(taken_);
    io::write_item(out, inventory_);
    io::write_item(out, scene_input_handler_);
    io::write_item(out, camera_input_handler_);
    io::write_item(out, find_by_name_task_);
    io::write_item(out, find_by_type_task_);
    return out;
}

// A restored initialised_ keeps on_update from running take_out_scene_objects again, which would
// overwrite the held pointers with whatever the scene has at that moment. The version is read to
// step over it and is not tested.
io::IStream& CameraSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    MaterialSceneObject::load(in);
    in.read_bool(initialised_);
    in.read_bool(taken_);
    io::read_item(in, inventory_);
    io::read_item(in, scene_input_handler_);
    io::read_item(in, camera_input_handler_);
    io::read_item(in, find_by_name_task_);
    io::read_item(in, find_by_type_task_);
    return in;
}

void CameraSceneObject::on_game_attached() {
    MaterialSceneObject::on_game_attached();
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (dispatcher) {
        // The handler captures this, so the connection must not outlive the object;
        // on_game_detached and the destructor both drop it.
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        connections_->connect(
            names::find_camera_mode_click_material_object,
            [this](const kestrel_game::logic::BaseAction& message) { on_find_camera_click(message); });
    }
    const std::string manager_id = scene() ? scene()->name() : std::string();
    const std::string path = property_path();
    object_node_ = std::make_shared<KestrelPropertyHolder>(path, manager_id);
    // The returned values are ignored here, so the members change only through the updaters. Their
    // current values serve as the defaults.
    object_node_->get_int("miss_clicks_to_hint", static_cast<int>(miss_clicks_to_hint_),
                          make_value_updater(&miss_clicks_to_hint_));
    // time_to_hint_ is also the running countdown that on_update reduces, so a value written by
    // this updater restarts the wait from that value.
    object_node_->get_float("time_to_hint", time_to_hint_, make_value_updater(&time_to_hint_));
    // Ties one action list to the "actions" text of a node. The inner callback copies node and
    // manager_id because it outlives this call, and it writes through a raw pointer to a member,
    // so the returned holder must be kept no longer than this object.
    auto bind_list = [&manager_id](const std::string& node, Actions* list) {
        auto holder = std::make_shared<KestrelPropertyHolder>(node, manager_id);
        holder->get_string("actions", "",
                           make_property_value_updater<std::string>([node, manager_id, list](const std::string& text) {
                               read_scene_actions(text, node, manager_id, *list);
                           }));
        return holder;
    };
    miss_click_node_ = bind_list(path + "/miss_click_actions", &miss_click_actions_);
    take_node_ = bind_list(path + "/take_actions", &take_actions_);
    // The counterpart, with 1 as its last argument, is sent by on_game_detached under the same
    // test of taken_.
    if (!taken_ && dispatcher)
        dispatcher->dispatch(kestrel_game::logic::ControlLayerAction(names::show_control_layer, 1, 0));
    // Applies when the search had already begun before this attach. In a fresh search initialised_
    // is still false, and the first on_update does the removal instead.
    if (initialised_ && !taken_) hold_rejoined_input_handler();

    WanderTrailGame* game = wander_trail_scene() ? wander_trail_scene()->owner_wander_trail_game() : nullptr;
    const boost::shared_ptr<WanderTrailScene> current = game ? game->current_scene() : nullptr;
    // The banner is given the game's current scene, which may be empty when there is no game.
    task_renderable_ = boost::make_shared<FindCameraTaskRenderable>(current);
    // The property callbacks hold the banner weakly, so object_node_ does not keep it alive, and a
    // callback that runs after the banner is gone does nothing.
    const boost::weak_ptr<FindCameraTaskRenderable> banner = task_renderable_;
    // An empty key clears the text instead of being looked up in the skin.
    object_node_->get_string(
        "task_text_id", "", make_property_value_updater<std::string>([banner](const std::string& key) {
            const auto renderable = banner.lock();
            if (renderable && kestrel::skin())
                renderable->set_text(key.empty() ? std::u16string() : kestrel::skin()->string_value(key));
        }));
    // A strong pointer in the callback could close a ring: the scene holds this object, which
    // holds object_node_, which holds the callback.
    const boost::weak_ptr<WanderTrailScene> weak_scene = current;
    object_node_->get_string("task_text_font", "",
                             make_property_value_updater<std::string>([banner, weak_scene](const std::string& name) {
                                 const auto renderable = banner.lock();
                                 const auto owner = weak_scene.lock();
                                 const auto resources = owner ? owner->game_resources() : nullptr;
                                 // With no resources or an empty name the font is set to null, so
                                 // a font set earlier does not linger.
                                 if (renderable)
                                     renderable->set_font(resources && !name.empty() ? resources->font(name) : nullptr);
                             }));
    // Colours travel as text, so the opaque white default is turned into text here and parsed back
    // in the callback.
    object_node_->get_string("task_text_color", KestrelPropertyHolder::color_text(Brio::Color(255, 255, 255, 255)),
                             make_property_value_updater<std::string>([banner](const std::string& text) {
                                 if (const auto renderable = banner.lock())
                                     renderable->set_colour(KestrelPropertyHolder::parse_color(text));
                             }));
    // The banner's own height is the default, so a node without this property leaves it as it is.
    object_node_->get_int("task_text_rect_height", task_renderable_->height(),
                          make_property_value_updater<int>([banner](int height) {
                              if (const auto renderable = banner.lock()) renderable->set_height(height);
                          }));
    if (dispatcher) dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(task_renderable_, 0, 1));
}

// Undoes the attach. The objects taken out stay held in the members, so a search that is cut short
// can go on after the next attach.
void CameraSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    if (!taken_)
        if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
            dispatcher->dispatch(kestrel_game::logic::ControlLayerAction(names::show_control_layer, 1, 1));
    // The dispatcher was handed a shared pointer to the banner, so releasing ours need not destroy
    // it; it is hidden while we can still reach it.
    if (task_renderable_) task_renderable_->hide();
    task_renderable_.reset();
    miss_click_node_.reset();
    take_node_.reset();
    object_node_.reset();
    connections_.reset();
}

// All the lookups come before the first removal. The shared pointers stored here keep the objects
// alive once the scene and the game let go of them.
void CameraSceneObject::take_out_scene_objects() {
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return;
    WanderTrailGame* game = owner->owner_wander_trail_game();
    inventory_ = game ? find_inventory_game_object(*game) : nullptr;
    scene_input_handler_ = camera_first_object_of<WanderTrailSceneInputHandler>(*owner);
    find_by_name_task_ = find_task_of(*owner, FindTaskSceneObject::Kind::by_name);
    find_by_type_task_ = find_task_of(*owner, FindTaskSceneObject::Kind::by_type);
    // The inventory belongs to the game and not to the scene, so it is removed there and put back
    // there.
    if (inventory_ && game) game->remove_object(inventory_.get());
    // The camera handler stands in for the scene's own handler, so it is added only when there was
    // one to replace.
    if (scene_input_handler_) {
        owner->remove_object(scene_input_handler_.get());
        camera_input_handler_ = boost::make_shared<CameraInputHandler>();
        owner->add_object(camera_input_handler_);
    }
    if (find_by_name_task_) owner->remove_object(find_by_name_task_.get());
    if (find_by_type_task_) owner->remove_object(find_by_type_task_.get());
}

// Called from on_game_attached. A scene with no input handler of its own at that moment is left as
// it is.
void CameraSceneObject::hold_rejoined_input_handler() {
    WanderTrailScene* owner = wander_trail_scene();
    const auto joined = owner ? camera_first_object_of<WanderTrailSceneInputHandler>(*owner) : nullptr;
    if (!joined) return;
    owner->remove_object(joined.get());
    // Replaces the handler held from before, if there was one, so that put_back_scene_objects adds
    // a single handler.
    scene_input_handler_ = joined;
    // A camera handler made earlier or restored by load is kept; a second one in the scene would
    // report the same press again.
    if (!camera_input_handler_) {
        camera_input_handler_ = boost::make_shared<CameraInputHandler>();
        owner->add_object(camera_input_handler_);
    }
}

// The reverse of take_out_scene_objects. Each pointer may be empty, since it is filled only with
// what was found. All are cleared at the end, so a second call would add nothing twice.
void CameraSceneObject::put_back_scene_objects() {
    WanderTrailScene* owner = wander_trail_scene();
    WanderTrailGame* game = owner ? owner->owner_wander_trail_game() : nullptr;
    if (inventory_ && game) game->add_object(inventory_);
    if (owner) {
        if (scene_input_handler_) owner->add_object(scene_input_handler_);
        if (find_by_name_task_) owner->add_object(find_by_name_task_);
        if (find_by_type_task_) owner->add_object(find_by_type_task_);
        if (camera_input_handler_) owner->remove_object(camera_input_handler_.get());
    }
    inventory_.reset();
    scene_input_handler_.reset();
    find_by_name_task_.reset();
    find_by_type_task_.reset();
    camera_input_handler_.reset();
}

// Goes through three phases: take the objects out on the first update, count down to the hint
// while searching, and finish once taken_ is set. Without a scene nothing advances, not even the
// countdown.
void CameraSceneObject::on_update(float seconds) {
    MaterialSceneObject::on_update(seconds);
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return;
    if (!initialised_) {
        initialised_ = true;
        take_out_scene_objects();
    }
    if (!taken_) {
        // The countdown stands still while a dialog is open and ends for good once a hint was
        // given. From 10 seconds with steps of 0.5, the hint comes on the 20th update, when the
        // rest reaches 0.
        if (hint_given_ || owner->dialog_manager().current()) return;
        time_to_hint_ -= seconds;
        if (time_to_hint_ <= 0) {
            hint_given_ = true;
            give_hint();
        }
        return;
    }
    // The scene is whole again before the message and the actions go out, so whatever they trigger
    // finds the inventory and the input handler in place.
    put_back_scene_objects();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::ObjectPointerAction(names::take_camera, this));
    // The removal below detaches this object and drops its lists: run a copy.
    const Actions take = take_actions_;
    dispatch_custom_actions(take, *owner);
    // Must stay the last statement: the scene may hold the last reference to this object, so no
    // member may be touched after it.
    owner->remove_object(this);
}

// With a limit of 3, misses one to three are counted and run the miss actions. The fourth finds
// miss_clicks_ at 3, gives the hint, runs no miss actions and is not counted. From the fifth on,
// hint_given_ sends each miss back to the counting branch.
void CameraSceneObject::on_find_camera_click(const kestrel_game::logic::BaseAction& message) {
    if (message.id != names::find_camera_mode_click_material_object) return;
    const auto& click = static_cast<const kestrel_game::logic::ObjectAction&>(message);
    if (click.object.get() == this) {
        // Only the flag is set, because finishing here would detach the object and drop the
        // connection while its handler is still running. The next on_update does the rest.
        taken_ = true;
        return;
    }
    if (hint_given_ || miss_clicks_ < miss_clicks_to_hint_) {
        ++miss_clicks_;
        if (WanderTrailScene* owner = wander_trail_scene()) {
            // The actions may change the list or detach this object, so a copy is run.
            const Actions misses = miss_click_actions_;
            dispatch_custom_actions(misses, *owner);
        }
        return;
    }
    // Set before the hint so that the countdown in on_update does not give a second one.
    hint_given_ = true;
    give_hint();
}

// Leaves hint_given_ alone; both callers set it beforehand.
void CameraSceneObject::give_hint() {
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return;
    kestrel_game::logic::Action hint("hint_object");
    hint.set_param("name", name());
    hint.set_param("infinite", true);
    dispatch_custom_actions(std::vector<kestrel_game::logic::Action>{hint}, *owner);
}

}  // namespace quill::wander_trail
