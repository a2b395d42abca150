// A float moving linearly to a target.
#include "farm/base/visuals/float_tween.h"

namespace sun_vale {

// A start during a running movement continues from the value reached so far, without a jump.
void FloatTween::start(float target, float duration) {
    if (!(duration > 0)) return;
    active_ = true;
    from_ = value_;
    to_ = target;
    duration_ = duration;
    elapsed_ = 0;
}

void FloatTween::finish() {
    if (!active_) return;
    active_ = false;
    value_ = to_;
}

bool FloatTween::update(float seconds) {
    if (!active_) return false;
    elapsed_ += seconds;
    // The last step assigns the target itself, so a long step cannot overshoot. From 2 to 10 over
    // 4 seconds, the value after 1 second is 4.
    if (!(duration_ > elapsed_)) {
        active_ = false;
        value_ = to_;
    } else {
        value_ = from_ + elapsed_ / duration_ * (to_ - from_);
    }
    return true;
}

}  // namespace sun_vale
