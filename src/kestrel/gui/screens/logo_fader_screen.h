// The start-up logos: each fades in, stays and fades out over a plain background, one after
// another; a click or key may cut the sequence short, and a callback tells the owner it ended.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/screens/basic_screen.h"

namespace Brio {
class Image;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {

namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d

class LogoFaderScreen;

// One logo.
class LogoFaderObject {
public:
    virtual ~LogoFaderObject() = default;
    virtual void update(float /*seconds*/) {}
    // alpha: 0 to 1.
    virtual void draw(Brio::Graphics& g, float alpha) = 0;
    // Seconds at full opacity; below 0 the screen's display time holds.
    virtual float display_time(const LogoFaderScreen& /*screen*/) { return -1.0f; }
};

// A still image stretched over the view, tinted by the alpha.
class ImageLogoFaderObject : public LogoFaderObject {
public:
    explicit ImageLogoFaderObject(std::shared_ptr<Brio::Image> image) : image_(std::move(image)) {}
    void draw(Brio::Graphics& g, float alpha) override;

private:
    std::shared_ptr<Brio::Image> image_;
};

// A 3D animation drawn opaque; it shows for its play time less both fades.
class A3DLogoFaderObject : public LogoFaderObject {
public:
    explicit A3DLogoFaderObject(boost::shared_ptr<a3d::Animation> animation);
    ~A3DLogoFaderObject() override;
    void update(float seconds) override;
    void draw(Brio::Graphics& g, float alpha) override;
    float display_time(const LogoFaderScreen& screen) override;

private:
    std::unique_ptr<a3d::AnimationRender> render_;
};

// A movie logo. Movies do not play here: what is seen is the fade through black around it.
class FlashLogoFaderObject : public LogoFaderObject {
public:
    explicit FlashLogoFaderObject(const std::string& movie_path);
    ~FlashLogoFaderObject() override;
    void draw(Brio::Graphics& g, float alpha) override;
    const std::string& movie_path() const { return movie_path_; }
    float fade() const { return fade_; }

private:
    std::string movie_path_;
    float fade_ = 0;
    std::unique_ptr<Brio::MemoryImage> black_;
};

class LogoFaderScreen : public BasicScreen {
public:
    explicit LogoFaderScreen(ScreenSystem& system);
    ~LogoFaderScreen() override;

    // Advances the sequence by its own time step (not the update step's seconds), only after a
    // drawn frame; with no logo left, calls the finished callback on every calculation.
    void calculate(float seconds) override;
    void draw(Brio::Graphics& g) override;

    void set_display_time(float seconds);
    float display_time() const;
    void set_fade_time(float seconds);
    float fade_time() const;
    void set_time_step(float seconds);
    void set_cancellable(bool on);
    void disable_cancel() { set_cancellable(false); }
    void set_background_color(const Brio::Color& color);
    void set_on_finished(std::function<void()> callback);
    void add_object(std::shared_ptr<LogoFaderObject> object);
    void add_image(std::shared_ptr<Brio::Image> image);
    void add_animation(boost::shared_ptr<a3d::Animation> animation);

    // 0 not started or finished, 1 fading in, 2 showing, 3 fading out.
    int stage() const;
    std::size_t logo_count() const;
    // Ends the sequence when cancellable.
    void cancel();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace quill::kestrel
