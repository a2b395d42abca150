// Making a scene's objects from its resources, layer records and property nodes.
#include "adventure/objects/scene_objects_factory.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "adventure/core/adventure_files.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/button_scene_object.h"
#include "adventure/objects/circles_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/darkness_scene_object.h"
#include "adventure/objects/dynamic_scene_object.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/object_in_hand_scene_object.h"
#include "adventure/objects/phantom_owner_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/text_scene_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/render/layer_positions.h"
#include "game_base/resources/resources_loader.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::wander_trail {

namespace {

using RenderablePtr = boost::shared_ptr<RenderableSceneObject>;

struct FactoryStage {
    boost::shared_ptr<MaterialSceneObject> object;
    std::int32_t stage = 0;
};

struct FactoryGroups {
    std::map<std::string, std::vector<boost::shared_ptr<ItemByNameSceneObject>>> multi;
    std::map<std::string, std::vector<FactoryStage>> dynamic;
};

using FactoryMaker = std::function<RenderablePtr(const std::string& name, std::int32_t deep_level)>;

template <class T>
FactoryMaker factory_maker() {
    return [](const std::string& name, std::int32_t deep_level) -> RenderablePtr {
        return boost::make_shared<T>(name, deep_level);
    };
}

// The plain types: made with (name, deep level), nothing else to do.
const std::map<std::string, FactoryMaker>& plain_factory_types() {
    static const std::map<std::string, FactoryMaker> types = {
        {"image", factory_maker<RenderableSceneObject>()},
        {"material", factory_maker<MaterialSceneObject>()},
        {"text", factory_maker<TextSceneObject>()},
        {"circles", factory_maker<CirclesSceneObject>()},
        {"object_in_hand", factory_maker<ObjectInHandSceneObject>()},
        {"button", factory_maker<ButtonSceneObject>()},
        {"container", factory_maker<ContainerSceneObject>()},
        {"item_by_type", factory_maker<ItemByTypeSceneObject>()},
        {"item_by_contour", factory_maker<ItemByContourSceneObject>()},
        {"ultra_violet", factory_maker<UltraVioletSceneObject>()},
        {"darkness", factory_maker<DarknessSceneObject>()},
        {"inventory_item", factory_maker<InventoryItemSceneObject>()},
        {"global_inventory_item", factory_maker<GlobalInventoryItemSceneObject>()},
    };
    return types;
}

std::int32_t layer_deep_level(const kestrel_game::logic::Action& record) {
    const auto found = record.params().find("deep_level");
    return found == record.params().end() ? 0 : static_cast<std::int32_t>(std::atoi(found->second.c_str()));
}

RenderableSceneObject::Point layer_position(const kestrel_game::logic::Action& record) {
    RenderableSceneObject::Point point{0, 0};
    const auto found = record.params().find("position");
    if (found == record.params().end()) return point;
    const char* text = found->second.c_str();
    char* end = nullptr;
    point.x = static_cast<int>(std::strtol(text, &end, 10));
    while (*end == ';' || *end == ' ') ++end;
    point.y = static_cast<int>(std::strtol(end, nullptr, 10));
    return point;
}

void make_objects_by_names(const std::vector<std::string>& names, const std::string& scene, FactoryGroups& groups,
                           SceneObjectList& out) {
    std::map<std::string, kestrel_game::LayerPositions> tables;
    for (const std::string& full_name : names) {
        const auto [folder, name] = split_object_name(full_name);
        auto table = tables.find(folder);
        if (table == tables.end()) {
            table = tables.emplace(folder, kestrel_game::LayerPositions()).first;
            kestrel_game::load_layer_positions(table->second, scene_folder(scene, folder), true);
        }
        kestrel_game::logic::Action record;
        kestrel_game::find_layer_position(table->second, name, record);
        kestrel::KestrelPropertyHolder holder(scene_object_path(scene, folder, name), scene);
        const auto type_default = record.params().find("object_type");
        const std::string type =
            holder.get_string("object_type", type_default == record.params().end() ? "image" : type_default->second);
        const std::int32_t deep_level = layer_deep_level(record);
        RenderablePtr object;
        if (const auto plain = plain_factory_types().find(type); plain != plain_factory_types().end()) {
            object = plain->second(name, deep_level);
        } else if (type == "item_by_name") {
            auto item = boost::make_shared<ItemByNameSceneObject>(name, deep_level);
            const std::string group = holder.get_string("multi_object_name", "");
            if (!group.empty()) groups.multi[group].push_back(item);
            object = item;
        } else if (type == "phantom_owner") {
            auto owner = boost::make_shared<PhantomOwnerSceneObject>(name, deep_level);
            const std::int32_t count = std::clamp(holder.get_int("phantoms_count", 0), 0, 1000);
            std::vector<std::string> phantom_names;
            for (std::int32_t i = 1; i <= count; ++i) phantom_names.push_back(name + "_phantom_" + std::to_string(i));
            SceneObjectList phantoms;
            if (!phantom_names.empty()) make_objects_by_names(phantom_names, scene, groups, phantoms);
            for (const auto& made : phantoms)
                if (auto phantom = boost::dynamic_pointer_cast<RenderableSceneObject>(made)) {
                    owner->add_phantom(phantom);
                    out.push_back(phantom);
                }
            object = owner;
        } else if (type == "dynamic") {
            FactoryStage stage{boost::make_shared<MaterialSceneObject>(name, deep_level), holder.get_int("stage", 0)};
            stage.object->set_position(layer_position(record));
            stage.object->set_sub_scene(folder);
            groups.dynamic[holder.get_string("dynamic_object_name", "")].push_back(stage);
        }
        if (!object) continue;
        object->set_position(layer_position(record));
        object->set_sub_scene(folder);
        if (const auto visible = record.params().find("visible"); visible != record.params().end())
            object->set_visible(visible->second == "true");
        float alpha = 1.0f;
        record.get_float_parameter("alpha", alpha);
        object->set_alpha(alpha);
        out.push_back(object);
    }
}

}  // namespace

