// The fly-catcher: nodes that lure the pests near the plant, catch one the moment it starts to
// attack, chew it until the node's eating time runs out and free the node once its return look
// has played. Optionally the plant wishes for one kind of pest; eating one of that kind shortens
// its upgrade time. Everything is drawn by the composite state "flycatcher".
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "farm/plants/vegetation_function.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Bug;
class FlyCatcherVegetationStateRenderable;

class FlyCatcherVegetationFunction : public VegetationFunction {
public:
    using Vector = quill::math::Vector2<int>;
    using Holder = std::shared_ptr<quill::kestrel::KestrelPropertyHolder>;

    // One catching place.
    struct BugHolderNode {
        std::int32_t index = 0;
        float time_to_eat_bug = 0.0f;
        float eat_timer = 0.0f;
        boost::shared_ptr<Bug> held_bug;
        // Empty in a node read from a saved game.
        Holder holder;
        Vector enticing_offset{0, 0};
    };
    using NodePtr = std::shared_ptr<BugHolderNode>;

    // For the factory: no plant, renderable, holders or nodes.
    FlyCatcherVegetationFunction();
    // Registers the composite look "flycatcher" on the plant, switches to it and reads the
    // settings; every node starts "normal".
    explicit FlyCatcherVegetationFunction(Vegetation* vegetation);
    ~FlyCatcherVegetationFunction() override;
    FlyCatcherVegetationFunction(const FlyCatcherVegetationFunction&) = delete;
    FlyCatcherVegetationFunction& operator=(const FlyCatcherVegetationFunction&) = delete;

    // The base record, version 0, the nodes (held pests and eat timers), the composite, the wish
    // flag and the wished kind.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // Lure, rest, eat, follow the first free node, catch, give the pests back when dead, wish.
    void update(float dt) override;
    // Held pests go with the farm they are bound to.
    void on_set_farm(Farm& farm) override;
    // A new day drops the held pests and returns every node to "normal".
    void restart() override;
    void debug_draw(Brio::Graphics& g) override;
    // A dead plant on a ridge releases the pests it lures.
    void on_change_dead() override;

    const std::vector<NodePtr>& nodes() const { return nodes_; }
    const boost::shared_ptr<FlyCatcherVegetationStateRenderable>& state_renderable() const { return state_renderable_; }
    float enticing_radius() const { return enticing_radius_; }
    std::int32_t enticing_value() const { return enticing_value_; }
    bool can_eat_bug_for_upgrade() const { return can_eat_bug_for_upgrade_; }
    const std::string& wanted_bug() const { return wanted_bug_; }
    float count_time_for_upgrade() const { return count_time_for_upgrade_; }
    std::int32_t last_free_node() const { return last_free_node_; }

    bool has_free_node() const;
    // The first free node; the first node when none is free (ask has_free_node first).
    const NodePtr& first_free_node() const;

private:
    void read_settings();
    void on_nodes_count(std::int32_t count, const std::string& path);
    void on_can_eat_bug_for_upgrade(bool on);
    void entice_bugs();
    void release_near_bugs();
    // The first free node takes the pest and starts its eat timer.
    const NodePtr& hold_bug(const boost::shared_ptr<Bug>& pest);
    // The dead plant's pests go back to the current farm.
    void release_held_bugs();
    // Node is free: no pest and not returning.
    bool node_free(const BugHolderNode& node) const;
    void request(std::int32_t node, const std::string& sub_state);
    void brake_current(std::int32_t node);
    void catch_attacker();
    void eat(float dt);
    void wish();
    // The anchor: the centre of the plant's ridge; false without a ridge.
    bool anchor(quill::math::Point2<int>& point) const;
    Farm* pest_farm() const;

    float enticing_radius_ = 0.0f;
    std::int32_t enticing_value_ = 0;
    bool can_eat_bug_for_upgrade_ = false;
    std::string wanted_bug_;
    std::string want_bugs_names_;
    float count_time_for_upgrade_ = 0.0f;
    Holder nodes_holder_;
    Holder settings_holder_;
    Holder want_holder_;
    boost::shared_ptr<FlyCatcherVegetationStateRenderable> state_renderable_;
    std::int32_t last_free_node_ = -1;
    std::vector<NodePtr> nodes_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::FlyCatcherVegetationFunction, "class quill::sun_vale::FlyCatcherVegetationFunction")
