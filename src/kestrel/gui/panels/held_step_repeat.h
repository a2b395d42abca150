// Auto-repeat of a held scroll step button, shared by the scroll bar and the scrollable panel.
#pragma once

namespace quill::kestrel {

// A press steps once at once; held, it steps twice when the first delay ends, then twice per
// delay; letting go stops it.
class HeldStepRepeat {
public:
    // `any_held`: whether a step button is held now. `choose(h, v)` sets the direction of the held
    // button; `step(h, v)` scrolls one step in a direction.
    template <class Choose, class Step>
    void update(float seconds, bool any_held, Choose&& choose, Step&& step) {
        bool first_step = true;
        if (timer_ > 0) {
            if (!any_held) {
                timer_ = 0;
                horizontal_ = 0;
                vertical_ = 0;
                return;
            }
            timer_ -= seconds;
            if (timer_ > 0) return;
            timer_ = 0;
            first_step = false;
            step(horizontal_, vertical_);
            horizontal_ = 0;
            vertical_ = 0;
        }
        choose(horizontal_, vertical_);
        if (horizontal_ != 0 || vertical_ != 0) {
            timer_ = first_step ? first_delay_ : delay_;
            step(horizontal_, vertical_);
        }
    }

private:
    float first_delay_ = 0.5f;
    float delay_ = 0.1f;
    float timer_ = 0;
    int horizontal_ = 0;
    int vertical_ = 0;
};

}  // namespace quill::kestrel
