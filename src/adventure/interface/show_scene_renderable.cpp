// The transitions of a change of scene.
#include "adventure/interface/show_scene_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "adventure/core/wander_trail_game.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/graphics/image_drawing.h"
#include "platform/os/clock.h"

namespace quill::wander_trail {

namespace {

// The logical screen; none without an application.
math::Dimensions2<float> transition_screen_size() {
    // The zero size returned without a host is why the zoom checks the width before dividing by
    // it.
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    if (!host) return math::Dimensions2<float>(0, 0);
    return math::Dimensions2<float>(static_cast<float>(host->GetAppWidth()), static_cast<float>(host->GetAppHeight()));
}

}  // namespace

boost::shared_ptr<BaseChangeSceneRenderable> make_show_scene_renderable(const WanderTrailGame& game) {
    const WanderTrailGameViews& views = wander_trail_game_views();
    // With no snapshot function set, the transition gets a null picture. The fade lasts 1 second
    // and the black 0.5.
    auto renderable =
        boost::make_shared<ShowSceneRenderable>(views.snapshot ? views.snapshot() : nullptr, &game, 1.0f, 0.5f);
    renderable->set_position(kestrel::view_offset());
    return renderable;
}

// Without a game nothing counts as loading, so the transitions run on time alone.
bool SceneLoadingTransition::is_loading() const { return game_ && game_->is_scene_loading(); }

// Called at the end of a draw, this holds drawing to about 66 frames a second at most while the
// scene loads.
void SceneLoadingTransition::pause_while_loading() { platform::os::sleep_ms(15); }

// black_time_ is a divisor in black_alpha(), so a zero or negative time is replaced by 1 there,
// while the remaining time becomes 0 and the black is simply absent.
ShowSceneRenderable::ShowSceneRenderable(const boost::shared_ptr<Brio::Image>& image, const WanderTrailGame* game,
                                         float fade_time, float black_time)
    : SceneLoadingTransition(game),
      picture_(image, 0, 1, 0, fade_time, true),
      black_time_(black_time > 0 ? black_time : 1.0f),
      black_remaining_(black_time > 0 ? black_time : 0.0f) {}

// The exact comparison with 0 works because on_update() clamps the remaining time to exactly 0.
bool ShowSceneRenderable::is_finished() const { return picture_.is_removed() && black_remaining_ == 0; }

int ShowSceneRenderable::black_alpha() const {
    if (is_loading()) return 255;
    // With 0.25 of 0.5 seconds left, 127.5 rounds to an alpha of 128.
    return static_cast<int>(std::lround(black_remaining_ / black_time_ * 255.0f));
}

void ShowSceneRenderable::on_update(float seconds) {
    if (is_finished()) return;
    // The black countdown waits for loading to end, but the picture is updated regardless, so it
    // can fade out over full black during a long load.
    if (!is_loading() && black_remaining_ > 0) black_remaining_ = std::max(black_remaining_ - seconds, 0.0f);
    picture_.update(seconds);
}

// The black goes down first and the picture over it, so the black shows through as the picture
// fades. The previous colour is restored before the picture is drawn.
void ShowSceneRenderable::on_draw(Brio::Graphics& g) {
    const bool loading = is_loading();
    const Brio::Color kept = g.GetColor();
    g.SetColor(Brio::Color(0, 0, 0, black_alpha()));
    const math::Point2<int> at = picture_.position();
    const math::Dimensions2<int> size = picture_.dimensions();
    g.FillRect(at.x, at.y, size.width, size.height);
    g.SetColor(kept);
    picture_.draw(g);
    if (loading) pause_while_loading();
}

// Moves the focus so that the region to zoom into stays on the screen. On 800 by 600 with a start
// width of 200 the region is 200 by 150, and a focus of (780, 20) becomes (700, 75).
ShowSceneZoomInRenderable::ShowSceneZoomInRenderable(const WanderTrailGame* game,
                                                     const boost::shared_ptr<Brio::Image>& picture,
                                                     const boost::shared_ptr<Brio::Image>& overlay,
                                                     const math::Point2<float>& focus, unsigned int start_width,
                                                     float total_time, float fade_time)
    : SceneLoadingTransition(game),
      picture_(picture),
      overlay_(overlay),
      focus_(focus),
      start_width_(start_width),
      total_time_(total_time),
      fade_time_(fade_time) {
    const math::Dimensions2<float> screen = transition_screen_size();
    const float width = screen.width;
    const float height = screen.height;
    const float half_width = static_cast<float>(start_width_ / 2);
    const float region_height = width > 0 ? std::round(height * static_cast<float>(start_width_) / width) : 0.0f;
    const float half_height = static_cast<float>(static_cast<unsigned int>(region_height) / 2);
    if (width < focus_.x + half_width) focus_.x = width - static_cast<float>(start_width_) / 2;
    if (height < focus_.y + half_height) focus_.y = height - region_height / 2;
    // The left and top checks run last, so they win when the region is larger than the screen.
    if (focus_.x - half_width < 0) focus_.x = static_cast<float>(start_width_) / 2;
    if (focus_.y - half_height < 0) focus_.y = region_height / 2;
}

bool ShowSceneZoomInRenderable::is_finished() const { return elapsed_ >= total_time_ && !is_loading(); }

void ShowSceneZoomInRenderable::on_update(float seconds) {
    if (is_finished()) return;
    elapsed_ += seconds;
    const float hold = total_time_ - fade_time_;
    // Time stops where the fade would begin until loading ends, which also freezes the zoom. With
    // a total of 2 and a fade of 0.5, it waits at 1.5.
    if (elapsed_ > hold && is_loading()) elapsed_ = hold;
    elapsed_ = std::min(elapsed_, total_time_);
}

float ShowSceneZoomInRenderable::opacity() const {
    const float hold = total_time_ - fade_time_;
    // Covers a zero fade time too, which would otherwise be divided by. With the same numbers,
    // 1.75 seconds gives 0.5.
    if (elapsed_ <= hold || is_loading() || fade_time_ <= 0) return 1.0f;
    return std::clamp(1 - (elapsed_ - hold) / fade_time_, 0.0f, 1.0f);
}

// Scales the picture about the screen centre and shifts it so that the focus reaches the centre at
// the end.
void ShowSceneZoomInRenderable::corners(math::Point2<float> corners[4]) const {
    const math::Dimensions2<float> screen = transition_screen_size();
    const math::Point2<float> c(screen.width / 2, screen.height / 2);
    const float w = picture_ ? static_cast<float>(picture_->GetWidth()) : 0.0f;
    const float h = picture_ ? static_cast<float>(picture_->GetHeight()) : 0.0f;
    // The final scale, at which the start width fills the picture's width: 800 over 200 gives 4,
    // and halfway through the scale is 2.5.
    const float k = start_width_ > 0 ? w / static_cast<float>(start_width_) : 1.0f;
    const float t = total_time_ > 0 ? elapsed_ / total_time_ : 1.0f;
    const float sx = (c.x - focus_.x) * k * t;
    const float sy = (c.y - focus_.y) * k * t;
    const float scale = (k - 1) * t + 1;
    const math::Point2<float> from[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // With that scale of 4 and a focus of (700, 75) on 800 by 600, the top corners end at x -2400
    // and 800, both at y 0, so the top right region fills the screen.
    for (int i = 0; i < 4; ++i)
        corners[i] = math::Point2<float>((from[i].x - c.x) * scale + c.x + sx, (from[i].y - c.y) * scale + c.y + sy);
}

void ShowSceneZoomInRenderable::on_draw(Brio::Graphics& g) {
    const bool loading = is_loading();
    if (picture_) {
        math::Point2<float> at[4];
        corners(at);
        kestrel::draw_image_quad_with_alpha(picture_.get(), &g, at[0], at[1], at[2], at[3], opacity(), 0);
    }
    // Stays fully opaque above the picture, even while the picture fades.
    if (overlay_) kestrel::draw_image_with_alpha(overlay_.get(), &g, 0, 0, 1.0f, 0);
    if (loading) pause_while_loading();
}

}  // namespace quill::wander_trail
