// The base of the engine's controls, carried by a framework widget that holds its geometry.
#pragma once

#include <memory>

#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {

class Control_Impl_;
class Event;
class EventHandleResult;

class Control {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    Control();
    // Detaches from the parent and the children from this control; children are not destroyed.
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Control_Impl_* impl() const { return impl_.get(); }

    // Relative to the parent.
    Point position() const;
    // In window coordinates.
    Point absolute_position() const;
    Dimensions dimensions() const;
    void set_position(const Point& position);
    // Negative sizes become 0.
    void set_dimensions(const Dimensions& dimensions);
    bool is_visible() const;
    void set_visible(bool visible);
    void set_solid(bool solid) { solid_ = solid; }

    void add_child(Control* child);
    void detach_from_parent();
    Control* parent() const { return parent_; }

    // Whether the control belongs to the screen on top: its root is the top screen's control,
    // or no top screen is set.
    bool is_on_top_screen() const;
    static void set_top_screen_control(Control* root);

    // Draws the visible control with its children at (x, y), restoring the context.
    void draw_at(Brio::Graphics& g, int x, int y);

    virtual bool is_solid() const { return solid_; }
    // An event for this control; the result says whether it was handled.
    virtual void on_event(const Event& /*event*/, EventHandleResult& /*result*/) {}
    virtual void on_draw(Brio::Graphics& /*g*/) {}

private:
    std::unique_ptr<Control_Impl_> impl_;
    Control* parent_ = nullptr;
    bool solid_ = false;
};

}  // namespace quill::kestrel

namespace quill::kestrel {

// A transparent control takes no mouse input (its widget removes the mouse-input flag); an
// opaque one adds the flag back.
void set_mouse_transparent(Control& control, bool transparent);

}  // namespace quill::kestrel
