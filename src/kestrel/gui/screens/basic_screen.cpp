// Screens: the root control, the modal shade, the effect host and the stack hooks over them.
#include "kestrel/gui/screens/basic_screen.h"

#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_flags.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/screens/screen_control.h"
#include "kestrel/gui/screens/screen_effect.h"
#include "kestrel/gui/skin/skin.h"
#include "quill/assertion.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

// Ties a screen's root control, modal shade and effect host to the window as the screen is pushed,
// activated, stepped and popped. The screen system calls on_before_attach, adds the root, then
// calls on_attached, which gives the window order shade, root, effect host. Show and hide effects
// are started through start_effect, stepped by calculate and closed by end_effect. The record
// behind impl_ owns the three controls, while effects are held as plain pointers.
constexpr std::int32_t kAllWidgetFlags = 63;

// The black rectangle behind a modal screen.
class ScreenShade : public Control {
public:
    // Fills from its own origin over its full size, then puts the former colour back, because the
    // same Graphics goes on to draw other widgets.
    void on_draw(Brio::Graphics& g) override {
        const Brio::Color saved = g.GetColor();
        g.SetColor(color);
        g.FillRect(0, 0, dimensions().width, dimensions().height);
        g.SetColor(saved);
    }
    Brio::Color color{0, 0, 0, 0};
};

// Falls back to 640 x 480 when there is no process host, so sizes and centring still have usable
// numbers.
math::Dimensions2<int> logical_size() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? math::Dimensions2<int>{host->GetAppWidth(), host->GetAppHeight()} : math::Dimensions2<int>{640, 480};
}

}  // namespace

// The state of one BasicScreen. The shade and the host are members, so the window holds pointers
// into this record while they are added; shut_down must take them out before it is destroyed.
class BasicScreen_Impl_ {
public:
    BasicScreen_Impl_(BasicScreen* screen, ScreenSystem& system, const std::string& skin_path,
                      std::unique_ptr<Control> root, bool make_root)
        : screen(screen), system(&system), skin_path(skin_path) {
        // The resource group is loaded before the root is built, as the ScreenControl is made from
        // the same skin path. shut_down releases it under the same condition, which keeps loads
        // and releases paired.
        if (!skin_path.empty()) {
            ProfileScope profile("BasicScreen_Impl_() skin().load_resources(screen_skin_path)");
            if (Skin* main = skin()) main->load_resources(skin_path);
        }
        this->root = make_root ? std::make_unique<ScreenControl>(skin_path, screen) : std::move(root);
        // Positions are the negated view offset: with an offset of (80, 0) the root and the host
        // lie at (-80, 0).
        const math::Point2<int> offset = view_offset();
        const math::Dimensions2<int> size = logical_size();
        if (this->root) this->root->set_position({-offset.x, -offset.y});
        shade.set_position({0, 0});
        shade.set_dimensions(size);
        take_stack_shade();
        shade.hide();
        host.set_position({-offset.x, -offset.y});
        host.set_dimensions(size);
    }

    // Run while the screen still reaches this record: the root's destructor asks for the window.
    void shut_down() {
        ProfileScope profile("BasicScreen_Impl_::~BasicScreen_Impl_()");
        // Both are tested first because neither needs to be in the window here: the host is there
        // only during an effect, the shade only between push and pop.
        if (Brio::WidgetManager* window = system->widget_manager()) {
            if (window->HasWidget(host.impl())) window->RemoveWidget(host.impl());
            if (window->HasWidget(shade.impl())) window->RemoveWidget(shade.impl());
        }
        // The root goes before its skin resources are released, so its controls never outlive the
        // images they were built from.
        root.reset();
        if (!skin_path.empty()) {
            if (Skin* main = skin()) main->release_resources(skin_path);
        }
    }

    Brio::WidgetManager* window() const { return system->widget_manager(); }

    // Each modal screen darkens what lies under it by less, as the shades below it stay drawn.
    void take_stack_shade() {
        // Integer division: with no modal screen counted alpha is 128, with one 64, with two 42.
        // The count must not yet include this screen, which is why attach raises it only after
        // on_before_attach.
        const int alpha = 128 / (system->modal_screen_count() + 1);
        shade.color = Brio::Color(0, 0, 0, alpha);
        shade_alpha = static_cast<float>(alpha) / 255.0f;
    }

