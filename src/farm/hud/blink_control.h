// A warning blinker that owners add as a child: after a restart it alternates between a warning
// and the normal look "blink_count" times, each phase "blink_delay" seconds, then stays normal.
// It draws nothing; its owner asks it which look to show.
#pragma once

#include <cstdint>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class BlinkControl : public quill::kestrel::Control {
public:
    static constexpr char kNotEnoughMoneyPath[] = "root/common/blinking_not_enjoy_money";

    // "blink_count" (3) and "blink_delay" (0.3) of the node at the path in the common document.
    explicit BlinkControl(const std::string& path);
    ~BlinkControl() override;

    // Starts the warning anew; its first phase begins with the next update.
    void restart();
    // The owner shows its normal look while true and its warning look while false.
    bool is_steady() const { return steady_; }
    std::int32_t blink_count() const { return blink_count_; }
    float blink_delay() const { return blink_delay_; }

    void on_update(float seconds) override;

private:
    std::int32_t blink_count_ = 3;
    std::int32_t remaining_ = 0;
    float timer_ = 0.3f;
    float blink_delay_ = 0.3f;
    bool lit_ = false;
    bool steady_ = true;
};

}  // namespace sun_vale
