// The scroll bar: layout of its buttons, thumb arithmetic, auto-repeat, dragging, the wheel and
// the drawn default faces.
#include "kestrel/gui/panels/scroll_bar_control.h"

#include <algorithm>

#include "framework/graphics/color.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/events.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

// Scrolls content that lives behind a callback, keeps a thumb in step with it, and draws the plain
// faces for the buttons. The wheel and the held step buttons move the content first and then place
// the thumb from it, while a drag moves the thumb first and then places the content from it.
// Layout waits for the first update or enabled change, since the buttons take their sizes from
// images set after construction. arrange has to run before update_thumb, because the track is
// measured between the two placed step buttons.
constexpr int kFaceSize = 16;

// States 0 and 1 get a raised edge, light at the top left and dark at the bottom right; state 2
// gets a flat grey frame. State 3 matches neither branch, so a disabled face has no edge at all.
void draw_face_edge(Brio::Graphics& g, int state) {
    const int w = kFaceSize;
    const int h = kFaceSize;
    if (state == 0 || state == 1) {
        g.SetColor(Brio::Color(255, 255, 255));
        g.DrawLine(1, 1, w - 2, 1);
        g.DrawLine(1, 1, 1, h - 2);
        // Drawn after the white lines, so grey wins at the two corner pixels they share.
        g.SetColor(Brio::Color(128, 128, 128));
        g.DrawLine(w - 2, h - 2, 1, h - 2);
        g.DrawLine(w - 2, h - 2, w - 2, 1);
        g.SetColor(Brio::Color(64, 64, 64));
        g.DrawLine(w - 1, h - 1, 0, h - 1);
        g.DrawLine(w - 1, h - 1, w - 1, 0);
    } else if (state == 2) {
        g.SetColor(Brio::Color(128, 128, 128));
        g.DrawRect(0, 0, w - 1, h - 1);
    }
}

std::shared_ptr<Brio::MemoryImage> new_face() {
    auto image = std::make_shared<Brio::MemoryImage>();
    image->Create(kFaceSize, kFaceSize);
    image->Clear();
    return image;
}

}  // namespace

std::shared_ptr<Brio::MemoryImage> make_scroll_arrow_image(int orientation, int button, int state) {
    std::shared_ptr<Brio::MemoryImage> image = new_face();
    Brio::Graphics g(image.get());
    g.SetColor(Brio::Color(212, 208, 200));
    g.FillRect(0, 0, kFaceSize, kFaceSize);
    draw_face_edge(g, state);
    // Four rows (or columns) of 7, 5, 3 and 1 pixels pointing away from the face's centre line.
    static constexpr int kLines[4][4][4] = {{{8, 4, 8, 10}, {7, 5, 7, 9}, {6, 6, 6, 8}, {5, 7, 5, 7}},   // left
                                            {{6, 4, 6, 10}, {7, 5, 7, 9}, {8, 6, 8, 8}, {9, 7, 9, 7}},   // right
                                            {{4, 9, 10, 9}, {5, 8, 9, 8}, {6, 7, 8, 7}, {7, 6, 7, 6}},   // up
                                            {{4, 6, 10, 6}, {5, 7, 9, 7}, {6, 8, 8, 8}, {7, 9, 7, 9}}};  // down
    // Picks the row of kLines: 0 left, 1 right, 2 up, 3 down. A vertical increase button gives 2 +
    // 1 = 3, the down arrow.
    const int kind = (orientation == ScrollBarControl::vertical ? 2 : 0) + (button == 1 ? 1 : 0);
    // A selected face draws its arrow one pixel right and down, so it looks pushed in.
    const int o = state == 2 ? 1 : 0;
    g.SetColor(Brio::Color(0, 0, 0));
    for (const auto& l : kLines[kind]) g.DrawLine(l[0] + o, l[1] + o, l[2] + o, l[3] + o);
    return image;
}

std::shared_ptr<Brio::MemoryImage> make_scroll_thumb_image() {
    std::shared_ptr<Brio::MemoryImage> image = new_face();
    Brio::Graphics g(image.get());
    g.SetColor(Brio::Color(212, 208, 200));
    g.FillRect(0, 0, kFaceSize, kFaceSize);
    // The edge is fixed at state 0, so one face can serve the thumb in all four states.
    draw_face_edge(g, 0);
    return image;
}

