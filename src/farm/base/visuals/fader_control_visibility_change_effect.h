// A control that fades in when shown and out when hidden: a still picture of it, drawn with a
// changing opacity in its place while the fade runs.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "kestrel/gui/controls/control_visibility_change_effect.h"

namespace Brio {
class MemoryImage;
}

namespace sun_vale {

class FaderControlVisibilityChangeEffect : public quill::kestrel::ControlVisibilityChangeEffect {
public:
    // The control is not owned; a duration of 0 or less ends each fade at its first update.
    FaderControlVisibilityChangeEffect(quill::kestrel::Control* control, float duration);
    ~FaderControlVisibilityChangeEffect() override;

    // The picture at the context's origin, which is the control's own place.
    void before_draw(Brio::Graphics& g) override;
    void update(float seconds) override;
    bool is_finished() const override;
    // Takes the picture and starts from opacity 0 (showing) or 1 (hiding).
    void on_direction(bool showing) override;

    float alpha() const { return alpha_; }
    const boost::shared_ptr<Brio::MemoryImage>& snapshot() const { return snapshot_; }

private:
    quill::kestrel::Control* control_;
    boost::shared_ptr<Brio::MemoryImage> snapshot_;
    float speed_;  // opacity per second
    float alpha_ = 0;
};

}  // namespace sun_vale
