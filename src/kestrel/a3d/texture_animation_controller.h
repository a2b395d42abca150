// Shows the frame of a texture animation on the target map.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "kestrel/a3d/controller.h"
#include "kestrel/a3d/texture_animation.h"

namespace quill::kestrel::a3d {

class TextureAnimationController : public g::Controller {
public:
    TextureAnimationController() = default;
    explicit TextureAnimationController(boost::shared_ptr<TextureAnimation> animation)
        : animation_(std::move(animation)) {}

    // When enabled: the animation's frame at the local time goes to the map's set_frame.
    void update(float t) override;

    // The animation, shared with every controller that read it from the same stream; begin
    // and end become the animation's time span.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const boost::shared_ptr<TextureAnimation>& animation() const { return animation_; }
    void set_animation(const boost::shared_ptr<TextureAnimation>& animation) { animation_ = animation; }

private:
    boost::shared_ptr<TextureAnimation> animation_;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::TextureAnimationController,
                "class quill::kestrel::a3d::TextureAnimationController")
