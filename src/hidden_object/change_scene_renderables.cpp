// The fades of a change of scene.
#include "hidden_object/change_scene_renderables.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

int fade_alpha(float share) { return static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255.0f)); }

// Black over the whole logical screen.
void fade_fill(Brio::Graphics& g, int alpha) {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int width = host ? host->GetAppWidth() : 0;
    const int height = host ? host->GetAppHeight() : 0;
    const Brio::Color kept = g.GetColor();
    g.SetColor(Brio::Color(0, 0, 0, alpha));
    g.FillRect(0, 0, width, height);
    g.SetColor(kept);
}

}  // namespace

FadeOutCurrentSceneRenderable::FadeOutCurrentSceneRenderable(float duration)
    : duration_(duration), remaining_(duration) {}

int FadeOutCurrentSceneRenderable::alpha() const {
    return duration_ > 0 ? fade_alpha(1 - remaining_ / duration_) : 255;
}

void FadeOutCurrentSceneRenderable::on_update(float seconds) {
    if (is_finished()) return;
    remaining_ = std::max(remaining_ - seconds, 0.0f);
}

void FadeOutCurrentSceneRenderable::on_draw(Brio::Graphics& g) { fade_fill(g, alpha()); }

FadeInCurrentSceneRenderable::FadeInCurrentSceneRenderable(float duration)
    : duration_(duration), remaining_(duration < 0 ? 0 : duration) {}

int FadeInCurrentSceneRenderable::alpha() const { return duration_ > 0 ? fade_alpha(remaining_ / duration_) : 0; }

void FadeInCurrentSceneRenderable::on_update(float seconds) {
    if (!drawn_ || is_finished()) return;
    remaining_ = std::max(remaining_ - seconds, 0.0f);
    drawn_ = false;
}

void FadeInCurrentSceneRenderable::on_draw(Brio::Graphics& g) {
    fade_fill(g, alpha());
    drawn_ = true;
}

}  // namespace quill::kestrel_game::mosaic_hunt_3
