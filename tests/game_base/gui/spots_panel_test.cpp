// Spots panels: drawing order and offset, the extent, the static control and the game-resources
// animation loader.
#include "game_base/gui/spots_panel.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <climits>
#include <cstdint>
#include <vector>

#include "framework/graphics/color.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/game_resources_animation_loader.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/data_folder.h"

namespace quill::kestrel_game::gui {
namespace {

using PanelPoint = SpotsPanel::Point;

// A filled rectangle that records the steps it is given.
class PanelFillSpot : public SpotsPanel::BaseSpot {
public:
    PanelFillSpot(PanelPoint at, SpotsPanel::Dimensions size, Brio::Color color) : at(at), size(size), color(color) {}
    // Steps are kept in a list, not summed, so a test can see both how often the panel passed an
    // update on and with what value.
    void update(float seconds) override { steps.push_back(seconds); }
    // The panel hands its offset in and the spot adds its own position to it. position() leaves
    // the offset out, which is why an extent built from it does not move with the panel.
    void draw(Brio::Graphics& g, const PanelPoint& offset) override {
        g.SetColor(color);
        g.FillRect(offset.x + at.x, offset.y + at.y, size.width, size.height);
    }
    PanelPoint position() override { return at; }
    SpotsPanel::Dimensions dimensions() override { return size; }

    PanelPoint at;
    SpotsPanel::Dimensions size;
    Brio::Color color;
    std::vector<float> steps;
};

constexpr std::uint32_t kPanelBlack = 0xFF000000u;
constexpr std::uint32_t kPanelRed = 0xFFFF0000u;
constexpr std::uint32_t kPanelBlue = 0xFF0000FFu;

class SpotsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opaque black everywhere. The checks compare whole 32-bit pixels, so the alpha byte has
        // to match as well.
        const std::vector<std::uint32_t> pixels(40 * 40, kPanelBlack);
        canvas.SetBits(pixels.data(), 40, 40, true);
    }
    // Pixels lie row by row, 40 to a row: (12, 7) is entry 7 * 40 + 12 = 292. There is no range
    // check, so both coordinates must stay within 0 to 39.
    std::uint32_t at(int x, int y) { return canvas.GetBits()[y * 40 + x]; }
    bool blank() {
        for (int i = 0; i < 40 * 40; ++i)
            if (canvas.GetBits()[i] != kPanelBlack) return false;
        return true;
    }

    Brio::MemoryImage canvas;
    // Shared pointers let a test hand the spot to a panel and still read its recorded steps
    // afterwards.
    boost::shared_ptr<PanelFillSpot> red =
        boost::make_shared<PanelFillSpot>(PanelPoint(10, 20), SpotsPanel::Dimensions(4, 4), Brio::Color(255, 0, 0));
    // Covers columns 6 to 11 and rows 16 to 21, so it overlaps the red spot in columns 10 and 11,
    // rows 20 and 21. The drawing order shows only there.
    boost::shared_ptr<PanelFillSpot> blue =
        boost::make_shared<PanelFillSpot>(PanelPoint(6, 16), SpotsPanel::Dimensions(6, 6), Brio::Color(0, 0, 255));
};

TEST_F(SpotsPanelTest, AnEmptyPanelDrawsNothingAndHasAnInvertedExtent) {
    SpotsPanel panel;
    panel.add_spot(SpotsPanel::SpotPtr());
    EXPECT_TRUE(panel.spots().empty()) << "an empty pointer is ignored";
    Brio::Graphics g(&canvas);
    panel.draw(g);
    EXPECT_TRUE(blank());
    // The extent of no spots keeps the extreme values, top left above bottom right, so a caller
    // must check for an empty panel before taking a size from it.
    EXPECT_EQ(panel.spots_top_left(), PanelPoint(INT_MAX, INT_MAX));
    EXPECT_EQ(panel.spots_bottom_right(), PanelPoint(INT_MIN, INT_MIN));
}

