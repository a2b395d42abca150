// The rain: the build-up and removal quotas, the fall with wrapping and recycling, the settings'
// speed range, the rain without its picture, and the drops drawn.
#include "farm/field/rain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "farm/app/installed_thread_resources.h"
#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "platform/random.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

using sun_vale::Rain;

namespace {

// At this step a quota is a hundredth of the rate, and a speed of 20000 moves a drop 200 pixels in
// one update. The expected numbers below all rest on it.
constexpr float kRainStep = 0.01f;

// The settings of "root/rain" in the common document and, unless told otherwise, a 4 x 4 white
// drop picture handed out as the skin's "data/game/rain_drop".
class RainTest : public ::testing::Test {
protected:
    // The fixed seed makes the random places and speeds repeat from run to run. The picture is
    // entered twice with the loader, as an existing name and as an image, and without_picture()
    // takes back only the name.
    RainTest() {
        platform::srand(7);
        const std::vector<std::uint32_t> white(16, 0xFFFFFFFFu);
        picture_->SetBits(white.data(), 4, 4, true);
        threaded_.loader->existing.insert("data/game/rain_drop");
        threaded_.loader->pictures["data/game/rain_drop"] = picture_;
    }
    // The body of a destructor runs before the members go, so the shared resource manager is
    // released while the documents and the loader of this fixture still exist.
    ~RainTest() override { sun_vale::SVResourceManager::release_instance(); }
    // The rain finds no drop picture.
    void without_picture() { threaded_.loader->existing.clear(); }

    // The value is written even when the key already has one, so a test can change a setting under
    // a rain that is already running.
    static void set(const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder("root/rain", true);
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    // Keys that are not listed keep what an earlier call in the same test gave them, so a second
    // call need only name what changes.
    static void set_all(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [key, value] : values) set(key, value);
    }

    // Members are built in this order and destroyed in reverse, so the documents are there before
    // the loader and outlive it.
    sunvale_test::PropertyDocuments documents_;
    farm_test::InstalledThreadResources threaded_;
    // The fixture and the loader's table share this image; the constructor fills in its pixels.
    std::shared_ptr<Brio::MemoryImage> picture_ = std::make_shared<Brio::MemoryImage>();
};

}  // namespace

TEST_F(RainTest, TheBuildUpAddsDropsEverFasterUpToTheCount) {
    // No "accel_speed" is given, so the rain's own default of 30 drives the build-up.
    set_all({{"count_drops", "4"}, {"dimensions", "100; 50"}});
    Rain rain("root/rain");
    rain.start();
    // accel_speed 30: rates 30, 60, 90, 120 give 0, 1, 1, 1 drops a step of 0.01 s.
    const std::size_t counts[] = {0, 1, 2, 3};
    for (std::size_t expected : counts) {
        rain.update(kRainStep);
        EXPECT_EQ(rain.drop_count(), expected);
    }
    // Four steps have brought three of the four drops, so the build-up must still be on.
    EXPECT_TRUE(rain.starting());
    rain.update(kRainStep);  // rate 150 gives 2: one drop, then the count ends the build-up
    EXPECT_FALSE(rain.starting());
    // The rate goes back to 0 with the build-up, so a later removal starts its quotas afresh
    // instead of from the last build-up rate.
    EXPECT_EQ(rain.rate(), 0.0f);
    EXPECT_EQ(rain.drop_count(), 4u);

    Rain dry("root/none");  // "count_drops" 0
    dry.start();
    dry.update(kRainStep);
    EXPECT_TRUE(dry.starting()) << "round(0.3) adds nothing and ends nothing";
    dry.update(kRainStep);
    // The second step rounds 0.6 up to 1. A drop is due, the count of 0 leaves no room for it, and
    // that ends the build-up.
    EXPECT_FALSE(dry.starting());
    EXPECT_EQ(dry.drop_count(), 0u);
}