    BasicScreen* screen;
    ScreenSystem* system;
    std::string skin_path;
    ScreenShade shade;
    std::unique_ptr<Control> root;
    float shade_alpha = 0;
    // A screen's own shade stays; otherwise the shade follows the stack it is pushed on.
    bool own_shade = false;
    // Not owned. Non-null exactly while the show effect runs; on_activate and calculate read it as
    // that flag.
    ScreenEffect* show_effect = nullptr;
    ScreenEffectControl host;
    ScreenEffect* hide_effect = nullptr;
};

BasicScreen::BasicScreen(ScreenSystem& system, const std::string& skin_path) : screens::Screen(system) {
    impl_ = std::make_unique<BasicScreen_Impl_>(this, system, skin_path, nullptr, true);
}

BasicScreen::BasicScreen(ScreenSystem& system, const std::string& skin_path, std::unique_ptr<Control> root)
    : screens::Screen(system) {
    impl_ = std::make_unique<BasicScreen_Impl_>(this, system, skin_path, std::move(root), false);
}

BasicScreen::~BasicScreen() {
    // reset() clears the pointer before it deletes the record, so a root destroyed by it would
    // find impl_ null when it asks the screen for its window. shut_down destroys the root while
    // impl_ is still set.
    impl_->shut_down();
    impl_.reset();
}

Control& BasicScreen::control() const {
    if (!impl_ || !impl_->root)
        raise_runtime_error({"..\\src\\quill\\kestrel\\gui\\BasicScreen", 173, "quill::kestrel::BasicScreen::control"},
                            "There is no control installed.");
    return *impl_->root;
}

ScreenSystem& BasicScreen::screen_system() const { return *impl_->system; }

const std::string& BasicScreen::skin_path() const { return impl_->skin_path; }

math::Dimensions2<int> BasicScreen::root_control_size() const { return control().dimensions(); }

void BasicScreen::on_activate() {
    // During a show effect the shade stays hidden; set_controls_visible(true) brings it back when
    // the effect ends.
    if (is_modal() && !impl_->show_effect) impl_->shade.set_visible(true);
    // The first argument of FlagsMod adds flags and the second removes them, so an active root
    // gets the whole set and a deactivated one loses it.
    control().impl()->flagsMod = Brio::FlagsMod(kAllWidgetFlags, 0);
}

void BasicScreen::on_deactivate() {
    // A show effect cut short here is ended and the controls are shown again, but
    // on_show_effect_finished is not called.
    if (impl_->show_effect) {
        end_effect(impl_->show_effect);
        impl_->show_effect = nullptr;
        set_controls_visible(true);
    }
    if (is_modal()) impl_->shade.set_visible(false);
    control().impl()->flagsMod = Brio::FlagsMod(0, kAllWidgetFlags);
}

void BasicScreen::on_focus_gained() {
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost(); host && host->GetCursorId() != 0)
        host->SetCursorId(0);
    // A root handed in by the caller may be another kind of control; it is then left as it is.
    if (auto* root = dynamic_cast<ScreenControl*>(&control())) root->set_centred(is_modal());
}

// Advances both kinds of effect; step returns false once the effect is over. The pointer is
// cleared before the hook runs, so a hook sees the effect as gone. The hide effect is cleared
// before the pop, so a later call does not step it again while the pop waits.
void BasicScreen::calculate(float seconds) {
    if (ScreenEffect* effect = impl_->show_effect) {
        if (!effect->step(seconds)) {
            end_effect(effect);
            impl_->show_effect = nullptr;
            set_controls_visible(true);
            on_show_effect_finished();
        }
    }
    if (ScreenEffect* effect = impl_->hide_effect) {
        if (effect->step(seconds)) return;
        end_effect(effect);
        impl_->hide_effect = nullptr;
        on_hide_effect_finished();
        hide_controls();
        screen_system().pop_screen();
    }
}

void BasicScreen::on_before_attach() {
    // A screen made before the stack changed (kept by its owner, or made under a window that has
    // closed since) would darken by the count of its making: it takes the stack's count now.
    if (!impl_->own_shade) impl_->take_stack_shade();
    // Added before the root, so the shade lies beneath this screen and above the ones already in
    // the window.
    if (Brio::WidgetManager* window = impl_->window()) window->AddWidget(impl_->shade.impl());
}

