// The logo sequence: stages, timing by drawn steps, cancelling, and the three kinds of logo.
#include "kestrel/gui/screens/logo_fader_screen.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"

namespace quill::kestrel {

namespace {

// Plays a queue of logos, each through fade-in, display and fade-out, with calculation and drawing
// taking turns. A calculation updates the front logo and takes a fixed step off the timer; the
// next draw paints that state and, once the timer has run out, moves to the next stage or logo.
// The state both share lives in Impl, where the drawn flag stops a second step before a frame was
// shown. The finished callback is reached from a draw after the last logo, from a cancel, and from
// calculations that find the queue empty.
math::Dimensions2<int> logo_app_size() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? math::Dimensions2<int>{host->GetAppWidth(), host->GetAppHeight()} : math::Dimensions2<int>{640, 480};
}

// What repeated float steps leave of a stage that has really run out (0.01 taken 200 times from
// 2 leaves a few millionths).
constexpr float kTimerResidue = 1e-4f;

// Rounds to the nearest step: 0.5 becomes 128 and 1 becomes 255. Nothing is clamped here, so
// callers keep alpha within 0 to 1.
int alpha_byte(float alpha) { return static_cast<int>(alpha * 255.0f + 0.5f); }

std::unique_ptr<Brio::MemoryImage> filled_image(const Brio::Color& color) {
    const math::Dimensions2<int> size = logo_app_size();
    auto image = std::make_unique<Brio::MemoryImage>();
    // A new image's pixels start cleared; the fill then covers them all.
    image->Create(size.width, size.height);
    Brio::Graphics g(image.get());
    g.SetColor(color);
    g.FillRect(0, 0, size.width, size.height);
    return image;
}

// Takes clicks and key presses for the screen's cancel.
class LogoCancelControl : public Control {
public:
    LogoCancelControl(Control* root, std::function<void()> cancel)
        : Control(root, "", kLangPropertyManagerId), cancel_(std::move(cancel)) {}
    VotingResult consumes_event(const events::Event& event) override {
        return VotingResult(dynamic_cast<const SelectPressEvent*>(&event) ||
                            dynamic_cast<const KeyPressEvent*>(&event));
    }
    // Reports the event as not handled even when it has just cancelled the sequence.
    HandlingResult on_event(const events::Event& /*event*/) override {
        if (cancel_) cancel_();
        return HandlingResult(false);
    }

private:
    std::function<void()> cancel_;
};

}  // namespace

void ImageLogoFaderObject::draw(Brio::Graphics& g, float alpha) {
    if (!image_) return;
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const math::Dimensions2<int> app = logo_app_size();
    std::int32_t ox = 0, oy = 0;
    if (host) host->GetViewOffset(ox, oy);
    // The view is the application area widened by the offset on both sides. With a width of 640
    // and an offset of 80 it is 800 wide and starts at (640 - 800) / 2 = -80, so the image is
    // centred and the clip keeps its middle 640 pixels.
    const int view_width = app.width + 2 * ox;
    const int view_height = app.height + 2 * oy;
    const Brio::Color saved = g.GetColor();
    const bool colorize = g.GetColorizeImages();
    // Brackets the clip, which would otherwise stay in force for whatever is drawn next; colour
    // and colorizing are put back by hand below.
    g.PushState();
    g.ClipRect(0, 0, app.width, app.height);
    g.SetColorizeImages(true);
    g.SetColor(Brio::Color(255, 255, 255, alpha_byte(alpha)));
    g.DrawImage(image_.get(),
                Brio::Rect((app.width - view_width) / 2, (app.height - view_height) / 2, view_width, view_height),
                Brio::Rect(0, 0, image_->GetWidth(), image_->GetHeight()));
    g.PopState();
    g.SetColor(saved);
    g.SetColorizeImages(colorize);
}

