// A renderable that plays a 3D animation.
#include "game_base/render/animation3d_renderable.h"

#include <cmath>

namespace quill::kestrel_game {

// Forwards clock, position and drawing to the animation render it holds, and adds self-removal at
// the end of play and a pixel-exact hit test.
Animation3DRenderable::~Animation3DRenderable() = default;

void Animation3DRenderable::set_animation(const boost::shared_ptr<kestrel::a3d::Animation>& animation) {
    render_.set_animation(animation);
    render_.set_time(0);
}

void Animation3DRenderable::set_position(const math::Point2<int>& position) {
    render_.set_position(static_cast<float>(position.x), static_cast<float>(position.y));
}

void Animation3DRenderable::on_update(float seconds) {
    render_.update(seconds);
    // Checked after the clock has moved, so the step that reaches the end also removes. Without an
    // animation the play time is 0, so a clock at 0 already counts as finished.
    if (remove_when_finished_ && render_.play_time() <= render_.time()) remove();
}

void Animation3DRenderable::on_draw(Brio::Graphics& g) { render_.render(g); }

bool Animation3DRenderable::hit_test(const math::Point2<int>& point) const {
    const math::Point2<float>& position = render_.position();
    int dx = point.x - static_cast<int>(std::lround(position.x));
    int dy = point.y - static_cast<int>(std::lround(position.y));
    const float scale = render_.scale;
    if (!(scale > 0)) return false;
    if (scale != 1) {
        // Undoes the scale to reach frame pixels: 10 to the right of the position at scale 2 tests
        // column 5.
        dx = static_cast<int>(std::lround(static_cast<float>(dx) / scale));
        dy = static_cast<int>(std::lround(static_cast<float>(dy) / scale));
    }
    return render_.pixel_at(math::Point2<std::int32_t>(dx, dy)) != 0;
}

}  // namespace quill::kestrel_game
