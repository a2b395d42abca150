// The look of fly-catcher and hydro plants: per node index a table of named sub-states and the
// node's current one, drawn (with an optional body, the plant's normal look) by draw priority. The
// plant never leaves this state; a node leaves its sub-state only when that one lets it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "farm/plants/vegetation_state_renderable.h"

namespace sun_vale {

class FlyCatcherVegetationStateRenderable : public VegetationStateRenderable {
public:
    using RenderablePtr = boost::shared_ptr<VegetationStateRenderable>;
    using SubRenderables = std::map<std::int32_t, std::map<std::string, RenderablePtr>>;
    using SubStates = std::map<std::int32_t, std::string>;

    FlyCatcherVegetationStateRenderable();
    // With a body, the plant's normal look is drawn beneath (hydro plants).
    FlyCatcherVegetationStateRenderable(Vegetation* vegetation, bool with_body);
    ~FlyCatcherVegetationStateRenderable() override;

    // The base record, version 0, the sub-renderables, the current sub-states and the body.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // The body and every node's current sub-state, sorted by draw priority (stable).
    void draw(Brio::Graphics& g) override;
    void update(float dt) override;
    bool can_leave() override { return false; }
    // What the sub-renderables draw (not the body).
    std::set<std::string> resources() override;
    void preload(const std::string& group) override;
    // The body's animation, else the plant's own.
    const Render& animation(const std::string& group) override;

    // Stores the renderable (empty allowed) under the node and name, replacing what was there.
    void add_sub_renderable(std::int32_t node, const std::string& name, const RenderablePtr& renderable);
    // The node's current sub-state renderable; an empty pointer when there is none.
    const RenderablePtr& current_sub_renderable(std::int32_t node);
    // The node's current sub-state name; empty when it has none.
    const std::string& sub_state_name(std::int32_t node) const;
    // Switches the node unless its current sub-state refuses to be left.
    void set_sub_state(std::int32_t node, const std::string& name);

    const SubRenderables& sub_renderables() const { return sub_renderables_; }
    const SubStates& sub_states() const { return sub_states_; }
    const RenderablePtr& body() const { return body_; }

private:
    SubRenderables sub_renderables_;
    SubStates sub_states_;
    RenderablePtr body_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::FlyCatcherVegetationStateRenderable,
                "class quill::sun_vale::FlyCatcherVegetationStateRenderable")
