// The scrollable panel: its bars appear with overflowing content; stepping, auto-repeat, thumb
// arithmetic and the wheel follow the scroll bar's rules.
#include "kestrel/gui/panels/scrollable_panel.h"

#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/panels/scroll_bar_control.h"

namespace quill::kestrel {

namespace {

// Where a thumb goes along its track for a content offset; no excess puts it at the start.
int thumb_place(int start, int free, int offset, int excess) {
    const float ratio = excess > 0 ? static_cast<float>(-offset) / static_cast<float>(excess) : 0.0f;
    // Offsets are zero or negative, so the ratio runs from 0 at the start to 1 at the far end.
    // With a start of 16, 100 free, offset -30 and excess 120, the ratio is 0.25 and the thumb
    // goes to 41.
    return start + static_cast<int>(static_cast<float>(free) * ratio + 0.5f);
}

// The content offset for a thumb's place; a track without room or content without excess gives 0.
int content_offset(int thumb, int start, int free, int excess) {
    const float ratio = free > 0 && excess > 0 ? static_cast<float>(thumb - start) / static_cast<float>(free) : 0.0f;
    // The 0.5 is added before the sign is flipped, so the cut to int rounds to the nearest pixel.
    // A thumb at 41 on the same track gives 0.25 of 120, back to -30.
    return -static_cast<int>(static_cast<float>(excess) * ratio + 0.5f);
}

}  // namespace

// The bars start hidden, and on_update shows them once the content turns out larger than the
// panel.
ScrollablePanel::ScrollablePanel() {
    for (ImagePushButton& b : buttons_) {
        add_child(&b);
        b.hide();
    }
}

ScrollablePanel::~ScrollablePanel() {
    // The content is not owned, so it is only detached, to leave it without a pointer to a dead
    // panel. The parent test spares content that has since moved elsewhere. Content still set here
    // must be alive at this point, as it is read.
    if (content_ && content_->parent() == this) content_->detach_from_parent();
}

VotingResult ScrollablePanel::consumes_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

bool ScrollablePanel::is_bar_shown(int bar) const {
    // The thumb's visibility is the record of whether a bar is shown; there is no separate flag.
    // It holds for the whole bar because set_bar_visible switches the arrows and the thumb
    // together.
    return buttons_[bar == 0 ? horizontal_thumb : vertical_thumb].is_visible();
}

void ScrollablePanel::set_content(Control* content) {
    // The old content is let go before the new one is stored, and a null content then leaves the
    // panel empty.
    if (content_) content_->detach_from_parent();
    content_ = content;
    if (!content_) return;
    // New content starts unscrolled. Its bars are not decided here but at the next on_update,
    // which compares the sizes.
    content_->set_position(Point(0, 0));
    add_child(content_);
    // The bars lie above the content.
    for (ImagePushButton& b : buttons_) add_child(&b);
}

void ScrollablePanel::set_state_image(ImagePushButton& button, std::shared_ptr<Brio::Image> image, int state) {
    // Read before the move empties the share. The button gets only this raw pointer, and the share
    // in images_ keeps the image alive.
    Brio::Image* raw = image.get();
    images_.push_back(std::move(image));
    set_scroll_button_image(button, raw, state);
}

void ScrollablePanel::set_arrow_image(std::shared_ptr<Brio::Image> image, int index, int state) {
    // The range test relies on the four arrows being numbered in a row, with up first and right
    // last. An image for any other index is kept but shown nowhere.
    if (index >= up && index <= right) set_state_image(buttons_[static_cast<size_t>(index)], std::move(image), state);
    else images_.push_back(std::move(image));
}

void ScrollablePanel::set_thumb_image(std::shared_ptr<Brio::Image> image, int thumb, int state) {
    if (thumb == 0 || thumb == 1)
        set_state_image(buttons_[static_cast<size_t>(horizontal_thumb + thumb)], std::move(image), state);
    else images_.push_back(std::move(image));
}

void ScrollablePanel::make_default_images() {
    for (int state = 0; state < 4; ++state) {
        // The first argument is the orientation, 1 for vertical, and the second the direction, 0
        // towards the start.
        set_arrow_image(make_scroll_arrow_image(1, 0, state), up, state);
        set_arrow_image(make_scroll_arrow_image(1, 1, state), down, state);
        set_arrow_image(make_scroll_arrow_image(0, 0, state), left, state);
        set_arrow_image(make_scroll_arrow_image(0, 1, state), right, state);
    }
    // Both thumbs share this one face in all their states.
    const std::shared_ptr<Brio::MemoryImage> face = make_scroll_thumb_image();
    for (int state = 0; state < 4; ++state) {
        set_thumb_image(face, 0, state);
        set_thumb_image(face, 1, state);
    }
}

// How far the content can scroll sideways. A shown vertical bar covers part of the panel, so its
// thickness is added: content 500 in a panel of 300 with a bar of 16 gives 216. The content must
// be set, which the callers check first.
int ScrollablePanel::horizontal_excess() const {
    int excess = content_->dimensions().width - dimensions().width;
    if (is_bar_shown(1)) excess += buttons_[up].dimensions().width;
    return excess;
}

int ScrollablePanel::vertical_excess(bool reverse) const {
    int excess = content_->dimensions().height - dimensions().height;
    // The bar's thickness is read from the left arrow when a thumb place is turned into a content
    // position, and from the right arrow the other way round. The two agree as long as both arrows
    // have the same height.
    if (is_bar_shown(0)) excess += buttons_[reverse ? left : right].dimensions().height;
    return excess;
}

// Does no clamping, so callers work out a position in range first.
void ScrollablePanel::move_content(const Point& position) { content_->set_position(position); }

void ScrollablePanel::update_horizontal_thumb() {
    if (!content_) return;
    const ImagePushButton& l = buttons_[left];
    ImagePushButton& thumb = buttons_[horizontal_thumb];
    // The track runs from the far side of the left arrow to the near side of the right one, so
    // both arrows must be placed before this is called. With 16 pixel arrows and thumb in a panel
    // 300 wide, the start is 16 and the free length 284 - 16 - 16 = 252.
    const int start = l.position().x + l.dimensions().width;
    const int free = buttons_[right].position().x - thumb.dimensions().width - start;
    thumb.set_position(Point(thumb_place(start, free, content_->position().x, horizontal_excess()), l.position().y));
}

void ScrollablePanel::update_vertical_thumb() {
    if (!content_) return;
    const ImagePushButton& u = buttons_[up];
    ImagePushButton& thumb = buttons_[vertical_thumb];
    const int start = u.position().y + u.dimensions().height;
    const int free = buttons_[down].position().y - thumb.dimensions().height - start;
    // The thumb takes its x from the up arrow, which keeps it in line with the bar.
    thumb.set_position(Point(u.position().x, thumb_place(start, free, content_->position().y, vertical_excess(false))));
}

void ScrollablePanel::scroll_to_horizontal_thumb() {
    if (!content_) return;
    const ImagePushButton& l = buttons_[left];
    const ImagePushButton& thumb = buttons_[horizontal_thumb];
    const int start = l.position().x + l.dimensions().width;
    const int free = buttons_[right].position().x - thumb.dimensions().width - start;
    // Only x follows the thumb; y is passed back as it was, so dragging one bar does not disturb
    // the other axis.
    move_content(Point(content_offset(thumb.position().x, start, free, horizontal_excess()), content_->position().y));
}

void ScrollablePanel::scroll_to_vertical_thumb() {
    // Goes from thumb to content, the reverse of update_vertical_thumb, and reads the thumb's
    // current position, so the thumb has to be moved first.
    if (!content_) return;
    const ImagePushButton& u = buttons_[up];
    const ImagePushButton& thumb = buttons_[vertical_thumb];
    const int start = u.position().y + u.dimensions().height;
    const int free = buttons_[down].position().y - thumb.dimensions().height - start;
    move_content(Point(content_->position().x, content_offset(thumb.position().y, start, free, vertical_excess(true))));
}

void ScrollablePanel::scroll_by(int dh, int dv, bool move_thumbs) {
    if (!content_) return;
    const Point p = content_->position();
    const Dimensions content = content_->dimensions();
    const Dimensions panel = dimensions();
    int x = p.x + dh * step_;
    int y = p.y + dv * step_;
    // Shown bars take their thickness off the visible area: a panel 300 wide with a vertical bar
    // of 16 leaves 284.
    const int visible_width = panel.width - (is_bar_shown(1) ? buttons_[up].dimensions().width : 0);
    const int visible_height = panel.height - (is_bar_shown(0) ? buttons_[left].dimensions().height : 0);
    if (x > 0) x = 0;
    else if (x + content.width < visible_width && content.width > visible_width) x = visible_width - content.width;
    // Scrolling stops at both ends. With content 500 high and 200 visible, a move to -310 is cut
    // to -300, and a move past the start is cut to 0.
    if (y > 0) y = 0;
    else if (y + content.height < visible_height && content.height > visible_height)
        y = visible_height - content.height;
    move_content(Point(x, y));
    if (!move_thumbs) return;
    // Only the thumb of an axis that was stepped is placed again.
    if (dh != 0) update_horizontal_thumb();
    if (dv != 0) update_vertical_thumb();
}

// The three parts of a bar change together, which is_bar_shown depends on since it looks only at
// the thumb.
void ScrollablePanel::set_bar_visible(int first, int second, int thumb, bool visible) {
    buttons_[static_cast<size_t>(first)].set_visible(visible);
    buttons_[static_cast<size_t>(second)].set_visible(visible);
    buttons_[static_cast<size_t>(thumb)].set_visible(visible);
}

void ScrollablePanel::on_update(float seconds) {
    if (!content_) return;
    const Dimensions panel = dimensions();
    Dimensions content = content_->dimensions();

    bool horizontal_shown_now = false;
    bool vertical_shown_now = false;
    // Each bar is judged against the panel's full size, so the thickness of one bar does not bring
    // up the other. Content exactly as wide as the panel needs no bar.
    if (is_bar_shown(0) && panel.width >= content.width) {
        set_bar_visible(left, right, horizontal_thumb, false);
    } else if (!is_bar_shown(0) && panel.width < content.width) {
        set_bar_visible(left, right, horizontal_thumb, true);
        horizontal_shown_now = true;
    }
    if (is_bar_shown(1) && panel.height >= content.height) {
        set_bar_visible(up, down, vertical_thumb, false);
    } else if (!is_bar_shown(1) && panel.height < content.height) {
        set_bar_visible(up, down, vertical_thumb, true);
        vertical_shown_now = true;
    }

    // Bars are placed when they appear; two appearing together leave the corner free.
    if (horizontal_shown_now) {
        ImagePushButton& l = buttons_[left];
        ImagePushButton& r = buttons_[right];
        l.set_position(Point(0, panel.height - l.dimensions().height));
        // In a panel of 300 by 200 with 16 pixel arrows, the right arrow goes to x = 284 alone, or
        // to 268 when the vertical bar appears in the same update.
        const int corner = vertical_shown_now ? buttons_[down].dimensions().width : 0;
        r.set_position(Point(panel.width - r.dimensions().width - corner, panel.height - r.dimensions().height));
    }
    if (vertical_shown_now) {
        ImagePushButton& u = buttons_[up];
        ImagePushButton& d = buttons_[down];
        u.set_position(Point(panel.width - u.dimensions().width, 0));
        const int corner = horizontal_shown_now ? buttons_[right].dimensions().height : 0;
        d.set_position(Point(panel.width - d.dimensions().width, panel.height - d.dimensions().height - corner));
    }
    // The thumbs come last because they need the arrows of their own bar in place and the final
    // visibility of both bars, which enters the excess.
    if (horizontal_shown_now) update_horizontal_thumb();
    if (vertical_shown_now) update_vertical_thumb();

    // Auto-repeat of held arrows, as the scroll bar's.
    const auto held = [this](int index) {
        return buttons_[static_cast<size_t>(index)].button_state() == BasicButton::selected;
    };
    step_repeat_.update(
        seconds, held(up) || held(down) || held(left) || held(right),
        [&](int& horizontal, int& vertical) {
            // The chain yields one direction at a time, tried in the order up, down, left, right.
            // Positive steps move the content towards its start.
            if (held(up)) vertical = 1;
            else if (held(down)) vertical = -1;
            else if (held(left)) horizontal = 1;
            else if (held(right)) horizontal = -1;
        },
        [this](int horizontal, int vertical) { scroll_by(horizontal, vertical, true); });

    // Content that changed size is pulled back against the panel's whole size.
    content = content_->dimensions();
    // Read after the repeat step, which may just have moved the content.
    Point p = content_->position();
    // If content 500 high at -300 shrinks to 400 in a panel of 200, only 100 pixels would remain
    // in view, so it moves to 200 - 400 = -200.
    if (content.height >= panel.height && p.y + content.height < panel.height) {
        move_content(Point(p.x, panel.height - content.height));
        update_vertical_thumb();
    } else if (content.height < panel.height && p.y != 0) {
        move_content(Point(p.x, 0));
        update_vertical_thumb();
    }
    // Read again because the vertical correction may have changed y; the old value would undo it
    // in the moves below.
    p = content_->position();
    if (content.width >= panel.width && p.x + content.width < panel.width) {
        move_content(Point(panel.width - content.width, p.y));
        update_horizontal_thumb();
    } else if (content.width < panel.width && p.x != 0) {
        move_content(Point(0, p.y));
        update_horizontal_thumb();
    }
}

HandlingResult ScrollablePanel::on_event(const events::Event& event) {
    if (!content_) return false;
    const Control* handler = event.handler();
    // An event already handled still counts if a thumb or the content itself handled it, or while
    // a drag is under way, so a drag goes on when the cursor passes over other controls. A
    // dragged_thumb_ of 2 means no drag, 0 the horizontal thumb and 1 the vertical.
    const bool open = !handler || handler == &buttons_[horizontal_thumb] || handler == &buttons_[vertical_thumb] ||
                      handler == content_ || dragged_thumb_ != 2;
    if (!open) return false;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        const Point cursor = move->position();
        const Point origin = absolute_position();
        if (dragged_thumb_ == 0) {
            ImagePushButton& thumb = buttons_[horizontal_thumb];
            const ImagePushButton& l = buttons_[left];
            const int start = l.position().x + l.dimensions().width;
            const int end = buttons_[right].position().x;
            // Turns the window cursor into panel coordinates, less the distance at which the thumb
            // was grabbed: a cursor at 180, a grab of 4 and a panel at 50 give 126.
            int target = cursor.x - grab_offset_.x - origin.x;
            if (target < start) target = start;
            else if (target + thumb.dimensions().width > end) target = end - thumb.dimensions().width;
            thumb.set_position(Point(target, thumb.position().y));
            // Must follow set_position, since the content's place is worked out from where the
            // thumb now stands.
            scroll_to_horizontal_thumb();
        } else if (dragged_thumb_ == 1) {
            ImagePushButton& thumb = buttons_[vertical_thumb];
            const ImagePushButton& u = buttons_[up];
            const int start = u.position().y + u.dimensions().height;
            const int end = buttons_[down].position().y;
            int target = cursor.y - grab_offset_.y - origin.y;
            if (target < start) target = start;
            else if (target + thumb.dimensions().height > end) target = end - thumb.dimensions().height;
            // The target is already held between the two arrows here, which keeps the content
            // position derived from it within its range.
            thumb.set_position(Point(thumb.position().x, target));
            scroll_to_vertical_thumb();
        }
        return false;
    }
    if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
        for (int which = 0; which < 2; ++which) {
            const ImagePushButton& thumb = buttons_[static_cast<size_t>(horizontal_thumb + which)];
            // A hidden thumb keeps its last position and must not be grabbed through it.
            if (!thumb.is_visible() || !thumb.hit_test(press->position())) continue;
            dragged_thumb_ = which;
            const Point t = thumb.absolute_position();
            // Kept for the whole drag so that the thumb stays under the same point of the cursor.
            grab_offset_ = Point(press->position().x - t.x, press->position().y - t.y);
            break;
        }
        return false;
    }
    if (dynamic_cast<const SelectReleaseEvent*>(&event)) {
        // Any release ends the drag, wherever the cursor is.
        dragged_thumb_ = 2;
        return false;
    }
    if (const auto* wheel = dynamic_cast<const WheelEvent*>(&event)) {
        // Without a vertical bar the wheel has nothing to scroll, so the event is reported as
        // unhandled.
        if (!hit_test(wheel->position()) || !is_bar_shown(1)) return false;
        // Integer division makes whole steps of 120, so 240 is two steps towards the start. The
        // event counts as handled even when the content cannot move further.
        scroll_by(0, wheel->delta() / 120, true);
        return true;
    }
    return false;
}

}  // namespace quill::kestrel
