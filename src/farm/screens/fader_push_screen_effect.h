// The farm's show and hide fade of a screen: a picture of the screen taken once when the effect
// starts, faded in (or out) over a backdrop that darkens (or clears) to the screen's own shade.
#pragma once

#include <memory>

#include "kestrel/gui/screens/screen_effect.h"

namespace Brio {
class Graphics;
class ImageHost;
class RTImage;
}  // namespace Brio

namespace sun_vale {

class SVBasicScreen;

// Alpha byte of a 0..1 value, rounded half up.
int push_effect_alpha(float value);
// The black backdrop over the whole window at the screen's shade alpha times the progress.
void draw_push_backdrop(Brio::Graphics& g, const quill::kestrel::BasicScreen* screen, const Brio::ImageHost* app,
                        float progress);
// One update step of a push effect: progress moves by seconds times speed toward 1 (toward 0 when
// reversed) and is held at the end; a value within rounding of the end is the end, so a 0.2 s
// effect at 0.01 s steps ends on its 20th step.
float advance_push_progress(float progress, float seconds, float speed, bool reverse);

class FaderPushScreenEffect : public quill::kestrel::PushScreenEffect {
public:
    // `app` gives the window's size; `duration` in seconds.
    FaderPushScreenEffect(SVBasicScreen* screen, Brio::ImageHost* app, float duration);
    ~FaderPushScreenEffect() override;

    // False shows (progress 0 to 1), true hides (1 to 0).
    void set_reverse(bool reverse) { reverse_ = reverse; }
    bool reverse() const { return reverse_; }

    // Progress at the direction's start and a new picture of the screen.
    void start() override;
    // Releases the picture.
    void finish() override;
    // One update of the screen's step; true while the effect still runs.
    bool step(float seconds) override;
    bool running_now() const { return reverse_ ? progress_ > 0.0f : progress_ < 1.0f; }
    void draw(Brio::Graphics& g) override;

    float progress() const { return progress_; }
    const std::shared_ptr<Brio::RTImage>& snapshot() const { return snapshot_; }

private:
    Brio::ImageHost* app_;
    std::shared_ptr<Brio::RTImage> snapshot_;
    float progress_ = 0.0f;
    float speed_;
    bool reverse_ = false;
};

}  // namespace sun_vale
