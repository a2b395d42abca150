// One decorative image inside a control, its picture, scale, centring, mirroring, place and size
// bound to a node of the language document so a designer can change them live.
#pragma once

#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/spots/image_spot.h"

namespace sun_vale {

// The owner draws the spot.
class ImageSpotProp {
public:
    // Images by name come from the resource group `group`.
    ImageSpotProp(quill::kestrel::Control* owner, const std::string& path, const std::string& group);
    ImageSpotProp(const ImageSpotProp&) = delete;
    ImageSpotProp& operator=(const ImageSpotProp&) = delete;

    const std::shared_ptr<quill::kestrel::ImageSpot>& spot() const { return spot_; }
    // Resizes the spot and writes "dimensions".
    void set_dimensions(const quill::kestrel::BasicSpot::Dimensions& size) { holder_.set_dimensions(size); }

    void set_image(const std::string& name);
    void set_scale(float scale) { spot_->set_scale(scale); }
    void set_centred(bool centred) { spot_->set_centered(centred); }
    void set_mirrored(bool mirrored) { spot_->set_mirrored(mirrored); }

private:
    std::string group_;
    std::shared_ptr<quill::kestrel::ImageSpot> spot_;
    quill::kestrel::PropertySpotHolder holder_;
    // Keeps the spot's picture while it is shown.
    ImageHandle image_;
};

}  // namespace sun_vale
