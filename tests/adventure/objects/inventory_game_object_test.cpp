// The inventory game object: stacking, paging, flights and saves during them, take actions,
// holds, the drop of other scenes' items at a scene change, and its record's versions.
#include "adventure/objects/inventory_game_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace names = quill::kestrel_game::logic::action_names;
namespace logic = quill::kestrel_game::logic;
namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

// Gives each test a scene and a game, but leaves adding the inventory to the test, because the
// panel's number of places has to be written first.
class Inventory : public ::testing::Test {
protected:
    // A panel of `places` slots, made when the inventory attaches.
    static void panel_places(int places) {
        SceneWorld::put_property(wt::screen_node_path("root/gui/interface/inventory"), "slots_count",
                                 std::to_string(places), quill::kestrel::kCommonPropertyManagerId);
    }
    boost::shared_ptr<wt::InventoryGameObject> add_inventory() {
        auto inventory = boost::make_shared<wt::InventoryGameObject>();
        world.game->add_object(inventory);
        return inventory;
    }
    void custom(const logic::Action& action) {
        // Wrapped in a message and sent through the session, so the inventory gets it the way a
        // level's own actions arrive.
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    boost::shared_ptr<wt::InventoryItemSceneObject> scene_item(const std::string& name) {
        auto item = boost::make_shared<wt::InventoryItemSceneObject>(name, 1);
        world.scene->add_object(item);
        return item;
    }

    SceneWorld world{{"cup.png"}};
};

// Items with the same slot name share a slot, and the last one taken lies on top. Index lookups by
// name see the top item alone, while has_item looks through the whole slot, so the two differ for
// coin_1.
TEST_F(Inventory, EqualSlotNamesStackAndTheTopIsTheLastTaken) {
    const auto inventory = add_inventory();
    std::vector<boost::shared_ptr<wt::InventoryItemGameObject>> coins;
    for (const char* name : {"coin_1", "coin_2", "coin_3"}) {
        coins.push_back(scene_test::inventory_item("hall", name, "coins"));
        inventory->take_item(coins.back());
    }
    inventory->take_item(scene_test::inventory_item("hall", "cup"));
    ASSERT_EQ(inventory->items_count(), 2);
    EXPECT_EQ(inventory->slot_items_count(0), 3);
    EXPECT_EQ(inventory->item_at(0).lock(), coins.back());
    EXPECT_EQ(inventory->item_index("cup"), 1);
    EXPECT_EQ(inventory->item_index("coin_1"), -1) << "only a slot's top item counts";
    EXPECT_TRUE(inventory->has_item("coin_1"));
    EXPECT_EQ(coins.front()->game(), world.game.get()) << "every item is a game object";

    // Removal by name also reaches an item below the top. The slot shrinks at once, but the item
    // stays a game object until the game's next update.
    inventory->remove_item_by_name("coin_1");
    EXPECT_EQ(inventory->slot_items_count(0), 2) << "taken from the bottom";
    EXPECT_EQ(coins.front()->game(), world.game.get()) << "it leaves the game at the next update";
    world.game->update(0.01f);
    EXPECT_EQ(coins.front()->game(), nullptr);
}

// Pages start at multiples of the six places. Item 12 lands in slot 12, the first of the third
// page, so the panel turns to 12. Once it is removed, slots 0 to 11 remain and the last page
// starts at 6.
TEST_F(Inventory, AddingPagesThePanelAndRemovingPagesBack) {
    panel_places(6);
    const auto inventory = add_inventory();
    for (int i = 0; i < 13; ++i) inventory->take_item(scene_test::inventory_item("hall", "item_" + std::to_string(i)));
    EXPECT_EQ(inventory->first_visible_slot(), 12);
    // "again" uses the slot name item_3, so it joins slot 3 and opens no new slot; the panel turns
    // to that slot's page.
    inventory->take_item(scene_test::inventory_item("hall", "again", "item_3"));
    EXPECT_EQ(inventory->first_visible_slot(), 0) << "the slot of item_3 is on the first page";
    inventory->set_first_visible_slot(12);
    inventory->remove_item_by_name("item_12");
    EXPECT_EQ(inventory->first_visible_slot(), 6) << "the last page emptied";
}

// With the name alone, the action neither takes the item nor starts a flight. With "instantly" the
// item is held before the next update, although it leaves the scene only during that update.
TEST_F(Inventory, TakeObjectNeedsBothParametersAndInstantlyTakesAtOnce) {
    const auto inventory = add_inventory();
    scene_item("cup");
    logic::Action take("take_object");
    take.set_param("name", "cup");
    custom(take);
    world.game->update(0.01f);
    EXPECT_FALSE(inventory->has_item("cup")) << "without instantly nothing happens";
    EXPECT_TRUE(inventory->flying_items().empty());

    take.set_param("instantly", true);
    custom(take);
    EXPECT_TRUE(inventory->has_item("cup"));
    world.game->update(0.01f);
    EXPECT_FALSE(world.scene->find_object("cup")) << "out of the scene at the next update";
}

TEST_F(Inventory, AnItemSavedInFlightLandsAtTheFirstUpdateAfterLoading) {
    const auto inventory = add_inventory();
    const auto cup = scene_item("cup");
    world.session.action_dispatcher().dispatch(logic::ObjectAction(names::click_inventory_item, cup));
    ASSERT_EQ(inventory->flying_items().size(), 1u);
    // While it flies, the item is not yet held; it is kept apart in flying_items, which pairs it
    // with a flag for having arrived.
    EXPECT_FALSE(inventory->has_item("cup"));

    const auto loaded = scene_test::record_round_trip(*inventory);
    ASSERT_EQ(loaded->flying_items().size(), 1u);
    // The loaded flight is marked arrived, so the item does not depend on a picture finishing its
    // way and cannot get lost between scene and inventory.
    EXPECT_TRUE(loaded->flying_items().begin()->second) << "marked arrived";
    // Called directly, because the loaded inventory has not been added to a game that would update
    // it.
    loaded->on_update(0.01f);
    EXPECT_TRUE(loaded->has_item("cup"));
    EXPECT_TRUE(loaded->flying_items().empty());
}

TEST_F(Inventory, ShowInventoryHoldsThePanelForItsTime) {
    panel_places(4);
    const auto inventory = add_inventory();
    inventory->take_item(scene_test::inventory_item("hall", "cup"));
    const auto controller = inventory->show_controller().lock();
    ASSERT_TRUE(controller);
    logic::Action show("show_inventory");
    show.set_param("time", 2.0f);
    custom(show);
    EXPECT_TRUE(controller->is_requested());
    // 19 steps of 0.1 s stay just under the two seconds; the next 0.15 s make 2.05, clear of any
    // rounding at the limit.
    for (int i = 0; i < 19; ++i) world.game->update(0.1f);
    EXPECT_TRUE(controller->is_requested()) << "1.9 s";
    world.game->update(0.15f);
    EXPECT_FALSE(controller->is_requested());

    inventory->hold_inventory();
    EXPECT_TRUE(inventory->inventory_held());
    inventory->release_inventory();
    // One release too many. If the count fell to -1, the next hold would only bring it back to 0
    // and the panel would not be requested.
    inventory->release_inventory();
    EXPECT_FALSE(controller->is_requested()) << "an unmatched release leaves no negative count";
    inventory->hold_inventory();
    EXPECT_TRUE(controller->is_requested());
}

// The cup and the jug share the slot "vessels" but belong to different scenes. When "cellar"
// attaches, the cup from "hall" goes and the jug stays, so items are judged one by one and not by
// slot. The global lamp belongs to no scene and is kept, which leaves two slots.
TEST_F(Inventory, SceneBsAttachDropsEachForeignItemAndKeepsTheRestOfItsSlot) {
    const auto inventory = add_inventory();
    const auto mine = scene_test::inventory_item("hall", "cup", "vessels");
    const auto foreign = scene_test::inventory_item("cellar", "jug", "vessels");
    const auto global = boost::make_shared<wt::GlobalInventoryItemGameObject>("lamp");
    // The element type is spelled out because the three pointers differ in type and must all
    // become ItemPtr.
    for (const auto& item : std::vector<wt::InventoryGameObject::ItemPtr>{mine, foreign, global})
        inventory->take_item(item);
    const auto cellar = boost::make_shared<wt::WanderTrailScene>("cellar");
    world.session.action_dispatcher().dispatch(logic::ObjectAction(names::attach_scene, cellar));
    EXPECT_FALSE(inventory->has_item("cup"));
    EXPECT_TRUE(inventory->has_item("jug")) << "the rest of the slot stays";
    EXPECT_TRUE(inventory->has_item("lamp"));
    EXPECT_EQ(inventory->items_count(), 2);
    // Unlike a removal by name, this takes effect without waiting for a game update.
    EXPECT_EQ(mine->game(), nullptr) << "the dropped item leaves the game";
    EXPECT_EQ(foreign->game(), world.game.get());
}

// First a round trip in the present form, which keeps the held items, the locks, the page and the
// hold count. Then records are written by hand in the older forms, which end earlier, and what
// they lack must take its default.
TEST_F(Inventory, RecordsOfEveryVersionRead) {
    const auto inventory = add_inventory();
    inventory->take_item(scene_test::inventory_item("hall", "cup"));
    logic::Action lock("inventory_item_takeable");
    lock.set_param("name", "key");
    lock.set_param("takeable", false);
    custom(lock);
    inventory->set_first_visible_slot(6);
    inventory->hold_inventory();
    const auto back = scene_test::record_round_trip(*inventory);
    EXPECT_TRUE(back->has_item("cup"));
    EXPECT_FALSE(back->is_item_takeable("key"));
    EXPECT_EQ(back->first_visible_slot(), 6);
    EXPECT_EQ(back->hold_count(), 1);

    for (std::int32_t version = 0; version <= 2; ++version) {
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            // The order of the writes below is the layout that load() expects, so a change to
            // either must keep older records readable.
            out.write_int(version);
            quill::io::write_item(out, std::vector<wt::InventoryGameObject::Slot>{});
            out.write_int(std::int32_t{0});  // flying items
            quill::io::write_item(out, std::list<wt::InventoryGameObject::ItemPtr>{});
            quill::io::write_item(out, std::list<wt::InventoryGameObject::SceneObjectPtr>{});
            // One mark: the number of entries, then the name and its value.
            out.write_int(std::int32_t{1});
            out.write_std_string("key");
            out.write_int(std::int32_t{2});
            // Version 1 adds the hidden flag and version 2 the first visible slot. None of these
            // three versions holds a hold count, so it reads as 0.
            if (version >= 1) out.write_bool(true);
            if (version >= 2) out.write_int(std::int32_t{6});
        }
        quill::io::IStream in(&buffer);
        wt::InventoryGameObject old;
        old.load(in);
        // Reading a field that the version does not have would run past the end of the buffer and
        // spoil the stream.
        EXPECT_TRUE(in.good()) << version;
        EXPECT_EQ(old.untakeable_marks().at("key"), 2) << version;
        EXPECT_EQ(old.first_visible_slot(), version >= 2 ? 6 : 0) << version;
        EXPECT_EQ(old.hold_count(), 0) << version;
        // Version 0 carries no hidden flag, so nothing is checked for it.
        if (version >= 1) {
            EXPECT_TRUE(old.is_hidden()) << version;
        }
    }
}

// With no places there is no page size to divide by and no slot to fly to, yet the click must
// still end with the item held and the page at 0.
TEST_F(Inventory, APanelWithoutPlacesStillTakesAClickedItem) {
    panel_places(0);
    const auto inventory = add_inventory();
    const auto cup = scene_item("cup");
    world.session.action_dispatcher().dispatch(logic::ObjectAction(names::click_inventory_item, cup));
    // Runs what was put on screen for a whole second, to let the flight finish; the game update
    // after it moves the item into the inventory.
    for (const auto& added : world.log->added) added.renderable->update(1.0f);
    world.game->update(0.01f);
    EXPECT_TRUE(inventory->has_item("cup"));
    EXPECT_EQ(inventory->first_visible_slot(), 0);
}

}  // namespace
