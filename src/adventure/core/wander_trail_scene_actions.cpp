// The adventure scene's action handler: the scene messages (clicks, takes, a dialog's item, the
// user-defined list and the developer tools) and the scene's own action kinds, on objects,
// scripts, triggers, mini-games, dialogs, hints, the interface, skipable blocks and sounds.
#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <map>
#include <vector>

#include "adventure/core/action_reader.h"
#include "adventure/core/adventure_files.h"
#include "adventure/core/design_tools.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/object_names_listing.h"
#include "adventure/core/scene_action_params.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_scripts.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/dialog_page_scene_action_dispatcher.h"
#include "adventure/objects/dialog_resources.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/material_object_input_mask_renderable.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/script_scene_object.h"
#include "adventure/objects/sounds_scene_object.h"
#include "adventure/objects/takeable_scene_object.h"
#include "adventure/objects/tracked_renderables.h"
#include "adventure/objects/trigger_scene_object.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_page.h"
#include "game_base/dialogs/dialog_page_image_spot.h"
#include "game_base/dialogs/dialog_spot_overrides.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/layer_positions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/io/psd_export.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/os/file_system.h"
#include "platform/random.h"
#include "platform/text/conversion.h"
#include "platform/window/message_box.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::wander_trail {

namespace {

namespace scene_names = kestrel_game::logic::action_names;
using kestrel_game::logic::Action;

// Used where a rotate_object action's angle, given in degrees, becomes the radians the rotation
// controller works in.
constexpr float kSceneActionPi = 3.1415927f;

// Developer texts are written here in UTF-8 and shown in windows-1251, as the boxes expect.
std::string scene_tool_text(const char* utf8) {
    return platform::text::wide_to_narrow(platform::text::utf8_to_wide(utf8));
}

// Image cursors off while a developer tool's message box shows, so the system cursor serves it;
// the setting comes back as it was, whatever the answer.
class DeveloperBoxCursor {
public:
    // Without a host both the constructor and the destructor do nothing. Otherwise the present
    // setting is read before it is switched off, since the destructor needs the earlier value.
    DeveloperBoxCursor() : host_(Brio::ImageHost::GetProcessHost()) {
        if (!host_) return;
        image_cursors_ = host_->GetCustomCursorsEnabled();
        host_->SetCustomCursorsEnabled(false);
    }
    // Runs when the enclosing block ends, on early returns too, so a function that declares this
    // object before its first box needs no restoring code of its own.
    ~DeveloperBoxCursor() {
        if (host_) host_->SetCustomCursorsEnabled(image_cursors_);
    }
    // A copy would restore the setting a second time, possibly while another box is still open, so
    // copying is ruled out.
    DeveloperBoxCursor(const DeveloperBoxCursor&) = delete;
    DeveloperBoxCursor& operator=(const DeveloperBoxCursor&) = delete;

private:
    Brio::ImageHost* host_;
    bool image_cursors_ = false;
};

// One layer of the object's picture (or shadow) at a place; none for a picture of one pixel or
// less in either direction, or one whose pixels are not in memory.
kestrel::PSDLayerPtr psd_scene_layer(const std::string& name, const boost::shared_ptr<Brio::Image>& image,
                                     const math::Point2<int>& position, bool visible) {
    // The cast gives null both for an empty picture and for one that is not a memory image, so
    // this single test covers the two cases and callers may pass a null image.
    const auto pixels = boost::dynamic_pointer_cast<Brio::MemoryImage>(image);
    if (!pixels || pixels->GetWidth() <= 1 || pixels->GetHeight() <= 1) return nullptr;
    auto layer = boost::make_shared<kestrel::PSDLayer>();
    layer->set_name(name);
    layer->set_image(pixels);
    layer->set_position(position);
    layer->set_visible(visible);
    return layer;
}

}  // namespace

// Scene "hall" with no sub-scene open gives "psd_scenes/hall.psd"; with sub-scene "closet" it
// gives "psd_scenes/hall_closet.psd". The names go into the path as they are, which is why both
// must pass the plain-name check first. An empty result tells make_psd_from_scene to write
// nothing.
std::string WanderTrailScene::psd_file_path() const {
    const std::string& sub_scene = current_sub_scene();
    if (!is_plain_listing_name(name()) || (!sub_scene.empty() && !is_plain_listing_name(sub_scene)))
        return std::string();
    return "psd_scenes/" + name() + (sub_scene.empty() ? std::string() : "_" + sub_scene) + ".psd";
}