ScrollBarControl::ScrollBarControl(int orientation) : orientation_(orientation) {
    add_child(&decrease_);
    add_child(&increase_);
    add_child(&thumb_);
}

ScrollBarControl::~ScrollBarControl() = default;

// The vote ignores where the cursor is, so a drag can go on outside the bar and the wheel can be
// used over the content.
VotingResult ScrollBarControl::consumes_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

HandlingResult ScrollBarControl::on_event(const events::Event& event) {
    if (!callback_) return false;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        // Turns the window cursor into a thumb coordinate inside the bar. With the cursor at 130,
        // the thumb grabbed 4 pixels in and the bar starting at 50, the thumb goes to 130 - 4 - 50
        // = 76.
        if (dragging_) move_thumb_to(along(move->position()) - along(grab_offset_) - along(absolute_position()));
        return false;
    }
    if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
        if (thumb_.hit_test(press->position())) {
            dragging_ = true;
            const Point t = thumb_.absolute_position();
            // Remembers how far into the thumb it was grabbed, so the thumb does not jump to put
            // its corner under the cursor on the first move.
            grab_offset_ = Point(press->position().x - t.x, press->position().y - t.y);
        }
        return false;
    }
    if (dynamic_cast<const SelectReleaseEvent*>(&event)) {
        // Ends the drag wherever the cursor is, since the release may well come outside the bar.
        dragging_ = false;
        return false;
    }
    if (const auto* wheel = dynamic_cast<const WheelEvent*>(&event)) {
        if (!callback_->contains(wheel->position()) && !hit_test(wheel->position())) return false;
        // Integer division gives whole steps: a delta of 240 is two steps, 40 pixels towards the
        // start with a step of 20. The event is reported handled even if the content is already at
        // its end.
        scroll_by(0, wheel->delta() / 120, true);
        return true;
    }
    return false;
}

void ScrollBarControl::on_update(float seconds) {
    ProfileScope profile("ScrollBarControl::on_update");
    // on_resized does nothing until this flag is set, so the first layout happens here or in
    // on_enabled_changed, whichever comes first.
    if (!laid_out_) {
        laid_out_ = true;
        arrange();
        update_thumb();
    }
    const bool decrease_held = decrease_.button_state() == BasicButton::selected;
    const bool increase_held = increase_.button_state() == BasicButton::selected;
    step_repeat_.update(
        seconds, decrease_held || increase_held,
        [&](int& h, int& v) {
            int& direction = orientation_ == vertical ? v : h;
            // Positive steps move the content towards its start. If both buttons count as held,
            // decrease wins.
            if (decrease_held) direction = 1;
            else if (increase_held) direction = -1;
        },
        [this](int h, int v) { scroll_by(h, v, true); });
    if (!callback_) return;
    // Content that changed size is pulled back into range.
    const Point p = callback_->content_position();
    const int content = along(callback_->content_size());
    const int view = along(callback_->view_size());
    const int at = along(p);
    // With content 500 and view 200, a position of -350 leaves only 150 pixels in view, so the
    // target becomes 200 - 500 = -300. Content smaller than the view goes back to 0.
    int target = at;
    if (content >= view && content + at < view) target = view - content;
    else if (content < view && at != 0) target = 0;
    // While the content is in range the thumb is not touched here, so code that moves the content
    // directly has to call update_thumb itself.
    if (target != at) {
        callback_->set_content_position(orientation_ == vertical ? Point(p.x, target) : Point(target, p.y));
        update_thumb();
    }
}

void ScrollBarControl::on_draw(Brio::Graphics& g) {
    if (background_) draw_image_opaque(background_, &g, 0, 0);
}

void ScrollBarControl::on_resized() {
    Control::on_resized();
    // Nothing is placed yet, and the first layout will read the new size anyway.
    if (!laid_out_) return;
    arrange();
    update_thumb();
}

