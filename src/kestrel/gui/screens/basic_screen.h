// The base of every engine screen: a stacked screen that owns its root control, a shade shown
// behind it while it is modal, and a full-window host for its show and hide effects.
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/screens/screen_system.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {

class BasicScreen_Impl_;
class Control;
class ScreenEffect;
class ScreenEffectControl;
class ScreenSystem;

class BasicScreen : public screens::Screen {
public:
    // The root is a new screen control of the skin path. A non-empty skin path loads the main
    // skin's resources of that group while the screen exists.
    BasicScreen(ScreenSystem& system, const std::string& skin_path);
    // Takes the given root over; its centring needs a screen control.
    BasicScreen(ScreenSystem& system, const std::string& skin_path, std::unique_ptr<Control> root);
    ~BasicScreen() override;

    void on_activate() override;
    void on_deactivate() override;
    void on_focus_gained() override;
    // Steps a running show or hide effect by the seconds; a finished hide effect queues the pop.
    void calculate(float seconds) override;

    // Around the screen system's attaching and detaching of the root control.
    virtual void on_before_attach();
    virtual void on_attached();
    virtual void on_detach();
    virtual void on_detached() {}
    // A modal screen's root is centred on the logical screen; others lie at its origin.
    virtual void recenter();
    // Unhandled Escape, Enter and primary presses of the top screen, routed by its screen control.
    virtual void on_escape() {}
    virtual void on_enter() {}
    virtual void on_click() {}
    // After the screen control drew the background.
    virtual void draw(Brio::Graphics& /*g*/) {}
    virtual void on_cursor_move(int /*x*/, int /*y*/) {}
    // Effects stay the screen's; the hooks hand out plain pointers.
    virtual ScreenEffect* create_show_effect() { return nullptr; }
    virtual void on_show_effect_finished() {}
    virtual ScreenEffect* create_hide_effect() { return nullptr; }
    virtual void on_hide_effect_finished() {}

    // The root control; raises "There is no control installed." when there is none.
    Control& control() const;
    ScreenSystem& screen_system() const;
    const std::string& skin_path() const;
    math::Dimensions2<int> root_control_size() const;
    // The shade's opacity: alpha byte of f, kept as byte / 255. Without it a screen takes
    // 128 / (modal screens below + 1) as it is pushed.
    void set_shade_alpha(float f);
    float shade_alpha() const;
    Brio::Color shade_color() const;
    bool shade_visible() const;
    // A modal screen's shade too, then the root (through its visibility effect when it has one).
    void set_controls_visible(bool visible);
    void hide_controls() { set_controls_visible(false); }
    // Plays the hide effect and pops afterwards; without one pops at once only when asked to.
    void close(bool pop_without_effect);
    bool is_effect_running() const;
    ScreenEffectControl& effect_host() const;
    void set_mouse_blocked(bool blocked);

private:
    void start_effect(ScreenEffect* effect);
    void end_effect(ScreenEffect* effect);

    std::unique_ptr<BasicScreen_Impl_> impl_;
};

}  // namespace quill::kestrel
