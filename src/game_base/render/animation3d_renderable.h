// A renderable that plays a 3D animation and can remove itself once it has played to its end.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "game_base/render/base_renderable.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game {

class Animation3DRenderable : public BaseRenderable {
public:
    Animation3DRenderable() = default;
    ~Animation3DRenderable() override;

    // Attaches the animation and rewinds the clock to 0.
    void set_animation(const boost::shared_ptr<kestrel::a3d::Animation>& animation);
    void set_position(const math::Point2<int>& position);
    void set_time(float seconds) { render_.set_time(seconds); }
    void set_scale(float scale) { render_.scale = scale; }
    void set_remove_when_finished() { remove_when_finished_ = true; }
    float time() const { return render_.time(); }
    // 0 without an animation.
    float play_time() const { return render_.play_time(); }
    // Whether the frame has a pixel at a point in drawing coordinates.
    bool hit_test(const math::Point2<int>& point) const;

    kestrel::a3d::AnimationRender& render() { return render_; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    kestrel::a3d::AnimationRender render_;
    bool remove_when_finished_ = false;
};

}  // namespace quill::kestrel_game
