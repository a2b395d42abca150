// Quest items: their radius and depth from the animation, the flat picture or neither.
#include "farm/plants/quest_item.h"

#include <gtest/gtest.h>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "items_fixtures.h"
#include "kestrel/a3d/animation_render.h"

namespace {

using QuestItemTest = items_test::ItemsTest;

}  // namespace

TEST_F(QuestItemTest, WithoutPicturesItIsNotDrawnAndHitsWithinTwenty) {
    sun_vale::QuestItem key;
    key.set_identity("key", "location_1");
    key.set_field_position({50, 60});
    Brio::MemoryImage canvas(nullptr);
    canvas.Create(100, 100);
    Brio::Graphics g(&canvas);
    key.draw(g);
    key.update(0.01f);
    EXPECT_EQ(key.draw_key(), 0);
    EXPECT_EQ(key.radius(), 20);
    EXPECT_TRUE(key.hit_test({50, 79}));
    EXPECT_FALSE(key.hit_test({50, 80}));
    for (int i = 0; i < 100 * 100; ++i) ASSERT_EQ(canvas.GetBits()[i], 0u);
}

TEST_F(QuestItemTest, TheFlatPictureIsCentredAndSetsTheDepth) {
    auto picture = std::make_shared<Brio::MemoryImage>(nullptr);
    picture->Create(10, 20);
    for (int i = 0; i < 10 * 20; ++i) picture->GetBits()[i] = 0xFFFF0000u;
    threaded_.loader->existing.insert("root/quest_items/key");
    threaded_.loader->pictures["root/quest_items/key"] = picture;
    sun_vale::QuestItem key;
    key.set_identity("key", "location_1");
    key.set_field_position({50, 60});
    Brio::MemoryImage canvas(nullptr);
    canvas.Create(100, 100);
    Brio::Graphics g(&canvas);
    key.draw(g);
    key.update(0.01f);
    EXPECT_EQ(key.draw_key(), 50);
    EXPECT_NE(canvas.GetBits()[50 * 100 + 45], 0u) << "top-left corner";
    EXPECT_NE(canvas.GetBits()[69 * 100 + 54], 0u) << "bottom-right corner";
    EXPECT_EQ(canvas.GetBits()[49 * 100 + 45], 0u);
    EXPECT_EQ(canvas.GetBits()[70 * 100 + 54], 0u);
}

TEST_F(QuestItemTest, TheAnimationGivesTheRadiusAndTheDepth) {
    give_animation("data/quest_items_a3d/key/key.a3d", items_test::rectangle_animation(-15, -31, 30.4f, 31, 0xFFC0C0C0u));
    sun_vale::QuestItem key;
    key.set_identity("key", "location_1");
    key.set_field_position({200, 100});
    EXPECT_EQ(key.radius(), 20) << "the render is made on the first draw";
    Brio::MemoryImage canvas(nullptr);
    canvas.Create(8, 8);
    Brio::Graphics g(&canvas);
    key.draw(g);
    ASSERT_TRUE(key.animation_render());
    EXPECT_EQ(key.radius(), 30);
    key.update(0.01f);
    EXPECT_EQ(key.draw_key(), 69);
    EXPECT_TRUE(key.hit_test({229, 100})) << "29 away, inside the radius";
}