void ScrollBarControl::on_enabled_changed() {
    Control::on_enabled_changed();
    if (!laid_out_) {
        laid_out_ = true;
        arrange();
        update_thumb();
    }
    const bool enabled = is_enabled();
    thumb_.set_enabled(enabled);
    decrease_.set_enabled(enabled);
    increase_.set_enabled(enabled);
}

void set_scroll_button_image(ImagePushButton& button, Brio::Image* image, int state) {
    switch (state) {
    case 0: button.set_normal_image(image); break;
    case 1: button.set_active_image(image); break;
    case 2: button.set_selected_image(image); break;
    case 3: button.set_disabled_image(image); break;
    default: return;
    }
    // Each real image resizes the button, so the last one given decides its size. A null image
    // leaves the size as it was.
    if (image) button.set_dimensions(Control::Dimensions{image->GetWidth(), image->GetHeight()});
}

void ScrollBarControl::set_background(std::shared_ptr<Brio::Image> image) {
    // The raw pointer must be read before the move empties the share. images_ then keeps the image
    // alive for as long as the bar lives, even after another background replaces it.
    background_ = image.get();
    images_.push_back(std::move(image));
}

void ScrollBarControl::set_state_image(ImagePushButton& button, std::shared_ptr<Brio::Image> image, int state) {
    // The button is handed only a raw pointer, so the share in images_ is what keeps its image
    // valid.
    Brio::Image* raw = image.get();
    images_.push_back(std::move(image));
    set_scroll_button_image(button, raw, state);
}

void ScrollBarControl::set_button_image(std::shared_ptr<Brio::Image> image, int button, int state) {
    if (button == 0) set_state_image(decrease_, std::move(image), state);
    else if (button == 1) set_state_image(increase_, std::move(image), state);
    else images_.push_back(std::move(image));
}

void ScrollBarControl::set_thumb_image(std::shared_ptr<Brio::Image> image, int state) {
    set_state_image(thumb_, std::move(image), state);
}

void ScrollBarControl::make_default_images() {
    for (int state = 0; state < 4; ++state) {
        set_button_image(make_scroll_arrow_image(orientation_, 0, state), 0, state);
        set_button_image(make_scroll_arrow_image(orientation_, 1, state), 1, state);
    }
    // A single face is shared by all four thumb states, whereas each arrow state gets its own
    // image.
    const std::shared_ptr<Brio::MemoryImage> face = make_scroll_thumb_image();
    for (int state = 0; state < 4; ++state) set_thumb_image(face, state);
}

// Places only the step buttons. The thumb keeps its old place until update_thumb runs, so callers
// follow this with that call.
void ScrollBarControl::arrange() {
    decrease_.set_position(Point(0, 0));
    const Dimensions bar = dimensions();
    const Dimensions inc = increase_.dimensions();
    // The increase button ends flush with the bar: in a bar 200 high, a button 16 high goes to y =
    // 184.
    if (orientation_ == vertical) increase_.set_position(Point(0, bar.height - inc.height));
    else increase_.set_position(Point(bar.width - inc.width, 0));
}

int ScrollBarControl::track_start() const { return along(decrease_.position()) + along(decrease_.dimensions()); }

int ScrollBarControl::track_free() const {
    // With 16 pixel buttons in a bar of 200 this is 184 - 16 - 16 = 152. It turns negative when
    // the bar is shorter than its three buttons together, which is why scroll_to_thumb tests it
    // before dividing.
    return along(increase_.position()) - along(thumb_.dimensions()) - track_start();
}

void ScrollBarControl::place_thumb(int coordinate) {
    const Point across = thumb_.position();
    thumb_.set_position(orientation_ == vertical ? Point(across.x, coordinate) : Point(coordinate, across.y));
}

void ScrollBarControl::update_thumb() {
    if (!callback_) return;
    const int excess = along(callback_->content_size()) - along(callback_->view_size());
    const float ratio =
        excess > 0 ? static_cast<float>(-static_cast<double>(along(callback_->content_position())) / excess) : 0.0f;
    // Maps the scrolled share of the excess onto the free track, rounded to the nearest pixel.
    // Content 500, view 200 and position -100 give a ratio of 1/3; with a start of 16 and 152
    // free, the thumb goes to 16 + 51 = 67.
    const int at = track_start() + static_cast<int>(static_cast<float>(track_free()) * ratio + 0.5f);
    const Point d = decrease_.position();
    thumb_.set_position(orientation_ == vertical ? Point(d.x, at) : Point(at, d.y));
}

