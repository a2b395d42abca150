// Quest items: their radius and depth from the animation, the flat picture or neither.
#include "farm/plants/quest_item.h"

#include <gtest/gtest.h>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "items_fixtures.h"
#include "kestrel/a3d/animation_render.h"

namespace {

// These tests put one quest item on a blank 100 x 100 canvas, draw it, update it once and read
// back its radius, draw key and pixels. What a test supplies before the draw decides where the
// item takes its size from. With no picture at all it falls back to a radius of 20.
class QuestItemTest : public items_test::ItemsTest {
protected:
    QuestItemTest() {
        canvas_.Create(100, 100);
        key_.set_identity("key", "location_1");
        key_.set_field_position({50, 60});
    }
    // Draws the key on the empty canvas, then updates it.
    void draw_and_update() {
        Brio::Graphics g(&canvas_);
        key_.draw(g);
        key_.update(0.01f);
    }
    std::uint32_t pixel(int x, int y) { return canvas_.GetBits()[y * 100 + x]; }

    Brio::MemoryImage canvas_{nullptr};
    sun_vale::QuestItem key_;
};

}  // namespace

TEST_F(QuestItemTest, WithoutPicturesItIsNotDrawnAndHitsWithinTwenty) {
    draw_and_update();
    EXPECT_EQ(key_.draw_key(), 0);
    EXPECT_EQ(key_.radius(), 20);
    EXPECT_TRUE(key_.hit_test({50, 79}));
    // The edge itself misses: from the item's y of 60, 79 is 19 away and hits, while 80 is exactly
    // 20 away.
    EXPECT_FALSE(key_.hit_test({50, 80}));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(pixel(x, y), 0u);
}

TEST_F(QuestItemTest, TheFlatPictureIsCentredAndSetsTheDepth) {
    auto picture = std::make_shared<Brio::MemoryImage>(nullptr);
    picture->Create(10, 20);
    for (int i = 0; i < 10 * 20; ++i) picture->GetBits()[i] = 0xFFFF0000u;
    threaded_.loader->existing.insert("root/quest_items/key");
    threaded_.loader->pictures["root/quest_items/key"] = picture;
    draw_and_update();
    // The key equals the picture's top edge: a height of 20 centred on y 60 starts at 60 - 10 =
    // 50.
    EXPECT_EQ(key_.draw_key(), 50);
    EXPECT_NE(pixel(45, 50), 0u) << "top-left corner";
    EXPECT_NE(pixel(54, 69), 0u) << "bottom-right corner";
    EXPECT_EQ(pixel(45, 49), 0u);
    EXPECT_EQ(pixel(54, 70), 0u);
}

TEST_F(QuestItemTest, TheAnimationGivesTheRadiusAndTheDepth) {
    give_animation("data/quest_items_a3d/key/key.a3d",
                   items_test::rectangle_animation(-15, -31, 30.4f, 31, 0xFFC0C0C0u));
    key_.set_field_position({200, 100});
    EXPECT_EQ(key_.radius(), 20) << "the render is made on the first draw";
    draw_and_update();
    ASSERT_TRUE(key_.animation_render());
    // The radius follows the width, 30.4 cut to 30, and not the height of 31.
    EXPECT_EQ(key_.radius(), 30);
    // Again the top edge: the field y of 100 plus the rectangle's -31 is 69.
    EXPECT_EQ(key_.draw_key(), 69);
    EXPECT_TRUE(key_.hit_test({229, 100})) << "29 away, inside the radius";
}
