// The progress animation shared by the upgrade progress and the script progress bar.
#include "farm/plants/vegetation_progress_animation.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/vegetation.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

std::string vegetation_node_path(const Vegetation& vegetation, const std::string& node) {
    return "root/vegetations/" + vegetation.name() + "/" + node;
}

void register_drawer_height_selecter(const std::string& holder_name) {
    if (!quill::properties::property_selecters()) return;
    quill::properties::set_selecter(holder_name, "height",
                                    std::make_shared<quill::properties::ValueRangePropertyValueSelecter>(1, 1, 768));
}

// The plant must not be null, since its name is read for the path before the body runs. The
// updaters hold the addresses of members, which is why the class can't be copied.
VegetationProgressAnimation::VegetationProgressAnimation(Vegetation* vegetation, const std::string& node)
    : KestrelPropertyHolder(vegetation_node_path(*vegetation, node), true), vegetation_(vegetation) {
    using quill::properties::make_value_updater;
    register_drawer_height_selecter(name());
    height_ = get_float("height", 100.0f, make_value_updater(&height_));
    // The name goes through the setter because a new name means another animation to load, not
    // just a value to store.
    get_string("anim_name", "",
               quill::properties::make_property_value_updater<const std::string&>(
                   [this](const std::string& anim_name) { set_animation_name(anim_name); }));
    offset_ = get_vector("offset", Vector(0, 0), make_value_updater(&offset_));
}

VegetationProgressAnimation::~VegetationProgressAnimation() = default;

void VegetationProgressAnimation::set_animation_name(const std::string& anim_name) {
    // Dropped before the lookup, so an empty name or a missing animation leaves the drawer with
    // nothing to draw instead of the former picture.
    animation_.reset();
    if (anim_name.empty()) return;
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation("common", "data/progress_a3d/" + anim_name + ".a3d");
    if (!animation) return;
    animation_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    animation_->set_animation(animation);
}

void VegetationProgressAnimation::draw_progress(Brio::Graphics& g, const quill::math::Point2<int>& point, float alpha) {
    if (!animation_ || !animation_->has_animation()) return;
    if (!size_known_) {
        const quill::kestrel::a3d::FrameBox box = animation_->animation()->dimensions(50.0f);
        // Rounded to whole pixels: edges at -10.25 and 20.5 are 30.75 apart and give 31.
        own_width_ = static_cast<std::int32_t>(std::trunc(box.right - box.left + 0.5f));
        own_height_ = static_cast<std::int32_t>(std::trunc(box.bottom - box.top + 0.5f));
        size_known_ = true;
    }
    // The progress picks the moment and nothing here runs the animation on: 0.25 of a play time of
    // 2 stands at 0.5.
    animation_->set_time(animation_->play_time() * progress_);
    // The offset is added as it is, without the scale. The scale is one factor for the whole
    // picture: a height of 100 over an own height of 40 gives 2.5, and the width follows.
    animation_->set_position(static_cast<float>(point.x + offset_.x), static_cast<float>(point.y + offset_.y));
    // An animation without a frame to measure keeps its own size.
    animation_->scale = own_height_ > 0 ? height_ / static_cast<float>(own_height_) : 1.0f;
    // An alpha of 0.5 gives 127.5 and rounds to 128.
    const int a = static_cast<int>(std::trunc(alpha * 255.0f + 0.5f));
    animation_->set_color(255, 255, 255, a);
    animation_->render(g);
}

}  // namespace sun_vale
