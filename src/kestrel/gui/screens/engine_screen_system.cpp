// The engine screen stack: attachment of screens to the window, input dispatch and tooltips.
#include "kestrel/gui/screens/engine_screen_system.h"

#include <utility>

#include "framework/host/image_host.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/change_screen_effect.h"
#include "kestrel/gui/screens/screen_control.h"
#include "kestrel/gui/text/tooltip.h"

namespace quill::kestrel {

namespace {

// Window message numbers the dispatcher translates.
enum : std::uint32_t {
    kNonClientMouseMove = 160,
    kKeyDown = 256,
    kKeyUp = 257,
    kChar = 258,
    kSysKeyDown = 260,
    kSysKeyUp = 261,
    kSysChar = 262,
    kMouseMove = 512,
    kLeftDown = 513,
    kLeftUp = 514,
    kLeftDouble = 515,
    kRightDown = 516,
    kRightUp = 517,
    kRightDouble = 518,
    kMiddleDown = 519,
    kMiddleUp = 520,
    kWheel = 522,
    kHover = 673,
};

// The first tooltip under the point in C's subtree, deepest and topmost first.
std::shared_ptr<Tooltip> find_tooltip(Control& c, const math::Point2<int>& point) {
    // A hidden, disabled or missed control rules out its whole subtree.
    if (!c.is_visible() || !c.is_enabled() || !c.hit_test(point)) return nullptr;
    const Brio::WidgetContainer::WidgetList& kids = c.impl()->children;
    // Later children lie on top, hence the reverse walk. A child that yields nothing does not end
    // the search: its lower siblings are tried next, and the control's own tooltip comes last.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Control* child = Control::from_widget(*it)) {
            if (std::shared_ptr<Tooltip> found = find_tooltip(*child, point)) return found;
        }
    }
    return c.tooltip();
}

}  // namespace

// Keeps plain pointers to both managers. A null widget manager is allowed: stack bookkeeping goes
// on, while adding widgets, dispatching events and searching for tooltips are skipped.
ScreenSystem::ScreenSystem(Brio::WidgetManager* widget_manager, Brio::ResourceManager* resource_manager)
    : widget_manager_(widget_manager), resource_manager_(resource_manager) {}

ScreenSystem::~ScreenSystem() {
    // Screens go first, because a BasicScreen's destructor still asks this system for its widget
    // manager.
    release_owned_screens();
    change_effect_.reset();
    tooltip_.reset();
    receivers_.clear();
}

void ScreenSystem::on_operation_executed() {
    if (change_effect_) change_effect_->on_change_executed();
}

// The order builds the layers: on_before_attach adds the shade, then comes the root, and
// on_attached may add an effect host over both. The modal count rises only after on_before_attach,
// so the shade's alpha is worked out from the modal screens below this one. Screens that are not a
// BasicScreen are ignored.
void ScreenSystem::attach(screens::Screen* screen, bool modal) {
    auto* basic = dynamic_cast<BasicScreen*>(screen);
    if (!basic) return;
    basic->on_before_attach();
    // A tooltip of the screen below would stay over the new one while the cursor rests on it.
    hide_tooltip();
    if (widget_manager_) widget_manager_->AddWidget(basic->control().impl());
    if (modal) ++modal_count_;
    basic->on_attached();
}

void ScreenSystem::on_screen_pushed(screens::Screen* screen) { attach(screen, false); }

void ScreenSystem::on_modal_screen_pushed(screens::Screen* screen) { attach(screen, true); }

void ScreenSystem::on_screen_popping() {
    auto* top = dynamic_cast<BasicScreen*>(top_screen());
    if (change_effect_) {
        if (!top) return;
        // Comes before the root is removed, so the effect can take its control off the leaving
        // screen.
        change_effect_->on_screen_popping(*top);
    }
    if (!top) return;
    // The leaving screen's tooltip goes with it.
    hide_tooltip();
    // Undoes attach: the root leaves the window, on_detach removes the shade, and the modal count
    // falls before on_detached runs.
    if (widget_manager_) widget_manager_->RemoveWidget(top->control().impl());
    top->on_detach();
    if (top->is_modal()) --modal_count_;
    top->on_detached();
}

void ScreenSystem::on_calculate(float seconds) {
    if (change_effect_) change_effect_->update(seconds);
}

// Without an effect, operations are never held back here.
bool ScreenSystem::can_execute_operations() { return change_effect_ ? change_effect_->can_change() : true; }

void ScreenSystem::recenter_screens() {
    for (screens::Screen* screen : stack()) {
        if (auto* basic = dynamic_cast<BasicScreen*>(screen)) basic->recenter();
    }
}

