// A panel that shows one content control through its rectangle, with its own vertical bar along
// the right edge and horizontal bar along the bottom, each shown only while the content overflows.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/panels/held_step_repeat.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {

class ScrollablePanel : public Control {
public:
    // Button indices.
    enum { up = 0, down = 1, left = 2, right = 3, horizontal_thumb = 4, vertical_thumb = 5 };

    // Six hidden buttons without images (size 0 until images are set).
    ScrollablePanel();
    // Detaches the content, which outlives the panel.
    ~ScrollablePanel() override;

    // Every cursor event.
    VotingResult consumes_event(const events::Event& event) override;
    // Thumb drags and the wheel; handled only for a wheel event that scrolled.
    HandlingResult on_event(const events::Event& event) override;
    // Shows and hides the bars, repeats held arrows, keeps the content in range.
    void on_update(float seconds) override;

    // Not owned. The previous content is detached; the new one goes to (0, 0) under the bars.
    void set_content(Control* content);
    Control* content() const { return content_; }
    // 0 horizontal, 1 vertical.
    bool is_bar_shown(int bar) const;
    // The panel keeps a share of every image. button 0 up, 1 down, 2 left, 3 right; state 0 to 3.
    // A real image also sizes the button.
    void set_arrow_image(std::shared_ptr<Brio::Image> image, int button, int state);
    // thumb 0 horizontal, 1 vertical.
    void set_thumb_image(std::shared_ptr<Brio::Image> image, int thumb, int state);
    void make_default_images();

    void update_horizontal_thumb();
    void update_vertical_thumb();
    void scroll_to_horizontal_thumb();
    void scroll_to_vertical_thumb();
    // Steps of `step` pixels; positive towards the start.
    void scroll_by(int horizontal_steps, int vertical_steps, bool move_thumbs);

    ImagePushButton& button(int index) { return buttons_[static_cast<size_t>(index)]; }
    int step() const { return step_; }

private:
    int horizontal_excess() const;
    // The reverse mapping subtracts the left button's height, the placement the right button's.
    int vertical_excess(bool reverse) const;
    void set_state_image(ImagePushButton& button, std::shared_ptr<Brio::Image> image, int state);
    void set_bar_visible(int first, int second, int thumb, bool visible);
    void move_content(const Point& position);

    Control* content_ = nullptr;
    int step_ = 20;
    HeldStepRepeat step_repeat_;
    // 0 horizontal, 1 vertical, 2 none.
    int dragged_thumb_ = 2;
    Point grab_offset_;
    std::array<ImagePushButton, 6> buttons_;
    std::vector<std::shared_ptr<Brio::Image>> images_;
};

}  // namespace quill::kestrel
