// A state drawn with a named animation of the plant ("<plant>_eat" and the like), with its own
// settings under "root/vegetations/<plant>/renderables/<animation>". Unless interruptible or
// braked, it keeps the plant until its animation has played, so one-shot looks run to their end.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "farm/plants/vegetation_state_renderable.h"
#include "quill/math/point2.h"

namespace sun_vale {

class ByNameVegetationStateRenderable : public VegetationStateRenderable {
public:
    using Offset = quill::math::Point2<int>;

    ByNameVegetationStateRenderable();
    ByNameVegetationStateRenderable(Vegetation* vegetation, const std::string& animation_name, bool interruptible);
    ~ByNameVegetationStateRenderable() override;
    // The holder's updaters point into the renderable.
    ByNameVegetationStateRenderable(const ByNameVegetationStateRenderable&) = delete;
    ByNameVegetationStateRenderable& operator=(const ByNameVegetationStateRenderable&) = delete;

    // The base record, version 0, the animation name and the interruptible flag; loading binds
    // the settings again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // Leaving rewinds the animation and drops the brake; refused while a one-shot animation
    // plays unbraked.
    bool can_leave() override;
    // Played past its end (time strictly above the play time); never while looping. A state
    // without its animation has nothing to play and is finished.
    bool is_finished() override;
    std::set<std::string> resources() override;
    void preload(const std::string& group) override;
    std::int32_t draw_priority() override { return draw_priority_; }
    const Render& animation(const std::string& group) override;

    const std::string& animation_name() const { return animation_name_; }
    bool interruptible() const { return interruptible_; }
    bool loop() const { return loop_; }
    const Offset& offset() const { return offset_; }

private:
    void bind_settings();

    Offset offset_{0, 0};
    std::string animation_name_;
    bool interruptible_ = false;
    std::int32_t draw_priority_ = 0;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> settings_holder_;
    bool loop_ = false;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ByNameVegetationStateRenderable, "class quill::sun_vale::ByNameVegetationStateRenderable")
