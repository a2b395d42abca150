// The designer's overlay for one point network: it veils the screen, marks every point and link,
// and lets the designer select, drag, nudge, create, link and insert points. Every change goes
// straight into the network's property document.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/gui/subject_points_holder.h"
#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace Brio {
class SysFont;
}

namespace quill::kestrel_game::gui {

// The square that marks a way point and in which the cursor picks it.
inline const math::Dimensions2<int> way_point_marker_size{20, 20};

class DesignSubjectWaysControl : public kestrel::Control {
public:
    enum Mode { kSelect = 0, kLink = 1, kCreate = 2, kInsert = 3 };

    // Covers the application window from its top-left corner.
    explicit DesignSubjectWaysControl(boost::weak_ptr<SubjectPointsHolder> holder);
    ~DesignSubjectWaysControl() override;

    // Added to every drawn position, taken from every cursor position.
    void set_view_offset(const Point& offset) { view_offset_ = offset; }

    // Takes all input while it is shown.
    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    // Handles every event no other control handled. Held digit keys 1 to 3 choose the mode of the
    // select button (link, create, insert); without one it selects and drags. Arrows nudge the
    // selected point by a pixel.
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // The first point in name order whose marker holds the position (view coordinates); empty
    // when none does.
    SubjectPointsHolder::PointPtr point_at(const Point& position) const;
    // The text the overlay shows, and whether it is the red warning.
    std::string status_text(bool* warning = nullptr) const;

    int mode() const { return mode_; }
    const std::string& selected_point() const { return selected_; }
    const std::string& hovered_point() const { return hovered_; }

private:
    // The cursor of the event relative to the control, less the view offset.
    Point cursor_of(const kestrel::events::Event& event) const;
    void press_select(const Point& cursor);
    void draw_point_frame(Brio::Graphics& g, const Point& centre, const math::Dimensions2<int>& size,
                          const Brio::Color& color) const;
    void draw_links(Brio::Graphics& g, const SubjectPointsHolder& holder) const;
    void append_point_names(std::string& text) const;

    boost::weak_ptr<SubjectPointsHolder> holder_;
    Point view_offset_;
    std::unique_ptr<Brio::SysFont> font_;
    std::string selected_;
    std::string hovered_;
    SubjectPointsHolder::PointPtr dragged_;
    Point grab_offset_;
    Point drag_origin_;
    int mode_ = kSelect;
};

}  // namespace quill::kestrel_game::gui
