// Scroll dressing from the game's images, the career's location list and the debug circles.
#include "farm/base/visuals/interface_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../app/farm_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/panels/scroll_bar_control.h"
#include "kestrel/gui/panels/scrollable_panel.h"
#include "visuals_fixtures.h"

namespace {

// Checks three separate helpers. For scroll dressing, the fixture registers one picture per part
// and state, and the tests compare image pointers on the buttons to see whether the game's
// pictures or the generated ones were taken. The location list is read from a document in a
// scratch folder made current for the test. The debug circles are drawn into a small transparent
// image, where a pixel with a nonzero alpha counts as touched. The order of the suffixes in this
// table is also the state index that face() expects.
const char* const kFaceStates[4] = {"normal", "active", "selected", "disabled"};

class ScrollFaces : public ::testing::Test {
protected:
    // Every state image of the parts, each a picture of its own.
    void add_faces(const std::vector<std::string>& parts) {
        // The order of the parts given here fixes their index in face(), so each test must count
        // parts in its own list.
        for (const std::string& part : parts) {
            for (const char* state : kFaceStates) {
                // The pictures all look alike; only their addresses tell them apart, so each state
                // needs its own object.
                auto image = farm_test::plain_image(12, 14, 0xFF808080u);
                resources.add_image("data/scroll_bar/" + part + "_" + state, image);
                faces.push_back(image);
            }
        }
    }
    // Four pictures per part: the selected thumb of {"up", "down", "thumb"} is 2 x 4 + 2 = 10.
    Brio::Image* face(std::size_t part, int state) const { return faces[part * 4 + std::size_t(state)].get(); }

    farm_test::FakeGameResources resources;
    std::vector<std::shared_ptr<Brio::MemoryImage>> faces;
};

}  // namespace

TEST_F(ScrollFaces, AVerticalBarTakesTheGameImagesAndAHorizontalOneKeepsItsOwn) {
    add_faces({"up", "down", "thumb"});
    quill::kestrel::ScrollBarControl bar(quill::kestrel::ScrollBarControl::vertical);
    sun_vale::utils::init_scroll_bar(bar);
    EXPECT_EQ(bar.decrease_button().normal_image(), face(0, 0));
    EXPECT_EQ(bar.decrease_button().active_image(), face(0, 1));
    EXPECT_EQ(bar.decrease_button().selected_image(), face(0, 2));
    EXPECT_EQ(bar.decrease_button().disabled_image(), face(0, 3));
    EXPECT_EQ(bar.increase_button().normal_image(), face(1, 0));
    EXPECT_EQ(bar.thumb().selected_image(), face(2, 2));
    // The button also takes on the size of its picture, 12 by 14.
    EXPECT_EQ(bar.increase_button().dimensions(), (quill::kestrel::Control::Dimensions{12, 14}));

    quill::kestrel::ScrollBarControl horizontal(quill::kestrel::ScrollBarControl::horizontal);
    // Gives the horizontal bar a face to remember, so the check below can show that the call left
    // it in place.
    horizontal.make_default_images();
    Brio::Image* generated = horizontal.decrease_button().normal_image();
    sun_vale::utils::init_scroll_bar(horizontal);
    EXPECT_EQ(horizontal.decrease_button().normal_image(), generated);
}

TEST_F(ScrollFaces, AMissingNormalImageLeavesTheGeneratedOnes) {
    // Only "thumb" is absent. The vertical bar needs it, so even the existing "up" and "down" are
    // refused: the set is taken as a whole or not at all.
    add_faces({"up", "down", "left", "right", "thumb_hor"});
    quill::kestrel::ScrollBarControl bar(quill::kestrel::ScrollBarControl::vertical);
    sun_vale::utils::init_scroll_bar(bar);
    ASSERT_NE(bar.decrease_button().normal_image(), nullptr);
    EXPECT_NE(bar.decrease_button().normal_image(), face(0, 0)) << "no thumb image: the bar draws its own faces";

    quill::kestrel::ScrollablePanel panel;
    // The panel uses both thumbs, so the one missing picture makes it turn down the five that do
    // exist.
    sun_vale::utils::init_scrollable_panel(panel);
    using Panel = quill::kestrel::ScrollablePanel;
    for (int button : {Panel::up, Panel::down, Panel::left, Panel::right, Panel::horizontal_thumb}) {
        ASSERT_NE(panel.button(button).normal_image(), nullptr) << button;
        // Compared with all five registered parts, so a picture put on the wrong button would be
        // noticed too.
        for (std::size_t part = 0; part < 5; ++part) EXPECT_NE(panel.button(button).normal_image(), face(part, 0));
    }
}