void ScreenSystem::set_change_screen_effect(std::shared_ptr<ChangeScreenEffect> effect) {
    change_effect_ = std::move(effect);
}

std::int32_t ScreenSystem::cursor_id() const {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->GetCursorId() : 0;
}

void ScreenSystem::set_cursor_id(std::int32_t id) {
    // The host is called only when the id differs, so repeated requests cost nothing.
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost(); host && host->GetCursorId() != id)
        host->SetCursorId(id);
}

void ScreenSystem::set_busy_cursor(bool on) {
    if (!on) {
        saved_cursor_ = cursor_id();
        set_cursor_id(11);
    } else {
        set_cursor_id(saved_cursor_);
    }
}

math::Point2<int> ScreenSystem::map_point(std::uint32_t lparam) const {
    // The point is packed as two signed 16-bit halves. The cast keeps the sign, as coordinates
    // left of or above the window are negative: 0xFFFF0005 gives x = 5 and y = -1. The widget
    // manager then maps them to its own coordinates.
    std::int32_t x = static_cast<std::int16_t>(lparam & 0xFFFF);
    std::int32_t y = static_cast<std::int16_t>((lparam >> 16) & 0xFFFF);
    if (widget_manager_) widget_manager_->MapMousePosition(&x, &y);
    return {x, y};
}

// Turns one window message into events for the controls, then passes the raw message to
// on_window_message on both paths. Typed characters are kept for type-ahead whether or not
// operations are pending.
void ScreenSystem::process_message(std::uint32_t message, std::uint32_t wparam, std::uint32_t lparam) {
    // While stack operations wait no event is made, but the input state still follows the
    // keys and the cursor, so a release lost here leaves no key down.
    if (!no_pending_changes()) {
        if (keeping_type_ahead_ && (message == kChar || message == kSysChar)) keep_typed(wparam);
        if (message == kKeyDown || message == kSysKeyDown) input_.set_key_down(static_cast<int>(wparam), true);
        else if (message == kKeyUp || message == kSysKeyUp) input_.set_key_down(static_cast<int>(wparam), false);
        else if (message == kMouseMove) input_.set_position(map_point(lparam));
        on_window_message(message, wparam, lparam);
        return;
    }
    const std::int32_t repeat = KeyEvent::repeat_of(lparam);
    if (keeping_type_ahead_ && (message == kChar || message == kSysChar)) keep_typed(wparam);
    switch (message) {
    case kNonClientMouseMove: {
        const math::Point2<int> p = map_point(lparam);
        hide_tooltip_outside(p.x, p.y);
        break;
    }
    case kKeyDown:
    case kSysKeyDown:
        // The event goes out before the key is marked, so input_ still shows the state before the
        // press; releases follow the same order.
        dispatch(KeyPressEvent(input_, static_cast<std::int32_t>(wparam), repeat));
        input_.set_key_down(static_cast<int>(wparam), true);
        break;
    case kKeyUp:
    case kSysKeyUp:
        dispatch(KeyReleaseEvent(input_, static_cast<std::int32_t>(wparam)));
        input_.set_key_down(static_cast<int>(wparam), false);
        break;
    case kChar:
    case kSysChar: dispatch(CharEvent(input_, static_cast<std::uint8_t>(wparam & 0xFF), repeat != 0)); break;
    case kMouseMove: {
        const math::Point2<int> p = map_point(lparam);
        hide_tooltip_outside(p.x, p.y);
        // The delta needs the old position, so it is taken before set_position: from (100, 50) to
        // (103, 48) it is (3, -2). The event is sent afterwards, when input_ already holds the new
        // point.
        const math::Vector2<int> delta{p.x - input_.position().x, p.y - input_.position().y};
        input_.set_position(p);
        dispatch(PositionEvent(input_, delta));
        break;
    }
    case kLeftDown: dispatch(SelectPressEvent(input_)); break;
    case kLeftUp: dispatch(SelectReleaseEvent(input_)); break;
    // Windows sends the second press of a double click as this message instead of a button-down,
    // so a press is dispatched as well as the open event. If the press queues a stack operation,
    // dispatch drops the open event.
    case kLeftDouble:
        dispatch(SelectPressEvent(input_));
        dispatch(OpenEvent_(input_));
        break;
    case kRightDown: dispatch(ContextPressEvent(input_)); break;
    case kRightUp: dispatch(ContextReleaseEvent(input_)); break;
    case kRightDouble:
        dispatch(ContextPressEvent(input_));
        dispatch(ContextOpenEvent(input_));
        break;
    case kMiddleDown: dispatch(MiddlePressEvent(input_)); break;
    case kMiddleUp: dispatch(MiddleReleaseEvent(input_)); break;
    case kWheel: dispatch(WheelEvent(input_, WheelEvent::delta_of(wparam))); break;
    case kHover: {
        const math::Point2<int> p = map_point(lparam);
        hover(p.x, p.y);
        break;
    }
    default: break;
    }
    on_window_message(message, wparam, lparam);
}

