// The shadow drawn under a pest: its kind's "shadow" image, centred on the pest and moved by the
// kind's "shadow_offset".
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace sun_vale {

class Bug;

class BugShadow {
public:
    // Binds "shadow_offset" of "root/bugs/<name>" (manager "bugs") and asks the loader for the
    // image "root/bugs/<name>/shadow" of the group "common".
    explicit BugShadow(const Bug& pest);
    BugShadow(const BugShadow&) = delete;
    BugShadow& operator=(const BugShadow&) = delete;

    const quill::math::Point2<int>& offset() const { return offset_; }
    const boost::shared_ptr<Brio::Image>& image() const { return image_; }
    // Nothing without an image.
    void draw(Brio::Graphics& g) const;

private:
    const Bug& pest_;
    boost::shared_ptr<Brio::Image> image_;
    quill::math::Point2<int> offset_{0, 0};
    quill::kestrel::KestrelPropertyHolder holder_;
};

}  // namespace sun_vale
