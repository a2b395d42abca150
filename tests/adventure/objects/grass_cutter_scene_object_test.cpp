// The grass cutter: its stamps, its turn towards the target, a drive across the lawn, and the cut
// picture rebuilt from the saved path.
#include "adventure/objects/grass_cutter_scene_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../scene_fixtures.h"
#include "adventure/objects/scene_object_renderable.h"
#include "framework/graphics/memory_image.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::scene_test_image;
using scene_test::SceneWorld;
using Cutter = wt::GrassCutterSceneObject;
using Point = Cutter::Point;

// Pixels lie row by row, y * width + x, with alpha in the top byte: 0xC800FF00 >> 24 is 200.
std::uint32_t grass_alpha(Brio::MemoryImage& image, int x, int y) {
    return image.GetBits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) + x] >> 24;
}

// The columns of a one-row picture whose alpha the stamps took away.
std::vector<int> cut_columns(Brio::MemoryImage& row) {
    // Alpha must be exactly 0 to count as cut; a pixel that a weak stamp merely dimmed is not
    // listed.
    std::vector<int> cut;
    for (int x = 0; x < row.GetWidth(); ++x)
        if (grass_alpha(row, x, 0) == 0) cut.push_back(x);
    return cut;
}

// The stamps start at the first point and go on while they stay within the segment. From 0 to 10
// by 4 they fall on 0, 4 and 8; the next would be 12, so column 10 keeps its grass.
TEST(GrassCutterStamps, StampsFallEveryStepAlongTheSegment) {
    const auto stamp = scene_test_image(1, 1, 0xFF000000u);
    struct Case {
        Point from, to;
        std::uint32_t step;
        std::vector<int> cut;
    };
    for (const Case& c : {Case{Point(0, 0), Point(10, 0), 4, {0, 4, 8}},
                          Case{Point(3, 0), Point(3, 0), 4, {3}},              // a repeated path point: one stamp
                          Case{Point(0, 0), Point(3, 0), 0, {0, 1, 2, 3}}}) {  // a step of 0 counts as 1
        // A fresh row for each case, because stamping changes the picture in place and earlier
        // cuts would show up in later cases.
        const auto row = scene_test_image(12, 1, 0xFF00FF00u);
        Cutter::stamp_segment(*row, *stamp, c.from, c.to, c.step);
        EXPECT_EQ(cut_columns(*row), c.cut) << c.from.x << " to " << c.to.x << " by " << c.step;
    }
}

// The stamp's alpha 0x64 is 100, and its inverse 255 - 100 = 155 is a ceiling, not an amount to
// subtract: 200 drops to 155, while a pixel at 100 stays at 100. Stamping the same place twice
// therefore cuts no deeper.
TEST(GrassCutterStamps, AStampLowersAlphaToItsInverseAndNeverRaisesIt) {
    const auto grass = scene_test_image(4, 1, 0xC800FF00u);
    grass->GetBits()[3] = 0x6400FF00u;
    const auto stamp = scene_test_image(3, 1, 0x64000000u);
    // The point is the stamp's centre. Three pixels wide at x = 2, it starts at 2 - 3 / 2 = 1 and
    // covers columns 1 to 3, so column 0 is untouched.
    Cutter::stamp_image(*grass, *stamp, Point(2, 0));
    EXPECT_EQ(grass_alpha(*grass, 0, 0), 200u) << "outside the stamp";
    EXPECT_EQ(grass_alpha(*grass, 1, 0), 155u);
    EXPECT_EQ(grass_alpha(*grass, 3, 0), 100u) << "already below 155";
    // The colour bits must survive; the stamp works on alpha alone.
    EXPECT_EQ(grass->GetBits()[1] & 0xFFFFFFu, 0x00FF00u);
    Cutter::stamp_image(*grass, *stamp, Point(100, 100));  // wholly outside: nothing
}

// Rising from 3 through pi to -3 is a turn of 2 * pi - 6, about 0.2832, against 6 the other way
// through 0. On the way the shown heading is not wrapped: it runs past pi, up to at most about
// 3.2832.
TEST(GrassCutterTurn, FromThreeToMinusThreeTheHeadingRisesThroughPi) {
    float shown = 3.0f;
    float highest = shown;
    int steps = 0;
    // The exact float comparison works because the last step returns the target itself, -3, and
    // not a sum close to it. The limit of 100 keeps a turn that misses its target from looping for
    // good.
    while (shown != -3.0f && steps < 100) {
        shown = Cutter::turn_heading(3.0f, -3.0f, shown, 0.1f);
        if (shown != -3.0f) {
            EXPECT_GT(shown, 3.0f) << "never back through 0";
            highest = std::max(highest, shown);
        }
        ++steps;
    }
    EXPECT_EQ(shown, -3.0f);
    EXPECT_GT(highest, 3.1415927f);
    EXPECT_LE(highest, 3.2832f + 0.01f);
}