void ScreenSystem::dispatch(const events::Event& event) {
    // Checked for each event, not just once per message, because an earlier event of the same
    // message may have queued a change.
    if (!no_pending_changes() || !widget_manager_) return;
    // A handler may dispatch another event; restoring the outer one keeps current_event_ right for
    // the rest of the outer dispatch.
    const events::Event* outer = current_event_;
    current_event_ = &event;
    receivers_.collect_from(*widget_manager_, event);
    receivers_.offer(event);
    current_event_ = outer;
}

void ScreenSystem::hover(int x, int y) {
    // If the widget manager no longer has a popup, the tooltip kept here is stale. It is dropped
    // so that a new one can be shown.
    if (tooltip_ && widget_manager_ && !widget_manager_->popupWidget) tooltip_.reset();
    const math::Point2<int> p{x, y};
    // While the point is still inside the shown tooltip it stays, without a new search.
    if (tooltip_ && tooltip_->hit_test(p)) return;
    std::shared_ptr<Tooltip> found;
    if (widget_manager_) {
        const Brio::WidgetContainer::WidgetList& tops = widget_manager_->children;
        // Walks the window's top-level widgets from the topmost down. The first screen control
        // ends the walk even when it has no tooltip there, so a screen lying below never shows its
        // own.
        for (auto it = tops.rbegin(); it != tops.rend() && !found; ++it) {
            Control* control = Control::from_widget(*it);
            if (!control) continue;
            found = find_tooltip(*control, p);
            if (dynamic_cast<ScreenControl*>(control)) break;
        }
    }
    if (found) show_tooltip_at(found, x, y);
    else hide_tooltip();
}

void ScreenSystem::hide_tooltip_outside(int x, int y) {
    if (tooltip_ && !tooltip_->hit_test({x, y})) hide_tooltip();
}

void ScreenSystem::start_type_ahead() {
    type_ahead_.clear();
    // From here characters gather until take_type_ahead, which stops the keeping and hands the
    // text over, leaving the buffer empty. Starting again drops text that was not taken.
    keeping_type_ahead_ = true;
}

std::u16string ScreenSystem::take_type_ahead() {
    keeping_type_ahead_ = false;
    return std::exchange(type_ahead_, std::u16string());
}

void ScreenSystem::keep_typed(std::uint32_t wparam) {
    // A character message carries one UTF-16 unit, as the widgets take it.
    type_ahead_ += static_cast<char16_t>(wparam & 0xFFFF);
}

void ScreenSystem::hide_tooltip() {
    if (!tooltip_) return;
    // Moved to a local first: a hide_tooltip call made from within on_hide finds none and returns,
    // and the tooltip stays alive until its popup widget has been removed.
    const std::shared_ptr<Tooltip> held = std::move(tooltip_);
    tooltip_.reset();
    held->on_hide();
    if (widget_manager_) widget_manager_->RemovePopupWidget();
}

void ScreenSystem::show_tooltip(std::shared_ptr<Tooltip> tooltip) {
    // Kept even without a widget manager. A null tooltip clears the member and returns before the
    // popup is touched; hide_tooltip is the call that removes it.
    tooltip_ = std::move(tooltip);
    if (!widget_manager_ || !tooltip_) return;
    widget_manager_->RemovePopupWidget();
    widget_manager_->SetPopupWidget(tooltip_->impl());
}

void ScreenSystem::show_tooltip_at(std::shared_ptr<Tooltip> tooltip, int x, int y) {
    // Shown before it is measured and placed. The null check afterwards covers a null argument.
    show_tooltip(tooltip);
    if (!tooltip_) return;
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int logical_width = host ? host->GetAppWidth() : 640;
    const math::Dimensions2<int> size = tooltip_->dimensions();
    // Centred on x, then pushed inside the logical width: at x = 620 a tooltip 100 wide starts at
    // 570, would end at 670, and so moves to 540 on a 640 screen.
    int px = x - size.width / 2;
    if (px < 0) px = 0;
    if (px + size.width > logical_width) px = logical_width - size.width;
    // The bottom edge lies 2 units below the point, the rest above it. At y = 10 a tooltip 20 high
    // would start at -8 and is moved to 0.
    int py = y + 2 - size.height;
    if (py < 0) py = 0;
    const Control::Point offset = tooltip_->placement_offset();
    // The placement offset is taken off after the limits are applied, so those limits hold for the
    // point before the offset.
    tooltip_->set_position({px - offset.x, py - offset.y});
}

}  // namespace quill::kestrel
