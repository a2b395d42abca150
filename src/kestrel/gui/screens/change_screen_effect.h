// The covering animation played around changes of the main screen: forwards over the old
// screen while the change waits, backwards over the new one, with the stack frozen meanwhile.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>

#include "framework/graphics/color.h"

namespace quill::kestrel {

namespace a3d {
class Animation;
}

class BasicScreen;
class Control;
class ScreenSystem;

class ChangeScreenEffect {
public:
    // The animation of the file (none when it does not load: the phases then pass at once).
    ChangeScreenEffect(ScreenSystem& system, const std::string& path);
    ChangeScreenEffect(ScreenSystem& system, boost::shared_ptr<a3d::Animation> animation);
    ~ChangeScreenEffect();
    ChangeScreenEffect(const ChangeScreenEffect&) = delete;
    ChangeScreenEffect& operator=(const ChangeScreenEffect&) = delete;

    // Disabling a running effect ends it at once and unfreezes the stack.
    void set_enabled(bool enabled);
    bool is_enabled() const;
    bool is_running() const;
    // 0 idle, 1 before the change, 2 waiting for the change, 3 after it.
    int phase() const;
    // 0 to 1 over the covering, back to 0 over the uncovering.
    float progress() const;
    // With restore the old value comes back after the next effect.
    void set_play_before_change(bool play, bool restore);
    void set_color(const Brio::Color& color, bool restore);
    void set_on_before_change_complete(std::function<void()> callback);
    // Whether the next update starts the effect.
    bool will_start() const;

    // The screen system's hooks.
    bool can_change() const;
    void on_change_executed();
    void on_screen_popping(BasicScreen& screen);
    void update(float seconds);

    // The full-window control that draws the animation over the top screen.
    Control& control();
    float time() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace quill::kestrel
