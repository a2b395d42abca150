// The come-up effect of shop pictures.
#include "farm/effects/come_up_control_from_point_controller.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <utility>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/controls/events.h"

namespace sun_vale {

namespace {

// Grows a picture out of a point to its full place and size, or shrinks it back when reversed. The
// constructor lays a control that handles every event over the parent, update moves the time on,
// and draw paints the picture in the rectangle worked out from the elapsed share. A flag set by
// draw and cleared by update ties the two together, so time that passes without drawing is not
// counted. The last step removes the blocker, marks the effect finished and then runs the
// callback.
int come_up_rounded(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace

quill::kestrel::VotingResult ComeUpControlFromPointController::AllEventsHandler::consumes_event(
    const quill::kestrel::events::Event& /*event*/) {
    return true;
}

quill::kestrel::HandlingResult ComeUpControlFromPointController::AllEventsHandler::on_event(
    const quill::kestrel::events::Event& /*event*/) {
    return true;
}

ComeUpControlFromPointController::ComeUpControlFromPointController(const boost::shared_ptr<Brio::Image>& image,
                                                                   const Point& from, const Point& to,
                                                                   const Dimensions& size, float duration,
                                                                   Callback on_done, quill::kestrel::Control* parent,
                                                                   bool reversed)
    : from_(from),
      to_(to),
      size_(size),
      parent_(parent),
      reversed_(reversed),
      duration_(duration),
      image_(image),
      on_done_(std::move(on_done)),
      blocker_(boost::make_shared<AllEventsHandler>()) {
    // Without a parent the effect still runs, but blocks nothing. The blocker takes the parent's
    // size once, here, and stays owned by blocker_, since the parent is handed only a raw pointer.
    if (parent_) {
        blocker_->set_dimensions(parent_->dimensions());
        parent_->add_child(blocker_.get());
    }
}

ComeUpControlFromPointController::~ComeUpControlFromPointController() = default;

Brio::Rect ComeUpControlFromPointController::current_rect() const {
    // A duration of zero or less counts as complete, which avoids the division. With from (100,
    // 40), to (300, 100), size 80 by 60 and a quarter of the time gone, the result is (150, 55)
    // with 20 by 15; reversed, e is 0.75 and gives (250, 85) with 60 by 45.
    const float p = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
    const float e = reversed_ ? 1.0f - p : p;
    return Brio::Rect(come_up_rounded(static_cast<float>(from_.x) + static_cast<float>(to_.x - from_.x) * e),
                      come_up_rounded(static_cast<float>(from_.y) + static_cast<float>(to_.y - from_.y) * e),
                      come_up_rounded(static_cast<float>(size_.width) * e),
                      come_up_rounded(static_cast<float>(size_.height) * e));
}

void ComeUpControlFromPointController::draw(Brio::Graphics& g) {
    if (image_) {
        const Brio::Rect r = current_rect();
        g.DrawImage(image_.get(), r.mX, r.mY, r.mWidth, r.mHeight);
    }
    // Set even when there is no image, so an effect without a picture still reaches its end and
    // lets go of the blocker.
    drawn_ = true;
}

void ComeUpControlFromPointController::update(float seconds) {
    // drawn_ starts out true, so the very first step counts without a draw before it.
    if (is_finished() || !drawn_) return;
    drawn_ = false;
    elapsed_ += seconds;
    if (elapsed_ >= duration_) {
        // Destroying the blocker takes it off the parent, so clicks reach the parent's controls again.
        blocker_.reset();
        set_finished();
        // Comes after the reset and set_finished, so the callback finds is_blocking false and
        // is_finished true.
        if (on_done_) on_done_();
    }
    if (parent_) parent_->mark_dirty();
}

}  // namespace sun_vale
