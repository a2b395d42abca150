// Making a scene's objects from its resources, layer records and property nodes.
#include "adventure/objects/scene_objects_factory.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>

#include "adventure/core/adventure_files.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/object_type_property_value_selecter.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/button_scene_object.h"
#include "adventure/objects/camera_scene_object.h"
#include "adventure/objects/cat_scene_object.h"
#include "adventure/objects/circles_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/darkness_scene_object.h"
#include "adventure/objects/dynamic_scene_object.h"
#include "adventure/objects/find_differencies_scene_object.h"
#include "adventure/objects/grass_cutter_scene_object.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/note_pad_print_password_holder_scene_object.h"
#include "adventure/objects/object_in_hand_scene_object.h"
#include "adventure/objects/phantom_owner_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/text_scene_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/render/layer_positions.h"
#include "game_base/resources/resources_loader.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "platform/text/conversion.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"

namespace quill::wander_trail {

namespace {

using kestrel::KestrelPropertyHolder;
using FactoryRenderablePtr = boost::shared_ptr<RenderableSceneObject>;
using FactoryMaker = std::function<FactoryRenderablePtr(const std::string& name, std::int32_t deep_level)>;

// Phantoms of phantoms are possible in the data; deeper chains than this are refused.
constexpr int kMaxPhantomDepth = 8;

// T must convert to a RenderableSceneObject pointer and have a constructor taking the name and the
// deep level.
template <class T>
FactoryMaker factory_maker() {
    return [](const std::string& name, std::int32_t deep_level) -> FactoryRenderablePtr {
        return boost::make_shared<T>(name, deep_level);
    };
}

// The types made with (name, deep level) and nothing else to do, by "object_type".
const std::map<std::string, FactoryMaker>& factory_plain_types() {
    // Built once, on the first call. A type that needs more from its record or property node, such
    // as "container", has a branch of its own in factory_make_objects.
    static const std::map<std::string, FactoryMaker> types = {
        {"image", factory_maker<RenderableSceneObject>()},
        {"material", factory_maker<MaterialSceneObject>()},
        {"text", factory_maker<TextSceneObject>()},
        {"circles", factory_maker<CirclesSceneObject>()},
        {"object_in_hand", factory_maker<ObjectInHandSceneObject>()},
        {"button", factory_maker<ButtonSceneObject>()},
        {"item_by_contour", factory_maker<ItemByContourSceneObject>()},
        {"ultra_violet", factory_maker<UltraVioletSceneObject>()},
        {"darkness", factory_maker<DarknessSceneObject>()},
        {"inventory_item", factory_maker<InventoryItemSceneObject>()},
        {"global_inventory_item", factory_maker<GlobalInventoryItemSceneObject>()},
        {"camera", factory_maker<CameraSceneObject>()},
        {"grasscutter", factory_maker<GrassCutterSceneObject>()},
        {"print_password_holder", factory_maker<NotePadPrintPasswordHolderSceneObject>()},
        {"find_differencies", factory_maker<FindDifferenciesSceneObject>()},
    };
    return types;
}

// Null means the key is absent, which keeps that apart from a key with an empty value. The pointer
// leads into the record's own map, so it must not be kept longer than the record.
const std::string* layer_record_value(const kestrel_game::logic::Action& record, const char* key) {
    const auto found = record.params().find(key);
    return found == record.params().end() ? nullptr : &found->second;
}

// Declared ahead because it and factory_make_phantom_owner call each other.
void factory_make_objects(const std::vector<std::string>& names, const std::string& scene, SceneObjectGroups& groups,
                          SceneObjectList& out, int depth);

// A phantom owner: its phantoms (those that are renderable objects) go to the list before it.
FactoryRenderablePtr factory_make_phantom_owner(const std::string& name, std::int32_t deep_level,
                                                KestrelPropertyHolder& holder, const std::string& scene,
                                                SceneObjectGroups& groups, SceneObjectList& out, int depth) {
    // A negative count becomes 0 and a count above 1000 becomes 1000, so bad data cannot ask for
    // an unbounded number of objects.
    const std::int32_t count = std::clamp(holder.get_int("phantoms_count", 0), 0, 1000);
    auto owner = boost::make_shared<PhantomOwnerSceneObject>(name, deep_level);
    // The outermost pass has depth 0, so owners at depths 0 to 7 make phantoms. An owner at depth
    // 8 is still made, but without any, which also ends a chain that would go on for ever.
    if (count > 0 && depth < kMaxPhantomDepth) {
        // The phantoms go to a list of their own first, so that this owner can claim them before
        // they join the caller's list. The groups are passed straight through: a phantom that is a
        // stage or a part of a multi-item is gathered with the others.
        SceneObjectList made;
        factory_make_objects(phantom_names(name, count), scene, groups, made, depth + 1);
        for (const auto& object : made)
            if (auto phantom = boost::dynamic_pointer_cast<RenderableSceneObject>(object)) {
                // The phantom takes the owner's name as its resource name, since its own name is
                // made up from a number. Phantoms of a nested owner are in this list too, so they
                // end with the outermost owner's name.
                phantom->set_resource_name(name);
                owner->add_phantom(phantom);
                out.push_back(phantom);
            }
    }
    return owner;
}

// One pass: for each name it finds the layer record, settles the type, makes the object and
// applies the record's values. Dynamic and cat stages go to the groups instead of the list;
// make_scene_objects turns the groups into objects afterwards.
void factory_make_objects(const std::vector<std::string>& names, const std::string& scene, SceneObjectGroups& groups,
                          SceneObjectList& out, int depth) {
    // Keyed by folder, so the layer positions of a folder are loaded once for the pass, however
    // many of its objects are named.
    std::map<std::string, kestrel_game::LayerPositions> tables;
    const bool design = is_design_mode();
    for (const std::string& full_name : names) {
        const SubScenePath split = split_sub_scene_path(full_name);
        const std::string& folder = split.folder;
        const std::string& name = split.rest;
        auto table = tables.find(folder);
        if (table == tables.end()) {
            table = tables.emplace(folder, kestrel_game::LayerPositions()).first;
            // A folder without the file keeps an empty table: every key takes its default.
            kestrel_game::load_layer_positions(table->second, scene_folder(scene, folder), true);
        }
        kestrel_game::logic::Action record;
        kestrel_game::find_layer_position(table->second, name, record);
        const std::string path = scene_object_path(scene, folder, name);
        KestrelPropertyHolder holder(path, scene);
        // The designer's registries exist only while it runs.
        properties::PropertyWndStyleHolder* views = properties::property_wnd_style_holder();
        if (properties::property_selecters()) properties::set_selecter(path, "object_type", object_type_selecter());
        // The plain look comes first; a type that makes something replaces it further down, and an
        // unknown type keeps it.
        if (views) views->set_style(path, object_type_view(std::string()));
        const std::string* record_type = layer_record_value(record, "object_type");
        // The layer record's type is only the default handed to the property node, and "image" is
        // the default when the record has none.
        const std::string type = holder.get_string("object_type", record_type ? *record_type : "image");
        const std::int32_t deep_level = layer_deep_level(record);
        const math::Point2<int> position = layer_position(record);

        // Stays null for a dynamic or cat stage and for an unknown type, so the steps below test
        // it before using it.
        FactoryRenderablePtr object;
        if (const auto plain = factory_plain_types().find(type); plain != factory_plain_types().end()) {
            object = plain->second(name, deep_level);
        } else if (type == "container") {
            if (const std::string* items = layer_record_value(record, "container_items")) {
                // The items belong to the "/container" node under the object's own node, hence a
                // second holder. The result is not needed: the call hands over the record's value
                // as the default.
                KestrelPropertyHolder container(holder.name() + "/container", scene);
                container.get_string("items", *items);
            }
            object = boost::make_shared<ContainerSceneObject>(name, deep_level);
        } else if (type == "item_by_name") {
            if (const std::string* group = layer_record_value(record, "group")) holder.get_string("group", *group);
            const std::string multi_name = holder.get_string("multi_object_name", "");
            auto item = boost::make_shared<ItemByNameSceneObject>(name, deep_level);
            // The item is also returned as an ordinary object, so a part of a multi-item is both
            // in this group and in the list.
            if (!multi_name.empty()) groups.multi[multi_name].push_back(item);
            object = item;
        } else if (type == "item_by_type") {
            if (const std::string* type_name = layer_record_value(record, "type_name"))
                holder.get_string("type_name", *type_name);
            object = boost::make_shared<ItemByTypeSceneObject>(name, deep_level);
        } else if (type == "phantom_owner") {
            object = factory_make_phantom_owner(name, deep_level, holder, scene, groups, out, depth);
        } else if (type == "dynamic" || type == "cat") {
            // A stage is a material object whatever its type says. Its position and sub-scene are
            // set here because the common block below is skipped while object is null.
            SceneObjectStage stage{boost::make_shared<MaterialSceneObject>(name, deep_level), 0};
            stage.object->set_position(position);
            stage.object->set_sub_scene(folder);
            if (type == "dynamic") {
                stage.stage = holder.get_int("stage", 0);
                // Stages that give the same dynamic object name gather under one key and become
                // one dynamic object, even when they come from different folders or from a phantom
                // pass.
                groups.dynamic[holder.get_string("dynamic_object_name", "")].push_back(stage);
            } else {
                stage.stage = holder.get_int("cat_stage", 0);
                groups.cat.push_back(stage);
            }
        }
        // Dynamic and cat are named here because they leave object null although a stage was made.
        if (views && (object || type == "dynamic" || type == "cat")) views->set_style(path, object_type_view(type));
        if (object) {
            object->set_position(position);
            object->set_sub_scene(folder);
            bool visible = true;
            // Visibility is touched only when the record gives it, while the opacity below is set
            // in either case, to 1 by default.
            if (record.get_bool_param("visible", visible)) object->set_visible(visible);
            float alpha = 1.0f;
            record.get_float_parameter("alpha", alpha);
            object->set_alpha(alpha);
            if (const std::string* draw_mode = layer_record_value(record, "draw_mode"))
                holder.get_string("draw_mode", *draw_mode);
        }
        // Outside the block above on purpose of reach: dynamic and cat stages, which have no
        // object here, get the record's shadow offset as a default too.
        if (const std::string* shadow_offset = layer_record_value(record, "shadow_offset"))
            holder.get_point("shadow_offset", KestrelPropertyHolder::parse_point(*shadow_offset));
        if (object) {
            // A phantom owner's phantoms were added while it was being made, so the owner lands
            // after them.
            out.push_back(object);
            // Needs the finished object, since its class decides which properties apply. Stages
            // are not passed through it.
            if (design) exclude_inapplicable_properties(holder.name(), *object, scene);
        }
        // Comes last, when the type, the look and the record's defaults are in place, and runs for
        // every name, even one that made no object.
        if (views) kestrel::PropertyWnd::instance().update_holder(path);
    }
}

// Sets the value of a property the member's node already has; nothing when it has none.
void factory_set_existing_property(const std::string& scene, const MaterialSceneObject& member, const char* property,
                                   const std::string& value) {
    KestrelPropertyHolder holder(scene_object_path(scene, member.sub_scene(), member.name()), scene);
    if (!holder.node()) return;
    if (properties::Property* found = holder.node()->own_property(property)) found->set_value(value);
}

// Only the flag changes; the property keeps its value. A missing node or property is passed over.
void exclude_property_from_save(KestrelPropertyHolder& holder, const char* property) {
    if (!holder.node()) return;
    if (properties::Property* found = holder.node()->find_property(property)) found->set_flag(true);
}

// A class derived from T counts as T, so a subclass keeps the properties of its base.
template <class T>
bool factory_is_a(const kestrel_game::logic::BaseSceneObject& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}

}  // namespace

// A plain name passes at the first test without being split. "sub_scenes/attic/lamp" leaves "lamp"
// and is kept; "sub_scenes/attic/masks/lamp" leaves "masks/lamp" and is dropped.
std::vector<std::string> object_resource_names(const std::vector<std::string>& resource_names) {
    std::vector<std::string> names;
    names.reserve(resource_names.size());
    for (const std::string& name : resource_names)
        // Pictures in folders of their own (masks, animations, shadows) are no objects.
        if (name.find('/') == std::string::npos || split_sub_scene_path(name).rest.find('/') == std::string::npos)
            names.push_back(name);
    return names;
}

// Numbers start at 1: "bird" with 2 gives "bird_phantom_1" and "bird_phantom_2". A count of 0 or
// less gives an empty list.
std::vector<std::string> phantom_names(const std::string& owner, std::int32_t count) {
    std::vector<std::string> names;
    for (std::int32_t i = 1; i <= count; ++i) names.push_back(owner + "_phantom_" + std::to_string(i));
    return names;
}

std::int32_t layer_deep_level(const kestrel_game::logic::Action& record) {
    std::int32_t level = 0;
    return record.get_int("deep_level", level) ? level : 0;
}

// Only a missing "position" falls back to the view offset; a text that is there goes to
// parse_point whatever it holds.
math::Point2<int> layer_position(const kestrel_game::logic::Action& record) {
    const std::string* text = layer_record_value(record, "position");
    return text ? KestrelPropertyHolder::parse_point(*text) : kestrel::view_offset();
}

// Starts at phantom depth 0. The groups are only filled here: the caller must still build the
// dynamic objects, multi-items and cat from them.
void make_scene_objects_by_names(const std::vector<std::string>& names, const std::string& scene,
                                 SceneObjectGroups& groups, SceneObjectList& out) {
    factory_make_objects(names, scene, groups, out, 0);
}

// Collects and sorts the resource names, runs the pass over them, then builds the combined objects
// from the groups. Without a loader there are no names and the list ends up empty.
void make_scene_objects(const std::string& scene, SceneResourcesObject& resources, SceneObjectList& out) {
    out.clear();
    std::vector<std::string> resource_names;
    if (const auto& loader = resources.loader()) {
        std::vector<kestrel_game::ResourcesWalker::Resource> entries;
        {
            // The loader's queue lock is held just while the entries are copied; the objects are
            // made after it is released.
            std::lock_guard<std::mutex> guard(loader->queue_lock());
            loader->resource_entries(entries);
        }
        resource_names.reserve(entries.size());
        for (const auto& entry : entries) resource_names.push_back(entry.name);
        // The order of the list, and of equal stages later, then depends on the names and not on
        // the loader. It is plain string order, so "item_10" comes before "item_2".
        std::sort(resource_names.begin(), resource_names.end());
    }
    SceneObjectGroups groups;
    make_scene_objects_by_names(object_resource_names(resource_names), scene, groups, out);
    const auto by_stage = [](const SceneObjectStage& left, const SceneObjectStage& right) {
        return left.stage < right.stage;
    };
    for (auto& [dynamic_name, stages] : groups.dynamic) {
        auto dynamic = boost::make_shared<DynamicSceneObject>();
        // A stable sort keeps equal stage numbers in the order they were gathered: a, b and c with
        // stages 2, 0 and 2 become b, a, c.
        std::stable_sort(stages.begin(), stages.end(), by_stage);
        // The stage number serves only for sorting and is not passed on: stages 0 and 5 are simply
        // added first and second.
        for (const SceneObjectStage& stage : stages) dynamic->add_stage(stage.object);
        out.push_back(dynamic);
    }
    const bool design = is_design_mode();
    for (const auto& [group, members] : groups.multi) {
        // A group comes into being with its first member, so it is not empty and front() has
        // something to return. The lone item stays in the list as an ordinary object.
        if (members.size() < 2) {
            // A group of one is no group: the data forgets it.
            if (design) factory_set_existing_property(scene, *members.front(), "multi_object_name", "");
            continue;
        }
        auto multi = boost::make_shared<MultiItemByNameSceneObject>(group);
        for (const auto& member : members) {
            // Design mode writes this group name into each part's existing node; a part whose node
            // has no "group" property is left as it is.
            if (design) factory_set_existing_property(scene, *member, "group", "never_enabled");
            multi->add_part(member);
        }
        out.push_back(multi);
    }
    if (!groups.cat.empty()) {
        auto cat = boost::make_shared<CatSceneObject>();
        std::stable_sort(groups.cat.begin(), groups.cat.end(), by_stage);
        for (const SceneObjectStage& stage : groups.cat) cat->add_stage(stage.object);
        out.push_back(cat);
    }
    // Runs last because it needs the multi-items in the list to know which names belong to their
    // parts.
    if (design) sync_object_names(scene, out);
}

// Looks the type up in the table. "item_by_name" gives colour 0xFF0000 and order -994; a type that
// is not listed, or an empty one, keeps colour 0 and order 0, a higher number than any in the
// table.
properties::ViewInfo object_type_view(const std::string& type) {
    struct TypeLook {
        const char* type;
        std::int32_t colour;
        std::int32_t order;
    };
    static constexpr TypeLook kLooks[] = {
        {"button", 0x646464, -1000},
        {"container", 0x0096FF, -999},
        {"circles", 0xC83C96, -998},
        {"inventory_item", 0x64FF64, -997},
        {"global_inventory_item", 0x009B00, -996},
        {"object_in_hand", 0xFFC896, -995},
        {"item_by_name", 0xFF0000, -994},
        {"item_by_type", 0xFFFF64, -993},
        {"item_by_contour", 0xFF64FF, -992},
        {"material", 0x825FC8, -991},
    };
    std::int32_t colour = 0;
    std::int32_t order = 0;
    for (const TypeLook& look : kLooks)
        if (type == look.type) {
            colour = look.colour;
            order = look.order;
            break;
        }
    return properties::ViewInfo(std::string(), colour, false, false, false, false, order, true);
}

// Works folder by folder: adds missing names, works out which names are still in use, then removes
// the others. If the document cannot be loaded, neither it nor the skin is touched.
void sync_object_names(const std::string& scene, const SceneObjectList& objects) {
    const std::string document_path = language_texts_path();
    kestrel::xml::Document document;
    if (!document.load(document_path)) return;
    std::map<std::string, std::vector<const ItemByNameSceneObject*>> by_folder;
    for (const auto& object : objects)
        if (const auto* item = dynamic_cast<const ItemByNameSceneObject*>(object.get()))
            by_folder[item->sub_scene()].push_back(item);
    kestrel::Skin* skin = kestrel::skin();
    bool changed = false;
    for (const auto& [folder, items] : by_folder) {
        // Each sub-scene has its own node below the scene's: scene "kitchen" with folder "attic"
        // gives "root/object_names/kitchen/attic".
        std::string node_path = "root/object_names/" + scene;
        if (!folder.empty()) node_path += "/" + folder;
        const kestrel::xml::NodePtr node = kestrel::xml::obtain_node(document.roots, node_path);
        if (!node) continue;
        std::set<std::string> names;
        std::set<std::string> members;
        for (const ItemByNameSceneObject* item : items) {
            // A name already in the document is left alone, so an edited text survives.
            if (node->attributes.find(item->name()) == node->attributes.end()) {
                const std::string key = object_name_text_key(scene, folder, item->name());
                const std::u16string text = skin && skin->string_value_exists(key)
                                                ? skin->string_value(key)
                                                : platform::text::narrow_to_wide(item->name());
                node->attributes.emplace(item->name(), text);
                changed = true;
            }
            names.insert(item->name());
            // Part names are only collected here and taken out after the loop, so the result does
            // not depend on whether a multi-item comes before or after its parts.
            if (const auto* multi = dynamic_cast<const MultiItemByNameSceneObject*>(item))
                for (std::int32_t i = 0; i < multi->parts_count(); ++i)
                    if (const auto part = multi->part(i)) members.insert(part->name());
        }
        // A multi-item's members are named by the multi-item alone.
        for (const std::string& member : members) names.erase(member);
        // The names to drop are listed first, because erasing from the attributes while looping
        // over them would break the loop.
        std::vector<std::string> stale;
        for (const auto& attribute : node->attributes)
            if (names.count(attribute.first) == 0) stale.push_back(attribute.first);
        for (const std::string& name : stale) {
            node->attributes.erase(name);
            if (skin) skin->remove_string_attribute(node_path, name);
            changed = true;
        }
    }
    if (changed) document.save(document_path);
}

// Goes through all nodes of the scene's manager and marks the matching ones as transient; with no
// manager for the scene it does nothing.
void exclude_nodes_from_save(const std::string& scene, const std::string& prefix) {
    kestrel::KestrelPropertyManager* manager = kestrel::manager(scene);
    if (!manager) return;
    // The node itself and those below it: a bare prefix test would take ".../tasks" for ".../task".
    const std::string below = prefix + "/";
    // A name shorter than the prefix simply compares as different, so no length test is needed.
    for (const auto& [name, node] : manager->nodes())
        if (node && (name == prefix || name.compare(0, below.size(), below) == 0)) node->set_transient();
}

// Goes by the object's class and not by its type name. Flags are only set here, not cleared, so an
// object must be tested with its final class.
void exclude_inapplicable_properties(const std::string& path, const kestrel_game::logic::BaseSceneObject& object,
                                     const std::string& scene) {
    KestrelPropertyHolder holder(path, scene);
    // The first list names properties of the object's own node; the second holds endings added to
    // its path, so each must begin with '/'.
    const auto exclude = [&](std::initializer_list<const char*> names, std::initializer_list<const char*> nodes) {
        for (const char* name : names) exclude_property_from_save(holder, name);
        for (const char* node : nodes) exclude_nodes_from_save(scene, path + node);
    };
    if (!factory_is_a<ItemByNameSceneObject>(object)) exclude({"group", "multi_object_name"}, {"/task"});
    if (!factory_is_a<ItemByTypeSceneObject>(object)) exclude({"type_name"}, {});
    if (!factory_is_a<ItemByContourSceneObject>(object)) exclude({"contour_group", "contour_image_id"}, {});
    if (!factory_is_a<TakeableSceneObject>(object)) exclude({"takeable", "task_context"}, {"/on_take_actions"});
    // Both results are kept because an inventory item and the object in hand share properties:
    // being either one is enough to keep "slot_name" and "place_back".
    const bool inventory_item = factory_is_a<InventoryItemSceneObject>(object);
    const bool in_hand = factory_is_a<ObjectInHandSceneObject>(object);
    if (!inventory_item && !in_hand) exclude({"slot_name"}, {"/can_take", "/cant_take_actions"});
    if (!factory_is_a<MaterialSceneObject>(object))
        exclude({"cursor", "contour", "input_offset"}, {"/actions", "/on_over_actions", "/on_leave_actions"});
    if (!factory_is_a<CirclesSceneObject>(object)) exclude({}, {"/circles"});
    if (!factory_is_a<ContainerSceneObject>(object)) exclude({}, {"/container"});
    if (!factory_is_a<ButtonSceneObject>(object)) exclude({}, {"/button"});
    if (!in_hand && !inventory_item) exclude({"place_back"}, {"/can_take", "/cant_take_actions", "/use_on_objects"});
}

}  // namespace quill::wander_trail
