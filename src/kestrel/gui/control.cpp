// Controls over their carrying widgets, and the carrier itself.
#include "kestrel/gui/control.h"

#include <algorithm>

#include "framework/graphics/graphics.h"
#include "framework/widgets/widget_flags.h"
#include "kestrel/gui/control_impl.h"
#include "kestrel/gui/events.h"

namespace quill::kestrel {

namespace {

// Joins controls to the widget tree: each Control owns a carrier widget that turns draw, mouse and
// key calls into its owner's on_draw() and on_event(). Geometry, visibility and the child list
// live in the carrier but parent_ lives in the control, so adding and detaching must change both.
// The pointer here is shared by all controls and names the root that counts as the top screen, or
// is null.
Control* g_top_screen_control = nullptr;

}  // namespace

void Control_Impl_::Deliver(const Event& event, EventHandleResult& result) {
    if (owner_) owner_->on_event(event, result);
}

void Control_Impl_::Draw(Brio::Graphics* g) {
    if (owner_ && g) owner_->on_draw(*g);
}

void Control_Impl_::MouseMove(int32_t px, int32_t py) {
    const Brio::Point abs = GetAbsPos();
    EventHandleResult result;
    // Events carry absolute points: (5, 7) inside a widget at (100, 50) is sent as (105, 57).
    Deliver(PositionEvent(math::Point2<int>(abs.mX + px, abs.mY + py)), result);
}

void Control_Impl_::MouseDrag(int32_t px, int32_t py) { MouseMove(px, py); }

void Control_Impl_::MouseDown(int32_t px, int32_t py, int32_t button, int32_t /*clickCount*/) {
    // Presses of other buttons are dropped without an event.
    if (button != kLeftButton) return;
    const Brio::Point abs = GetAbsPos();
    EventHandleResult result;
    Deliver(SelectPressEvent(math::Point2<int>(abs.mX + px, abs.mY + py)), result);
}

void Control_Impl_::KeyDown(int32_t key) {
    EventHandleResult result;
    Deliver(KeyPressEvent(key), result);
}

Control::Control() : impl_(std::make_unique<Control_Impl_>(this)) {}

Control::~Control() {
    // The parent's carrier lists this one by bare pointer, so it must let go before impl_ is
    // freed.
    detach_from_parent();
    // The children stay alive and parentless.
    const std::vector<Brio::Widget*> kids(impl_->children.begin(), impl_->children.end());
    // Walks a copy, since RemoveWidget() changes the carrier's own list.
    for (Brio::Widget* kid : kids) {
        impl_->RemoveWidget(kid);
        if (auto* carrier = dynamic_cast<Control_Impl_*>(kid); carrier && carrier->owner())
            carrier->owner()->parent_ = nullptr;
    }
    // Otherwise is_on_top_screen() would compare against a destroyed control.
    if (g_top_screen_control == this) g_top_screen_control = nullptr;
}

Control::Point Control::position() const { return Point(impl_->x, impl_->y); }

Control::Point Control::absolute_position() const {
    const Brio::Point p = impl_->GetAbsPos();
    return Point(p.mX, p.mY);
}

Control::Dimensions Control::dimensions() const { return Dimensions{impl_->width, impl_->height}; }

void Control::set_position(const Point& position) {
    if (position == this->position()) return;
    impl_->Resize(position.x, position.y, impl_->width, impl_->height);
}

void Control::set_dimensions(const Dimensions& dimensions) {
    // Negative sizes become zero: (-5, 20) is stored as (0, 20).
    impl_->Resize(impl_->x, impl_->y, std::max(dimensions.width, 0), std::max(dimensions.height, 0));
}

bool Control::is_visible() const { return impl_->visible; }

void Control::set_visible(bool visible) { impl_->SetVisible(visible); }

void Control::add_child(Control* child) {
    if (!child || child == this) return;
    child->detach_from_parent();
    impl_->AddWidget(child->impl());
    child->parent_ = this;
}

void Control::detach_from_parent() {
    if (!parent_) return;
    parent_->impl_->RemoveWidget(impl_.get());
    parent_ = nullptr;
}

bool Control::is_on_top_screen() const {
    // With no top screen set, every control counts as being on it.
    if (!g_top_screen_control) return true;
    const Control* root = this;
    while (root->parent_) root = root->parent_;
    return root == g_top_screen_control;
}

void Control::set_top_screen_control(Control* root) { g_top_screen_control = root; }

void Control::draw_at(Brio::Graphics& g, int x, int y) {
    if (!is_visible()) return;
    Brio::Graphics copy(g);
    // The offset is replaced, not added to, and only in the copy, so the caller's graphics keep
    // theirs.
    copy.mOffsetX = static_cast<float>(x);
    copy.mOffsetY = static_cast<float>(y);
    Brio::ModalFlags flags;
    flags.overFlags = Brio::WidgetFlag::Default;
    flags.underFlags = Brio::WidgetFlag::Default;
    impl_->DrawAll(&flags, &copy);
}

void set_mouse_transparent(Control& control, bool transparent) {
    Brio::FlagsMod& mod = control.impl()->flagsMod;
    // Both masks are overwritten, so flags put there earlier are lost.
    mod.addFlags = transparent ? 0 : Brio::WidgetFlag::AllowMouse;
    mod.removeFlags = transparent ? Brio::WidgetFlag::AllowMouse : 0;
}

}  // namespace quill::kestrel
