// The game layer's loader interfaces: images, fonts and 3D animations by name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::kestrel_game {

class BaseImageLoader {
public:
    virtual ~BaseImageLoader() = default;
    // Empty when the name is not found.
    virtual boost::shared_ptr<Brio::Image> load_image(const std::string& name) = 0;
};

class BaseFontLoader {
public:
    virtual ~BaseFontLoader() = default;
    // Empty when the name is not found.
    virtual boost::shared_ptr<Brio::Font> load_font(const std::string& name) = 0;
};

class BaseAnimationLoader {
public:
    virtual ~BaseAnimationLoader() = default;
    // Empty when the name is not found.
    virtual boost::shared_ptr<kestrel::a3d::Animation> load_animation(const std::string& name) = 0;
};

}  // namespace quill::kestrel_game
