// The task banner of the find-the-camera task: a translucent black strip across the top of the
// screen with a centred text, fading in once the scene is ready and out when the task ends.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>

#include "framework/graphics/color.h"
#include "game_base/render/image_renderable.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::wander_trail {

class WanderTrailScene;

class FindCameraTaskRenderable : public kestrel_game::BaseRenderable {
public:
    explicit FindCameraTaskRenderable(const boost::weak_ptr<WanderTrailScene>& scene);
    ~FindCameraTaskRenderable() override;

    // Starts the fade-out, after which the banner removes itself.
    void hide() { hiding_ = true; }
    // The three drop the built banner; the height does not.
    void set_text(const std::u16string& text);
    void set_font(const boost::shared_ptr<Brio::Font>& font);
    void set_colour(const Brio::Color& colour);
    void set_height(std::int32_t height) { height_ = height; }

    float alpha() const { return alpha_; }
    bool hiding() const { return hiding_; }
    std::int32_t height() const { return height_; }
    const std::u16string& text() const { return text_; }
    const boost::shared_ptr<Brio::Image>& banner() const { return banner_.image(); }

protected:
    // Fades in by 1/2 a second while the scene's resources are loaded and no dialog shows, and
    // out by 2 a second once hidden (no longer fading in).
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void build();

    boost::weak_ptr<WanderTrailScene> scene_;
    std::u16string text_;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color colour_{0, 0, 0, 255};
    std::int32_t height_ = 50;
    float alpha_ = 0;
    bool hiding_ = false;
    kestrel_game::ImageRenderable banner_;
};

}  // namespace quill::wander_trail
