// The gauge of one water storage of a hydro plant: four layered animations ("<name>_bg" on a node
// of the parent's animation, "<name>_fg" on the bg's "fn", "<name>" on its "pn" and "<name>_pa" on
// that one's "pan"); the time of the "<name>" layer shows the fill.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "farm/plants/vegetation_state_renderable.h"

namespace sun_vale {

class ChangeCapacityStateRenderable : public VegetationStateRenderable {
public:
    // The four layers, each its own render over the plant's loaded animations.
    struct StorAnimsObj {
        Render pa;
        Render plant;
        Render fg;
        Render bg;
    };

    ChangeCapacityStateRenderable();
    ChangeCapacityStateRenderable(const boost::shared_ptr<VegetationStateRenderable>& parent, Vegetation* vegetation,
                                  const std::string& name);
    ~ChangeCapacityStateRenderable() override;
    ChangeCapacityStateRenderable(const ChangeCapacityStateRenderable&) = delete;
    ChangeCapacityStateRenderable& operator=(const ChangeCapacityStateRenderable&) = delete;

    // The base record, version 0, the name, the fill and the parent as a shared reference.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // The layers in the order bg, plant, pa, fg, with the thirst overlay over all four.
    void draw(Brio::Graphics& g) override;
    // Advances bg, fg and pa; the plant layer's time follows the fill.
    void update(float dt) override;
    bool can_leave() override { return false; }
    std::set<std::string> resources() override;
    void preload(const std::string& group) override;
    std::int32_t draw_priority() override { return draw_priority_; }
    // The plant layer; the plant's own animation while the layers cannot be built.
    const Render& animation(const std::string& group) override;
    // The layers, built on first use; empty while any of the four animations is missing.
    const boost::shared_ptr<StorAnimsObj>& storage_layers(const std::string& group);

    void set_fill(float fill) { fill_ = fill; }
    float fill() const { return fill_; }
    const std::string& animation_name() const { return animation_name_; }
    const std::string& node_name() const { return node_name_; }
    boost::shared_ptr<VegetationStateRenderable> parent() const { return parent_.lock(); }

private:
    void bind_settings();
    void on_node_name(const std::string& name);
    // Hangs bg on the node of the parent's animation for the group.
    void link_background(const std::string& group);

    // Held weakly: the parent (a composite) holds this renderable among its sub-states.
    boost::weak_ptr<VegetationStateRenderable> parent_;
    boost::shared_ptr<StorAnimsObj> layers_;
    std::string node_name_;
    std::string animation_name_;
    std::int32_t draw_priority_ = 0;
    float fill_ = 0.0f;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> settings_holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ChangeCapacityStateRenderable, "class quill::sun_vale::ChangeCapacityStateRenderable")
