// The base of everything a dialog page shows: a place, an opacity with its timed fade, the
// "show" and "hide" commands, and the operations through which the page updates, draws, feeds
// input to, hit-tests and ends its spots.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "game_base/logic/action.h"
#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::gui {

// A spot is owned by the page that made it and by every later page that carries it; the page
// keeps it in its render layers, which update and draw it by its deep level.
class DialogPageSpot : public BaseRenderable {
public:
    using Point = math::Point2<int>;

    // At most one fade runs; a new one replaces it.
    struct AlphaFade {
        float duration = 0;  // above 0
        float remaining = 0;
        float from = 0;
        float to = 0;
    };

    DialogPageSpot() = default;
    ~DialogPageSpot() override;

    // Points are relative to the dialog control. The mouse operations answer whether the spot
    // claims the event; the base claims nothing.
    virtual bool on_cursor_move(const Point& /*point*/) { return false; }
    virtual bool on_select_press(const Point& /*point*/) { return false; }
    virtual bool on_context_press(const Point& /*point*/) { return false; }
    // At the end of the last page that holds the spot.
    virtual void on_page_end() {}
    // The number of the last page the spot stays on; 0 keeps it to the dialog's end.
    virtual unsigned die_on_page() const = 0;
    virtual bool contains(const Point& point) = 0;
    // A timed command other than "show" and "hide".
    virtual void on_command(const logic::Action& /*command*/) {}

    const Point& position() const { return position_; }
    void set_position(const Point& position) { position_ = position; }
    float alpha() const { return alpha_; }
    // A running fade goes on and overwrites the value at its next step.
    void set_alpha(float alpha) { alpha_ = alpha; }
    void set_deep_level(int level) { set_level(level); }
    // Without a positive time the opacity becomes `to` at once and a running fade ends, so an
    // instant command is not undone by an older fade; else it fades from `from` over the time.
    void fade_alpha(float from, float to, float seconds);
    bool is_fading() const { return fade_ != nullptr; }
    const AlphaFade* fade() const { return fade_.get(); }
    // "show" and "hide" fade to their "alpha" over "show_time" or "hide_time" when the command
    // has both values; every other command goes to on_command.
    void apply_command(const logic::Action& command);

protected:
    // The fade step; kinds that update more call this first.
    void on_update(float seconds) override;
    // The keys every kind reads, in this order: "die_on_page" (1) into `die_on_page`,
    // "common_resource" into `common_resource` when the kind has one, "deep_level" (0).
    void bind_page_keys(kestrel::KestrelPropertyHolder& holder, unsigned& die_on_page, bool* common_resource,
                        bool common_default);

private:
    Point position_;
    float alpha_ = 1.0f;
    std::unique_ptr<AlphaFade> fade_;
};

// The game's logical screen: the application's, 1024 x 768 without one.
math::Dimensions2<int> dialog_screen_size();
// A cleared (transparent) image to render a spot into; none for a size without pixels or one
// beyond 2^26 pixels, which no document may ask for.
boost::shared_ptr<Brio::MemoryImage> make_dialog_canvas(const math::Dimensions2<int>& size);

}  // namespace quill::kestrel_game::gui