// Walks the renderables in list order and turns each picture into a layer, preceded by its shadow
// if it has one. Items of a container are gathered in a group named after it; the rest stay at the
// top level. The order of the layers vector is the order handed to the export.
void WanderTrailScene::make_psd_from_scene() {
    const std::string path = psd_file_path();
    if (path.empty()) return;
    std::vector<boost::shared_ptr<RenderableSceneObject>> renderables;
    collect_renderables(renderables);
    std::vector<boost::shared_ptr<ContainerSceneObject>> containers;
    // Collected once up front, because every picture below is checked against all the containers.
    for (const auto& object : objects())
        if (auto container = boost::dynamic_pointer_cast<ContainerSceneObject>(object)) containers.push_back(container);
    // Keyed by container name, so two containers of the same name share one group.
    std::map<std::string, boost::shared_ptr<kestrel::PSDLayersGroup>> groups;
    std::vector<kestrel::PSDLayerPtr> layers;
    for (const auto& object : renderables) {
        // Only objects of the sub-scene now open are drawn; with none open, those whose sub-scene
        // is empty. Container faders are left out even when they belong to it.
        if (object->sub_scene() != current_sub_scene() ||
            boost::dynamic_pointer_cast<ContainerFaderSceneObject>(object))
            continue;
        // Objects drawn by another kind of renderable have no single picture to export and are
        // passed over.
        const auto picture = boost::dynamic_pointer_cast<SceneObjectRenderable>(object->renderable());
        if (!picture) continue;
        const auto layer = psd_scene_layer(object->name(), picture->image(), object->position(), object->is_visible());
        if (!layer) continue;
        // The object's own layers, which must travel together into a group or to the top level.
        // The shadow is put in front of the picture, so it comes earlier in the layer order.
        std::vector<kestrel::PSDLayerPtr> own{layer};
        if (picture->shadow()) {
            const auto at = object->position();
            const auto offset = picture->shadow_offset();
            // The shadow offset is relative to the object: an object at (100, 50) with offset (4,
            // 6) has its shadow layer at (104, 56). The shadow is shown or hidden with the object.
            if (auto shadow = psd_scene_layer(object->name() + "_shadow", picture->shadow(),
                                              {at.x + offset.x, at.y + offset.y}, object->is_visible()))
                own.insert(own.begin(), shadow);
        }
        // Stays set while no container has claimed the object; the loop below clears it once the
        // layers are in a group, so they are not added twice.
        std::vector<kestrel::PSDLayerPtr>* target = &layers;
        for (const auto& container : containers) {
            if (!container->has_item(object->name())) continue;
            // The lookup makes an empty entry for a new name. The group is then created and put in
            // the layers once, at the place of its first item; later items join it there, whatever
            // their own place in the list.
            auto& group = groups[container->name()];
            if (!group) {
                group = boost::make_shared<kestrel::PSDLayersGroup>(container->name());
                layers.push_back(group);
            }
            for (const auto& each : own) group->add_layer(each);
            target = nullptr;
            // The first container that has the item wins, so an item listed by two containers
            // appears in one group.
            break;
        }
        if (target) target->insert(target->end(), own.begin(), own.end());
    }
    // Leaves before the folder is created, so a scene with nothing to export leaves no trace on
    // disk.
    if (layers.empty()) return;
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    platform::os::create_folders("psd_scenes");
    // The canvas is the size of the application; 640 by 480 stands in when there is no host to
    // ask.
    kestrel::export_psd(host ? host->GetAppWidth() : 640, host ? host->GetAppHeight() : 480, layers, path);
}

// Blocks until the box is answered. Any answer other than Yes counts as no, so callers make
// changes only on true. Virtual, so a derived scene can answer without a box.
bool WanderTrailScene::ask_developer(const std::string& text, const std::string& caption) {
    return platform::window::message_box(
               nullptr, text, caption,
               platform::window::box_style::YesNo | platform::window::box_style::IconQuestion) ==
           platform::window::box_answer::Yes;
}

// ---- the messages

void WanderTrailScene::handle_action(const kestrel_game::logic::BaseAction& message) {
    // The id decides which message type the casts below assume. They are static casts with no
    // check, so whoever sends one of these ids must send the matching type; a new branch has to
    // keep that pairing.
    const kestrel_game::logic::ActionId& id = message.id;
    if (id == scene_names::click_material_object) {
        const auto& clicked = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        // The actions come from the state the object is in at the click, so changing the state
        // changes what the next click does. A clicked object that is not a material one is
        // ignored.
        if (const auto object = boost::dynamic_pointer_cast<MaterialSceneObject>(clicked))
            dispatch_custom_actions(object->current_state_data().actions, *this);
    } else if (id == scene_names::take_object) {
        const auto& taken = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        if (const auto object = boost::dynamic_pointer_cast<TakeableSceneObject>(taken))
            dispatch_custom_actions(object->on_take_actions(), *this);
    } else if (id == scene_names::take_inventory_item_from_dialog) {
        take_item_from_dialog(static_cast<const kestrel_game::logic::NameAction&>(message).name);
    } else if (id == scene_names::user_defined) {
        if (!user_defined_actions_.empty()) dispatch_custom_actions(user_defined_actions_, *this);
    } else if (id == scene_names::draw_input_masks) {
        toggle_input_masks();
    } else if (id == scene_names::make_psd_from_scene) {
        make_psd_from_scene();
    } else if (id == scene_names::glue_scene_objects) {
        // The flag picks the tool's mode: nonzero only trims the pictures, zero trims and then
        // glues them.
        glue_scene_objects(static_cast<const kestrel_game::logic::FlagAction&>(message).flag != 0);
    } else if (id == scene_names::make_scene_objects_name_html) {
        make_scene_objects_name_html();
    } else if (id == scene_names::reread_layer_positions) {
        reread_layer_positions();
    } else if (id == scene_names::custom_action) {
        // The scene's own kinds all arrive under this one id; the record inside names the kind and
        // carries its parameters.
        run_scene_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
    }
}

