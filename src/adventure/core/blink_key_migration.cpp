// Retiring the blink keys of old "enable_blink" action nodes.
#include "adventure/core/blink_key_migration.h"

#include "adventure/core/scene_paths.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::wander_trail {

namespace {

// The node of the scene's object of that name: the scene's own objects first, then each
// sub-scene's in the order of their names; empty when none has it.
std::string blinking_object_path(const kestrel::KestrelPropertyManager& manager, const std::string& scene,
                                 const std::string& object_name) {
    if (object_name.empty()) return std::string();
    const std::string own = scene_object_path(scene, "", object_name);
    if (manager.find_node(own)) return own;
    const std::string sub_scenes = scene_sub_scenes_path(scene) + "/";
    for (const auto& [path, node] : manager.nodes()) {
        if (path.compare(0, sub_scenes.size(), sub_scenes) != 0) continue;
        // The nodes are kept by full path: a sub-scene is known by the nodes below it.
        const std::string rest = path.substr(sub_scenes.size());
        const std::string folder = rest.substr(0, rest.find('/'));
        if (folder.empty()) continue;
        const std::string candidate = scene_object_path(scene, folder, object_name);
        if (manager.find_node(candidate)) return candidate;
    }
    return std::string();
}

}  // namespace

void migrate_blink_keys(kestrel::KestrelPropertyHolder& action_node, const std::string& object_name) {
    properties::Properties* node = action_node.node();
    if (!node || !node->own_property("blink_name")) return;
    const std::string scene = action_node.manager_id();
    kestrel::PropertyManagers* managers = kestrel::property_managers();
    const kestrel::KestrelPropertyManager* manager = managers ? managers->find_manager(scene) : nullptr;
    const std::string object_path = manager ? blinking_object_path(*manager, scene, object_name) : std::string();
    if (!object_path.empty()) {
        kestrel::KestrelPropertyHolder blink(object_path + "/blink", scene);
        if (blink.node()) {
            // Reading with the old value as default copies it only where the object's node lacks it.
            if (const properties::Property* kept = node->own_property("blink_type"))
                blink.get_string("blink_type", kept->value());
            for (const char* key : {"offset", "area_dim"})
                if (const properties::Property* kept = node->own_property(key))
                    blink.get_point(key, kestrel::KestrelPropertyHolder::parse_point(kept->value(), {0, 0}));
        }
    }
    for (const char* key : {"blink_type", "blink_delay_min", "blink_delay_max", "offset", "area_dim", "blink_name"})
        if (properties::Property* retired = node->own_property(key)) retired->set_flag(true);
}

}  // namespace quill::wander_trail
