// Where a mini-game control finds its pictures, fonts and 3D animations: the host's resource set
// seen by the mini-game's own names.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {

namespace a3d {
class Animation;
}

namespace mini_games {

class BaseMiniGameResources {
public:
    virtual ~BaseMiniGameResources() = default;

    // Null when there is none. The font or image stays valid while this object lives.
    virtual Brio::Font* font(const std::string& name) = 0;
    virtual Brio::Image* image(const std::string& name) = 0;
    // Empty when there is none.
    virtual boost::shared_ptr<a3d::Animation> animation(const std::string& name) = 0;
};

}  // namespace mini_games
}  // namespace quill::kestrel