A3DLogoFaderObject::A3DLogoFaderObject(boost::shared_ptr<a3d::Animation> animation)
    : render_(std::make_unique<a3d::AnimationRender>()) {
    render_->set_animation(animation);
}

A3DLogoFaderObject::~A3DLogoFaderObject() = default;

void A3DLogoFaderObject::update(float seconds) { render_->update(seconds); }

// Once the play time has passed nothing is drawn, leaving just the background.
void A3DLogoFaderObject::draw(Brio::Graphics& g, float /*alpha*/) {
    if (render_->has_animation() && render_->time() <= render_->play_time()) render_->render(g);
}

// The animation also runs during both fades, so they are taken off: 10 s of play with 2 s fades
// leaves 6 s. The floor of 0 matters, as a negative result would select the screen's own display
// time instead.
float A3DLogoFaderObject::display_time(const LogoFaderScreen& screen) {
    return std::max(0.0f, render_->play_time() - 2.0f * screen.fade_time());
}

FlashLogoFaderObject::FlashLogoFaderObject(const std::string& movie_path)
    : movie_path_(movie_path), black_(filled_image(Brio::Color(0, 0, 0, 255))) {}

FlashLogoFaderObject::~FlashLogoFaderObject() = default;

void FlashLogoFaderObject::draw(Brio::Graphics& g, float alpha) {
    fade_ = alpha;
    const Brio::Color saved = g.GetColor();
    const bool colorize = g.GetColorizeImages();
    g.SetColorizeImages(true);
    // The black cover is the inverse of the logo's alpha: at 0.25 it is drawn with 191 of 255, at
    // 1 it is fully transparent.
    g.SetColor(Brio::Color(255, 255, 255, alpha_byte(1.0f - fade_)));
    g.DrawImage(black_.get(), 0, 0);
    g.SetColor(saved);
    g.SetColorizeImages(colorize);
}

class LogoFaderScreen::Impl {
public:
    // In the initialisers "screen" is the parameter, not the member, so it is usable although the
    // member is set last.
    Impl(LogoFaderScreen* screen)
        : background(filled_image(Brio::Color(0, 0, 0, 255))),
          cancel_control(&screen->control(), [this] { cancel(); }),
          screen(screen) {}

    void cancel() {
        if (!cancellable) return;
        // The queue is emptied before the callback runs, so the owner already sees a logo count of
        // 0.
        objects.clear();
        if (on_finished) on_finished();
    }

    void advance() {
        // A plain test against 0 could cost one more step when rounding leaves a tiny positive
        // rest.
        if (timer > kTimerResidue) return;
        switch (stage) {
        case 1: {
            const float own = objects.front()->display_time(*screen);
            // An own time of 0 counts and skips the wait; a negative one falls back to the common
            // display time.
            timer = own >= 0 ? own : display_time;
            stage = 2;
            break;
        }
        case 2:
            timer = fade_time;
            stage = 3;
            break;
        case 3:
            // Removes the queue's reference to the logo just faded out; a following logo starts
            // its own fade-in at once, without passing through stage 0.
            objects.pop_front();
            if (objects.empty()) {
                stage = 0;
                if (on_finished) on_finished();
            } else {
                stage = 1;
                timer = fade_time;
            }
            break;
        default: break;
        }
    }

    std::deque<std::shared_ptr<LogoFaderObject>> objects;
    std::unique_ptr<Brio::MemoryImage> background;
    float display_time = 2.0f;
    float fade_time = 2.0f;
    float timer = 0;
    // Starts true so that the first calculation may step before anything has been drawn.
    bool drawn = true;
    int stage = 0;
    bool cancellable = true;
    // Seconds per drawn frame. A fade of 2 s takes 63 steps: after 62 there is still 0.016 left,
    // and the 63rd goes below 0.
    float time_step = 0.032f;
    std::function<void()> on_finished;
    LogoCancelControl cancel_control;
    LogoFaderScreen* screen;
};

