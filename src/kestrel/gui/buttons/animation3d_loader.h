// How controls drawn by 3D animations turn an animation name into an animation.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

namespace quill::kestrel {

namespace a3d {
class Animation;
}

class Animation3dLoader {
public:
    virtual ~Animation3dLoader() = default;
    // Empty when the name resolves to nothing.
    virtual boost::shared_ptr<a3d::Animation> load_animation(const std::string& name) = 0;
};

}  // namespace quill::kestrel
