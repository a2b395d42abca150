// Controls over their carrying widgets, and the carrier itself.
#include "kestrel/gui/controls/control.h"

#include <algorithm>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_flags.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/control_visibility_change_effect.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

// Joins controls to the widgets that carry them. The framework calls the widget's update, draw and
// mouse methods, which pass on to the owner's hooks, while the control's setters write position,
// size, visibility and the disabled flag into the widget, where that state lives. Tree links exist
// on both sides, so add_child and detach_from_parent change them together. A running visibility
// effect stands between the two and may hold back updates and drawing. This pointer owns nothing;
// it names the root that decides is_on_top_screen outside any screen, and the destructor clears
// it.
Control* g_top_screen_control = nullptr;

}  // namespace

void Control_Impl_::Update() {
    ProfileScope profile("Control_Impl_::Update()");
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const float dt = host ? host->GetUpdateStepSeconds() : Brio::ImageHost::kDefaultUpdateStepSeconds;
    // The local copy keeps the effect alive through this block even if its update makes the
    // control drop it.
    if (const std::shared_ptr<ControlVisibilityChangeEffect> effect = owner_->effect_; effect && effect->is_running()) {
        effect->update(dt);
        if (effect->is_finished()) {
            // The base call changes the widget without running on_visibility_changed again;
            // set_visible already ran it when the hide was requested.
            if (effect->hiding) Brio::Widget::SetVisible(false);
            effect->showing = false;
            effect->hiding = false;
        }
        if (!effect->updates_normally()) return;
    }
    Brio::Widget::Update();
    // A disabled control gets no on_update, yet its effect was advanced above, so a hide can still
    // finish.
    if (!disabled) owner_->on_update(dt);
}

void Control_Impl_::Draw(Brio::Graphics* g) {
    if (!g) return;
    ProfileScope profile("Control_Impl_::Draw()");
    if (const std::shared_ptr<ControlVisibilityChangeEffect> effect = owner_->effect_; effect && effect->is_running()) {
        // This comes before the test so that the effect gets its call even when it suppresses the
        // control's own drawing.
        effect->before_draw(*g);
        if (!effect->draws_normally()) return;
    }
    // The nearest ancestor with a running effect decides whether its descendants draw.
    for (const Control* up = owner_->parent_; up; up = up->parent_) {
        if (up->effect_running()) {
            if (!up->effect_->draws_normally()) return;
            break;
        }
    }
    owner_->on_draw(*g);
}

void Control_Impl_::MouseEnter() {
    Brio::Widget::MouseEnter();
    owner_->on_cursor_enter();
}

void Control_Impl_::MouseLeave() {
    Brio::Widget::MouseLeave();
    owner_->on_cursor_leave();
}

void Control_Impl_::MouseMove(int32_t x, int32_t y) {
    Brio::Widget::MouseMove(x, y);
    owner_->on_cursor_move(x, y);
}

void Control_Impl_::MouseDrag(int32_t x, int32_t y) {
    Brio::Widget::MouseDrag(x, y);
    owner_->on_cursor_move(x, y);
}

void Control_Impl_::MouseDown(int32_t x, int32_t y, int32_t button, int32_t clickCount) {
    Brio::Widget::MouseDown(x, y, button, clickCount);
    // The counts are matched exactly, so a third quick click, if counted as 3, reaches no hook.
    if (button == kLeftButton && clickCount == 1) owner_->on_select_press(x, y);
    else if (button == kLeftButton && clickCount == 2) owner_->on_select_double_click(x, y);
    else if (button == kRightButton && clickCount == 1) owner_->on_context_press(x, y);
    else if (button == kRightButton && clickCount == 2) owner_->on_context_double_click(x, y);
}

void Control_Impl_::MouseUp(int32_t x, int32_t y, int32_t button, int32_t clickCount) {
    Brio::Widget::MouseUp(x, y, button, clickCount);
    if (clickCount != 1) return;
    if (button == kLeftButton) owner_->on_select_release(x, y);
    else if (button == kRightButton) owner_->on_context_release(x, y);
}

Control::Control() : impl_(std::make_unique<Control_Impl_>(this)), manager_id_(kLangPropertyManagerId) {}

Control::Control(const std::string& name, const std::string& manager_id)
    : impl_(std::make_unique<Control_Impl_>(this)), name_(name), manager_id_(manager_id) {
    // During construction virtual calls stop at this class, so a derived control's on_moved and
    // on_resized do not see this first layout.
    layout_from_properties();
}

