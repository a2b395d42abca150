// The change-screen effect's phases and its control over the top screen.
#include "kestrel/gui/screens/change_screen_effect.h"

#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel {

// Runs a small state machine that holds back a change of the main screen while an animation covers
// it. Update moves it from idle (0) through covering (1) and waiting (2) to uncovering (3) and
// back to idle. The screen system asks can_change before it executes operations and reports the
// change through on_change_executed, which lets phase 2 end. The stack is frozen when the effect
// starts and unfrozen when it completes. The drawing control is a child of the top screen's root
// and is moved as that screen changes.
class ChangeScreenEffect::Impl : public Control {
public:
    Impl(ScreenSystem& system, boost::shared_ptr<a3d::Animation> animation) : system(&system) {
        render.set_animation(animation);
        const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
        set_position({0, 0});
        set_dimensions({host ? host->GetAppWidth() : 640, host ? host->GetAppHeight() : 480});
    }

    // Idle or disabled it draws nothing, even if it is still attached to a root.
    void on_draw(Brio::Graphics& g) override {
        if (enabled && phase != 0 && render.has_animation()) render.render(g);
    }

    float play_time() const { return render.play_time(); }

    // Clears change_done so that a change from an earlier run cannot end the coming wait. Without
    // the covering part it goes straight to phase 2 in the same call.
    void before_change_effect_start() {
        log_info().open() << "ChangeScreenEffect::Impl::before_change_effect_start()\n";
        system->freeze();
        change_done = false;
        if (play_before_change) {
            render.set_time(0);
            phase = 1;
        } else {
            before_change_effect_complete();
        }
    }

    void before_change_effect_complete() {
        log_info().open() << "ChangeScreenEffect::Impl::before_change_effect_complete()\n";
        render.set_time(render.time());
        phase = 2;
        // Called after the phase is set, so the callback already finds can_change() true.
        if (on_before_change_complete) on_before_change_complete();
    }

    void after_change_effect_start() {
        log_info().open() << "ChangeScreenEffect::Impl::after_change_effect_start()\n";
        phase = 3;
        // The uncovering plays backwards: time starts at the full play time and update counts it
        // down to 0.
        render.set_time(play_time());
    }

    // The single way back to idle, used by a finished run and by set_enabled(false). Overrides set
    // with restore last for one run and are undone here, each flag being cleared so that the next
    // run keeps its settings.
    void after_change_effect_completed() {
        log_info().open() << "ChangeScreenEffect::Impl::after_change_effect_completed\n";
        system->unfreeze();
        phase = 0;
        if (restore_play_before_change) {
            play_before_change = saved_play_before_change;
            restore_play_before_change = false;
        }
        if (restore_color) {
            render.set_color(saved_color.mRed, saved_color.mGreen, saved_color.mBlue, saved_color.mAlpha);
            restore_color = false;
        }
    }

    // Over the whole top screen while running; nowhere otherwise.
    void place() {
        // Null for an empty stack or a top screen of another type; the control then belongs
        // nowhere and is detached.
        auto* top = dynamic_cast<BasicScreen*>(system->top_screen());
        if (!enabled || phase == 0 || !top) {
            detach_from_parent();
            return;
        }
        Control& root = top->control();
        if (parent() == &root) return;
        detach_from_parent();
        root.add_child(this);
        // Child positions are relative to the root, so its absolute position is negated: under a
        // centred root at (120, 90) the control sits at (-120, -90), which is the window's origin.
        const Point at = root.absolute_position();
        set_position({-at.x, -at.y});
    }

    ScreenSystem* system;
    int phase = 0;
    bool change_done = false;
    a3d::AnimationRender render;
    bool enabled = true;
    bool play_before_change = true;
    bool saved_play_before_change = true;
    bool restore_play_before_change = false;
    Brio::Color saved_color;
    bool restore_color = false;
    std::function<void()> on_before_change_complete;
};

ChangeScreenEffect::ChangeScreenEffect(ScreenSystem& system, const std::string& path)
    : impl_(std::make_unique<Impl>(system, load_animation_file(path, 1))) {}

ChangeScreenEffect::ChangeScreenEffect(ScreenSystem& system, boost::shared_ptr<a3d::Animation> animation)
    : impl_(std::make_unique<Impl>(system, std::move(animation))) {}

ChangeScreenEffect::~ChangeScreenEffect() = default;

