// The hidden-object inventory: its record, its panel with the title and its place in the
// interface, the whirl fitted into a slot, the panel opened by a fixed offset, and the slot
// follower that ends a double hint once the item is used up.
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "adventure/core/scene_paths.h"
#include "adventure/interface/inventory_slot_renderables.h"
#include "adventure/interface/mac_os_like_inventory_control.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "game_base/gui/spots_panel.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/image_renderable.h"
#include "hidden_object/mosaic_hunt3_hint_renderables.h"
#include "hidden_object_fixtures.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;
using Size = quill::math::Dimensions2<int>;

// A control with one 40 x 20 slot at (10, 5).
class OneSlotPanel : public quill::kestrel::Control, public wt::InventorySlotPlaces {
public:
    // The slot is 40 x 20 and placed relative to the panel, so the expected screen positions below
    // add the panel's own position.
    int slots_count() const override { return 1; }
    wt::InventorySlotPlaces::Point slot_position(unsigned) const override { return {10, 5}; }
    wt::InventorySlotPlaces::Dimensions slot_dimensions(unsigned) const override { return {40, 20}; }
};

// The 80 x 20 picture is scaled by the smaller of 40 / 80 and 20 / 20, that is by one half, to 40
// x 10. The 10 pixels left over in height are split, so y is 200 + 5 + 5 = 210, and x is 100 + 10
// = 110.
TEST(MosaicHunt3Inventory, AnItemTwiceAsWideAsItsSlotWhirlsInAtHalfSizeCentred) {
    OneSlotPanel panel;
    panel.set_position({100, 200});
    ho::MosaicHunt3InventoryGameObject inventory;
    const auto flight = boost::dynamic_pointer_cast<wt::WhirlFlyToInventorySlotRenderable>(
        inventory.create_fly_renderable(scene_test::scene_test_image(80, 20), {0, 0}, panel, 0));
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->target_size(), Size(40, 10));
    EXPECT_EQ(flight->target_position(), Point(110, 205 + 5)) << "centred vertically in the slot";
    EXPECT_FALSE(inventory.create_fly_renderable(scene_test::scene_test_image(0, 0), {0, 0}, panel, 0))
        << "a picture without area does not fly";
}

// Checks the record from both sides. First an adventure record with a version put in front is
// loaded by the hidden-object inventory, then a record saved by that inventory is taken apart by
// hand.
TEST(MosaicHunt3Inventory, ItsRecordIsAVersionThenTheAdventureRecordAndAnyVersionLoads) {
    wt::InventoryGameObject adventure;
    adventure.set_first_visible_slot(6);
    // The layout after the version is the same in both rounds. The 7, unlike the 0 that is written
    // on saving, shows that an unfamiliar number neither fails the stream nor shifts the data
    // behind it.
    for (std::int32_t version : {0, 7}) {
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            out.write_int(version);
            adventure.save(out);
        }
        quill::io::IStream in(&buffer);
        ho::MosaicHunt3InventoryGameObject inventory;
        inventory.load(in);
        EXPECT_TRUE(in.good()) << version;
        EXPECT_EQ(inventory.first_visible_slot(), 6) << version;
    }
    ho::MosaicHunt3InventoryGameObject inventory;
    inventory.set_first_visible_slot(3);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        inventory.save(out);
    }
    std::int32_t version = -1;
    quill::io::IStream in(&buffer);
    in.read_int(version);
    EXPECT_EQ(version, 0);
    // The plain adventure inventory continues on the same stream, right behind the version. It can
    // read its slot back if nothing else was written in between.
    wt::InventoryGameObject base;
    base.load(in);
    EXPECT_EQ(base.first_visible_slot(), 3) << "the adventure's record follows";
}

class MosaicHunt3InventoryInGame : public ::testing::Test {
protected:
    // The listener has to be connected before the inventory joins the game, since joining is what
    // attaches the panel. Connected later, the list would miss that message and stay empty.
    MosaicHunt3InventoryInGame() {
        attached.connect(logic::action_names::attach_control, [this](const logic::BaseAction& message) {
            const auto& attach = static_cast<const logic::AttachControlAction&>(message);
            attachments.push_back({attach.kind, attach.order});
        });
        world.game->add_object(inventory);
    }
    // Neither the pointer nor the type is checked here, so this may be called once the inventory
    // has built its panel and while that panel is alive.
    wt::MacOSLikeInventoryControl& panel() {
        return static_cast<wt::MacOSLikeInventoryControl&>(*inventory->inventory_control().lock());
    }

