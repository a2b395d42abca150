// A show effect that fades a snapshot of its screen in, with the dimming behind a modal screen.
#pragma once

#include <memory>

#include "kestrel/gui/screens/screen_effect.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel_game::gui {

class GameScreenSystem;

class FaderPushScreenEffect : public kestrel::PushScreenEffect {
public:
    // `duration` in seconds.
    FaderPushScreenEffect(kestrel::BasicScreen* screen, GameScreenSystem* system, float duration);
    ~FaderPushScreenEffect() override;

    // A fresh snapshot of the screen, from opacity 0.
    void start() override;
    // Raises the opacity by the step's seconds over the duration; false on the step that reaches 1.
    bool step(float seconds) override;
    // The shade over the view at the screen's shade opacity times the fade, then the snapshot
    // centred on the view.
    void draw(Brio::Graphics& g) override;

    float alpha() const { return alpha_; }
    Brio::MemoryImage* screen_image() const { return screen_image_.get(); }

private:
    GameScreenSystem* system_;
    std::unique_ptr<Brio::MemoryImage> screen_image_;
    float alpha_ = 0;
    float rate_;
};

}  // namespace quill::kestrel_game::gui
