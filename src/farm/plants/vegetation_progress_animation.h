// What the plant's two progress drawers share: a progress animation of the group "common" that
// shows a value from 0 to 1 by the frame it stands on, scaled to a height and moved by an offset.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Vegetation;

// The drawer is the holder of its settings, "root/vegetations/<type>/<node>": "height" (100),
// "anim_name" (the animation "data/progress_a3d/<name>.a3d") and "offset", bound live.
class VegetationProgressAnimation : public quill::kestrel::KestrelPropertyHolder {
public:
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    VegetationProgressAnimation(const VegetationProgressAnimation&) = delete;
    VegetationProgressAnimation& operator=(const VegetationProgressAnimation&) = delete;
    ~VegetationProgressAnimation() override;

    void set_progress(float progress) { progress_ = progress; }
    float progress() const { return progress_; }
    const Render& animation() const { return animation_; }
    const Vector& offset() const { return offset_; }
    float height() const { return height_; }
    Vegetation* vegetation() const { return vegetation_; }

protected:
    VegetationProgressAnimation(Vegetation* vegetation, const std::string& node);
    // At the frame of the progress, at the point plus the offset, scaled to the height, in
    // white of the alpha (0 to 1); nothing without an animation.
    void draw_progress(Brio::Graphics& g, const quill::math::Point2<int>& point, float alpha);

private:
    void set_animation_name(const std::string& name);

    Render animation_;
    Vector offset_;
    float progress_ = 0.0f;
    float height_ = 1.0f;
    // The animation's own size, measured at its first draw and kept.
    bool size_known_ = false;
    std::int32_t own_width_ = 0;
    std::int32_t own_height_ = 0;
    Vegetation* vegetation_;
};

// The plant type's node of a drawer: "root/vegetations/<type>/<node>".
std::string vegetation_node_path(const Vegetation& vegetation, const std::string& node);

// Gives the holder's "height" the designer's range of 1 to 768 when the designer runs.
void register_drawer_height_selecter(const std::string& holder_name);

}  // namespace sun_vale