void WanderTrailScene::take_item_from_dialog(const std::string& item_name) {
    // The item joins the scene for a moment, so it reads its settings as any item of the scene.
    const auto item = boost::make_shared<GlobalInventoryItemSceneObject>(item_name, 0);
    add_object(item);
    // The local pointer still holds the item after the scene lets it go, so it can be wrapped in
    // the game object on the next line.
    remove_object(item.get());
    // Must be set before the flight is tried: fly_dialog_item reads it to find the slot, and
    // finish_pending_dialog_item hands it over.
    pending_dialog_item_ = boost::make_shared<GlobalInventoryItemGameObject>(item);
    // Exactly one path finishes the item: the flight's arrival when the flight started, or this
    // call at once when it could not.
    if (!fly_dialog_item()) finish_pending_dialog_item();
}

// Gathers what the flight needs, from the dialog page to the inventory panel, and returns false as
// soon as a piece is missing. True means the arrival callback is now responsible for finishing the
// pending item.
bool WanderTrailScene::fly_dialog_item() {
    const auto shown = dialog_manager_.dialog_control();
    kestrel_game::gui::DialogPage* page = shown ? shown->current_page() : nullptr;
    if (!page) return false;
    // The picture is looked up under the spot name "image". A page without that spot, or with a
    // spot of another type there, gives no flight.
    const auto found = page->spots().find("image");
    auto* spot = found != page->spots().end()
                     ? dynamic_cast<kestrel_game::gui::DialogPageImageSpot*>(found->second.get())
                     : nullptr;
    const boost::shared_ptr<Brio::Image> picture = spot ? spot->loaded_image() : nullptr;
    const auto inventory = picture && game() ? find_inventory_game_object(*game()) : nullptr;
    const auto panel = inventory ? inventory->inventory_control().lock() : nullptr;
    InventoryInterfaceCreator* creator = InventoryInterfaceCreator::instance();
    if (!panel || !creator || !fly_renderables_) return false;
    // First an index over the whole inventory; after the paging below, a place within the visible
    // page.
    std::int32_t place = inventory->slot_index_for(*pending_dialog_item_);
    const std::int32_t places = inventory->places_count();
    // Guards the division. Integer division rounds down to the start of a page: with 5 places and
    // slot 7, the first visible slot becomes 7 / 5 * 5 = 5 and the place 7 % 5 = 2.
    if (places > 0) {
        inventory->set_first_visible_slot(place / places * places);
        place %= places;
    }
    const auto flight = creator->create_fly_to_slot_renderable(picture, spot->position(), *panel, place);
    // The arrival is bound before the flight is added to the scene's renderables. If binding
    // fails, nothing would finish the item on landing, so false sends the caller down the
    // immediate path. The callback holds a bare pointer to the scene, so the flight must not
    // outlive it.
    if (!flight || !creator->bind_arrival(flight, [this]() { finish_pending_dialog_item(); })) return false;
    // The request counts places from 1, so place 2 is sent as 3.
    if (const auto show = inventory->show_controller().lock())
        show->request_show(static_cast<unsigned>(place + 1), 1.5f);
    fly_renderables_->add(flight, 2, 0, "");
    load_sound_by_name("take_inventory_item");
    return true;
}

// Whether the holder exists is the on or off state: a first call builds the masks, the next drops
// the holder and returns.
void WanderTrailScene::toggle_input_masks() {
    if (input_mask_renderables_) {
        input_mask_renderables_.reset();
        return;
    }
    input_mask_renderables_ = std::make_unique<TrackedRenderables>(find_action_dispatcher());
    // The masks are made for the objects present now; one added later gets its mask only after
    // switching off and on again. Entries are weak, so objects already gone are skipped.
    for (const auto& entry : material_objects_) {
        const auto object = entry.lock();
        if (object && object->input_mask())
            input_mask_renderables_->add(boost::make_shared<MaterialObjectInputMaskRenderable>(object), 0, 0, "");
    }
    // An empty holder would count as "on", and the next call would be spent on switching it off.
    // Dropping it makes that call look for masks again.
    if (input_mask_renderables_->count() == 0) input_mask_renderables_.reset();
}

