// The scenes of an adventure in their order of play, read from the scenario document, and the
// making of a scene by its index through the builder registered for its type.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_base/logic/base_scene_builder.h"
#include "kestrel/xml/node.h"

namespace quill::wander_trail {

class WanderTrailScene;

using SceneBuilder = kestrel_game::logic::BaseSceneBuilderT<kestrel::xml::Node>;

class WanderTrailGameScenario {
public:
    using Builders = std::map<std::string, boost::shared_ptr<SceneBuilder>>;

    WanderTrailGameScenario() = default;
    virtual ~WanderTrailGameScenario();
    WanderTrailGameScenario(const WanderTrailGameScenario&) = delete;
    WanderTrailGameScenario& operator=(const WanderTrailGameScenario&) = delete;

    // Registers the builders anew (by default one of each kind added with add_scene_builder_kind)
    // and copies the node's children (name and attributes) in order.
    bool read_scenes(const kestrel::xml::Node& scenes);

    std::int32_t scene_count() const { return static_cast<std::int32_t>(scenes_.size()); }
    // Throws std::out_of_range outside the list.
    const kestrel::xml::Node& scene_node(std::int32_t index) const;
    const std::string& scene_name(std::int32_t index) const { return scene_node(index).name; }
    // The first scene of that exact name; -1 when none.
    std::int32_t index_of(const std::string& name) const;
    // The scene of that index built by its type's builder; empty for an unknown index, a node
    // without "type", an unknown type or a failing builder.
    boost::shared_ptr<WanderTrailScene> create_scene(std::int32_t index);
    // Appends the scene (type "hidden_objects", its own objects folder) to the scenario document
    // and to the list; its index, or -1 when the document or its scenes node is missing.
    std::int32_t add_scene(const std::string& name);

    const Builders& builders() const { return builders_; }

protected:
    virtual boost::shared_ptr<WanderTrailScene> create_scene_object(const std::string& name);
    virtual void register_builders(Builders& builders);

private:
    Builders builders_;
    std::vector<kestrel::xml::Node> scenes_;
};

// The scene types every scenario builds: the adventure's wiring (`wire_adventure`) adds each type's
// maker (the core cannot see the builders), and each scenario makes its own builder of each.
using SceneBuilderMaker = boost::shared_ptr<SceneBuilder> (*)();
void add_scene_builder_kind(const std::string& type, SceneBuilderMaker maker);

// Stores the builder under the scene type, replacing an earlier one.
void set_scene_builder(WanderTrailGameScenario::Builders& builders, const std::string& type,
                       const boost::shared_ptr<SceneBuilder>& builder);

// Registers a property manager for the scene's level document ("xml/levels/<name>.xml") under the
// scene's name, when the registry exists and has none of that name.
void register_level_manager(const std::string& scene_name);

}  // namespace quill::wander_trail
