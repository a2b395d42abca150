// Heart rows read back from the pixels they draw.
#include "farm/base/visuals/heart_progress.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/properties/property_managers.h"
#include "support/property_documents.h"
#include "visuals_fixtures.h"

namespace {

// Draws rows of hearts onto a black screen and reads back which columns are lit. The fixture
// registers a plain red 10 by 10 picture and writes the row's settings to its property node, from
// which each row takes its limit, image and offset. A test then sets total, value and position,
// draws, and compares one line of pixels as text such as "85-104 107-111". In these cases the row
// is centred on its position as the number of whole hearts plus one place, even when that last
// place stays empty.
constexpr char kHeartNode[] = "root/progresses/attack_bug";

class Hearts : public ::testing::Test {
protected:
    Hearts() {
        resources.add_image("data/progresses/heart", farm_test::plain_image(10, 10, 0xFFFF0000u));
        set("max_hearts", "10");
        set("image", "data/progresses/heart");
        // Larger than 800 by 600, so a row can be placed beyond that area.
        screen.Create(1024, 768);
        std::uint32_t* bits = screen.GetBits();
        for (int i = 0; i < 1024 * 768; ++i) bits[i] = 0xFF000000u;
        screen.MarkBitsChanged();
        g.ClearClipRect();  // the context was made before the screen had its size
    }
    static void set(const std::string& name, const std::string& value) {
        farm_test::set_node_property(quill::kestrel::kLangPropertyManagerId, kHeartNode, name, value);
    }
    int red_at(int x, int y) { return int(screen.GetBits()[y * 1024 + x] >> 16 & 0xFF); }
    // The lit columns of one row of the screen, as runs "from-to".
    std::string runs(int y) {
        std::string out;
        for (int x = 0; x < 1024; ++x) {
            if (!red_at(x, y)) continue;
            int end = x;
            while (end + 1 < 1024 && red_at(end + 1, y)) ++end;
            // A run is written with both ends included, so ten hearts of 10 starting at 45 read
            // "45-144".
            out += (out.empty() ? "" : " ") + std::to_string(x) + "-" + std::to_string(end);
            // The loop's own increment then moves on to the first dark column after the run.
            x = end;
        }
        return out;
    }

    sunvale_test::PropertyDocuments documents;
    farm_test::FakeGameResources resources;
    // Must stay above g, which takes its address when the members are initialised in order.
    Brio::MemoryImage screen;
    Brio::Graphics g{&screen};
};

}  // namespace

TEST_F(Hearts, AFullRowOfTenIsCentredAsElevenPlaces) {
    sun_vale::HeartProgress row(kHeartNode);
    ASSERT_NE(row.image(), nullptr);
    // A total of 30 over at most 10 hearts makes each heart worth 3, so the value 30 fills all
    // ten.
    row.set_total(30);
    row.set_value(30);
    row.set_position(100, 20);
    row.draw(g);
    EXPECT_EQ(runs(25), "45-144") << "ten hearts of 10 from 100 - 11 x 10 / 2";
}

TEST_F(Hearts, TheLastHeartShrinksWithItsPartInTheMiddleOfItsPlace) {
    set("center_offset", "0; -40");
    sun_vale::HeartProgress row(kHeartNode);
    // A total below the limit of 10 gives one heart per unit, so 2.5 is two hearts and a half.
    row.set_total(5);
    row.set_value(2.5f);
    row.set_position(100, 60);
    row.draw(g);
    // Three places start at 100 - 3 x 10 / 2 = 85. The third covers 105 to 114, and its heart of 5
    // sits at 107 to 111.
    EXPECT_EQ(runs(24), "85-104 107-111") << "two hearts and a half-size third, centred as three places";
    EXPECT_EQ(runs(21), "85-104");
    EXPECT_EQ(runs(30), "");

    // A designer's edit of the row takes effect at once.
    set("center_offset", "0; 0");
    // The same row object is drawn again without being rebuilt, so it must pick up the new offset
    // itself.
    screen.Clear();
    row.draw(g);
    EXPECT_EQ(runs(64), "85-104 107-111");
}

TEST_F(Hearts, ATranslucentRowBlendsAnywhereInsideTheContextsClip) {
    g.SetColor(Brio::Color(255, 0, 0));
    sun_vale::HeartProgress row(kHeartNode);
    row.set_total(1);
    row.set_value(1);
    row.set_position(900, 700);  // right of 800 and below 600
    row.set_alpha(0.5f);
    row.draw(g);
    // Half of 255 over black is about 128.
    EXPECT_NEAR(red_at(892, 702), 128, 1);
    EXPECT_EQ(runs(702), "890-899") << "one heart, the second place empty";

    screen.Clear();
    // The heart covers 890 to 899, so this clip edge cuts through it: 892 is still drawn and 896
    // is not.
    g.SetClipRect(0, 0, 895, 768);
    row.draw(g);
    EXPECT_NEAR(red_at(892, 702), 128, 1);
    EXPECT_EQ(red_at(896, 702), 0) << "the context's clip holds";
    EXPECT_EQ(g.GetColor(), Brio::Color(255, 0, 0)) << "the context's colour comes back";
}

TEST_F(Hearts, NothingIsDrawnWithoutRoomValueOrImage) {
    struct Case {
        const char* max_hearts;
        float value;
        float alpha;
        const char* image;
    };
    // Each case spoils one condition: no room, negative room, no value, full transparency, or an
    // image that was never registered.
    const Case cases[] = {{"0", 5, 1, "data/progresses/heart"},
                          {"-3", 5, 1, "data/progresses/heart"},
                          {"10", 0, 1, "data/progresses/heart"},
                          {"10", 5, 0, "data/progresses/heart"},
                          {"10", 5, 1, "data/progresses/none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max_hearts);
        set("max_hearts", c.max_hearts);
        set("image", c.image);
        // Built after the settings are written, with a new row per case so nothing carries over.
        sun_vale::HeartProgress row(kHeartNode);
        row.set_total(30);
        row.set_value(c.value);
        row.set_alpha(c.alpha);
        row.set_position(100, 20);
        row.draw(g);
        EXPECT_EQ(runs(25), "");
    }
}
