// The base of a control's show and hide effects, which run over several updates.
#pragma once

namespace Brio {
class Graphics;
}

namespace quill::kestrel {

class Control;

class ControlVisibilityChangeEffect {
public:
    virtual ~ControlVisibilityChangeEffect() = default;

    // Runs before the control draws; an effect that does not draw normally draws instead.
    virtual void before_draw(Brio::Graphics& /*g*/) {}
    virtual void update(float seconds) = 0;
    // Whether the control and its descendants still draw (update) themselves while it runs.
    virtual bool draws_normally() const { return false; }
    virtual bool updates_normally() const { return false; }
    virtual bool is_finished() const = 0;
    virtual void on_direction(bool /*showing*/) {}
    virtual void on_start() {}

    void start_show() {
        on_direction(true);
        showing = true;
        hiding = false;
        on_start();
    }
    void start_hide() {
        on_direction(false);
        hiding = true;
        showing = false;
        on_start();
    }
    // Showing or hiding and not finished.
    bool is_running() const { return (showing || hiding) && !is_finished(); }

    bool showing = false;
    bool hiding = false;
    // Set by the control the effect is given to.
    Control* owner = nullptr;
};

}  // namespace quill::kestrel