Control::Control(Control* parent, const std::string& name, const std::string& manager_id)
    : impl_(std::make_unique<Control_Impl_>(this)), name_(name), parent_(parent), manager_id_(manager_id) {
    // parent_ is already set here, which lets the layout read the parent before the control joins
    // its tree.
    layout_from_properties();
    if (parent) parent->add_child(this);
}

Control::~Control() {
    // Detaching needs impl_, because the parent removes the child by its widget, so it comes
    // before the resets below.
    detach_from_parent();
    // The children stay alive and parentless.
    while (!impl_->children.empty()) {
        // Both branches take the front entry out of the list, which is what ends the loop; an
        // iterator would not survive the removals.
        Brio::Widget* kid = impl_->children.front();
        Control* child = from_widget(kid);
        if (child && child->parent_ == this) {
            child->detach_from_parent();
        } else {
            impl_->RemoveWidget(kid);
        }
    }
    // The effect is shared and may outlive the control. Its owner is cleared only if it is still
    // this control, since set_visibility_effect on another control may have claimed it.
    if (effect_ && effect_->owner == this) effect_->owner = nullptr;
    if (g_top_screen_control == this) g_top_screen_control = nullptr;
    property_holder_.reset();
    impl_.reset();
    // The guards still holding the token learn that the control died.
    if (life_token_) {
        life_token_->alive = false;
        drop_life_token(life_token_);
    }
}

bool Control::hit_test(const Point& p) const {
    const Point a = absolute_position();
    const Dimensions d = dimensions();
    // The right and bottom edges are exclusive: a control at (10, 10) sized 100 by 20 takes x from
    // 10 to 109 and y from 10 to 29.
    if (p.x < a.x || p.x >= a.x + d.width || p.y < a.y || p.y >= a.y + d.height) return false;
    if (mask_) {
        const int mw = mask_->GetWidth();
        const int mh = mask_->GetHeight();
        // A mask smaller than the control shrinks the hit area, and this also keeps the index
        // below inside the pixel array.
        if (p.x >= a.x + mw || p.y >= a.y + mh) return false;
        // Pixels are stored row by row: in a mask 4 wide, the offset (1, 2) reads index 2 * 4 + 1
        // = 9.
        const uint32_t pixel = mask_->GetBits()[(p.y - a.y) * mw + (p.x - a.x)];
        // The top byte is alpha, and any value above 0 counts as a hit, however faint the pixel.
        if ((pixel >> 24) == 0) return false;
    } else if (animation_mask_ && animation_mask_->has_animation()) {
        // The frame's box at the render's time bounds the mask; its pixels decide inside.
        const a3d::FrameBox box = animation_mask_->animation()->dimensions(animation_mask_->time());
        // Adding 0.5 before the cast rounds a positive size to the nearest integer: 10.4 gives 10
        // and 10.6 gives 11.
        const int bw = static_cast<int>(box.right - box.left + 0.5f);
        const int bh = static_cast<int>(box.bottom - box.top + 0.5f);
        if (p.x >= a.x + bw || p.y >= a.y + bh) return false;
        const uint32_t pixel = animation_mask_->pixel_at(math::Point2<std::int32_t>(p.x - a.x, p.y - a.y));
        if ((pixel >> 24) == 0) return false;
    } else if (animation_mask_) {
        // A render without an animation has an empty box: nothing of it is hit.
        return false;
    }
    // The same point must also hit the parent, and so on up to the root, so a part of a child that
    // sticks out of its parent takes no hit.
    return parent_ ? parent_->hit_test(p) : true;
}

std::shared_ptr<Tooltip> Control::tooltip() const { return tooltip_; }

bool Control::is_solid() const { return solid_; }

VotingResult Control::consumes_event(const events::Event& /*event*/) { return VotingResult(); }

HandlingResult Control::on_event(const events::Event& /*event*/) { return HandlingResult(); }

void Control::add_child(Control* child) {
    if (!child || child == this) return;
    child->detach_from_parent();
    impl_->AddWidget(child->impl());
    child->parent_ = this;
    // Both links are in place before either hook runs, so each can read the new tree; the parent
    // hears of the change before the child.
    on_child_added();
    child->on_attached();
}

void Control::detach_from_parent() {
    if (!parent_) return;
    parent_->impl_->RemoveWidget(impl_.get());
    // Cleared before the hook, so on_detached finds parent() null.
    parent_ = nullptr;
    on_detached();
}

Control* Control::from_widget(Brio::Widget* widget) {
    auto* carrier = dynamic_cast<Control_Impl_*>(widget);
    return carrier ? carrier->owner() : nullptr;
}

