// A picture that comes up from a point to its place and size (or goes back into the point),
// while an invisible control keeps the player from clicking through it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

#include "farm/effects/controller.h"
#include "framework/graphics/rect.h"
#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace sun_vale {

// Runs in the controller list of the control that shows it; never saved.
class ComeUpControlFromPointController : public Controller {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;
    using Callback = std::function<void()>;

    // Takes and handles every event offered to it.
    class AllEventsHandler : public quill::kestrel::Control {
    public:
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    };

    // The blocker joins the parent at once, as its topmost child, and leaves it when the effect
    // ends. on_done may be empty.
    ComeUpControlFromPointController(const boost::shared_ptr<Brio::Image>& image, const Point& from, const Point& to,
                                     const Dimensions& size, float duration, Callback on_done,
                                     quill::kestrel::Control* parent, bool reversed);
    ~ComeUpControlFromPointController() override;

    // Advances only after a draw since the last step, so a hidden effect waits.
    void update(float seconds) override;
    // The picture stretched into current_rect.
    void draw(Brio::Graphics& g) override;

    // Where the picture stands now: the share elapsed of the way from the point and of the size
    // (the rest of it when reversed), each rounded half up.
    Brio::Rect current_rect() const;
    bool is_blocking() const { return blocker_ != nullptr; }

private:
    Point from_;
    Point to_;
    Dimensions size_;
    quill::kestrel::Control* parent_;
    bool reversed_;
    float duration_;
    float elapsed_ = 0.0f;
    bool drawn_ = true;
    boost::shared_ptr<Brio::Image> image_;
    Callback on_done_;
    boost::shared_ptr<AllEventsHandler> blocker_;
};

}  // namespace sun_vale
