// The fades of a change of scene.
#include "hidden_object/change_scene_renderables.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

// Turns the time left of a fade into the alpha of a black rectangle over the application's area.
// An update takes time off through advance, alpha() maps the share left to 0 to 255, and on_draw
// fills with that colour and then puts the old one back. The fade in also needs a draw between two
// steps, so its on_draw and on_update pass a flag to and fro.
int fade_alpha(float share) { return static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void SceneFadeRenderable::advance(float seconds) { remaining_ = std::max(remaining_ - seconds, 0.0f); }

// Black over the whole logical screen.
void SceneFadeRenderable::on_draw(Brio::Graphics& g) {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int width = host ? host->GetAppWidth() : 0;
    const int height = host ? host->GetAppHeight() : 0;
    const Brio::Color kept = g.GetColor();
    g.SetColor(Brio::Color(0, 0, 0, alpha()));
    g.FillRect(0, 0, width, height);
    g.SetColor(kept);
}

// With 0.25 s in all and 0.1 s left, the share left is 0.4 and the alpha 0.6 * 255 = 153. The
// length test keeps share_left from dividing by zero.
int FadeOutCurrentSceneRenderable::alpha() const { return has_length() ? fade_alpha(1 - share_left()) : 255; }

void FadeOutCurrentSceneRenderable::on_update(float seconds) {
    if (!is_finished()) advance(seconds);
}

int FadeInCurrentSceneRenderable::alpha() const { return has_length() ? fade_alpha(share_left()) : 0; }

void FadeInCurrentSceneRenderable::on_update(float seconds) {
    if (!drawn_ || is_finished()) return;
    advance(seconds);
    drawn_ = false;
}

void FadeInCurrentSceneRenderable::on_draw(Brio::Graphics& g) {
    SceneFadeRenderable::on_draw(g);
    drawn_ = true;
}

}  // namespace quill::kestrel_game::mosaic_hunt_3
