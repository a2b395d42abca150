// The point network editor: picking, dragging, nudging, the held-key modes, and what it draws.
#include "game_base/gui/design_subject_ways_control.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/gui/subject_ways_fixture.h"
#include "kestrel/gui/controls/events.h"

namespace quill::kestrel_game::gui::subject_ways_test {
namespace {

using Point = SubjectPoint::Point;

class DesignSubjectWaysTest : public SubjectWaysTest {
protected:
    DesignSubjectWaysTest() { Brio::ImageHost::SetProcessHost(&host_); }
    // The process-wide pointer is cleared before the member host_ is destroyed, so it does not
    // outlive the host.
    ~DesignSubjectWaysTest() override { Brio::ImageHost::SetProcessHost(nullptr); }

    // Calls the editor directly, without a container, and returns whether it reported the press as
    // handled.
    bool press(int x, int y) {
        input_.set_position(Point(x, y));
        return static_cast<bool>(editor().on_event(kestrel::SelectPressEvent(input_)));
    }
    void release() { editor().on_event(kestrel::SelectReleaseEvent(input_)); }
    void move(int x, int y) {
        input_.set_position(Point(x, y));
        editor().on_event(kestrel::PositionEvent(input_, math::Vector2<int>()));
    }
    void key_down(int code) { editor().on_event(kestrel::KeyPressEvent(input_, code, 0)); }
    void key_up(int code) { editor().on_event(kestrel::KeyReleaseEvent(input_, code)); }
    // Holds the key for one press.
    void press_with(int key, int x, int y) {
        key_down(key);
        press(x, y);
        key_up(key);
    }
    // Dereferences the point it finds, so a test asserts that a new point exists before asking
    // where it is.
    Point at(const char* name) { return holder_->point(name)->position(); }
    // Makes the editor on first use and then returns the same one, so mode, selection and drag
    // last through a test.
    DesignSubjectWaysControl& editor() {
        if (!editor_) editor_ = std::make_unique<DesignSubjectWaysControl>(holder_);
        return *editor_;
    }

