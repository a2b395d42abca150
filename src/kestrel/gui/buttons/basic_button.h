// The base of every clickable button: hover and press flags from cursor events, state sounds, a
// click handler, an optional input-mask image and the hand cursor.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {

struct BasicButton_Impl_;

class BasicButton : public Control {
public:
    // The index of every per-state look; the skin keys "/normal" ... "/disabled" follow it.
    enum State { normal = 0, active = 1, selected = 2, disabled = 3 };

    // No layout and no skin; the widget shows the hand over the whole rectangle.
    BasicButton();
    // Laid out from the language document's node of the skin path, added to the parent, then the
    // skin's "/input_mask" image and "/sound" node read.
    BasicButton(Control* parent, const std::string& skin_path);
    // Gives back the pointer when the button shows the hand.
    ~BasicButton() override;

    // The control's tooltip while the cursor is over the button, else none.
    std::shared_ptr<Tooltip> tooltip() const override;
    // Inside the rectangle and, with an input mask, over a mask pixel whose alpha is not 0; points
    // beyond the mask's size miss.
    bool hit_test(const Point& point) const override;
    // Every cursor event.
    VotingResult consumes_event(const events::Event& event) override;
    // Position, select press and select release; handled as the flags say.
    HandlingResult on_event(const events::Event& event) override;
    void on_visibility_changed() override;
    void on_enabled_changed() override;

    // State hooks: the base plays the state's sound (and reports hover to the activation
    // handler). Overrides call the base first.
    virtual void on_selected();
    virtual void on_deselected();
    virtual void on_activated();
    virtual void on_deactivated();

    void set_click_handler(std::function<void()> handler);
    void set_activation_handler(std::function<void(bool)> handler);
    // Plays state sounds in place of the sound system.
    void set_sound_handler(std::function<void(const std::string&)> handler);
    // Every "%state%" is replaced by the state's name; empty: no sound file.
    void set_sound(const std::string& sound_template);
    const std::string& sound() const;
    // With an image the button switches the hand cursor itself from its hit test; with none the
    // widget does it again over the rectangle.
    void set_input_mask(std::shared_ptr<Brio::MemoryImage> mask);
    const std::shared_ptr<Brio::MemoryImage>& input_mask() const;
    // The button switches the hand cursor itself.
    void enable_hand_cursor();

    bool is_selected() const;
    bool is_activated() const;
    State button_state() const;
    // A change to true plays "selected" and clicks; a change to false plays "deselected".
    void set_selected(bool selected);

    // The skin's "/input_mask" image (copied) and "/sound" node's "path" under the skin path.
    void load_skin(const std::string& skin_path);
    // "selected", "deselected", "activated" or "deactivated".
    void play_state_sound(const std::string& state);

private:
    void give_back_hand_cursor();

    std::unique_ptr<BasicButton_Impl_> data_;
};

}  // namespace quill::kestrel
