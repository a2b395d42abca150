// The covering animation played around changes of the main screen: forward before the change,
// backward after it, with the stack frozen meanwhile.
#pragma once

namespace quill::kestrel {

class BasicScreen;

class ChangeScreenEffect {
public:
    virtual ~ChangeScreenEffect() = default;
    // Whether the screen system may carry out its queued operations now.
    virtual bool can_change() { return true; }
    // After each carried-out operation.
    virtual void on_change_executed() {}
    // Before the top screen is detached.
    virtual void on_screen_popping(BasicScreen& /*screen*/) {}
    // Once per update step.
    virtual void update(float /*seconds*/) {}
};

}  // namespace quill::kestrel