// Asks first, then runs the design tools' functions, either of which may be unset. If neither
// reports a change, a box says so and the scene is left alone; otherwise the resources object is
// replaced and the scene restarted.
void WanderTrailScene::glue_scene_objects(bool trim) {
    // Declared before the question so that it also covers the warning box further down.
    const DeveloperBoxCursor cursor;
    const bool yes =
        ask_developer(scene_tool_text(trim ? "Обрезать объекты сцены?" : "Склеить объекты сцены?"), "Question");
    if (!yes) return;
    const DesignTools& tools = design_tools();
    // Clipping runs in both modes. Gluing follows only without trim, and it runs even when
    // clipping changed nothing; one success of the two is enough to reload.
    bool changed = tools.clip_scene_pictures && tools.clip_scene_pictures(*this);
    if (!trim && tools.glue_scene_pictures && tools.glue_scene_pictures(*this)) changed = true;
    if (!changed) {
        platform::window::message_box(nullptr, scene_tool_text("Нет эффекта"), "Warning",
                                      platform::window::box_style::Ok | platform::window::box_style::IconWarning);
        return;
    }
    // The pictures load again with a new resources object.
    if (const auto old = resources()) remove_object(old.get());
    // Inserted at position 0 after the old one is removed, so the new object and not the old is
    // the one the scene works with when the restart is sent.
    insert_object(boost::make_shared<SceneResourcesObject>(), 0);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::FlagAction(scene_names::restart_current_scene, 0));
}

// Copies the table's rows into the property holders of objects with the same name. It writes
// settings only and does not move the live objects itself; an object without a row keeps what it
// has.
void WanderTrailScene::reread_layer_positions() {
    const DeveloperBoxCursor cursor;
    const bool yes = ask_developer(scene_tool_text("Перечитать параметры объектов из layer_positions.xml?"),
                                   "Confirm reread layer_positions.xml");
    if (yes) {
        std::vector<boost::shared_ptr<RenderableSceneObject>> renderables;
        collect_renderables(renderables);
        kestrel_game::LayerPositions table;
        // The table is that of the open sub-scene, or of the scene itself when none is open, while
        // the objects below are taken from the whole scene and matched by name alone.
        kestrel_game::load_layer_positions(table, scene_folder(name(), current_sub_scene()), true);
        for (const auto& object : renderables) {
            Action entry;
            if (!kestrel_game::find_layer_position(table, object->name(), entry)) continue;
            const auto holder = object->property_holder();
            if (!holder || !holder->node()) continue;
            // The read comes first, with the new text as its default, and its result is not used.
            // The property is then looked up on the node itself, and a null result leaves the
            // setting unwritten.
            const auto set = [&holder](const char* key, const std::string& text) {
                holder->get_string(key, text);
                if (properties::Property* property = holder->node()->own_property(key)) property->set_value(text);
            };
            // Parses the text and prints it again, so what is stored has the holder's own point
            // format. The x and y are the fallback passed to the parser.
            const auto point = [](const std::string& text, int x, int y) {
                const auto parsed = kestrel::KestrelPropertyHolder::parse_point(text, {x, y});
                return kestrel::KestrelPropertyHolder::point_text(parsed.x, parsed.y);
            };
            // A buffer reused by each lookup below. A value missing from the row is not skipped
            // but reset: position to 0, 0, dimensions to 50, 50, deep level to 0, alpha to "1.0".
            // Only shadow_offset is left as it was. A deep level that is not a number also becomes
            // 0, by atoi.
            std::string text;
            set("position", point(scene_action_text(entry, "position", text) ? text : "", 0, 0));
            set("dimensions", point(scene_action_text(entry, "dimensions", text) ? text : "", 50, 50));
            set("deep_level",
                std::to_string(scene_action_text(entry, "deep_level", text) ? std::atoi(text.c_str()) : 0));
            set("alpha", scene_action_text(entry, "alpha", text) ? text : "1.0");
            if (scene_action_text(entry, "shadow_offset", text)) set("shadow_offset", text);
        }
    }
}

// ---- the kinds

void WanderTrailScene::run_scene_action(const Action& action) {
    // The topic functions are tried in turn and return true for a kind they know, even when its
    // parameters are missing and nothing was done. A malformed action therefore stops at its own
    // topic. A kind unknown to all three is ignored here, without an error.
    if (run_object_action(action) || run_script_action(action)) return;
    run_dialog_action(action);
}

void WanderTrailScene::show_objects(const Action& action) {
    ProfileScope profile("action_show_object");
    const float time = scene_action_float(action, "show_time", 0);
    std::string ignored;
    // Only the presence of container_name counts, not its value. When given, the check for closed
    // containers is dropped and the named objects are shown even if a closed container holds them.
    const bool any_container = scene_action_text(action, "container_name", ignored);
    std::vector<boost::shared_ptr<ContainerSceneObject>> containers;
    if (!any_container)
        for (const auto& object : objects())
            if (auto container = boost::dynamic_pointer_cast<ContainerSceneObject>(object))
                containers.push_back(container);
    for (const std::string& name : scene_action_names(action, "name")) {
        const auto object = find_renderable_object(name);
        // Without container_name, an item inside a container that is not open stays hidden; the
        // other names of the list are still handled.
        if (!object || (!any_container && closed_container_holds(containers, name))) continue;
        visibility_fader_.show_object(object, time);
    }
}