std::pair<std::string, std::string> split_object_name(const std::string& full_name) {
    const std::string prefix = sub_scenes_name() + "/";
    if (full_name.compare(0, prefix.size(), prefix) == 0) {
        const std::string::size_type slash = full_name.find('/', prefix.size());
        if (slash != std::string::npos)
            return {full_name.substr(prefix.size(), slash - prefix.size()), full_name.substr(slash + 1)};
    }
    return {std::string(), full_name};
}

void make_scene_objects(const std::string& scene, SceneResourcesObject& resources, SceneObjectList& out) {
    out.clear();
    std::vector<std::string> names;
    if (const auto& loader = resources.loader()) {
        std::vector<kestrel_game::ResourcesWalker::Resource> entries;
        {
            std::lock_guard<std::mutex> guard(loader->queue_lock());
            loader->resource_entries(entries);
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto& left, const auto& right) { return left.name < right.name; });
        for (const auto& entry : entries)
            // Pictures in folders of their own (masks, animations) are no objects.
            if (split_object_name(entry.name).second.find('/') == std::string::npos) names.push_back(entry.name);
    }
    FactoryGroups groups;
    make_objects_by_names(names, scene, groups, out);
    for (auto& [dynamic_name, stages] : groups.dynamic) {
        auto dynamic = boost::make_shared<DynamicSceneObject>();
        std::stable_sort(stages.begin(), stages.end(),
                         [](const FactoryStage& left, const FactoryStage& right) { return left.stage < right.stage; });
        for (const FactoryStage& stage : stages) dynamic->add_stage(stage.object);
        out.push_back(dynamic);
    }
    for (const auto& [group, members] : groups.multi) {
        if (members.size() < 2) continue;
        auto multi = boost::make_shared<MultiItemByNameSceneObject>(group);
        for (const auto& member : members) multi->add_part(member);
        out.push_back(multi);
    }
}

}  // namespace quill::wander_trail