TEST_F(SpotsPanelTest, SpotsDrawAtTheOffsetInTheOrderAdded) {
    SpotsPanel panel;
    panel.add_spot(red);
    panel.add_spot(blue);  // further up and left, but added later: on top
    // Moves red from rows 20-23 to 5-8 and blue from rows 16-21 to 1-6.
    panel.set_offset(PanelPoint(0, -15));
    Brio::Graphics g(&canvas);
    panel.draw(g);
    EXPECT_EQ(at(12, 7), kPanelRed) << "(10, 20) moved up by 15";
    EXPECT_EQ(at(10, 5), kPanelBlue) << "the later spot covers the earlier one";
    EXPECT_EQ(at(12, 22), kPanelBlack) << "nothing at the spot's own position";
    EXPECT_EQ(panel.spots_top_left(), PanelPoint(6, 16)) << "the extent leaves the offset out";
    // The top left comes from blue and the bottom right from red: 10 + 4 and 20 + 4. The corner is
    // one past the last pixel.
    EXPECT_EQ(panel.spots_bottom_right(), PanelPoint(14, 24));

    panel.update(0.25f);
    EXPECT_EQ(red->steps, std::vector<float>{0.25f});
    EXPECT_EQ(blue->steps, std::vector<float>{0.25f});

    panel.clear();
    EXPECT_TRUE(panel.spots().empty());
}

TEST_F(SpotsPanelTest, TheStaticPanelFitsItsSpotsIsHitEverywhereAndClips) {
    StaticSpotsPanel control;
    control.spots_panel().add_spot(red);
    control.fit_to_spots();
    // The size is measured from the control's origin to the far corner of the spots, so the empty
    // margin left of and above the 4 by 4 spot counts too.
    EXPECT_EQ(control.dimensions(), (kestrel::Control::Dimensions{14, 24}));
    EXPECT_TRUE(control.hit_test(kestrel::Control::Point(1, 1))) << "hit where no spot is drawn";

    control.on_update(0.5f);
    EXPECT_EQ(red->steps, std::vector<float>{0.5f});

    // Two pixels short of the fitted size each way, so columns 12-13 and rows 22-23 of the red
    // spot fall outside.
    control.set_dimensions({12, 22});
    Brio::Graphics g(&canvas);
    control.draw_at(g, 0, 0);
    EXPECT_EQ(at(10, 20), kPanelRed);
    EXPECT_EQ(at(13, 23), kPanelBlack) << "cut off at the control's rectangle";

    StaticSpotsPanel empty;
    // A size other than zero first, so that the check shows fit_to_spots() really resets it and
    // does not compute one from the inverted extent.
    empty.set_dimensions({5, 5});
    empty.fit_to_spots();
    EXPECT_EQ(empty.dimensions(), (kestrel::Control::Dimensions{0, 0}));
}

TEST(GameResourcesAnimationLoaderTest, LoadsFromTheResourcesAndAnswersEmptyOnceTheyAreGone) {
    kestrel_test::DataFolder data;
    kestrel::a3d::Animation walk;
    walk.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
    data.write("data/gui/walk.a3d", a3d_writer::animation_file(walk));
    boost::shared_ptr<GameResources> set(new GameResources("data", "data_en", "fonts", "gui", "sounds"));
    set->build_lists();
    set->load_all();
    const boost::shared_ptr<BaseAnimationLoader> loader = make_game_resources_animation_loader(set);
    // Checked first, because two empty pointers would also compare equal on the next line.
    ASSERT_TRUE(set->animation("walk"));
    EXPECT_EQ(loader->load_animation("walk"), set->animation("walk"));
    EXPECT_FALSE(loader->load_animation("run"));
    // Drops the test's own pointer while the loader is still held. The last check passes only if
    // the loader does not keep the set alive.
    set.reset();
    EXPECT_FALSE(loader->load_animation("walk"));
}

}  // namespace
}  // namespace quill::kestrel_game::gui
