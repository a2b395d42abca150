// The framework widget that carries a control: its rectangle, visibility, flags and place in the
// widget tree, relaying the framework's update, draw and cursor calls to the control's hooks.
#pragma once

#include <cstdint>

#include "framework/widgets/widget.h"

namespace quill::kestrel {

class Control;

class Control_Impl_ : public Brio::Widget {
public:
    explicit Control_Impl_(Control* owner) : owner_(owner) {}
    Control_Impl_(const Control_Impl_&) = delete;
    Control_Impl_& operator=(const Control_Impl_&) = delete;

    Control* owner() const { return owner_; }

    // Advances a running effect (ending a finished hide hidden), then, unless the effect stops
    // it, the widget and, when enabled, the control.
    void Update() override;
    // Skipped while an effect of the control or of an ancestor draws in its place.
    void Draw(Brio::Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDrag(int32_t x, int32_t y) override;
    using Brio::Widget::MouseDown;
    using Brio::Widget::MouseUp;
    // Button 0 or 1 with one click or two; other combinations and releases after a double
    // press are ignored.
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;

private:
    Control* owner_;
};

}  // namespace quill::kestrel
