// The base of the engine's controls: a node of a retained tree carried by a framework widget that
// holds its geometry, with hooks for drawing, updating, input and changes of geometry and state.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class MemoryImage;
class Image;
class Widget;
}  // namespace Brio

namespace quill::kestrel {

namespace a3d {
class AnimationRender;
}
namespace events {
class Event;
}

class Control_Impl_;
class ControlPropertyHolder;
class ControlVisibilityChangeEffect;
class HandlingResult;
class Tooltip;
class VotingResult;

// Shared between a control and the guards of the input dispatcher, which learn through it
// whether the control died while an event was delivered.
struct ControlLifeToken {
    std::int32_t references = 0;
    bool alive = true;
};

class Control {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;
    using EventFilter = std::function<VotingResult(const events::Event&, const Control&)>;
    using EventHandler = std::function<HandlingResult(const events::Event&, Control&)>;

    // No name and no layout.
    Control();
    // Laid out from the node `name` of the property manager `manager_id`.
    Control(const std::string& name, const std::string& manager_id);
    // Laid out (the layout may read the parent), then added to the parent.
    Control(Control* parent, const std::string& name, const std::string& manager_id);
    // Detaches from the parent and the children from this control; children are not destroyed.
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Hooks; the base versions do nothing or return the default.
    // point in window coordinates: inside the control, on an opaque mask pixel, and a hit of
    // every ancestor.
    virtual bool hit_test(const Point& point) const;
    virtual std::shared_ptr<Tooltip> tooltip() const;
    virtual bool is_solid() const;
    virtual VotingResult consumes_event(const events::Event& event);
    virtual HandlingResult on_event(const events::Event& event);
    virtual void on_update(float /*seconds*/) {}
    virtual void on_draw(Brio::Graphics& /*g*/) {}
    // On the parent by add_child.
    virtual void on_child_added() {}
    // On the child by add_child.
    virtual void on_attached() {}
    virtual void on_detached() {}
    // May change the target; moving back to the current position cancels the move.
    virtual void on_moving(Point& /*position*/) {}
    virtual void on_moved() {}
    // May change the size, which is not clamped again; the current size cancels the change.
    virtual void on_resizing(Dimensions& /*dimensions*/) {}
    virtual void on_resized() {}
    virtual void on_visibility_changed() {}
    virtual void on_enabled_changed() {}
    // Cursor positions relative to the control.
    virtual void on_cursor_move(int /*x*/, int /*y*/) {}
    virtual void on_cursor_enter() {}
    virtual void on_cursor_leave() {}
    virtual void on_select_press(int /*x*/, int /*y*/) {}
    virtual void on_select_release(int /*x*/, int /*y*/) {}
    virtual void on_select_double_click(int /*x*/, int /*y*/) {}
    virtual void on_context_press(int /*x*/, int /*y*/) {}
    virtual void on_context_release(int /*x*/, int /*y*/) {}
    virtual void on_context_double_click(int /*x*/, int /*y*/) {}

    // Tree. Adding a child to its own parent detaches and re-attaches it.
    void add_child(Control* child);
    void detach_from_parent();
    Control* parent() const { return parent_; }
    Control_Impl_* impl() const { return impl_.get(); }
    // The control a framework widget carries; null for any other widget.
    static Control* from_widget(Brio::Widget* widget);

    // Geometry. The position is relative to the parent.
    Point position() const;
    // In window coordinates.
    Point absolute_position() const;
    Dimensions dimensions() const;
    void set_position(const Point& position);
    // Negative sizes become 0.
    void set_dimensions(const Dimensions& dimensions);
    void center_in_parent();
    // The skin's "position" of path, moved by the width for "align" "center" or "right"; nothing
    // when either value is missing.
    void align_from_skin(const std::string& path);

    // State.
    bool is_visible() const;
    // With an effect, a hide keeps the control visible until the effect finishes.
    void set_visible(bool visible);
    void hide() { set_visible(false); }
    bool is_enabled() const;
    void set_enabled(bool enabled);
    void disable();
    void set_solid(bool solid) { solid_ = solid; }
    void set_hand_cursor(bool on);
    void clear_hand_cursor() { set_hand_cursor(false); }
    void mark_dirty();

    // Look and hit areas.
    void set_tooltip(std::shared_ptr<Tooltip> tooltip) { tooltip_ = std::move(tooltip); }
    // A private copy of the image's pixels; null removes the mask.
    void set_mask_image(Brio::Image* image);
    // Consulted only while no mask image is set.
    void set_animation_mask(std::shared_ptr<a3d::AnimationRender> render) { animation_mask_ = std::move(render); }
    void set_visibility_effect(std::shared_ptr<ControlVisibilityChangeEffect> effect);
    std::shared_ptr<ControlVisibilityChangeEffect> visibility_effect() const { return effect_; }
    // Whether this control's or an ancestor's effect is running.
    bool is_blocked() const;
    // Whether this control's own effect is running.
    bool effect_running() const;

    // Whether the control belongs to the screen on top: the nearest screen control above it
    // belongs to the top screen of its system. Outside any screen: its root is the control set
    // below, or none is set.
    bool is_on_top_screen() const;
    static void set_top_screen_control(Control* root);
    // A screen's root control answers whether its screen is the top one of its system; other
    // controls answer none, so is_on_top_screen looks further up.
    virtual std::optional<bool> screen_on_top() const { return std::nullopt; }

    // Events: the callbacks, when set, replace consumes_event and on_event.
    void set_event_filter(EventFilter filter) { filter_ = std::move(filter); }
    void set_event_handler(EventHandler handler) { handler_ = std::move(handler); }
    VotingResult filter_event(const events::Event& event) const;
    HandlingResult handle_event(const events::Event& event);
    // Created on the first call with one reference for the control and one for the caller;
    // the caller gives its reference back through drop_life_token.
    ControlLifeToken* acquire_life_token();
    // A guard's release: one reference less, the block freed with the last one.
    static void drop_life_token(ControlLifeToken* token);

    // Draws the visible control with its children at (x, y), restoring the context.
    void draw_at(Brio::Graphics& g, int x, int y);

    // Properties.
    const std::string& name() const { return name_; }
    ControlPropertyHolder* property_holder() const { return property_holder_.get(); }
    bool is_multi_instance() const { return multi_instances_; }

private:
    friend class Control_Impl_;

    void layout_from_properties();

    ControlLifeToken* life_token_ = nullptr;
    std::unique_ptr<Control_Impl_> impl_;
    std::string name_;
    Control* parent_ = nullptr;
    bool solid_ = false;
    std::shared_ptr<Tooltip> tooltip_;
    std::unique_ptr<Brio::MemoryImage> mask_;
    std::shared_ptr<a3d::AnimationRender> animation_mask_;
    EventFilter filter_;
    EventHandler handler_;
    std::string manager_id_;
    std::unique_ptr<ControlPropertyHolder> property_holder_;
    std::shared_ptr<ControlVisibilityChangeEffect> effect_;
    bool multi_instances_ = false;
};

// A transparent control takes no mouse input (its widget removes the mouse-input flag); an
// opaque one adds the flag back.
void set_mouse_transparent(Control& control, bool transparent);

}  // namespace quill::kestrel