void BasicScreen::on_attached() {
    if (ScreenEffect* effect = create_show_effect()) {
        impl_->show_effect = effect;
        start_effect(effect);
    }
}

void BasicScreen::on_detach() {
    if (Brio::WidgetManager* window = impl_->window()) window->RemoveWidget(impl_->shade.impl());
}

void BasicScreen::recenter() {
    const math::Point2<int> offset = view_offset();
    if (is_modal()) {
        const math::Dimensions2<int> size = logical_size();
        const math::Dimensions2<int> own = control().dimensions();
        // On an 800 x 600 logical screen with no offset, a 400 x 300 root lands at (200, 150). The
        // view offset is taken off last, as for non-modal screens.
        control().set_position(
            {size.width / 2 - own.width / 2 - offset.x, size.height / 2 - own.height / 2 - offset.y});
    } else {
        control().set_position({-offset.x, -offset.y});
    }
}

// Expects f from 0 to 1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, kept as 128 /
// 255, about 0.502. Setting own_shade stops on_before_attach from replacing the value with the
// stack's.
void BasicScreen::set_shade_alpha(float f) {
    const int alpha = static_cast<int>(f * 255.0f + 0.5f);
    impl_->own_shade = true;
    impl_->shade.color = Brio::Color(0, 0, 0, alpha);
    impl_->shade_alpha = static_cast<float>(alpha) / 255.0f;
    impl_->shade.mark_dirty();
}

float BasicScreen::shade_alpha() const { return impl_->shade_alpha; }

Brio::Color BasicScreen::shade_color() const { return impl_->shade.color; }

bool BasicScreen::shade_visible() const { return impl_->shade.is_visible(); }

void BasicScreen::set_controls_visible(bool visible) {
    if (is_modal()) impl_->shade.set_visible(visible);
    control().set_visible(visible);
}

// With a hide effect the pop is left to calculate, once the effect has finished. Without one and
// with a false argument nothing happens, and the screen stays.
void BasicScreen::close(bool pop_without_effect) {
    ScreenEffect* effect = create_hide_effect();
    if (!effect) {
        if (pop_without_effect) screen_system().pop_screen();
        return;
    }
    impl_->hide_effect = effect;
    start_effect(effect);
}

// Judged by the host's presence in the window, which start_effect and end_effect control, so it
// covers show and hide effects alike.
bool BasicScreen::is_effect_running() const {
    Brio::WidgetManager* window = impl_->window();
    return window && window->HasWidget(impl_->host.impl());
}

ScreenEffectControl& BasicScreen::effect_host() const { return impl_->host; }

void BasicScreen::set_mouse_blocked(bool blocked) {
    // Assigning replaces the former modifier on both controls, including the one on_activate or
    // on_deactivate put on the root; their next call in turn replaces this one.
    const Brio::FlagsMod mod =
        blocked ? Brio::FlagsMod(0, Brio::WidgetFlag::AllowMouse) : Brio::FlagsMod(Brio::WidgetFlag::AllowMouse, 0);
    control().impl()->flagsMod = mod;
    impl_->shade.impl()->flagsMod = mod;
    control().mark_dirty();
    impl_->shade.mark_dirty();
}

// The effect and its host are linked before start(), so the effect can use the host from its first
// call. The controls, and a modal screen's shade, are hidden until the effect is over.
void BasicScreen::start_effect(ScreenEffect* effect) {
    if (Brio::WidgetManager* window = impl_->window()) window->AddWidget(impl_->host.impl());
    impl_->host.set_effect(effect);
    effect->set_host(&impl_->host);
    hide_controls();
    effect->start();
    effect->set_running(true);
}

// Shared end of a finished or cut-short effect: the host leaves the window and the effect ends.
void BasicScreen::end_effect(ScreenEffect* effect) {
    if (Brio::WidgetManager* window = impl_->window()) window->RemoveWidget(impl_->host.impl());
    if (!effect) return;
    effect->set_running(false);
    effect->finish();
    // The host lets go of the effect only after finish(), which can therefore still work through
    // it.
    impl_->host.set_effect(nullptr);
}

}  // namespace quill::kestrel
