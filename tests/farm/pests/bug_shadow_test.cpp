// A pest's shadow: its kind's picture centred on the pest, moved by the kind's offset.
#include "farm/pests/bug_shadow.h"

#include <gtest/gtest.h>

#include <vector>

#include "farm/pests/bug.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "pests_fixtures.h"

namespace {

// Draws shadows onto a black 200 by 100 canvas in memory and reads single pixels back to see where
// the picture landed. The constructor prepares a white 40 by 20 picture; a test that wants a
// shadow registers it with the fixture's loader before it makes the pest and the shadow.
class BugShadowTest : public pests_test::PestsTest {
protected:
    static constexpr int kWidth = 200, kHeight = 100;

    BugShadowTest() {
        const std::vector<std::uint32_t> white(40 * 20, 0xFFFFFFFFu);
        picture_->SetBits(white.data(), 40, 20, true);
        const std::vector<std::uint32_t> black(std::size_t(kWidth) * kHeight, 0xFF000000u);
        canvas_.SetBits(black.data(), kWidth, kHeight, true);
    }
    // The resource manager is a shared instance, so it is released here to keep what one test
    // loaded out of the next.
    ~BugShadowTest() override { sun_vale::SVResourceManager::release_instance(); }

    // The pixel is (nearly) the shadow's white rather than the black background.
    bool lit(int x, int y) { return (canvas_.GetBits()[y * kWidth + x] & 0xFFu) > 0xF0u; }

    std::shared_ptr<Brio::MemoryImage> picture_ = std::make_shared<Brio::MemoryImage>();
    Brio::MemoryImage canvas_;
};

TEST_F(BugShadowTest, ThePictureIsCentredOnThePestAndMovedByTheOffset) {
    threaded_.loader->existing.insert("root/bugs/ant/shadow");
    threaded_.loader->pictures["root/bugs/ant/shadow"] = picture_;
    kind("ant", "shadow_offset", "0; 8");
    auto ant = pest("ant", 100.0f, 50.0f);
    sun_vale::BugShadow shadow(*ant);
    EXPECT_EQ(shadow.offset(), quill::math::Point2<int>(0, 8));
    Brio::Graphics g(&canvas_);
    shadow.draw(g);
    // The pest at (100, 50) and the offset (0, 8) put the centre at (100, 58), so the picture
    // covers x 80 to 119 and y 48 to 67. Two opposite corners are lit, and the pixels just outside
    // them are not.
    EXPECT_TRUE(lit(80, 48));
    EXPECT_TRUE(lit(119, 67));
    EXPECT_FALSE(lit(79, 48));
    EXPECT_FALSE(lit(80, 47));
    EXPECT_FALSE(lit(120, 67));
    EXPECT_FALSE(lit(119, 68));
}

TEST_F(BugShadowTest, AKindWithoutAPictureDrawsNoShadow) {
    auto ant = pest("ant", 100.0f, 50.0f);
    EXPECT_FALSE(ant->shadow()) << "pests come without shadows";
    sun_vale::BugShadow shadow(*ant);
    EXPECT_FALSE(shadow.image());
    Brio::Graphics g(&canvas_);
    shadow.draw(g);
    EXPECT_FALSE(lit(100, 50));
}

}  // namespace