// The lawn "lawn" at (100, 200), 20 x 10 of alpha 200; the stamp "dodge" 1 x 1 of full alpha;
// the cutter starts at (0, 5) of the lawn and drives 100 pixels a second.
class GrassCutterDriveTest : public ::testing::Test {
protected:
    // The settings are written before the lawn joins the scene, and the update comes last, so the
    // cut picture and the cutter's renderable are there when a test starts.
    GrassCutterDriveTest()
        : world({"lawn.png", "dodge.png", "cutter.png"}, {}, true,
                {{"lawn", scene_test_image(20, 10, 0xC800FF00u)},
                 {"dodge", scene_test_image(1, 1, 0xFF000000u)},
                 {"cutter", scene_test_image(4, 4)}}) {
        const std::string node = SceneWorld::object_path("lawn") + "/grasscutter";
        SceneWorld::put_property(node, "dodge_image", "dodge");
        SceneWorld::put_property(node, "grass_cutter", "cutter");
        // Counted from the lawn's corner, not the scene's: with the lawn at (100, 200) the cutter
        // starts at scene point (100, 205).
        SceneWorld::put_property(node, "start_pos", "0; 5");
        SceneWorld::put_property(node, "rotation_center", "2; 2");
        lawn->set_position(Point(100, 200));
        world.scene->add_object(lawn);
        world.scene->update(0.01f);
    }

    SceneWorld world;
    boost::shared_ptr<Cutter> lawn = boost::make_shared<Cutter>("lawn", 2);
};

TEST_F(GrassCutterDriveTest, AClickTurnsTheCutterThenDrivesItCuttingTheGrass) {
    ASSERT_TRUE(lawn->cut_image());
    ASSERT_TRUE(lawn->cutter_renderable());
    // The rotation centre (2, 2) sits on the path point, so the picture's corner is (100 + 0 - 2,
    // 200 + 5 - 2) = (98, 203).
    EXPECT_EQ(lawn->cutter_renderable()->position(), Point(98, 203));
    // One above the level 2 the lawn was built with, so the cutter is drawn over the grass.
    EXPECT_EQ(lawn->cutter_renderable()->level(), 3);

    // Clicks come in scene coordinates: (110, 205) less the lawn's (100, 200) is path point (10,
    // 5), ten pixels to the right of the start.
    lawn->on_click(Point(110, 205));
    EXPECT_FLOAT_EQ(lawn->heading(), 3.1415927f / 2) << "to the right";
    lawn->on_click(Point(100, 200));
    EXPECT_EQ(lawn->path().size(), 2u) << "a click while driving is lost";
    lawn->update(0.25f);
    EXPECT_EQ(grass_alpha(*lawn->cut_image(), 1, 5), 200u) << "turning, not moving";
    // This update ends the turn but does not drive with the time left over; the cutter still
    // stands at x = 0 afterwards.
    lawn->update(0.3f);
    EXPECT_EQ(lawn->drive()->shown_heading, lawn->heading()) << "snapped to the heading once past it";
    // 0.05 s at 100 pixels a second is 5 pixels, so column 5 is cut, column 6 is not, and the
    // picture's corner is at 100 + 5 - 2 = 103.
    lawn->update(0.05f);
    EXPECT_EQ(grass_alpha(*lawn->cut_image(), 5, 5), 0u);
    EXPECT_EQ(grass_alpha(*lawn->cut_image(), 6, 5), 200u);
    EXPECT_EQ(lawn->cutter_renderable()->position(), Point(103, 203));
    // Another 5 pixels reach the clicked point. The drive is dropped in the same update, and the
    // last pixel, column 10, is cut too.
    lawn->update(0.05f);
    EXPECT_FALSE(lawn->drive()) << "arrived";
    EXPECT_EQ(grass_alpha(*lawn->cut_image(), 10, 5), 0u);
    EXPECT_EQ(lawn->cutter_renderable()->position(), Point(108, 203));
}

TEST_F(GrassCutterDriveTest, ASaveMidDriveComesBackWithTheWholeSegmentCut) {
    lawn->on_click(Point(110, 205));
    // 0.6 s is enough for the quarter turn, and 0.03 s then drives 3 of the 10 pixels, so the save
    // falls in the middle of the segment.
    lawn->update(0.6f);
    lawn->update(0.03f);
    const auto read = scene_test::scene_round_trip(world.scene);
    ASSERT_TRUE(read);
    const auto back = scene_test::first_scene_object<Cutter>(*read);
    ASSERT_TRUE(back);
    // The clicked point is already in the path when the drive starts, so the record holds the
    // whole segment. The drive itself is not kept, which is why the loaded cutter ends up at (10,
    // 5) and not at (3, 5).
    EXPECT_EQ(back->path(), (std::vector<Point>{Point(0, 5), Point(10, 5)}));
    EXPECT_FLOAT_EQ(back->heading(), lawn->heading());
    EXPECT_FALSE(back->drive());

    // The old lawn leaves first, since both objects carry the name "lawn". The loaded one has to
    // join a scene and be updated before its cut picture is asked for.
    world.scene->remove_object(lawn.get());
    world.scene->add_object(back);
    world.scene->update(0.01f);
    ASSERT_TRUE(back->cut_image());
    for (int x = 0; x <= 10; ++x) EXPECT_EQ(grass_alpha(*back->cut_image(), x, 5), 0u) << x;
    EXPECT_EQ(back->cutter_renderable()->position(), Point(108, 203)) << "at the end of the path";
}

}  // namespace