Control::Point Control::position() const { return Point(impl_->x, impl_->y); }

Control::Point Control::absolute_position() const {
    const Brio::Point p = impl_->GetAbsPos();
    return Point(p.mX, p.mY);
}

Control::Dimensions Control::dimensions() const { return Dimensions{impl_->width, impl_->height}; }

void Control::set_position(const Point& position) {
    const Point current = this->position();
    if (position == current) return;
    Point target = position;
    on_moving(target);
    // The hook may have changed the target. At (5, 5), a request for (20, 5) that the hook limits
    // to x = 5 ends here, without a move or on_moved.
    if (target == current) return;
    impl_->Move(target.x, target.y);
    on_moved();
}

void Control::set_dimensions(const Dimensions& dimensions) {
    // Clamping comes before the comparison, so asking for -5 by 10 on a control of 0 by 10 counts
    // as no change.
    Dimensions size{std::max(dimensions.width, 0), std::max(dimensions.height, 0)};
    const Dimensions current = this->dimensions();
    if (size == current) return;
    on_resizing(size);
    if (size == current) return;
    impl_->Resize(impl_->x, impl_->y, size.width, size.height);
    on_resized();
}

void Control::center_in_parent() {
    if (!parent_) return;
    const Dimensions outer = parent_->dimensions();
    const Dimensions inner = dimensions();
    // A control larger than its parent gets a negative position and overhangs both sides: widths
    // 100 and 140 give x = -20. An odd difference loses its half: 100 and 41 give 29.
    set_position(Point((outer.width - inner.width) / 2, (outer.height - inner.height) / 2));
}

void Control::align_from_skin(const std::string& path) {
    Skin* main = skin();
    if (!main) return;
    std::string align;
    if (!main->try_value(path, "align", align) || !main->value_exist(path, "position")) return;
    Point p = main->position(path);
    const int width = dimensions().width;
    // With the skin's x at 100 and a width of 41, "center" gives 100 - 20 = 80 and "right" gives
    // 59. Any other value keeps x at 100.
    if (align == "center") p.x += width / -2;
    else if (align == "right") p.x -= width;
    set_position(p);
}

bool Control::is_visible() const { return impl_->visible; }

void Control::set_visible(bool visible) {
    if (visible == impl_->visible) return;
    if (!effect_) {
        impl_->SetVisible(visible);
    } else if (visible) {
        if (!effect_->showing) {
            // The widget must be visible first, since the effect plays on a widget that is being
            // drawn.
            impl_->SetVisible(true);
            effect_->start_show();
        }
    } else if (!effect_->hiding) {
        // The widget stays visible until the hide finishes.
        effect_->start_hide();
    }
    // With an effect this runs when the hide is requested, while is_visible still answers true;
    // Control_Impl_::Update turns the widget invisible once the effect finishes.
    on_visibility_changed();
}

bool Control::is_enabled() const { return !impl_->disabled; }

void Control::set_enabled(bool enabled) {
    if (enabled == is_enabled()) return;
    impl_->SetDisabled(!enabled);
    on_enabled_changed();
}

void Control::disable() {
    if (!is_enabled()) return;
    impl_->SetDisabled(true);
    on_enabled_changed();
}

void Control::set_hand_cursor(bool on) { impl_->handCursorOnHover = on; }

void Control::mark_dirty() {
    // The dirty mark is passed through the containing widget, so a control without one marks
    // nothing.
    if (impl_->parent) impl_->parent->MarkChildDirty(impl_.get());
}

void Control::set_mask_image(Brio::Image* image) {
    if (!image) {
        mask_.reset();
        return;
    }
    auto copy = std::make_unique<Brio::MemoryImage>();
    copy->Create(image->GetWidth(), image->GetHeight());
    Brio::Graphics g(copy.get());
    // Drawing into a memory image gives hit_test pixels it can read through GetBits, independent
    // of the source image's later life.
    g.DrawImage(image, 0, 0);
    mask_ = std::move(copy);
}

void Control::set_visibility_effect(std::shared_ptr<ControlVisibilityChangeEffect> effect) {
    effect_ = std::move(effect);
    // An effect has one owner pointer, so setting the same effect on a second control makes that
    // control the owner.
    if (effect_) effect_->owner = this;
}

bool Control::effect_running() const { return effect_ && effect_->is_running(); }

bool Control::is_blocked() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (c->effect_running()) return true;
    }
    return false;
}