void WanderTrailScene::hide_objects(const Action& action) {
    // A missing hide_time means 0. The remove flag is passed to the fader with the object instead
    // of queueing a removal here, so the object is not taken away before its fade.
    const float time = scene_action_float(action, "hide_time", 0);
    const bool remove = scene_action_bool(action, "remove_on_hide", false);
    for (const std::string& name : scene_action_names(action, "name"))
        if (const auto object = find_renderable_object(name)) visibility_fader_.hide_object(object, time, remove);
}

// Kinds on scene objects, their drops, turns, zoomed views and sub-scenes.
bool WanderTrailScene::run_object_action(const Action& action) {
    // Each branch reads its own parameters and returns true early when a required one is missing,
    // so an incomplete action changes nothing. Names that match no object are skipped silently.
    const std::string& kind = action.name();
    std::string name;
    const bool has_name = scene_action_text(action, "name", name);
    if (kind == "show_object") {
        if (has_name) show_objects(action);
    } else if (kind == "hide_object") {
        if (has_name) hide_objects(action);
    } else if (kind == "remove_object") {
        // Queued and not removed on the spot: until the next frame step the object is still in the
        // list, and actions handled before then can find it.
        for (const std::string& each : scene_action_names(action, "name"))
            if (const auto object = find_renderable_object(each)) queue_removal(object);
    } else if (kind == "set_animation_time") {
        const auto time = scene_action_number(action, "time");
        if (!time) return true;
        for (const std::string& each : scene_action_names(action, "name"))
            if (const auto object = find_renderable_object(each)) object->set_animation_time(*time);
    } else if (kind == "pause_animation") {
        // Here name is one object's name; set_animation_time above goes through a list of names.
        const auto pause = scene_action_flag(action, "pause");
        if (!has_name || !pause) return true;
        if (const auto object = find_renderable_object(name)) object->set_animation_paused(*pause);
    } else if (kind == "set_object_state") {
        std::string object_name, state;
        if (!scene_action_filled(action, "object_name", object_name) || !scene_action_text(action, "state_name", state))
            return true;
        if (const auto object = find_renderable_object(object_name)) object->set_state(state);
    } else if (kind == "add_particles") {
        std::string object_name, particles_name;
        ParticleRecord record;
        // The object is named by obj_name here, not by name. Every parameter must be present: the
        // record is filled piece by piece in the condition below and is used only if the whole
        // chain succeeds.
        const auto offset = scene_action_point(action, "offset");
        if (!scene_action_text(action, "obj_name", object_name) ||
            !scene_action_text(action, "particles_name", particles_name) ||
            !scene_action_text(action, "image_id", record.image_id) || !scene_action_text(action, "psi", record.psi) ||
            !offset)
            return true;
        record.offset = *offset;
        if (const auto object = find_renderable_object(object_name)) object->add_particles(particles_name, record);
    } else if (kind == "remove_particles") {
        std::string object_name, particles_name;
        if (!scene_action_text(action, "obj_name", object_name) ||
            !scene_action_text(action, "particles_name", particles_name))
            return true;
        if (const auto object = find_renderable_object(object_name)) object->remove_particles(particles_name);
    } else if (kind == "set_takeable" || kind == "reset_takeable") {
        // One branch serves both kinds; the comparison gives true for set_takeable and false for
        // reset_takeable.
        for (const std::string& each : scene_action_names(action, "name"))
            if (const auto object = find_takeable(each)) object->set_takeable(kind == "set_takeable");
    } else if (kind == "set_object_cursor") {
        std::string cursor;
        if (!has_name || !scene_action_text(action, "cursor", cursor)) return true;
        // Looks among the material objects only, so a renderable object that is not material keeps
        // its cursor.
        for (const std::string& each : scene_action_names(action, "name"))
            if (const auto object = find_object(each)) object->set_cursor(cursor);
    } else if (kind == "drop_object") {
        // All eight parameters are required. The four x and y numbers go on as optionals because
        // drop_object takes them so, but none can be empty by then.
        const auto target = scene_action_point(action, "position");
        const auto click_enabled = scene_action_flag(action, "click_enabled");
        const auto time = scene_action_number(action, "time");
        const auto x_ra = scene_action_number(action, "x_ra"), x_rb = scene_action_number(action, "x_rb");
        const auto y_ra = scene_action_number(action, "y_ra"), y_rb = scene_action_number(action, "y_rb");
        if (!has_name || !target || !click_enabled || !time || !x_ra || !x_rb || !y_ra || !y_rb) return true;
        if (const auto object = find_renderable_object(name))
            drop_controller_.drop_object(object, *target, *time, x_ra, x_rb, y_ra, y_rb, *click_enabled);
    } else if (kind == "break_drop") {
        if (!has_name) return true;
        if (const auto object = find_renderable_object(name)) drop_controller_.break_drop(object.get());
    } else if (kind == "rotate_object") {
        const auto angle = scene_action_number(action, "angle");
        const auto time = scene_action_number(action, "time");
        const auto relative = scene_action_flag(action, "relative");
        const auto center = scene_action_point(action, "rotation_center");
        if (name.empty() || !angle || !time || !relative || !center) return true;
        const auto object = find_renderable_object(name);
        if (!object) return true;
        // An angle of 90 gives about 1.5708 radians. If relative, the object's present angle is
        // added: from 0.5 radians it turns to about 2.0708. Otherwise the angle is the final one,
        // whatever the present one is.
        float target = *angle * kSceneActionPi / 180;
        if (*relative) target += object->angle();
        rotation_controller_.rotate(
            object, target, math::Point2<float>(static_cast<float>(center->x), static_cast<float>(center->y)), *time);
    } else if (kind == "zoom_object") {
        std::string object;
        // The full path is built from this scene, its open sub-scene and the object's name, so the
        // same action can zoom a different object in another sub-scene.
        if (scene_action_filled(action, "object", object))
            zoom_objects_.zoom_object(scene_object_path(this->name(), current_sub_scene(), object));
    } else if (kind == "hide_all_zoomed") {
        zoom_objects_.hide_all_zoomed();
    } else if (kind == "show_sub_scene") {
        if (has_name) sub_scenes_.show_sub_scene(name);
    } else {
        // Not a kind of this topic; run_scene_action goes on to the script kinds.
        return false;
    }
    return true;
}

