// The warning blinker.
#include "farm/hud/blink_control.h"

#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Runs a counted warning on one timer: restart arms it, updates move it through its phases, and
// the owner reads the look to draw. The node is read once, through a holder that lives only in
// this constructor.
BlinkControl::BlinkControl(const std::string& path) {
    quill::kestrel::KestrelPropertyHolder holder(path, quill::kestrel::kCommonPropertyManagerId);
    blink_count_ = holder.get_int("blink_count", 3);
    blink_delay_ = holder.get_float("blink_delay", 0.3f);
}

BlinkControl::~BlinkControl() = default;

void BlinkControl::restart() {
    remaining_ = blink_count_;
    timer_ = 0.0f;
    lit_ = false;
}

void BlinkControl::on_update(float seconds) {
    if (remaining_ <= 0) {
        steady_ = true;
        return;
    }
    if (!lit_) {
        if (timer_ > 0.0f) {
            timer_ -= seconds;
            return;
        }
        lit_ = true;
        timer_ = blink_delay_;
        steady_ = false;
    }
    // The end of a warning phase uses up one blink. A count of 3 and a delay of 0.3 give three
    // warnings with two gaps, about 1.5 seconds.
    if (timer_ <= 0.0f) {
        timer_ = blink_delay_;
        lit_ = false;
        steady_ = true;
        --remaining_;
    }
    if (timer_ > 0.0f) timer_ -= seconds;
}

}  // namespace sun_vale