bool Control::is_on_top_screen() const {
    // The nearest screen control up the widget tree decides, by asking its screen's system.
    for (Brio::WidgetContainer* w = impl_.get(); w; w = w->parent) {
        if (const Control* control = from_widget(dynamic_cast<Brio::Widget*>(w))) {
            // An empty answer means the control is no screen root, and the search goes on; a false
            // answer ends it just as true does.
            if (const std::optional<bool> on_top = control->screen_on_top()) return *on_top;
        }
    }
    if (!g_top_screen_control) return true;
    const Control* root = this;
    while (root->parent_) root = root->parent_;
    return root == g_top_screen_control;
}

void Control::set_top_screen_control(Control* root) { g_top_screen_control = root; }

VotingResult Control::filter_event(const events::Event& event) const {
    if (filter_) return filter_(event, *this);
    // The cast is needed because consumes_event is not const, while this method and the filter's
    // control argument are.
    return const_cast<Control*>(this)->consumes_event(event);
}

HandlingResult Control::handle_event(const events::Event& event) {
    if (handler_) {
        // The handler may destroy this control, and with it the stored callback.
        const EventHandler handler = handler_;
        return handler(event, *this);
    }
    return on_event(event);
}

ControlLifeToken* Control::acquire_life_token() {
    if (!life_token_) {
        life_token_ = new ControlLifeToken;
        // With two guards the count goes from 2 to 3. If the control dies, it marks the token dead
        // and drops to 2, and the second guard's release frees the block.
        life_token_->references = 2;
    } else {
        ++life_token_->references;
    }
    return life_token_;
}

void Control::drop_life_token(ControlLifeToken* token) {
    if (token && --token->references <= 0) delete token;
}

void Control::draw_at(Brio::Graphics& g, int x, int y) {
    if (!is_visible()) return;
    Brio::ModalFlags flags;
    // A control outside a managed window has no modal state to ask for, so default flags stand in.
    if (impl_->manager) {
        impl_->manager->GetModalFlags(&flags);
    } else {
        flags.overFlags = Brio::WidgetFlag::Default;
        flags.underFlags = Brio::WidgetFlag::Default;
    }
    const Brio::FlagsMod saved = impl_->flagsMod;
    // Forces the draw flag on for this call, whatever the modifier held; the saved modifier is put
    // back after drawing.
    impl_->flagsMod.addFlags |= Brio::WidgetFlag::Draw;
    impl_->flagsMod.removeFlags &= ~Brio::WidgetFlag::Draw;
    Brio::Graphics copy(g);
    // The offset is assigned, not added, so (x, y) replaces the translation g carried. The change
    // stays in the copy and g keeps its own.
    copy.mOffsetX = static_cast<float>(x);
    copy.mOffsetY = static_cast<float>(y);
    impl_->DrawAll(&flags, &copy);
    impl_->flagsMod = saved;
}

void Control::layout_from_properties() {
    if (name_.empty()) return;
    // For a control of the language manager, the multi_instances flag is read from the common
    // manager; for others, from their own.
    const std::string common_id = manager_id_ == kLangPropertyManagerId ? kCommonPropertyManagerId : manager_id_;
    multi_instances_ = KestrelPropertyHolder(name_, common_id).get_bool("multi_instances", false);
    if (!multi_instances_) {
        // The old holder goes first, so two holders are not attached to this control at once while
        // the new one is built.
        property_holder_.reset();
        property_holder_ = std::make_unique<ControlPropertyHolder>(this, name_, manager_id_);
    } else if (manager_id_ == kLangPropertyManagerId) {
        // A multi-instance control gets its position and size copied once and no holder, so
        // property_holder() stays null. Without a skin it keeps the geometry it had.
        if (Skin* main = skin()) {
            set_position(main->position(name_));
            set_dimensions(main->dimensions(name_));
        }
    } else {
        KestrelPropertyHolder holder(name_, manager_id_);
        set_position(holder.get_point("position", Point()));
        set_dimensions(holder.get_dimensions("dimensions", Dimensions()));
    }
}

void set_mouse_transparent(Control& control, bool transparent) {
    Brio::FlagsMod& mod = control.impl()->flagsMod;
    // Both fields are assigned whole rather than bit by bit, so a call replaces whatever else this
    // modifier was adding or removing.
    mod.addFlags = transparent ? 0 : Brio::WidgetFlag::AllowMouse;
    mod.removeFlags = transparent ? Brio::WidgetFlag::AllowMouse : 0;
}

}  // namespace quill::kestrel