// The same count is grown twice, once so fast that every drop is recycled in its first step and
// once so slowly that the starting places can still be read.
TEST_F(RainTest, NewDropsStartAboveTheAreaAndRecycledOnesAtItsTop) {
    set_all({{"count_drops", "50"},
             {"accel_speed", "5000"},
             {"dimensions", "100; 50"},
             {"min_speed", "20000"},
             {"max_speed", "20000"}});
    Rain falling("root/rain");
    falling.start();
    falling.update(kRainStep);  // rate 5000: 50 drops, each 200 pixels down past the bottom
    ASSERT_EQ(falling.drop_count(), 50u);
    // A new drop already falls in the step that adds it. One starting 50 above the area ends at
    // 150, past the bottom at 50, and is put back at exactly 0 instead of keeping the overshoot.
    for (const Rain::Drop& drop : falling.drops()) {
        EXPECT_EQ(drop.y, 0.0f) << "recycled at the top edge";
        EXPECT_GE(drop.x, 0.0f);
        EXPECT_LE(drop.x, 100.0f);
    }
    set("max_speed", "1");
    set("min_speed", "1");
    Rain slow("root/rain");
    slow.start();
    // At speed 1 a step moves a drop 0.01 pixel, so y still shows the starting place, between -50
    // and 0, within that margin.
    slow.update(kRainStep);
    ASSERT_EQ(slow.drop_count(), 50u);
    bool spread = false;
    for (const Rain::Drop& drop : slow.drops()) {
        EXPECT_LE(drop.y, 0.01f);
        EXPECT_GE(drop.y, -50.0f);
        // One drop in the upper half of the band is enough, which rules out that all of them start
        // right at the top edge.
        spread = spread || drop.y < -25.0f;
    }
    EXPECT_TRUE(spread) << "spread over up to the area's height above it";
}

TEST_F(RainTest, DropsLeavingAtOneSideComeBackAtTheOther) {
    // The angle's sign gives the direction: 1 drives drops out on the right and back in at 0, -1
    // out on the left and back in at 100.
    const struct {
        const char* angle;
        float x;
    } cases[] = {{"1", 0.0f}, {"-1", 100.0f}};
    for (const auto& c : cases) {
        // 200 pixels sideways in one step, at most 200 down within an area 100000 high.
        set_all({{"count_drops", "20"},
                 {"accel_speed", "2000"},
                 {"dimensions", "100; 100000"},
                 {"min_speed", "20000"},
                 {"max_speed", "20000"},
                 {"angle", c.angle}});
        Rain rain("root/rain");
        rain.start();
        rain.update(kRainStep);
        ASSERT_EQ(rain.drop_count(), 20u);
        // The area is 100 wide, so a shift of 200 takes a drop out wherever it started. It comes
        // back exactly on the opposite edge, without the rest of the shift. The great height keeps
        // recycling at the bottom out of this test.
        for (const Rain::Drop& drop : rain.drops()) EXPECT_EQ(drop.x, c.x) << c.angle;
    }
}

TEST_F(RainTest, AStopRemovesDropsOnlyAtTheBottomAndNoMoreThanItsQuota) {
    set_all({{"count_drops", "100"},
             {"accel_speed", "10000"},
             {"dimensions", "100; 50"},
             {"min_speed", "20000"},
             {"max_speed", "20000"}});
    Rain rain("root/rain");
    rain.start();
    rain.update(kRainStep);
    // The first quota, round(10000 * 0.01) = 100, already fills the count. This step has drops due
    // and no room for them, so the build-up is over at the latest here.
    rain.update(kRainStep);
    ASSERT_EQ(rain.drop_count(), 100u);
    ASSERT_FALSE(rain.starting());

    set("accel_speed", "30");  // the designer's edit reaches the running rain
    // The rate is 0 after the build-up, so the removal begins with one acceleration of 30 and not
    // with the high rate that made the drops.
    rain.stop();
    // Every drop passes the bottom every step; quotas round(0.3), round(0.6), round(0.9),
    // round(1.2), round(1.5).
    const std::size_t counts[] = {100, 99, 98, 97, 95};
    for (std::size_t expected : counts) {
        rain.update(kRainStep);
        EXPECT_EQ(rain.drop_count(), expected);
    }
    while (rain.drop_count() > 0) rain.update(kRainStep);
    // The step that takes the last drop doesn't look at the list again, so the rain still counts
    // as stopping although nothing is left.
    EXPECT_TRUE(rain.stopping());
    rain.update(kRainStep);
    EXPECT_FALSE(rain.stopping()) << "the first step that finds the list empty ends the removal";
    // The end clears the rate before the step adds its acceleration: 0 + 30, whatever the rate had
    // grown to during the removal.
    EXPECT_EQ(rain.rate(), 30.0f) << "and still adds one acceleration";

    // Drops that do not reach the bottom are never removed.
    set_all({{"min_speed", "1"}, {"max_speed", "1"}, {"accel_speed", "10000"}});
    Rain slow("root/rain");
    slow.start();
    slow.update(kRainStep);
    slow.stop();
    // Eleven steps at speed 1 lower a drop by 0.11 pixel at most, far from the bottom at 50, so no
    // quota, however large, finds a drop to take.
    for (int i = 0; i < 10; ++i) slow.update(kRainStep);
    EXPECT_EQ(slow.drop_count(), 100u);
}

