// A looping 3D-animation spot placed and chosen by a property node of its owner control.
#pragma once

#include <memory>
#include <string>

#include "farm/base/visuals/animation3d_spot.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace sun_vale {

// The owner updates and draws the spot.
class Animation3dSpotHolder {
public:
    // "position" and "dimensions" place the spot in the owner; "a3d_image" (an animation path,
    // loaded on every value and restarted looping) and "centred" choose it.
    Animation3dSpotHolder(quill::kestrel::Control* owner, const std::string& path, const std::string& name);
    Animation3dSpotHolder(const Animation3dSpotHolder&) = delete;
    Animation3dSpotHolder& operator=(const Animation3dSpotHolder&) = delete;

    const std::shared_ptr<Animation3dSpot>& spot() const { return spot_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::shared_ptr<Animation3dSpot> spot_;
    quill::kestrel::PropertySpotHolder holder_;
};

}  // namespace sun_vale