// Kinds on scripts, triggers and mini-games, and the Lua call.
bool WanderTrailScene::run_script_action(const Action& action) {
    // The same contract as run_object_action: true once the kind is recognised, even when a
    // missing name or flag means nothing is done.
    const std::string& kind = action.name();
    std::string name;
    const bool filled = scene_action_filled(action, "name", name);
    if (kind == "lua_function") {
        if (filled) call_lua_function(name);
    } else if (kind == "start_script" || kind == "attach_script") {
        if (!filled) return true;
        // Both kinds bring back a script that stop_script put aside, as the same object. Only
        // start_script makes a new one, and only if none of that name is in the scene;
        // attach_script with nothing put aside does nothing.
        const auto stopped = stopped_scripts_.find(name);
        if (stopped != stopped_scripts_.end()) {
            // Copied out before the erase, which destroys the map's own pointer and makes the
            // iterator invalid.
            const boost::shared_ptr<LuaScriptSceneObject> script = stopped->second;
            stopped_scripts_.erase(stopped);
            add_object(script);
        } else if (kind == "start_script" && !find_lua_script(name)) {
            add_object(boost::make_shared<LuaScriptSceneObject>(name));
        }
    } else if (kind == "stop_script") {
        // The flag must be given. False keeps the script in the stopped list for a later start or
        // attach; true lets it go, so a later start_script makes a fresh one.
        const auto remove = scene_action_flag(action, "remove");
        if (!filled || !remove) return true;
        if (const auto script = find_lua_script(name)) {
            remove_object(script.get());
            if (!*remove) stopped_scripts_[name] = script;
        }
    } else if (kind == "start_trigger") {
        // One trigger per name: starting one that is already in the scene has no effect.
        if (filled && !find_trigger(name)) add_object(boost::make_shared<TriggerSceneObject>(name));
    } else if (kind == "stop_trigger") {
        if (!filled) return true;
        if (const auto trigger = find_trigger(name)) remove_object(trigger.get());
    } else if (kind == "start_mini_game") {
        std::string type;
        // These tests come before anything is made, so no mini-game is built while another is
        // current or when this one is already solved. A type is required even if a stored game
        // will be used.
        if (current_mini_game_ || !filled || !scene_action_filled(action, "type", type) || is_mini_game_solved(name))
            return true;
        // For a stored game an empty pointer is passed and start_mini_game takes the stored one,
        // which keeps its progress; the factory is not called.
        const bool stored = stored_mini_games_.count(name) != 0;
        start_mini_game(stored ? ObjectPtr() : create_mini_game(type, name), name);
    } else {
        return false;
    }
    return true;
}

void WanderTrailScene::call_lua_function(const std::string& name) {
    // The function is a hook that may be unset; the action then has no effect.
    if (const auto call = scene_scripts().call_function) call(*this, name);
}

