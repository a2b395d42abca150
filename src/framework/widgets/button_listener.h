// What a button reports to: presses, clicks, holding, hovering and movement, with the button's id.
#pragma once

#include <cstdint>

namespace Brio {

// Every callback is empty by default, so a listener overrides only what it needs.
class ButtonListener {
public:
    virtual void ButtonPressed(int32_t id, int32_t /*clickCount*/) { ButtonPressed(id); }
    virtual void ButtonPressed(int32_t /*id*/) {}
    // A release over the button while the application is active.
    virtual void ButtonClicked(int32_t /*id*/) {}
    // Once per update while the button is held down with the mouse over it.
    virtual void ButtonHeld(int32_t /*id*/) {}
    virtual void ButtonMouseEnter(int32_t /*id*/) {}
    virtual void ButtonMouseLeave(int32_t /*id*/) {}
    virtual void ButtonMouseMove(int32_t /*id*/, int32_t /*x*/, int32_t /*y*/) {}

protected:
    // Listeners are not deleted through this interface.
    ~ButtonListener() = default;
};

}  // namespace Brio
