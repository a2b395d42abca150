// What the animation system asks of whoever reads its texture images.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {

class AnimationLoaderBase {
public:
    virtual ~AnimationLoaderBase() = default;
    // The image for a path without extension; empty when there is none. May run on the
    // resource worker thread.
    virtual boost::shared_ptr<Brio::Image> load_image(const std::string& path) = 0;
};

}  // namespace quill::kestrel::a3d