    Brio::ImageHost host_;
    kestrel::Input input_;
    // Points 1 and 2 linked; 3 overlaps 2's marker.
    boost::shared_ptr<SubjectPointsHolder> holder_ = network({{100, 100, "point_2"}, {300, 100, ""}, {305, 105, ""}});
    std::unique_ptr<DesignSubjectWaysControl> editor_;
};

TEST_F(DesignSubjectWaysTest, PicksInsideTheMarkerAndTheFirstNameOfOverlappingOnes) {
    EXPECT_EQ(editor().dimensions(), kestrel::Control::Dimensions(640, 480)) << "the window's size";
    struct Case {
        int x, y;
        const char* picked;
    };
    // A marker reaches from 10 pixels before its point to 9 after it, so 90 and 109 hit point_1
    // but 110 misses. (303, 103) lies in the markers of point_2 and point_3, and the first name
    // wins; (314, 114) is past point_2's last pixel, 309.
    for (const Case& c : {Case{90, 100, "point_1"}, Case{110, 100, ""}, Case{100, 90, "point_1"}, Case{100, 110, ""},
                          Case{109, 109, "point_1"}, Case{303, 103, "point_2"}, Case{314, 114, "point_3"}}) {
        const auto picked = editor().point_at(Point(c.x, c.y));
        EXPECT_EQ(picked ? picked->name() : "", c.picked) << c.x << ", " << c.y;
    }
    editor().set_view_offset(Point(50, 0));
    // 140 - 50 = 90, the first column of point_1's marker.
    move(140, 100);
    EXPECT_EQ(editor().hovered_point(), "point_1") << "the cursor less the view offset";
}

TEST_F(DesignSubjectWaysTest, ADragFollowsOnlyBeyondTenPixelsAndArrowsNudgeTheSelection) {
    // The press is off the centre by (-5, 2), and the drag keeps that distance, so the point does
    // not jump to the cursor.
    EXPECT_TRUE(press(95, 102));
    EXPECT_EQ(editor().selected_point(), "point_1");
    move(105, 102);  // 10 px away: back to where it was
    EXPECT_EQ(at("point_1"), Point(100, 100));
    EXPECT_EQ(editor().hovered_point(), "point_1");
    // 11 pixels from the press, so the point follows: (106 + 5, 102 - 2) = (111, 100).
    move(106, 102);
    EXPECT_EQ(at("point_1"), Point(111, 100));
    // The drag is written to the stored properties at once, before the release. The stored
    // position is 7 less on each axis than the point's own.
    EXPECT_EQ(property_text(std::string(kWay) + "/point_1", "position"), "104; 93");
    move(110, 130);
    release();
    move(200, 200);
    EXPECT_EQ(at("point_1"), Point(115, 128)) << "released: no longer dragged";
    EXPECT_EQ(editor().hovered_point(), "");

    // One press of each arrow key moves the selected point by one pixel, 39 along x and 40 along
    // y.
    key_down(39);
    key_down(40);
    EXPECT_EQ(at("point_1"), Point(116, 129));
    EXPECT_NE(editor().status_text().find("\nSelected point - point_1"), std::string::npos);

    press(500, 400);  // nothing there: no selection
    EXPECT_EQ(editor().selected_point(), "");
    EXPECT_EQ(editor().status_text(),
              "1 - Set linked point (point must be selected)\n2 - Create point\n3 - Insert point\n");
    // The arrow has nothing to move once the selection is gone.
    key_down(37);
    EXPECT_EQ(at("point_1"), Point(116, 129));
}

TEST_F(DesignSubjectWaysTest, DigitKeysChooseModesOnlyWhileHeld) {
    key_down('2');
    EXPECT_EQ(editor().mode(), 2);
    EXPECT_EQ(editor().status_text(), "Create point mode\n");
    key_up('2');
    EXPECT_EQ(editor().mode(), 0);

    // Create: only off the markers, and the new point is not selected.
    press(100, 100);
    press_with('2', 200, 250);
    ASSERT_TRUE(holder_->point("point_4"));
    EXPECT_EQ(at("point_4"), Point(200, 250));
    EXPECT_EQ(editor().selected_point(), "");
    press(100, 100);
    // The press falls on an existing marker, so no point is made, but the selection is cleared
    // here too.
    press_with('2', 300, 100);
    EXPECT_FALSE(holder_->point("point_5"));
    EXPECT_EQ(editor().selected_point(), "");

    // Link: nothing without a selection (a red warning), nothing with the selected point itself;
    // point after point makes a chain.
    key_down('1');
    bool warning = false;
    EXPECT_EQ(editor().status_text(&warning), "Point must be selected\n");
    EXPECT_TRUE(warning);
    press(200, 250);
    key_up('1');
    EXPECT_FALSE(holder_->are_linked("point_4", "point_1"));
    press(200, 250);
    key_down('1');
    EXPECT_EQ(editor().status_text(&warning), "Set linked point mode\n\nSelected point - point_4");
    EXPECT_FALSE(warning);
    // Pressing the selected point in link mode keeps it selected and links nothing.
    press(200, 250);
    EXPECT_EQ(editor().selected_point(), "point_4");
    EXPECT_FALSE(holder_->are_linked("point_4", "point_4"));
    // Each link moves the selection to the point just pressed, so the next press continues from
    // there: point_4 to point_2, then point_2 to point_1.
    press(300, 100);
    press(100, 100);
    key_up('1');
    EXPECT_TRUE(holder_->are_linked("point_4", "point_2"));
    // These two were linked from the start; linking them again must not undo the link.
    EXPECT_TRUE(holder_->are_linked("point_2", "point_1"));
    EXPECT_EQ(editor().selected_point(), "point_1");
}

TEST_F(DesignSubjectWaysTest, InsertSplitsALinkOfTheSelectedPointAtItsMiddle) {
    press(100, 100);
    // (310, 110) is just outside point_2's marker, so it picks point_3 alone.
    press_with('3', 310, 110);  // point_3 is not linked to point_1
    EXPECT_FALSE(holder_->point("point_4"));
    EXPECT_EQ(editor().selected_point(), "point_1");

    // An odd distance puts the middle at (100 + 301) / 2 = 200.5, which makes the rounding
    // visible.
    holder_->point("point_2")->set_position(Point(301, 100));
    press_with('3', 301, 100);
    ASSERT_TRUE(holder_->point("point_4"));
    EXPECT_EQ(at("point_4"), Point(201, 100)) << "200.5 rounds away from zero";
    EXPECT_FALSE(holder_->are_linked("point_1", "point_2"));
    EXPECT_TRUE(holder_->are_linked("point_1", "point_4"));
    EXPECT_TRUE(holder_->are_linked("point_4", "point_2"));
    EXPECT_EQ(editor().selected_point(), "point_4");
    // The new point replaces point_2 in the stored list and is not added beside it.
    EXPECT_EQ(property_text(std::string(kWay) + "/point_1", "linked_points"), "point_4");
}

TEST_F(DesignSubjectWaysTest, TakesEveryEventNoOtherControlHandled) {
    kestrel::WheelEvent wheel(input_, 120);
    EXPECT_TRUE(editor().consumes_event(wheel));
    EXPECT_TRUE(editor().on_event(wheel));
    kestrel::Control other;
    kestrel::SelectPressEvent taken(input_);
    input_.set_position(Point(100, 100));
    // Another control as handler marks the event as taken. The cursor is on point_1, so a press
    // not yet taken would have selected it.
    taken.set_handler(&other);
    EXPECT_FALSE(editor().on_event(taken));
    EXPECT_EQ(editor().selected_point(), "") << "not handled: nothing happens";

    // Without its network it answers as before and changes nothing.
    press(100, 100);
    // The editor does not keep the network alive: once the fixture lets go, later keys and presses
    // find no points, though the press is still reported as handled.
    holder_.reset();
    key_down(39);
    press_with('2', 50, 50);
    EXPECT_TRUE(press(100, 100));
    EXPECT_EQ(editor().selected_point(), "");
}

TEST_F(DesignSubjectWaysTest, DrawsTheVeilMarkersSelectionAndLinks) {
    press(300, 100);
    Brio::MemoryImage image;
    image.Create(640, 480);
    Brio::Graphics g(&image);
    g.SetColor(Brio::Color(0, 0, 0));
    g.FillRect(0, 0, 640, 480);
    // A colour the editor does not set itself, to show that links use the caller's colour and that
    // it is restored afterwards.
    g.SetColor(Brio::Color(0, 0, 255));
    editor().on_draw(g);
    EXPECT_EQ(g.GetColor().mBlue, 255) << "the colour is given back";

    const Brio::Color veil = image.GetPixel(600, 20);
    EXPECT_NEAR(veil.mRed, 150, 2) << "white at 150 over black";
    // The background was black too, but the veil would have turned it grey, so black here means
    // the marker was drawn over the veil.
    EXPECT_EQ(image.GetPixel(90, 95).PackedARGB(), 0xFF000000u) << "point_1's marker";
    // The drawn marker includes column 110, which the hit test leaves out.
    EXPECT_EQ(image.GetPixel(110, 95).PackedARGB(), 0xFF000000u);
    // One pixel outside the marker's corner at (290, 90), where the green of the selection shows.
    EXPECT_EQ(image.GetPixel(289, 89).PackedARGB(), 0xFF00FF00u) << "the selected point_2";
    // The link runs along y = 100, and x = 280 is left of the selection's green.
    EXPECT_EQ(image.GetPixel(280, 100).PackedARGB(), 0xFF0000FFu) << "the link, in the colour of the caller";
    EXPECT_NE(image.GetPixel(280, 120).PackedARGB(), 0xFF0000FFu) << "no link there";
}

}  // namespace
}  // namespace quill::kestrel_game::gui::subject_ways_test
