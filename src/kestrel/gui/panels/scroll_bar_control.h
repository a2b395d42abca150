// A horizontal or vertical scroll bar over somebody else's content: two step buttons that repeat
// while held, a thumb to drag, the mouse wheel, and plain drawn faces when no images are given.
#pragma once

#include <memory>
#include <vector>

#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/panels/held_step_repeat.h"

namespace Brio {
class Image;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {

// The drawn 16 by 16 faces of the scroll controls. orientation 0 horizontal, 1 vertical; button
// 0 decrease (left or up), 1 increase (right or down); state 0 normal, 1 active, 2 selected,
// 3 disabled.
std::shared_ptr<Brio::MemoryImage> make_scroll_arrow_image(int orientation, int button, int state);
std::shared_ptr<Brio::MemoryImage> make_scroll_thumb_image();
// Gives a step or thumb button its image for state 0 normal, 1 active, 2 selected or 3 disabled,
// sized to the image; other states change nothing.
void set_scroll_button_image(ImagePushButton& button, Brio::Image* image, int state);

class ScrollBarControl : public Control {
public:
    // Content positions are offsets from the view's start: 0 at the start, negative scrolled.
    class ScrollCallback {
    public:
        virtual ~ScrollCallback() = default;
        virtual Point content_position() const = 0;
        virtual Dimensions content_size() const = 0;
        virtual Dimensions view_size() const = 0;
        virtual void set_content_position(const Point& position) = 0;
        // Point in window coordinates.
        virtual bool contains(const Point& point) const = 0;
    };

    enum Orientation { horizontal = 0, vertical = 1 };

    explicit ScrollBarControl(int orientation);
    ~ScrollBarControl() override;

    // Every cursor event.
    VotingResult consumes_event(const events::Event& event) override;
    // Thumb drags and the wheel; handled only for a wheel event that scrolled.
    HandlingResult on_event(const events::Event& event) override;
    // Lays out once, repeats held step buttons, keeps the content in range.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    void on_resized() override;
    // Lays out once; the buttons follow the bar's state.
    void on_enabled_changed() override;

    // Not owned; null stops scrolling.
    void set_scroll_callback(ScrollCallback* callback) { callback_ = callback; }
    int orientation() const { return orientation_; }
    // The bar keeps a share of every image it is given.
    void set_background(std::shared_ptr<Brio::Image> image);
    void set_background(Brio::Image* image) { background_ = image; }
    // button 0 decrease, 1 increase (any other only keeps the share); state 0 to 3. A real image
    // also sizes the button.
    void set_button_image(std::shared_ptr<Brio::Image> image, int button, int state);
    void set_thumb_image(std::shared_ptr<Brio::Image> image, int state);
    void make_default_images();

    // The step buttons at the two ends.
    void arrange();
    // The thumb where the content position puts it.
    void update_thumb();
    // The content where the thumb puts it.
    void scroll_to_thumb();
    // Clamped to the track, then the content follows.
    void move_thumb_to(int coordinate);
    // Steps of `step` pixels; positive towards the start. Clamped to the content's range.
    void scroll_by(int horizontal_steps, int vertical_steps, bool move_thumb);
    // The content offset along the axis, clamped to the content's range.
    void scroll_to(int offset);
    // Whether a coordinate of the content lies before the view's far edge.
    bool is_before_view_end(int coordinate) const;
    Dimensions minimum_size() const;

    ImagePushButton& decrease_button() { return decrease_; }
    ImagePushButton& increase_button() { return increase_; }
    ImagePushButton& thumb() { return thumb_; }
    bool dragging() const { return dragging_; }
    int step() const { return step_; }

private:
    int along(const Point& p) const { return orientation_ == vertical ? p.y : p.x; }
    int along(const Dimensions& d) const { return orientation_ == vertical ? d.height : d.width; }
    int track_start() const;
    // The free length of the track: where the thumb's start may go beyond the track's start.
    int track_free() const;
    void place_thumb(int coordinate);
    void set_state_image(ImagePushButton& button, std::shared_ptr<Brio::Image> image, int state);

    int orientation_;
    Brio::Image* background_ = nullptr;
    ScrollCallback* callback_ = nullptr;
    bool laid_out_ = false;
    int step_ = 20;
    HeldStepRepeat step_repeat_;
    bool dragging_ = false;
    Point grab_offset_;
    ImagePushButton decrease_;
    ImagePushButton increase_;
    ImagePushButton thumb_;
    std::vector<std::shared_ptr<Brio::Image>> images_;
};

}  // namespace quill::kestrel
