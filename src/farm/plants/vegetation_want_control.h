// The thought bubble over a plant that shows what the plant wants.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel::a3d {
class Animation;
class AnimationRender;
}  // namespace quill::kestrel::a3d

namespace sun_vale {

class Vegetation;

// The holder of "root/vegetations/<type>/want_control": "anim_bg_name" (the bubble
// "data/think_a3d/<name>.a3d", "think"), "offset" and "height" (100), bound live.
class VegetationWantControl : public quill::kestrel::KestrelPropertyHolder {
public:
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;
    using AnimationPtr = boost::shared_ptr<quill::kestrel::a3d::Animation>;

    explicit VegetationWantControl(Vegetation* vegetation);
    VegetationWantControl(const VegetationWantControl&) = delete;
    VegetationWantControl& operator=(const VegetationWantControl&) = delete;
    ~VegetationWantControl() override;

    // A new render for an animation other than the one shown (the same one keeps its time);
    // empty takes the wanted thing away.
    void set_wanted_animation(const AnimationPtr& animation);
    void update(float seconds);
    // The bubble scaled to the height at the point plus the offset, and the wanted thing at the
    // bubble's first named track; nothing unless both are there.
    void draw(Brio::Graphics& g, const quill::math::Point2<int>& point);

    const Render& background() const { return background_; }
    const Render& wanted() const { return wanted_; }
    const Vector& offset() const { return offset_; }
    float height() const { return height_; }

private:
    void set_background_name(const std::string& name);

    Render background_;
    Render wanted_;
    Vector offset_;
    float height_ = 1.0f;
    Vegetation* vegetation_;
};

}  // namespace sun_vale
