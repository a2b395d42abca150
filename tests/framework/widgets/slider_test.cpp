// The slider: clicks on the track, thumb drags with their reports, a thumb that fills the track, drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/widgets/slider.h"
#include "framework/widgets/slider_listener.h"
#include "widget_fixtures.h"

using namespace Brio;
using namespace Brio::test;

namespace {

class ValueLog : public SliderListener {
public:
    void SliderValueChanged(int32_t id, double value) override {
        // Checks the id on each report, so the tests themselves need to compare only values.
        EXPECT_EQ(id, 4);
        values.push_back(value);
    }
    std::vector<double> values;
};

// Track cells 10 x 10 in red, green and blue; the thumb 10 x 10 white.
struct SliderFixture : ManagerFixture {
    explicit SliderFixture(int32_t thumbWidth = 10)
        : track(MakeTrack()),
          thumb(MakeFilled(thumbWidth, 10, 0xFFFFFFFFu)),
          slider(track.get(), thumb.get(), 4, &log) {
        slider.Resize(0, 0, 200, 10);
        manager.AddWidget(&slider);
    }
    ~SliderFixture() { manager.RemoveWidget(&slider); }
    static std::unique_ptr<MemoryImage> MakeTrack() {
        std::vector<uint32_t> pixels(30 * 10);
        for (int32_t i = 0; i < 300; ++i) {
            // The column within the 30-pixel row picks the cell: 0 to 9 red, 10 to 19 green, 20 to
            // 29 blue.
            const int32_t cell = (i % 30) / 10;
            pixels[size_t(i)] = cell == 0 ? 0xFFFF0000u : (cell == 1 ? 0xFF00FF00u : 0xFF0000FFu);
        }
        return MakeImage(30, 10, pixels);
    }
    std::unique_ptr<MemoryImage> track, thumb;
    ValueLog log;
    // Must stay the last member: it is built from the images and the log, which therefore have to
    // exist before it and outlive it.
    Slider slider;
};

}  // namespace

TEST(Slider, ClickOnTheTrackReportsOnceAtTheRelease) {
    SliderFixture f;
    f.manager.MouseMove(50, 5);
    f.manager.MouseDown(50, 5, 1);
    // A click sets the value from its share of the full width, 50 / 200, and keeps the report for
    // the release.
    EXPECT_EQ(f.slider.value, 0.25);
    EXPECT_TRUE(f.log.values.empty());
    f.manager.MouseUp(50, 5, 1);
    EXPECT_EQ(f.log.values, (std::vector<double>{0.25}));
    // The thumb travels 200 - 10 = 190 pixels; 0.25 * 190 = 47.5 is cut to 47.
    EXPECT_EQ(f.slider.ThumbPosition(), 47);
    EXPECT_EQ(f.host.cursorIds, (std::vector<int32_t>{0, 0}));
}

TEST(Slider, DragReportsEachChangeOnceAndClamps) {
    SliderFixture f;
    f.manager.MouseMove(5, 5);
    f.manager.MouseDown(5, 5, 1);  // on the thumb, grabbed at 5
    EXPECT_TRUE(f.slider.dragging);
    // A drag subtracts the grab offset: (100 - 5) / 190 = 0.5. The repeated 100, and -60 and 600
    // beyond the ends, change nothing and are not reported.
    for (int32_t x : {100, 100, -50, -60, 500, 600}) f.manager.MouseMove(x, 5);
    f.manager.MouseUp(600, 5, 1);
    // The second 1.0 comes from the release, which reports the final value even when it is
    // unchanged.
    EXPECT_EQ(f.log.values, (std::vector<double>{0.5, 0.0, 1.0, 1.0}));
    EXPECT_FALSE(f.slider.dragging);
    EXPECT_EQ(f.host.cursorIds.front(), ImageHost::kCursorDragging);
    EXPECT_EQ(f.host.cursorIds.back(), ImageHost::kCursorArrow);
}

TEST(Slider, ThumbAsLongAsTheTrackCannotBeDragged) {
    // The thumb leaves 200 - 200 = 0 pixels of travel, so no position can be turned into a value
    // by dividing; the value stays 0 and only the release reports.
    SliderFixture f(200);
    f.manager.MouseDown(100, 5, 1);
    f.manager.MouseMove(150, 5);
    f.manager.MouseUp(150, 5, 1);
    EXPECT_EQ(f.log.values, (std::vector<double>{0.0}));
    // NaN passes ordinary range comparisons unnoticed, so it is checked apart from the clamping of
    // 7 to 1.
    f.slider.SetValue(std::nan(""));
    EXPECT_EQ(f.slider.value, 0.0);
    f.slider.SetValue(7);
    EXPECT_EQ(f.slider.value, 1.0);
}

TEST(Slider, DrawsCapsTilesAndThumb) {
    const struct {
        int32_t width;
        // The white thumb hides the left cap in the first two samples. At width 15 the right cap
        // starts at 5, so its blue shows only from 10.
        std::vector<uint32_t> row;  // the top row, pixel by pixel in 5-pixel steps
    } cases[] = {
        // Caps at 0 and 35, tiles at 10, 20 and 30 clipped to 35; the thumb at 0.
        {45,
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF0000FFu,
          0xFF0000FFu}},
        // Narrower than two cells: the caps overlap, no tile.
        {15, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF0000FFu}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SliderFixture f;
        f.slider.Resize(0, 0, c.width, 10);
        f.manager.DrawScreen();
        for (size_t i = 0; i < c.row.size(); ++i) EXPECT_EQ(At(*f.screen, int32_t(i) * 5, 0), c.row[i]) << i;
    }
    SliderFixture f;
    f.slider.SetValue(1);
    f.manager.DrawScreen();
    // At value 1 the thumb sits at 190, which uncovers the red left cap.
    EXPECT_EQ(At(*f.screen, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(At(*f.screen, 190, 0), 0xFFFFFFFFu);
}
