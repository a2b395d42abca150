// A particle effect that flies along an arc from a start point to an end point, set up by the
// common property node "root/effects/" + its name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "farm/base/visuals/interpolator_manager.h"
#include "farm/base/visuals/visual_object.h"
#include "quill/shared_ref.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
class StaticParticles;
class hgeParticleSystem;
}  // namespace quill::kestrel

namespace sun_vale {

// The node's "time" (seconds), "interpolator_k" (arc height) and "part_path" (prefix of particle
// image names) follow designer edits; the path keeps the duration and height it was made with.
// The emitter comes from the secondary skin's particle entry at the node path + "/particles"; an
// effect without one still flies, drawing nothing.
class EffectsObject : public VisualObject {
public:
    using Vector = InterpolatorManager::Vector;

    explicit EffectsObject(const std::string& name);
    ~EffectsObject() override;
    EffectsObject(const EffectsObject&) = delete;
    EffectsObject& operator=(const EffectsObject&) = delete;

    // Fires the emitter at the start point; the depth is the lower of the two points.
    void set_points(const Vector& start, const Vector& end);
    // A new emitter drawing part_path + name of the group "common"; an unknown image keeps the
    // emitter there was. Called before set_points, so the new emitter fires at the start.
    void set_particle_image(const std::string& image_name);

    // base key + 410.
    std::int32_t draw_priority() override;
    // Moves the emitter one step along the path while the flight lasts; "product" and "prizes"
    // effects shrink their particles towards the end, the others lower their gravity.
    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    // From the step in which the flight time reaches the path's duration.
    bool is_finished() const;
    Vector position() const;

    const std::string& name() const { return name_; }
    float time() const { return time_; }
    float elapsed() const { return elapsed_; }
    float remaining() const { return remaining_; }
    const InterpolatorManager& path() const { return *path_; }
    // The emitter the effect moves; null without one.
    quill::kestrel::hgeParticleSystem* emitter() const;

private:
    quill::SharedRef<InterpolatorManager> path_;
    quill::SharedRef<quill::kestrel::StaticParticles> particles_;
    boost::shared_ptr<Brio::Image> particle_image_;
    float time_ = 0;
    float elapsed_ = 0;
    float interpolator_k_ = 0;
    std::int32_t base_key_ = 0;
    std::string part_path_;
    std::string property_path_;
    std::string name_;
    quill::kestrel::hgeParticleSystem* emitter_ = nullptr;
    float saved_start_size_ = 0;
    float saved_end_size_ = 0;
    float remaining_ = 0;
    // Last, so that its bindings to the members above go first.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale
