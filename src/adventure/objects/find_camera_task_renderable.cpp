// The camera task's banner: its fades and its picture.
#include "adventure/objects/find_camera_task_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/config/skin_settings.h"

namespace quill::wander_trail {

// Keeps one finished picture of the strip with its text and changes only the alpha it is drawn
// with. The text, font and colour setters drop that picture, and the next draw builds it again
// once a font is set. Updates raise the alpha while the scene is ready, lower it after hiding, and
// remove the banner when the scene is gone or the fade-out has ended.
FindCameraTaskRenderable::FindCameraTaskRenderable(const boost::weak_ptr<WanderTrailScene>& scene)
    : scene_(scene), banner_(nullptr, 0) {}

FindCameraTaskRenderable::~FindCameraTaskRenderable() = default;

void FindCameraTaskRenderable::set_text(const std::u16string& text) {
    text_ = text;
    banner_.set_image(nullptr);
}

void FindCameraTaskRenderable::set_font(const boost::shared_ptr<Brio::Font>& font) {
    font_ = font;
    banner_.set_image(nullptr);
}

void FindCameraTaskRenderable::set_colour(const Brio::Color& colour) {
    colour_ = colour;
    banner_.set_image(nullptr);
}

void FindCameraTaskRenderable::on_update(float seconds) {
    const boost::shared_ptr<WanderTrailScene> scene = scene_.lock();
    if (!scene) {
        remove();
        return;
    }
    // Not while hiding: the fade-in would slow the half-second fade-out.
    if (alpha_ < 1 && !hiding_) {
        const auto& resources = scene->resources();
        // A scene without a resources object counts as loaded.
        const bool loaded = !resources || resources->loaded_count() == resources->resource_count();
        // A dialog only pauses the fade-in: the alpha reached so far stays.
        if (loaded && !scene->dialog_manager().current()) alpha_ += seconds / 2;
        alpha_ = std::min(alpha_, 1.0f);
    }
    if (hiding_) {
        // A banner hidden at alpha 0.4 is gone after 0.2 seconds.
        alpha_ -= 2 * seconds;
        if (alpha_ <= 0) {
            alpha_ = 0;
            remove();
        }
    }
}

void FindCameraTaskRenderable::build() {
    const std::int32_t text_width = font_->StringWidth(text_);
    const std::int32_t text_height = font_->GetHeight();
    auto image = boost::make_shared<Brio::MemoryImage>();
    // Screen width and height are read only here, so a later change shows with the next rebuild.
    image->Create(kestrel::screen_size().width, height_);
    Brio::Graphics g(image.get());
    // Filled by hand: drawing a translucent colour would blend it with the cleared pixels.
    std::uint32_t* bits = image->GetBits();
    std::fill(bits, bits + image->PixelCount(), Brio::Color(0, 0, 0, 125).PackedARGB());
    image->MarkBitsChanged();
    g.SetFont(font_.get());
    g.SetColor(colour_);
    // The text is placed by its baseline, hence the ascent: in a strip 50 high, a font 20 high has
    // its top at 15.
    g.DrawString(text_, (image->GetWidth() - text_width) / 2, (height_ - text_height) / 2 + font_->GetAscent());
    banner_.set_image(image);
}

void FindCameraTaskRenderable::on_draw(Brio::Graphics& g) {
    if (!banner_.image() && font_) build();
    if (!banner_.image() || alpha_ <= 0) return;
    banner_.set_alpha(alpha_);
    banner_.draw(g);
}

}  // namespace quill::wander_trail
