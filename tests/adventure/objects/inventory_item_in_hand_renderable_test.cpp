// The item in hand: its picture, pulse and contour fade; and the target mark.
#include "adventure/objects/inventory_item_in_hand_renderable.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/fly_back_renderables.h"
#include "adventure/objects/inventory_game_object.h"
#include "framework/graphics/graphics.h"
#include "game_base/logic/base_input_handler.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/data_folder.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

// Makes a solid, opaque picture of the asked size. Tests tell pictures apart by width alone, so
// the colour is the same everywhere. The pixels are written straight into the bit array, so the
// image is told of the change afterwards.
boost::shared_ptr<Brio::MemoryImage> hand_picture(int width, int height) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::fill(image->GetBits(), image->GetBits() + width * height, 0xFF00FF00u);
    image->MarkBitsChanged();
    return image;
}

class ItemInHand : public ::testing::Test {
protected:
    // Each call pushes a new item and watches that one, so a test may hold several renderables at
    // a time. Without the list the item would die when this method returns.
    boost::shared_ptr<wt::InventoryItemInHandRenderable> in_hand(const std::string& name, bool contour = true) {
        // The hand holds the item; the renderable only watches it.
        items.push_back(scene_test::inventory_item("hall", name));
        return boost::make_shared<wt::InventoryItemInHandRenderable>(
            items.back(),
            dynamic_cast<const quill::kestrel_game::logic::BaseInputHandler*>(world.scene->input_handler().get()),
            contour);
    }

    // The key has two pictures and the cup only the plain one. The widths, 12 for the key in hand
    // and 16 for the cup, show which picture was picked.
    SceneWorld world{{"inventory/key.png", "inventory/key_in_hand.png", "inventory/cup.png"},
                     {},
                     true,
                     {{"inventory/key_in_hand", hand_picture(12, 12)}, {"inventory/cup", hand_picture(16, 8)}}};
    std::vector<boost::shared_ptr<wt::InventoryItemGameObject>> items;
};

TEST_F(ItemInHand, ThePulseShrinksTowardsHalfAndIsWholeAgainAfterItsTime) {
    const auto hand = in_hand("cup");
    hand->start_pulse();
    EXPECT_FLOAT_EQ(hand->scale(), 1.0f);
    // The pulse lasts 0.2 seconds and heads for half size: after 0.1 the scale is 1 - 0.5 * 0.5 =
    // 0.75, and after 0.19 it is 1 - 0.5 * 0.95 = 0.525. At 0.2 it jumps back to 1 instead of
    // resting at 0.5.
    hand->update(0.1f);
    EXPECT_FLOAT_EQ(hand->scale(), 0.75f);
    hand->update(0.09f);
    EXPECT_NEAR(hand->scale(), 0.525f, 1e-4f);
    hand->update(0.01f);
    EXPECT_FLOAT_EQ(hand->scale(), 1.0f);
    EXPECT_FALSE(hand->pulse_running());
}

TEST_F(ItemInHand, TheContourFadesInAndOutInAFifthOfASecond) {
    const auto hand = in_hand("cup");
    hand->set_contour_shown(true);
    // Half of the 0.2 second fade gives alpha 0.5. The later step of 0.2 covers the whole way back
    // to 0.
    hand->update(0.1f);
    EXPECT_FLOAT_EQ(hand->contour_alpha(), 0.5f);
    hand->update(0.1f);
    EXPECT_FLOAT_EQ(hand->contour_alpha(), 1.0f);
    hand->set_contour_shown(false);
    hand->update(0.2f);
    EXPECT_FLOAT_EQ(hand->contour_alpha(), 0.0f);

    const auto plain = in_hand("cup", false);
    plain->set_contour_shown(true);
    plain->update(0.2f);
    auto canvas = hand_picture(64, 64);
    Brio::Graphics g(canvas.get());
    // Update and draw both run here, so a contour made on demand by either of them would be
    // noticed.
    plain->draw(g);
    EXPECT_EQ(plain->contour_alpha(), 0.0f);
    EXPECT_FALSE(plain->contour_image()) << "never made when disabled";
}

TEST_F(ItemInHand, TheInHandPictureWinsAndThePlainOneStandsIn) {
    const auto key = in_hand("key");
    ASSERT_TRUE(key->image());
    EXPECT_EQ(key->image()->GetWidth(), 12) << "key_in_hand";
    const auto cup = in_hand("cup");
    ASSERT_TRUE(cup->image());
    EXPECT_EQ(cup->image()->GetWidth(), 16) << "no cup_in_hand: the plain picture";
    // Neither an in-hand nor a plain picture exists under this name, so the renderable has a null
    // image.
    EXPECT_FALSE(in_hand("ghost")->image());
}

TEST(ItemInHandTargetHint, ShrinksAndBrightensAroundTheClick) {
    kestrel_test::DataFolder data;
    data.png("data/gui/game/item_in_hand_target_hint.png", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    auto resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
    resources->build_lists();
    resources->load_all();
    wt::ItemInHandTargetHintRenderable mark(0.35f, {100, 100}, resources);
    ASSERT_FALSE(mark.is_removed());
    // Half of 0.35 seconds gives scale 0.5, so the 8 pixel picture is 4 wide. Centred on the
    // click, its corner lies at 100 - 2 = 98 on both axes.
    mark.update(0.175f);
    EXPECT_FLOAT_EQ(mark.scale(), 0.5f);
    EXPECT_NEAR(mark.alpha(), 0.25f, 0.005f);
    EXPECT_EQ(mark.position(), (quill::math::Point2<int>(98, 98)));
    mark.update(0.175f);
    EXPECT_TRUE(mark.is_removed());
    // A mark with no duration counts as removed from its construction on, without needing an
    // update.
    EXPECT_TRUE(wt::ItemInHandTargetHintRenderable(0.0f, {0, 0}, resources).is_removed());
}

TEST_F(ItemInHand, AFlyBackEndsAtOnceWhenItsItemLeavesTheInventory) {
    auto inventory = boost::make_shared<wt::InventoryGameObject>();
    world.game->add_object(inventory);
    inventory->take_item(scene_test::inventory_item("hall", "cup"));
    // The flight gets the item's name, and the first update passes because the inventory still
    // holds a cup. Once the name is gone, the next update ends the flight wherever the picture is.
    wt::InventoryItemFlyBackRenderable back(hand_picture(4, 4), {0, 0}, inventory, "cup");
    EXPECT_FALSE(back.is_removed());
    back.update(0.1f);
    inventory->remove_item_by_name("cup");
    back.update(0.1f);
    EXPECT_TRUE(back.is_removed());
    EXPECT_TRUE(wt::InventoryItemFlyBackRenderable(hand_picture(4, 4), {0, 0}, inventory, "cup").is_removed())
        << "an item the inventory does not hold flies nowhere";
}

}  // namespace