// Kinds on dialogs, hints, the interface, skipable blocks and sounds.
bool WanderTrailScene::run_dialog_action(const Action& action) {
    // Handles the remaining kinds. Most dialogs are pushed to the dialog manager with a fresh
    // resources object and a dispatcher for the page's actions.
    const std::string& kind = action.name();
    std::string name;
    const bool filled = scene_action_filled(action, "name", name);
    const auto dialog_resources = [this]() { return boost::make_shared<DialogResources>(resources_); };
    // The page's actions go to the scene the game has current, which need not be this one. The
    // pointer is weak, so an open dialog does not keep that scene alive, and it is empty when
    // there is no game.
    const auto current_scene = [this]() {
        const WanderTrailGame* game = owner_wander_trail_game();
        return game ? boost::weak_ptr<WanderTrailScene>(game->current_scene()) : boost::weak_ptr<WanderTrailScene>();
    };
    const auto& shown = dialog_manager_.dialog_control();
    if (kind == "execute") {
        if (!filled) return true;
        // The method needs this-> because the local name, the action's parameter, hides it.
        const std::string& scene = this->name();
        // The parameter names a stored list below the scene's path. Its "actions" text is read
        // into records, which are then dispatched like the actions of a click.
        const std::string path = scene_stored_actions_path(scene) + "/" + name;
        kestrel::KestrelPropertyHolder holder(path, scene);
        kestrel_game::logic::ActionList actions;
        read_scene_actions(holder.get_string("actions", ""), path, scene, actions);
        dispatch_custom_actions(actions, *this);
    } else if (kind == "set_hint") {
        // Any value set_hint does not know drops the hint while a dialog is shown; "ignore" works
        // in just that way.
        std::string policy = "ignore";
        scene_action_text(action, "other_dialog_policy", policy);
        if (filled) set_hint(name, policy);
    } else if (kind == "random_hint") {
        std::string base;
        // With a dialog on, the kind is dropped before a hint is even picked.
        if (scene_action_filled(action, "text_key_base", base) && !shown) random_hint(base);
    } else if (kind == "show_dialog") {
        if (!filled) return true;
        // The dialog comes from this scene unless common is set. The inventory item dialog below
        // has the opposite default.
        const std::string scene = scene_action_bool(action, "common", false) ? common_scene_name() : this->name();
        const std::string path = scene_dialogs_path(scene) + "/" + name;
        // Repeating the action while its dialog is on does not push a second copy. Only the dialog
        // now shown is compared.
        if (shown && shown->dialog_path() == path) return true;
        dialog_manager_.push_dialog(dialog_resources(),
                                    boost::make_shared<DialogPageSceneActionDispatcher>(current_scene()), path, scene);
    } else if (kind == "show_inventory_item_dialog") {
        std::string item;
        if (!scene_action_filled(action, "inventory_item", item)) return true;
        const std::string scene = scene_action_bool(action, "common", true) ? common_scene_name() : this->name();
        // One page serves every item; the overrides put in its text and picture. Item "key" gets
        // the text "root/inventory_item_dialog/@key".
        kestrel_game::gui::DialogSpotOverrides overrides;
        overrides.set_text_value("text", "root/inventory_item_dialog/@" + item);
        const auto game_resources = this->game_resources();
        // For item "key" the picture "inventory/key_dialog" is used if the resources have it,
        // otherwise "inventory/key". The second is also chosen when there are no resources to ask.
        const std::string own_image = "inventory/" + item + "_dialog";
        overrides.set_image_value("image",
                                  game_resources && game_resources->image(own_image) ? own_image : "inventory/" + item);
        end_balloon();
        dialog_manager_.push_dialog(dialog_resources(),
                                    boost::make_shared<DialogPageInventoryItemActionDispatcher>(current_scene(), item),
                                    scene_dialogs_path(scene) + "/inventory_item_dialog", scene, &overrides);
    } else if (kind == "show_game_info_dialog") {
        std::string key;
        if (!scene_action_filled(action, "text_key", key)) return true;
        // As with the item dialog, a single shared page is reused; here only its text changes, to
        // the key the action gives.
        kestrel_game::gui::DialogSpotOverrides overrides;
        overrides.set_text_value("text", key);
        end_balloon();
        dialog_manager_.push_dialog(
            dialog_resources(), boost::make_shared<DialogPageSceneActionDispatcher>(current_scene()),
            scene_dialogs_path(common_scene_name()) + "/game_info_dialog", common_scene_name(), &overrides);
    } else if (kind == "current_dialog_next_page") {
        if (shown) shown->next_page();
    } else if (kind == "show_interface" || kind == "hide_interface") {
        if (!scene_action_bool(action, "instantly", true)) return true;
        // Both kinds become one message whose last value is true for show_interface and false for
        // hide_interface.
        if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
            dispatcher->dispatch(
                kestrel_game::logic::ControlLayerAction(scene_names::show_control_layer, 1, kind == "show_interface"));
    } else if (kind == "enter_skipable_block") {
        const auto time = scene_action_number(action, "time");
        // The blocks' table applies the game's skip-time factor itself.
        if (filled && time) skipable_blocks_.enter_skipable_block(name, *time);
    } else if (kind == "leave_skipable_block") {
        if (filled) skipable_blocks_.leave_skipable_block(name);
    } else if (kind == "close_skipable_block") {
        if (filled) skipable_blocks_.close_skipable_block(name);
    } else if (kind == "skip_block") {
        if (filled) skip_block(name, scene_action_bool(action, "forced", false));
    } else if (kind == "play_sound") {
        if (filled) get_scene_sound(name, *this, false);
    } else if (kind == "enable_sound_group") {
        const std::optional<bool> enable = scene_action_flag(action, "enable");
        // Scenes without a sounds object ignore the group kinds, as do actions lacking one of the
        // parameters.
        if (SoundsSceneObject* group_sounds = sounds(); group_sounds && filled && enable)
            group_sounds->enable_group(name, *enable);
    } else if (kind == "set_sound_group_volume") {
        const std::optional<float> volume = scene_action_number(action, "volume");
        const std::optional<float> time = scene_action_number(action, "time");
        if (SoundsSceneObject* group_sounds = sounds(); group_sounds && filled && volume && time)
            group_sounds->set_group_volume(name, *volume, *time);
    } else {
        // No topic knows the kind; run_scene_action drops this result.
        return false;
    }
    return true;
}