TEST_F(RainTest, WithoutItsPictureTheRainGrowsButNothingMoves) {
    // This must come before the rain is made, or the rain could still find the picture.
    without_picture();
    set_all({{"count_drops", "3"}, {"dimensions", "100; 50"}, {"min_speed", "1000"}, {"max_speed", "1000"}});
    Rain rain("root/rain");
    rain.start();
    // With the default acceleration the four quotas are 0, 1, 1 and 1, just the three drops
    // wanted.
    for (int i = 0; i < 4; ++i) rain.update(kRainStep);
    ASSERT_EQ(rain.drop_count(), 3u);
    // This is a copy, so the later updates can't change what they are compared with.
    const std::vector<Rain::Drop> before = rain.drops();
    // At speed 1000 these steps would carry a drop 200 pixels, four times the height of the area,
    // so any movement would show.
    for (int i = 0; i < 20; ++i) rain.update(kRainStep);
    ASSERT_EQ(rain.drops().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(rain.drops()[i].x, before[i].x);
        EXPECT_EQ(rain.drops()[i].y, before[i].y);
    }
    EXPECT_FALSE(rain.drop_image());

    Brio::MemoryImage canvas;
    const std::vector<std::uint32_t> black(16, 0xFF000000u);
    canvas.SetBits(black.data(), 4, 4, true);
    Brio::Graphics g(&canvas);
    rain.draw(g);
    // Index 5 is column 1, row 1 of the 4 x 4 canvas. Drawing without a picture must neither fail
    // nor leave a mark.
    EXPECT_EQ(canvas.GetBits()[5], 0xFF000000u);
}

TEST_F(RainTest, SpeedBoundsTheWrongWayRoundAreTakenInOrder) {
    const struct {
        const char* min_speed;
        const char* max_speed;
        int low, high;
    } cases[] = {{"300", "100", 100, 300}, {"1", "0", 0, 1}, {"200", "200", 200, 200}};
    for (const auto& c : cases) {
        set_all({{"count_drops", "40"},
                 {"accel_speed", "4000"},
                 {"dimensions", "100; 100000"},
                 {"drops_dim_height", "10"},
                 {"min_alpha", "0"},
                 {"max_alpha", "255"},
                 {"min_speed", c.min_speed},
                 {"max_speed", c.max_speed}});
        Rain rain("root/rain");
        rain.start();
        rain.update(kRainStep);
        ASSERT_EQ(rain.drop_count(), 40u);
        // Height and alpha scale with the speed over the greater bound. Divided by "max_speed" as
        // written, a drop of speed 300 in the first case would be 300 / 100 * 10 = 30 tall and its
        // alpha would overshoot 255.
        for (const Rain::Drop& drop : rain.drops()) {
            EXPECT_GE(drop.speed, c.low) << c.min_speed << " " << c.max_speed;
            EXPECT_LE(drop.speed, c.high) << c.min_speed << " " << c.max_speed;
            EXPECT_LE(drop.height, 10.0f) << "no drop is taller than the fastest";
            EXPECT_LE(drop.color.mAlpha, 255);
        }
    }
}