    // Declared before the world and the inventory, so the screen exists before any control is
    // built and is destroyed after them.
    hidden_object_test::ScreenHost screen;
    SceneWorld world;
    logic::ActionConnections attached{&world.session.action_dispatcher()};
    std::vector<std::pair<int, int>> attachments;
    boost::shared_ptr<ho::MosaicHunt3InventoryGameObject> inventory =
        boost::make_shared<ho::MosaicHunt3InventoryGameObject>();
};

// The recorded pair is the layer followed by the order within it. Exactly one attachment is
// expected, because the title travels as a child of the dock and sends no message of its own.
TEST_F(MosaicHunt3InventoryInGame, TheDockGoesIntoLayerOneWithPriorityOneUnderItsTitle) {
    ASSERT_TRUE(inventory->inventory_control().lock());
    ASSERT_TRUE(inventory->title_panel());
    EXPECT_EQ(inventory->title_panel()->parent(), &panel());
    EXPECT_EQ(inventory->title_panel()->spots_panel().spots().size(), 1u);
    ASSERT_EQ(attachments.size(), 1u);
    EXPECT_EQ(attachments[0], std::make_pair(1, 1));
}

TEST_F(MosaicHunt3InventoryInGame, ThePanelOpensByItsOffsetWhateverTheCountAndFollowsAnEditedOffset) {
    const auto shows =
        std::dynamic_pointer_cast<ho::MosaicHunt3InventoryShowController>(inventory->show_controller().lock());
    ASSERT_TRUE(shows);
    // Taken while the panel is still closed, so the opened positions can be compared with the
    // place it starts from.
    const Point start = panel().position();
    const int height = panel().dimensions().height;
    // Asking for 1 and for 9 must give the same point, 100 pixels above the closed place, because
    // the count passed in has no effect on the offset.
    EXPECT_EQ(shows->opened_position(1), Point(start.x, start.y - 100));
    EXPECT_EQ(shows->opened_position(9), Point(start.x, start.y - 100));
    // Edited after the controller was created, and the controller must pick it up without being
    // rebuilt. With "7; -40" the panel moves 7 to the right, and its top stands 40 above the
    // closed bottom minus its height.
    SceneWorld::put_property(panel().path(), "opened_offset", "7; -40", quill::kestrel::kCommonPropertyManagerId);
    EXPECT_EQ(shows->opened_offset(), Point(7, -40));
    EXPECT_EQ(shows->opened_position(1), Point(start.x + 7, shows->closed_bottom() - height - 40));
}

// The hint and its follower are tied together both ways: the follower moves the hint's start
// point, and the hint runs the follower as one of its controllers.
TEST_F(MosaicHunt3InventoryInGame, ADoubleHintStartsOnTheItemsSlotAndEndsOnceTheItemIsUsedUp) {
    inventory->add_item(scene_test::inventory_item("hall", "cup"));
    panel().on_update(0);
    auto hint = boost::make_shared<ho::MosaicHunt3DoubleHintRenderable>();
    auto follower = boost::make_shared<ho::InventorySlotUpdatePositionController>(hint, inventory, "cup");
    hint->add_controller(follower);
    // Run once directly so that the start point is set before the hint's first own update.
    follower->update(0);
    const Point slot = panel().slot_position(0);
    const Size size = panel().slot_dimensions(0);
    const Point origin = panel().absolute_position();
    // The start point is the middle of the slot in screen coordinates: panel origin plus slot
    // position plus half the slot's size. The halves are taken in whole pixels before the
    // conversion to float.
    EXPECT_EQ(hint->start_point(),
              (quill::math::Point2<float>(static_cast<float>(origin.x + slot.x + size.width / 2),
                                          static_cast<float>(origin.y + slot.y + size.height / 2))));
    EXPECT_FALSE(hint->is_finishing());
    inventory->remove_item_by_name("cup");
    // This time the follower is reached through the hint's update. One short step must be enough
    // to see that the cup is gone, set the hint finishing and end the follower itself.
    hint->update(0.01f);
    EXPECT_TRUE(hint->is_finishing()) << "the hint fades at once";
    EXPECT_TRUE(follower->is_finished());
}

}  // namespace