void WanderTrailScene::end_balloon() {
    const auto& shown = dialog_manager_.dialog_control();
    // A dialog that takes the input is left alone, and the message is queued behind it by the
    // caller.
    if (!shown || !shown->input_transparency()) return;
    // Turns pages until the dialog reports its end. The bound of kMaxPages + 1 turns keeps a
    // dialog that never finishes from hanging the game here.
    for (int page = 0; page <= kestrel_game::gui::DialogControl::kMaxPages && !shown->finished(); ++page)
        shown->next_page();
}

void WanderTrailScene::set_hint(const std::string& key, const std::string& policy) {
    const std::string path = scene_dialogs_path(common_scene_name()) + "/text_hint_dialog";
    const auto& shown = dialog_manager_.dialog_control();
    // The policy matters only while a dialog is shown; otherwise the hint is pushed straight away.
    if (shown) {
        if (policy == "skip_current_if_same") {
            // Only a text hint, recognised by its dialog path, gives way. If another dialog is on,
            // or the hint refuses to be skipped, the new hint is dropped.
            if (shown->dialog_path() != path || !shown->skip()) return;
        } else if (policy == "skip_current") {
            // Whatever dialog is on is skipped, and a refusal drops the new hint. With "push_back"
            // neither happens: the hint goes to the manager while the current dialog stays.
            if (!shown->skip()) return;
        } else if (policy != "push_back") {
            return;
        }
    }
    dialog_manager_.push_dialog_with_text(boost::make_shared<DialogResources>(resources_), path, common_scene_name(),
                                          key);
}

// Hints are numbered from 1 without gaps, and counting stops at the first missing number: with
// hint_1, hint_2 and hint_4 present the count is 2 and hint_4 is never picked.
void WanderTrailScene::random_hint(const std::string& base) {
    const std::string prefix = base + "/@hint_";
    kestrel::Skin* skin = kestrel::skin();
    int count = 0;
    while (skin && skin->string_value_exists(prefix + std::to_string(count + 1))) ++count;
    std::string key;
    if (count > 0) {
        // With 3 hints and a random value of 7, 7 % 3 + 1 = 2 picks hint_2. The test above keeps
        // the count from being zero in the remainder.
        key = prefix + std::to_string(platform::rand() % count + 1);
    } else {
        // With no hint found, or no skin, the key is still the first one, so a set_hint goes out
        // in every case.
        key = prefix + "1";
        if (skin) skin->string_value(key);
    }
    // Sent as an ordinary set_hint action without a policy, so it gets the default "ignore" and
    // does not displace a dialog that has opened by then.
    Action hint("set_hint");
    hint.set_param("name", key);
    dispatch_custom_actions(kestrel_game::logic::ActionList{hint}, *this);
}

void WanderTrailScene::skip_block(const std::string& name, bool forced) {
    // Unforced, the block must be entered and its clock full: the skip is offered only then.
    if (!forced && !(skipable_blocks_.block_entered(name) && skipable_blocks_.block_ready(name))) return;
    // A forced skip of a block the table does not know skips nothing, so no mini-game either.
    if (!skipable_blocks_.blocks().count(name)) return;
    skipable_blocks_.skip_block(name);
    // A copy, so the mini-game stays alive through set_complete even if the scene's own pointer
    // changes meanwhile.
    const MiniGamePtr game = current_mini_game_;
    // For a current mini-game "locks" only the block "mini_game_locks" completes it; skipping any
    // other block leaves it running.
    if (game && name == mini_game_block_name(game->name())) game->set_complete(true);
}

}  // namespace quill::wander_trail
