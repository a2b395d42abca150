// A pest's shadow.
#include "farm/pests/bug_shadow.h"

#include "farm/base/sv_resource_manager.h"
#include "farm/pests/bug.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Finds a pest's shadow image and offset by the pest's name, once, at construction; draw then
// reads the pest's position anew each time, so the shadow follows it.
BugShadow::BugShadow(const Bug& pest) : pest_(pest), holder_("root/bugs/" + pest.name(), "bugs") {
    offset_ = holder_.get_point("shadow_offset", offset_, quill::properties::make_value_updater(&offset_));
    image_ = SVResourceManager::instance().get_image("common", "root/bugs/" + pest.name() + "/shadow");
}

void BugShadow::draw(Brio::Graphics& g) const {
    if (!image_) return;
    const Bug::PointF at = pest_.position();
    // A pest at x 200 with an image 40 wide and an offset of 5 draws from 185.
    const float x = at.x - static_cast<float>(image_->GetWidth()) * 0.5f + static_cast<float>(offset_.x);
    const float y = at.y - static_cast<float>(image_->GetHeight()) * 0.5f + static_cast<float>(offset_.y);
    g.DrawImageF(image_.get(), x, y);
}

}  // namespace sun_vale