LogoFaderScreen::LogoFaderScreen(ScreenSystem& system) : BasicScreen(system, "") {
    impl_ = std::make_unique<Impl>(this);
    control().set_position({0, 0});
    const math::Dimensions2<int> size = logo_app_size();
    control().set_dimensions(size);
    // Spans the whole root, so that a click anywhere can cancel.
    impl_->cancel_control.set_dimensions(size);
}

LogoFaderScreen::~LogoFaderScreen() = default;

void LogoFaderScreen::calculate(float /*seconds*/) {
    Impl& s = *impl_;
    if (s.objects.empty()) {
        if (s.on_finished) s.on_finished();
        return;
    }
    // Several calculations between two frames count as one step, so a stall in drawing pauses the
    // sequence instead of skipping part of it.
    if (!s.drawn) return;
    s.drawn = false;
    if (s.stage == 0) {
        s.stage = 1;
        s.timer = s.fade_time;
    }
    s.objects.front()->update(s.time_step);
    s.timer -= s.time_step;
}

void LogoFaderScreen::draw(Brio::Graphics& g) {
    Impl& s = *impl_;
    s.drawn = true;
    if (s.background) g.DrawImage(s.background.get(), 0, 0);
    if (s.stage == 0 || s.objects.empty()) return;
    float alpha = 1.0f;
    if (s.stage == 1 || s.stage == 3) {
        // With a fade of 2 s and 1.5 s left, this is 0.25: the alpha while fading in, and 0.75
        // while fading out. A fade time of 0 gives 1 directly, hence full alpha in stage 1 and
        // none in stage 3.
        const float faded = s.fade_time > 0 ? (s.fade_time - s.timer) / s.fade_time : 1.0f;
        alpha = std::min(1.0f, s.stage == 1 ? faded : 1.0f - faded);
    }
    // The front object stays alive while it draws even if drawing ends the sequence.
    const std::shared_ptr<LogoFaderObject> front = s.objects.front();
    // On the last fade-out step the timer may be below 0, which makes alpha negative; this test
    // keeps it from the colour conversion.
    if (alpha > 0) front->draw(g, alpha);
    // Comes after the drawing, so the frame shows the stage that the timer was counting for. It
    // may call the finished callback.
    s.advance();
}

void LogoFaderScreen::set_display_time(float seconds) { impl_->display_time = seconds; }
float LogoFaderScreen::display_time() const { return impl_->display_time; }
void LogoFaderScreen::set_fade_time(float seconds) { impl_->fade_time = seconds; }
float LogoFaderScreen::fade_time() const { return impl_->fade_time; }
void LogoFaderScreen::set_time_step(float seconds) { impl_->time_step = seconds; }
void LogoFaderScreen::set_cancellable(bool on) { impl_->cancellable = on; }
// Fills a new image right away, at the application size of this moment.
void LogoFaderScreen::set_background_color(const Brio::Color& color) { impl_->background = filled_image(color); }
void LogoFaderScreen::set_on_finished(std::function<void()> callback) { impl_->on_finished = std::move(callback); }
void LogoFaderScreen::add_object(std::shared_ptr<LogoFaderObject> object) {
    // Null is dropped here because the sequence uses the front object without checking it.
    if (object) impl_->objects.push_back(std::move(object));
}
void LogoFaderScreen::add_image(std::shared_ptr<Brio::Image> image) {
    add_object(std::make_shared<ImageLogoFaderObject>(std::move(image)));
}
void LogoFaderScreen::add_animation(boost::shared_ptr<a3d::Animation> animation) {
    add_object(std::make_shared<A3DLogoFaderObject>(std::move(animation)));
}
int LogoFaderScreen::stage() const { return impl_->stage; }
std::size_t LogoFaderScreen::logo_count() const { return impl_->objects.size(); }
void LogoFaderScreen::cancel() { impl_->cancel(); }

}  // namespace quill::kestrel
