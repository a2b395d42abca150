// A control that fades in when shown and out when hidden: a still picture of the control, taken
// when the fade begins, drawn with a rising or falling opacity.
#pragma once

#include <memory>

#include "kestrel/gui/control_visibility_change_effect.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class FaderControlVisibilityChangeEffect : public quill::kestrel::ControlVisibilityChangeEffect {
public:
    // A fade over `duration` seconds; a duration of 0 or less ends at the first update.
    FaderControlVisibilityChangeEffect(quill::kestrel::Control& control, float duration);
    ~FaderControlVisibilityChangeEffect() override;

    // The picture at the drawing context's origin (the control's own place), white tinted with
    // the current opacity.
    void before_draw(Brio::Graphics& g) override;
    void update(float seconds) override;
    // Reached its bound; the picture goes then.
    bool is_finished() const override;
    // Takes the control's picture; the opacity starts at 0 to show and at 1 to hide.
    void on_direction(bool showing) override;

    float alpha() const { return alpha_; }
    bool has_snapshot() const { return snapshot_ != nullptr; }

private:
    quill::kestrel::Control& control_;
    mutable std::unique_ptr<Brio::MemoryImage> snapshot_;
    float speed_;
    bool instant_;
    float alpha_ = 0;
};

}  // namespace sun_vale