TEST_F(ScrollFaces, APanelTakesEveryImageWhenTheNormalOnesExist) {
    add_faces({"up", "down", "left", "right", "thumb", "thumb_hor"});
    quill::kestrel::ScrollablePanel panel;
    sun_vale::utils::init_scrollable_panel(panel);
    using Panel = quill::kestrel::ScrollablePanel;
    EXPECT_EQ(panel.button(Panel::up).normal_image(), face(0, 0));
    EXPECT_EQ(panel.button(Panel::down).active_image(), face(1, 1));
    EXPECT_EQ(panel.button(Panel::left).selected_image(), face(2, 2));
    EXPECT_EQ(panel.button(Panel::right).disabled_image(), face(3, 3));
    EXPECT_EQ(panel.button(Panel::vertical_thumb).normal_image(), face(4, 0));
    EXPECT_EQ(panel.button(Panel::horizontal_thumb).disabled_image(), face(5, 3));
}

TEST(LocationNames, ReadInTextOrderAndAgainWhileThereAreNone) {
    sunvale_test::ScratchFolder folder;
    // The list is looked up by a relative path, so the scratch folder has to be current before the
    // first call.
    farm_test::CurrentFolder here(folder.root());
    // An empty result is not kept; otherwise the file written next would never be read.
    EXPECT_TRUE(sun_vale::utils::location_names().empty()) << "no list yet";
    farm_test::put_file("xml/init_locations.xml",
                        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                        "  <location. name=\"location_2\"/>\n  <location. name=\"location_10\"/>\n"
                        "  <location name=\"not_a_location\"/>\n  <location. name=\"location_1\"/>\n</root>\n");
    // Only the elements spelled "location." with the dot count. The set sorts as text, so
    // "location_10" comes before "location_2".
    EXPECT_EQ(sun_vale::utils::location_names(), (std::set<std::string>{"location_1", "location_10", "location_2"}));
    farm_test::put_file("xml/init_locations.xml", "<root><location. name=\"other\"/></root>");
    // The new file names one location, yet the three from the first successful read stay.
    EXPECT_EQ(sun_vale::utils::location_names().size(), 3u) << "kept once read";
}

namespace {

class DebugCircles : public ::testing::Test {
protected:
    DebugCircles() {
        image.Create(64, 64);
        image.Clear();
        g.ClearClipRect();  // the context was made before the image had its size
        g.SetColor(Brio::Color(255, 0, 0));
    }
    // The image starts fully transparent, so alpha alone shows a touched pixel, whatever its
    // colour.
    bool lit(int x, int y) { return (image.GetBits()[y * 64 + x] & 0xFF000000u) != 0; }
    int lit_count() {
        int n = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) n += lit(x, y) ? 1 : 0;
        return n;
    }

    // Stays above g, which is initialised with its address.
    Brio::MemoryImage image;
    Brio::Graphics g{&image};
};

}  // namespace

TEST_F(DebugCircles, AMidpointCircleTouchesItsFourEnds) {
    sun_vale::utils::draw_circle(g, 32, 32, 10);
    // The four ends lie 10 from the centre (32, 32) along each axis.
    for (auto [x, y] : {std::pair{42, 32}, {22, 32}, {32, 42}, {32, 22}}) EXPECT_TRUE(lit(x, y)) << x << "," << y;
    EXPECT_FALSE(lit(32, 32));
    // Six from the centre, inside the radius of 10: the circle is an outline and is not filled.
    EXPECT_FALSE(lit(38, 32));
}

TEST_F(DebugCircles, AnArcStartsLeftOfTheCentreAndTurnsClockwise) {
    using Point = quill::math::Point2<float>;
    sun_vale::utils::draw_arc(g, Point(32, 32), 20, 90, 0);
    EXPECT_EQ(lit_count(), 0) << "a last angle below the first draws nothing";

    // Equal angles still draw their single point, at 32 - 20 = 12 across.
    sun_vale::utils::draw_arc(g, Point(32, 32), 20, 0, 0);
    EXPECT_EQ(lit_count(), 1);
    EXPECT_TRUE(lit(12, 32)) << "angle 0 lies left of the centre";

    const Point up = sun_vale::utils::point_on_circle(Point(32, 32), 20, 90);
    EXPECT_NEAR(up.x, 32, 0.3f);
    // Screen y grows downwards, so a point above the centre has the smaller value 32 - 20 = 12.
    EXPECT_NEAR(up.y, 12, 0.01f) << "90 degrees on is above: clockwise on the screen";

    // A full ring: every point on it lit, nothing far from it.
    image.Clear();
    sun_vale::utils::draw_arc(g, Point(32, 32), 20, 0, 360);
    for (int a = 0; a < 360; a += 15) {
        const Point p = sun_vale::utils::point_on_circle(Point(32, 32), 20, float(a));
        // Adding 0.5 before the cut to int picks the nearest pixel, as these coordinates are
        // positive.
        EXPECT_TRUE(lit(int(p.x + 0.5f), int(p.y + 0.5f))) << a;
    }
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (lit(x, y)) {
                // The distance may be off by up to 1.5 to allow for whole pixels.
                EXPECT_NEAR(std::hypot(x - 32.0, y - 32.0), 20.0, 1.5) << x << "," << y;
            }
        }
    }
}
