// The designer's tool that draws a new input mask for one material object: every left click adds
// a corner of a polygon; Enter writes the polygon as the object's input picture
// ("<scene folder>/inputs/<object>_input.png"), stores the matching "input_offset" and restarts the
// scene so the mask loads; Escape ends without writing. It takes all input while it is attached.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <vector>

#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace quill::wander_trail {

class MaterialSceneObject;

class CreateInputMaskControl : public kestrel::Control {
public:
    // Covers the application's screen; the system arrow shows while drawing.
    explicit CreateInputMaskControl(const boost::shared_ptr<MaterialSceneObject>& object);
    ~CreateInputMaskControl() override;

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    // Clicks add corners; Enter creates the mask, Enter and Escape end the tool.
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    // A light veil, the corners and the open outline.
    void on_draw(Brio::Graphics& g) override;

    // Writes the mask of the points gathered so far; false when they span no area.
    bool create_mask();
    void add_point(const math::Point2<int>& point) { points_.push_back(point); }
    // Sets done and gives the image cursors back as they were.
    void finish();

    bool done() const { return done_; }
    const std::vector<math::Point2<int>>& points() const { return points_; }

private:
    boost::shared_ptr<MaterialSceneObject> object_;
    bool saved_custom_cursors_ = false;
    std::vector<math::Point2<int>> points_;
    bool done_ = false;
};

}  // namespace quill::wander_trail
