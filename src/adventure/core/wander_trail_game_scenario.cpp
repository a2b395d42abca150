// The scenario: its scenes, the builders by type, and the making of a scene.
#include "adventure/core/wander_trail_game_scenario.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <stdexcept>

#include "adventure/core/adventure_files.h"
#include "adventure/core/wander_trail_scene.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "platform/text/conversion.h"
#include "quill/profile/profiler.h"
#include "quill/wide_to_narrow.h"
#include "quill/wired_slot.h"

namespace quill::wander_trail {

// Keeps the list of scenes and makes a scene from its index. Reading the scenes fills the builders
// from a process-wide table of makers, so kinds must be added to that table before read_scenes
// runs. Making a scene first registers its level document, then creates the empty scene object and
// lets the builder of its type fill it. Scenes added later go to the document on disk first and to
// the list in memory after that.
void register_level_manager(const std::string& scene_name) {
    kestrel::PropertyManagers* managers = kestrel::property_managers();
    if (!managers || scene_name.empty() || kestrel::manager(scene_name)) return;
    managers->create_manager(scene_name, xml_folder() + "/levels/" + scene_name + ".xml");
}

WanderTrailGameScenario::~WanderTrailGameScenario() = default;

// Null children are skipped and do not take an index: of {a, null, b}, b gets index 1. What lies
// below a scene's node is not copied, so builders see only its name and attributes.
bool WanderTrailGameScenario::read_scenes(const kestrel::xml::Node& scenes) {
    builders_.clear();
    register_builders(builders_);
    scenes_.clear();
    scenes_.reserve(scenes.children.size());
    for (const kestrel::xml::NodePtr& child : scenes.children) {
        if (!child) continue;
        kestrel::xml::Node copy;
        copy.name = child->name;
        copy.attributes = child->attributes;
        scenes_.push_back(std::move(copy));
    }
    return true;
}

// The reference points into scenes_, so it must not be held across read_scenes or add_scene, which
// can move or drop the nodes.
const kestrel::xml::Node& WanderTrailGameScenario::scene_node(std::int32_t index) const {
    if (index < 0 || index >= scene_count()) throw std::out_of_range("scenario: no scene of that index");
    return scenes_[static_cast<std::size_t>(index)];
}

std::int32_t WanderTrailGameScenario::index_of(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<std::int32_t>(i);
    return -1;
}

boost::shared_ptr<WanderTrailScene> WanderTrailGameScenario::create_scene(std::int32_t index) {
    ProfileScope profile("WanderTrailGameScenario::create_scene(UInt index)");
    if (index < 0 || index >= scene_count()) return nullptr;
    const kestrel::xml::Node& node = scenes_[static_cast<std::size_t>(index)];
    const kestrel::xml::Attribute* type = node.attribute("type");
    if (!type) return nullptr;
    // The level's property manager is registered before the scene object and the builder run, so
    // both can look it up by the scene's name. It stays registered if the build then fails.
    register_level_manager(node.name);
    boost::shared_ptr<WanderTrailScene> scene = create_scene_object(node.name);
    // The attribute is wide text while the builders are keyed by narrow text. The checks below run
    // in order, so the builder is not touched when the type is unknown or its entry is null.
    const auto builder = builders_.find(wide_to_narrow(type->second));
    if (!scene || builder == builders_.end() || !builder->second || !builder->second->build(node, scene))
        return nullptr;
    return scene;
}

std::int32_t WanderTrailGameScenario::add_scene(const std::string& name) {
    kestrel::xml::Document document;
    if (!document.load(scenario_path())) return -1;
    const kestrel::xml::NodePtr scenes = kestrel::xml::find_node(document.roots, "root/wander_trail/scenario/scenes");
    if (!scenes) return -1;
    const kestrel::xml::NodePtr added = kestrel::xml::add_child(scenes, name);
    added->attributes.emplace("type", u"hidden_objects");
    added->attributes.emplace("objects_folder", platform::text::narrow_to_wide(name));
    // The list changes only after the document is saved, so a failed save returns -1 and leaves
    // memory as it was.
    if (!document.save(scenario_path())) return -1;
    kestrel::xml::Node copy;
    copy.name = added->name;
    copy.attributes = added->attributes;
    scenes_.push_back(std::move(copy));
    forget_scene_folders();
    // With five scenes before the call, the new one is the sixth and its index is 5.
    return scene_count() - 1;
}

// An override can supply a derived scene; a null result makes create_scene return empty.
boost::shared_ptr<WanderTrailScene> WanderTrailGameScenario::create_scene_object(const std::string& name) {
    return boost::make_shared<WanderTrailScene>(name);
}

namespace {

// The table is built on the first call, so makers can be added even while other static objects are
// still being initialised.
std::map<std::string, SceneBuilderMaker>& scene_builder_kinds() {
    static std::map<std::string, SceneBuilderMaker> kinds;
    return kinds;
}

// The check holds once a maker is stored for "hidden_objects", the type add_scene writes.
const WiredSlot scene_builders_slot("add_scene_builder_kind", "wire_adventure",
                                    [] { return scene_builder_kinds().count("hidden_objects") > 0; });

}  // namespace

void WanderTrailGameScenario::register_builders(Builders& builders) {
    for (const auto& [type, make] : scene_builder_kinds()) set_scene_builder(builders, type, make());
}

// A null maker is ignored and a repeated type replaces the earlier maker. Scenarios that have
// already read their scenes keep the builders they have.
void add_scene_builder_kind(const std::string& type, SceneBuilderMaker maker) {
    if (maker) scene_builder_kinds()[type] = maker;
}

void set_scene_builder(WanderTrailGameScenario::Builders& builders, const std::string& type,
                       const boost::shared_ptr<SceneBuilder>& builder) {
    builders[type] = builder;
}

}  // namespace quill::wander_trail