TEST_F(RainTest, SlowerDropsAreShorterAndFainterDownToTheLowestAlpha) {
    set_all({{"count_drops", "60"},
             {"accel_speed", "6000"},
             {"dimensions", "100; 100000"},
             {"drops_dim_width", "2"},
             {"drops_dim_height", "8"},
             {"min_alpha", "100"},
             {"max_alpha", "200"},
             {"min_speed", "0"},
             {"max_speed", "4"},
             {"color_drops", "10; 20; 30; 40"}});
    Rain rain("root/rain");
    rain.start();
    rain.update(kRainStep);
    ASSERT_EQ(rain.drop_count(), 60u);
    for (const Rain::Drop& drop : rain.drops()) {
        // The ratio is taken to the fastest speed. Speed 3 gives 0.75, a height of 6 and an alpha
        // of 150; speed 1 gives 0.25, a height of 2 and an alpha of 50, which is raised to the
        // lowest, 100.
        const float ratio = float(drop.speed) / 4.0f;
        EXPECT_EQ(drop.height, ratio * 8.0f);
        // The width does not shrink with the speed.
        EXPECT_EQ(drop.width, 2.0f);
        EXPECT_EQ(drop.color.mAlpha, std::max(100, int(200 * ratio + 0.5f))) << drop.speed;
        // Only the colour parts come from "color_drops"; its fourth number, 40, is replaced by the
        // alpha worked out from the speed.
        EXPECT_EQ(drop.color.mRed, 10);
        EXPECT_EQ(drop.color.mBlue, 30);
    }
}

TEST_F(RainTest, EachDropIsDrawnAsTheTintedPictureCentredOnIt) {
    // One drop at x 50 (the area's left bound is its right edge), 20 above the area, falling 30.
    set_all({{"count_drops", "1"},
             {"accel_speed", "100"},
             {"position", "50; 20"},
             {"dimensions", "50; 20"},
             {"min_speed", "3000"},
             {"max_speed", "3000"},
             {"drops_dim_width", "1"},
             {"drops_dim_height", "1"},
             {"color_drops", "255; 0; 0; 255"}});
    Rain rain("root/rain");
    rain.start();
    rain.update(kRainStep);
    ASSERT_EQ(rain.drop_count(), 1u);
    ASSERT_EQ(rain.drops()[0].x, 50.0f);
    // The drop starts at -20 and falls 3000 * 0.01 = 30 in the step that adds it.
    ASSERT_EQ(rain.drops()[0].y, 10.0f);

    constexpr int kWidth = 80, kHeight = 30;
    Brio::MemoryImage canvas;
    const std::vector<std::uint32_t> black(std::size_t(kWidth) * kHeight, 0xFF000000u);
    canvas.SetBits(black.data(), kWidth, kHeight, true);
    Brio::Graphics g(&canvas);
    // An unusual colour, so that a context left with the drop's tint or with a plain default would
    // be noticed.
    g.SetColor(Brio::Color(1, 2, 3, 4));
    rain.draw(g);
    // Pixels lie row by row, so row 10, column 50 is 10 * 80 + 50 = 850.
    const std::uint32_t centre = canvas.GetBits()[10 * kWidth + 50];
    // The red is held to a lower limit only, which leaves room for scaling and blending, while
    // green and blue must be exactly 0 because the tint has none of them.
    EXPECT_GT((centre >> 16) & 0xFF, 240u) << std::hex << centre;
    EXPECT_EQ(centre & 0xFFFF, 0u) << std::hex << centre;
    // Ten pixels to the left and ten below, the canvas is untouched: the 4 x 4 picture is drawn at
    // the drop's own size of 1 x 1.
    EXPECT_EQ(canvas.GetBits()[10 * kWidth + 40], 0xFF000000u);
    EXPECT_EQ(canvas.GetBits()[20 * kWidth + 50], 0xFF000000u);
    EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3, 4)) << "the context's colour is restored";
    EXPECT_FALSE(g.GetColorizeImages());
}