void ScrollBarControl::scroll_to_thumb() {
    if (!callback_) return;
    Point p = callback_->content_position();
    const int excess = along(callback_->content_size()) - along(callback_->view_size());
    if (excess > 0) {
        // A track with no room for the thumb to move leaves the content at its start.
        const int free = track_free();
        const float ratio =
            free > 0 ? static_cast<float>(along(thumb_.position()) - track_start()) / static_cast<float>(free) : 0.0f;
        // The inverse of update_thumb, but not an exact one, because both sides round to whole
        // pixels: a thumb at 67 gives 51 / 152 of 300, so -101 where the content stood at -100.
        // Calling the two in turn can therefore make the content creep.
        const int target = -static_cast<int>(ratio * static_cast<float>(excess) + 0.5f);
        if (orientation_ == vertical) p.y = target;
        else p.x = target;
    }
    callback_->set_content_position(p);
}

void ScrollBarControl::move_thumb_to(int v) {
    const int start = track_start();
    const int end = along(increase_.position());
    const int size = along(thumb_.dimensions());
    // Clamps by the thumb's far end too: with the track ending at 184 and a thumb of 16, a request
    // for 175 becomes 168, which scrolls the content to its very end.
    if (v < start) place_thumb(start);
    else if (v + size > end) place_thumb(end - size);
    else place_thumb(v);
    scroll_to_thumb();
}

void ScrollBarControl::scroll_by(int dh, int dv, bool move_thumb) {
    if (!callback_) return;
    const Point p = callback_->content_position();
    const Dimensions content = callback_->content_size();
    const Dimensions view = callback_->view_size();
    int x = p.x + dh * step_;
    int y = p.y + dv * step_;
    // Both axes are clamped even when only one is stepped. With content 500, view 200 and step 20,
    // one step on from -290 would reach -310 and stops at -300; one step back from -10 stops at 0.
    if (x > 0) x = 0;
    else if (x + content.width < view.width) x = content.width > view.width ? view.width - content.width : 0;
    if (y > 0) y = 0;
    else if (y + content.height < view.height) y = content.height > view.height ? view.height - content.height : 0;
    callback_->set_content_position(Point(x, y));
    if (move_thumb && (dh != 0 || dv != 0)) update_thumb();
}

void ScrollBarControl::scroll_to(int offset) {
    if (!callback_) return;
    const int content = along(callback_->content_size());
    const int view = along(callback_->view_size());
    // The offset counts forwards from the content's start, so it is negated to become a position,
    // and a negative offset ends at 0. With content 500 and view 200, an offset of 350 is cut to a
    // position of -300.
    int target = -offset > 0 ? 0 : -offset;
    if (view >= content) target = 0;
    else if (target + content < view) target = view - content;
    Point p = callback_->content_position();
    if (orientation_ == vertical) p.y = target;
    else p.x = target;
    callback_->set_content_position(p);
    update_thumb();
}

bool ScrollBarControl::is_before_view_end(int coordinate) const {
    if (!callback_) return false;
    // At position -100 in a view of 200, coordinate 250 lies at 150 and passes, while 300 lies
    // exactly on the edge and does not. Coordinates scrolled off before the start pass as well.
    return coordinate + along(callback_->content_position()) < along(callback_->view_size());
}

// Along the axis this is the length at which the three buttons just touch and track_free is 0;
// across it, the thickest button decides.
ScrollBarControl::Dimensions ScrollBarControl::minimum_size() const {
    const Dimensions a = decrease_.dimensions();
    const Dimensions b = increase_.dimensions();
    const Dimensions c = thumb_.dimensions();
    if (orientation_ == vertical)
        return Dimensions{std::max({a.width, b.width, c.width}), a.height + b.height + c.height};
    return Dimensions{a.width + b.width + c.width, std::max({a.height, b.height, c.height})};
}

}  // namespace quill::kestrel
