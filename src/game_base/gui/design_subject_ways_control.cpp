// The point network editor of design mode.
#include "game_base/gui/design_subject_ways_control.h"

#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "game_base/gui/subject_way_walker.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/text/text_spot.h"

namespace quill::kestrel_game::gui {

namespace {

// Edits a network of way points with mouse and keys and draws it over the screen. Keys choose the
// mode, a press acts according to it in press_select, moves drag the picked point and a release
// lets it go. The selected and hovered points are kept as names and the selection is looked up
// again at each use, while a dragged point is held by pointer. The holder is only weakly held, so
// it is locked anew where needed, and without it no point is found or made. Point positions
// exclude view_offset_: cursor_of takes it off and drawing adds it back.
constexpr std::int32_t kAnsiCharset = 0;
// The four codes must stay consecutive in the order left, up, right, down, as on_event uses the
// distance from kKeyLeft as an index into its step table.
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
// A drag moves the point only beyond this distance from where it was picked up.
constexpr float kDragThreshold = 10.0f;

const math::Dimensions2<int> kSelectedMarker{22, 22};

}  // namespace

DesignSubjectWaysControl::DesignSubjectWaysControl(boost::weak_ptr<SubjectPointsHolder> holder)
    : holder_(std::move(holder)) {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    font_ = std::make_unique<Brio::SysFont>(host, "Courier New", 12, kAnsiCharset, false, false, false);
    set_position(Point(0, 0));
    // The size is taken once, here; without a host the control keeps the size it was constructed
    // with.
    if (host) set_dimensions(Dimensions(host->GetAppWidth(), host->GetAppHeight()));
}

DesignSubjectWaysControl::~DesignSubjectWaysControl() = default;

// Votes for every event, keys included; on_event then passes over those another control has
// already handled.
kestrel::VotingResult DesignSubjectWaysControl::consumes_event(const kestrel::events::Event&) {
    return kestrel::VotingResult(true);
}

DesignSubjectWaysControl::Point DesignSubjectWaysControl::cursor_of(const kestrel::events::Event& event) const {
    const auto* cursor = dynamic_cast<const kestrel::CursorEvent*>(&event);
    if (!cursor) return Point();
    const Point corner = absolute_position();
    // With the control's corner at (10, 10) and a view offset of (20, 0), a cursor at (130, 90)
    // gives (100, 80), directly comparable with point positions. An event without a cursor gives a
    // default point instead.
    return Point(cursor->position().x - corner.x - view_offset_.x, cursor->position().y - corner.y - view_offset_.y);
}

SubjectPointsHolder::PointPtr DesignSubjectWaysControl::point_at(const Point& position) const {
    const boost::shared_ptr<SubjectPointsHolder> holder = holder_.lock();
    if (!holder) return SubjectPointsHolder::PointPtr();
    const int half_width = way_point_marker_size.width / 2;
    const int half_height = way_point_marker_size.height / 2;
    // Where markers overlap, the first point in the holder's order wins.
    for (const SubjectPointsHolder::PointPtr& point : holder->points()) {
        const Point& at = point->position();
        // The right and bottom edges are excluded and measured from the left and top ones, so odd
        // sizes keep their full width: a marker 15 wide at x 100 covers 93 to 107.
        if (position.x >= at.x - half_width && position.x < at.x - half_width + way_point_marker_size.width &&
            position.y >= at.y - half_height && position.y < at.y - half_height + way_point_marker_size.height)
            return point;
    }
    return SubjectPointsHolder::PointPtr();
}

kestrel::HandlingResult DesignSubjectWaysControl::on_event(const kestrel::events::Event& event) {
    if (event.handler() && event.handler() != this) return kestrel::HandlingResult(false);
    const boost::shared_ptr<SubjectPointsHolder> holder = holder_.lock();

    if (const auto* key = dynamic_cast<const kestrel::KeyPressEvent*>(&event)) {
        const int code = key->key_code();
        if (code >= '1' && code <= '3') {
            // The digit itself becomes the mode, so the mode constants and the numbers in the help
            // text of status_text have to match the keys: '3' is code 51, less 48 gives 3.
            mode_ = code - '0';
        } else if (code >= kKeyLeft && code <= kKeyDown) {
            // The selection is only a name, so its point may be missing; the arrow key then moves
            // nothing.
            const SubjectPointsHolder::PointPtr selected = holder ? holder->point(selected_) : nullptr;
            if (selected) {
                static constexpr int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
                // Code 38 less 37 picks entry 1, {0, -1}, which is one pixel up.
                const int* step = kSteps[code - kKeyLeft];
                selected->set_position(Point(selected->position().x + step[0], selected->position().y + step[1]));
            }
        }
    } else if (dynamic_cast<const kestrel::KeyReleaseEvent*>(&event)) {
        // The modes last only while their key is held.
        mode_ = kSelect;
    } else if (dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        const Point cursor = cursor_of(event);
        if (dragged_) {
            // The offset keeps the marker from jumping to the cursor: a point at (100, 100)
            // grabbed at (104, 97) has the offset (-4, 3), so a cursor at (120, 97) wants (116,
            // 100).
            const Point wanted(cursor.x + grab_offset_.x, cursor.y + grab_offset_.y);
            const float moved = math::length(math::Vector2<float>(static_cast<float>(wanted.x - drag_origin_.x),
                                                                  static_cast<float>(wanted.y - drag_origin_.y)));
            // The distance counts from the pick-up place, not from the last position, so a click
            // with a slight shake leaves the point alone. In the example above 16 pixels move it,
            // while a cursor at (110, 97) is only 6 away and puts it back at its origin.
            dragged_->set_position(moved > kDragThreshold ? wanted : drag_origin_);
        }
        hovered_.clear();
        // A dragged point counts as hovered even while the threshold holds it back and the cursor
        // has left its marker.
        if (dragged_) {
            hovered_ = dragged_->name();
        } else if (const SubjectPointsHolder::PointPtr under = point_at(cursor)) {
            hovered_ = under->name();
        }
    } else if (dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        press_select(cursor_of(event));
    } else if (dynamic_cast<const kestrel::SelectReleaseEvent*>(&event)) {
        // Only the drag ends; the point stays selected for the arrow keys and the linking and
        // inserting modes.
        dragged_.reset();
    }
    // Everything that gets this far counts as handled, even a key that changed nothing.
    return kestrel::HandlingResult(true);
}

void DesignSubjectWaysControl::press_select(const Point& cursor) {
    const boost::shared_ptr<SubjectPointsHolder> holder = holder_.lock();
    const SubjectPointsHolder::PointPtr clicked = point_at(cursor);
    switch (mode_) {
    case kSelect:
        // Also drops any earlier drag when the click hits no point.
        dragged_ = clicked;
        if (!clicked) {
            selected_.clear();
            break;
        }
        // Origin and offset are fixed at the press, and the moves that follow are computed from
        // them alone.
        drag_origin_ = clicked->position();
        grab_offset_ = Point(clicked->position().x - cursor.x, clicked->position().y - cursor.y);
        selected_ = clicked->name();
        break;
    case kLink:
        // Clicking point after point links a chain.
        if (holder && clicked && !selected_.empty()) {
            holder->link_points(selected_, clicked->name());
            selected_ = clicked->name();
        }
        break;
    case kCreate:
        selected_.clear();
        // A click on an existing point creates nothing, but the selection is cleared either way.
        if (holder && !clicked) holder->add_point(cursor);
        break;
    case kInsert: {
        if (!holder || !clicked || selected_.empty()) break;
        const SubjectPointsHolder::PointPtr selected = holder->point(selected_);
        // There must be a link to split: two points that are not directly linked are left as they
        // are.
        if (!selected || !holder->are_linked(selected_, clicked->name())) break;
        const std::string clicked_name = clicked->name();
        const Point& a = selected->position();
        const Point& b = clicked->position();
        // The point halfway along the link: (10, 20) and (30, 50) give (20, 35).
        const Point middle =
            round_to_point(math::Point2<float>(static_cast<float>(a.x) + static_cast<float>(b.x - a.x) * 0.5f,
                                               static_cast<float>(a.y) + static_cast<float>(b.y - a.y) * 0.5f));
        holder->unlink_points(selected_, clicked_name);
        const SubjectPointsHolder::PointPtr inserted = holder->add_point(middle);
        if (!inserted) break;
        holder->link_points(selected_, inserted->name());
        holder->link_points(inserted->name(), clicked_name);
        // With the new point selected, another click on the same neighbour splits the half that
        // remains between them.
        selected_ = inserted->name();
        break;
    }
    default: break;
    }
}

void DesignSubjectWaysControl::draw_point_frame(Brio::Graphics& g, const Point& centre,
                                                const math::Dimensions2<int>& size, const Brio::Color& color) const {
    const Brio::Color saved = g.GetColor();
    g.SetColor(color);
    // The left and top edges are computed as in point_at, so the frame of an ordinary point shows
    // where it can be clicked.
    g.DrawRect(centre.x + view_offset_.x - size.width / 2, centre.y + view_offset_.y - size.height / 2, size.width,
               size.height);
    g.SetColor(saved);
}

void DesignSubjectWaysControl::draw_links(Brio::Graphics& g, const SubjectPointsHolder& holder) const {
    // Every link is drawn from both of its ends.
    for (const SubjectPointsHolder::PointPtr& point : holder.points()) {
        for (const SubjectPointsHolder::PointPtr& other : holder.linked_points(point->name())) {
            g.DrawLine(point->position().x + view_offset_.x, point->position().y + view_offset_.y,
                       other->position().x + view_offset_.x, other->position().y + view_offset_.y);
        }
    }
}

void DesignSubjectWaysControl::append_point_names(std::string& text) const {
    // The text so far already ends in a line break, so this leading one leaves a blank line before
    // the names.
    if (!selected_.empty()) text += "\nSelected point - " + selected_;
    if (!hovered_.empty()) text += "\nOvered point - " + hovered_;
}

std::string DesignSubjectWaysControl::status_text(bool* warning) const {
    const boost::shared_ptr<SubjectPointsHolder> holder = holder_.lock();
    // Asks the holder instead of testing the name for emptiness, so a selected name whose point is
    // gone counts as no selection.
    const bool has_selection = holder && holder->point(selected_);
    bool red = false;
    std::string text;
    switch (mode_) {
    case kLink:
        red = !has_selection;
        text = red ? "Point must be selected\n" : "Set linked point mode\n";
        break;
    case kCreate: text = "Create point mode\n"; break;
    case kInsert:
        red = !has_selection;
        text = red ? "Point must be selected\n" : "Insert point mode\n";
        break;
    default: text = "1 - Set linked point (point must be selected)\n2 - Create point\n3 - Insert point\n"; break;
    }
    // The warning stands alone, without the point names.
    if (!red) append_point_names(text);
    if (warning) *warning = red;
    return text;
}

void DesignSubjectWaysControl::on_draw(Brio::Graphics& g) {
    const Brio::Color saved = g.GetColor();
    // The partly transparent white keeps the game visible underneath while the markers and the
    // text stay readable.
    g.SetColor(Brio::Color(255, 255, 255, 150));
    g.FillRect(0, 0, dimensions().width - 1, dimensions().height - 1);
    g.SetColor(saved);

    if (const boost::shared_ptr<SubjectPointsHolder> holder = holder_.lock()) {
        for (const SubjectPointsHolder::PointPtr& point : holder->points())
            draw_point_frame(g, point->position(), way_point_marker_size, Brio::Color(0, 0, 0));
        if (const SubjectPointsHolder::PointPtr selected = holder->point(selected_))
            draw_point_frame(g, selected->position(), kSelectedMarker, Brio::Color(0, 255, 0));
        // The colour was restored after each frame, so the links are drawn in the colour the
        // graphics had when on_draw began.
        draw_links(g, *holder);
    }

    bool warning = false;
    const std::string text = status_text(&warning);
    kestrel::TextSpot spot;
    spot.set_position(Point(0, 30));
    spot.set_dimensions(Dimensions(1024, 768));
    // The spot gets a bare pointer to the font; it lives only for this call, so the font outlasts
    // it.
    spot.set_font(font_.get());
    spot.set_color(warning ? Brio::Color(255, 0, 0) : Brio::Color(0, 0, 0));
    spot.set_text(text);
    spot.fit();
    spot.draw(g);
}

}  // namespace quill::kestrel_game::gui
