// The framework widget that carries a control: its rectangle, visibility, flags and place in the
// widget tree, turning the widget's input into the control's events.
#pragma once

#include <cstdint>

#include "framework/widgets/widget.h"

namespace quill::kestrel {

class Control;
class Event;
class EventHandleResult;

class Control_Impl_ : public Brio::Widget {
public:
    explicit Control_Impl_(Control* owner) : owner_(owner) {}
    Control_Impl_(const Control_Impl_&) = delete;
    Control_Impl_& operator=(const Control_Impl_&) = delete;

    Control* owner() const { return owner_; }

    // Hands an event to the owner.
    void Deliver(const Event& event, EventHandleResult& result);

    void Draw(Brio::Graphics* g) override;
    // Cursor moves and drags become position events, a left press a select press, a key press a
    // key press event; positions are in window coordinates.
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDrag(int32_t x, int32_t y) override;
    using Brio::Widget::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    void KeyDown(int32_t key) override;

private:
    Control* owner_;
};

}  // namespace quill::kestrel