void ChangeScreenEffect::set_enabled(bool enabled) {
    // Completing the run also brings back a colour or play mode that was set with restore.
    if (!enabled && impl_->phase != 0) {
        // Ended at once: a frozen stack would otherwise wait for an effect that no longer runs.
        impl_->after_change_effect_completed();
        impl_->place();
    }
    impl_->enabled = enabled;
    if (!enabled) impl_->detach_from_parent();
}

bool ChangeScreenEffect::is_enabled() const { return impl_->enabled; }

bool ChangeScreenEffect::is_running() const { return impl_->phase != 0; }

int ChangeScreenEffect::phase() const { return impl_->phase; }

float ChangeScreenEffect::progress() const {
    const float play = impl_->play_time();
    switch (impl_->phase) {
    // An animation without length counts as fully covered, which also avoids dividing by zero.
    // With a play time of 2 s, 0.5 s gives 0.25.
    case 1: return play > 0 ? impl_->render.time() / play : 1.0f;
    case 2: return 1.0f;
    case 3: return play > 0 ? 1.0f - impl_->render.time() / play : 1.0f;
    default: return 0.0f;
    }
}

void ChangeScreenEffect::set_play_before_change(bool play, bool restore) {
    // An unchanged value returns early, so a restore that is already pending keeps its saved
    // value.
    if (play == impl_->play_before_change) return;
    impl_->saved_play_before_change = impl_->play_before_change;
    impl_->restore_play_before_change = restore;
    impl_->play_before_change = play;
}

void ChangeScreenEffect::set_color(const Brio::Color& color, bool restore) {
    impl_->saved_color = impl_->render.color();
    impl_->restore_color = restore;
    impl_->render.set_color(color.mRed, color.mGreen, color.mBlue, color.mAlpha);
}

void ChangeScreenEffect::set_on_before_change_complete(std::function<void()> callback) {
    impl_->on_before_change_complete = std::move(callback);
}

// The same test as phase 0 of update, so the two must be changed together.
bool ChangeScreenEffect::will_start() const {
    const ScreenSystem& system = *impl_->system;
    return impl_->enabled && impl_->phase == 0 && system.main_screen_change_pending() && !system.is_empty();
}

// Tells the screen system whether queued operations may run. A disabled effect never holds them; a
// running one lets them through only in phase 2, when the old screen is covered. When idle, a
// pending main screen change on a non-empty stack is held, so that update can start the effect
// first, unless the pending stack is empty.
bool ChangeScreenEffect::can_change() const {
    if (!impl_->enabled) return true;
    if (impl_->phase != 0) return impl_->phase == 2;
    const ScreenSystem& system = *impl_->system;
    if (system.is_empty() || !system.main_screen_change_pending()) return true;
    return system.pending_stack().empty();
}

void ChangeScreenEffect::on_change_executed() {
    // Operations executed outside the wait do not count as the awaited change.
    if (!impl_->enabled || impl_->phase != 2) return;
    impl_->system->freeze();
    impl_->change_done = true;
}

void ChangeScreenEffect::on_screen_popping(BasicScreen& screen) {
    // The control is owned by this effect, not by the screen, so it must leave the root before
    // that root goes away. The next update places it on the new top screen.
    if (impl_->parent() == &screen.control()) impl_->detach_from_parent();
}

void ChangeScreenEffect::update(float seconds) {
    Impl& e = *impl_;
    if (e.enabled) {
        switch (e.phase) {
        case 0:
            if (e.system->main_screen_change_pending() && !e.system->is_empty()) e.before_change_effect_start();
            break;
        case 1:
            e.render.update(seconds);
            // Without an animation the covering ends on its first update; otherwise it ends once
            // the time has passed the play time.
            if (!e.render.has_animation() || e.render.time() > e.play_time()) e.before_change_effect_complete();
            break;
        case 2:
            if (e.change_done) e.after_change_effect_start();
            break;
        case 3:
            // Clamping at 0 makes the exact comparison below dependable: with 0.01 s left and a
            // step of 0.016 s the time becomes 0, not -0.006.
            e.render.set_time(std::max(0.0f, e.render.time() - seconds));
            if (e.render.time() == 0.0f) e.after_change_effect_completed();
            break;
        default: break;
        }
    }
    // Done on each update, also when idle or disabled, so the control follows a new top screen and
    // leaves once the run is over.
    e.place();
}

Control& ChangeScreenEffect::control() { return *impl_; }

float ChangeScreenEffect::time() const { return impl_->render.time(); }

}  // namespace quill::kestrel
