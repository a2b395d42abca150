// Inventory items in a scene and in the inventory: the click that takes an item or runs its
// cant-take list, take locks, shared slots, the cursor and records; the slot game object's
// lists, design-mode defaults, state changes, unlisted targets, the common cursor and the
// conversion of the older click-list layout.
#include "adventure/objects/inventory_item_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "kestrel/config/config.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace names = quill::kestrel_game::logic::action_names;
namespace logic = quill::kestrel_game::logic;
namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

class InventoryItems : public ::testing::Test {
protected:
    // Subscribes to three actions and notes their names in order of arrival, which is how the
    // tests tell a taken item from a refused click.
    InventoryItems() : connections_(&world.session.action_dispatcher()) {
        for (const logic::ActionId* id : {&names::click_material_object, &names::click_inventory_item})
            connections_.connect(*id, [this](const logic::BaseAction& m) { lines.push_back(m.id.name()); });
        // An action from a list arrives wrapped in a custom_action message, so the inner name is
        // noted: a cant-take list shows up as "play_sound", not as "custom_action". The cast
        // relies on this id being sent with an ActionMessage.
        connections_.connect(names::custom_action, [this](const logic::BaseAction& m) {
            lines.push_back(static_cast<const logic::ActionMessage&>(m).action.name());
        });
    }
    // The object joins the scene at once. Properties read on attaching must therefore be put
    // before this call, while the cant-take list and the conditions may follow, as they are looked
    // up at the click.
    boost::shared_ptr<wt::InventoryItemSceneObject> add_item(const std::string& name) {
        auto item = boost::make_shared<wt::InventoryItemSceneObject>(name, 1);
        world.scene->add_object(item);
        return item;
    }
    boost::shared_ptr<wt::InventoryGameObject> add_inventory() {
        auto inventory = boost::make_shared<wt::InventoryGameObject>();
        world.game->add_object(inventory);
        return inventory;
    }
    // Sends the lock or release as an action, the way a script would. The text may name several
    // items, separated by semicolons.
    void takeable(const std::string& names_text, bool on) {
        logic::Action action("inventory_item_takeable");
        action.set_param("name", names_text);
        action.set_param("takeable", on ? "true" : "false");
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    static void cant_take_list(const std::string& item) {
        SceneWorld::put_property(SceneWorld::object_path(item) + "/cant_take_actions", "actions", "play_sound");
    }

    // Lets every flight of the log land, then the inventory takes what landed.
    void land() {
        // A second is enough to finish a flight. The flights must end before the game update,
        // because the inventory picks up landed items there; in the other order they would still
        // count as flying.
        for (const auto& added : world.log->added) added.renderable->update(1.0f);
        world.game->update(0.01f);
    }

    SceneWorld world{{"cup.png", "coin.png", "coin_2.png"}};
    std::vector<std::string> lines;

private:
    // Declared last so that it is built after the world whose dispatcher it uses, and destroyed
    // before both that world and the lines its handlers write to.
    logic::ActionConnections connections_;
};

TEST_F(InventoryItems, AFreeItemIsTakenAtTheFirstClick) {
    const auto inventory = add_inventory();
    const auto cup = add_item("cup");
    EXPECT_EQ(cup->cursor(), "active_object");
    // An accepted click reports itself first as a click on a material object and then as one on an
    // inventory item. A refused click lacks the second report.
    cup->on_click({1, 1});
    EXPECT_EQ(lines, (std::vector<std::string>{"click_material_object", "click_inventory_item"}));
    EXPECT_FALSE(inventory->has_item("cup")) << "still flying";
    land();
    EXPECT_TRUE(inventory->has_item("cup"));
    EXPECT_FALSE(world.scene->find_object("cup")) << "taken out of its scene";
}

TEST_F(InventoryItems, RefusedClicksRunTheCantTakeList) {
    const auto cup = add_item("cup");
    cant_take_list("cup");
    // With no inventory in the game there is nowhere to put the cup, so the click is refused even
    // though nothing locks the item.
    cup->on_click({1, 1});
    EXPECT_EQ(lines, (std::vector<std::string>{"click_material_object", "play_sound"})) << "no inventory";

    const auto inventory = add_inventory();
    // Now an inventory exists, so the failing condition is the single reason for the refusal. It
    // is set after the cup was attached and still counts, as the conditions are evaluated at the
    // click.
    SceneWorld::put_property(SceneWorld::object_path("cup") + "/can_take", "conditions", "false");
    lines.clear();
    cup->on_click({1, 1});
    EXPECT_EQ(lines, (std::vector<std::string>{"click_material_object", "play_sound"})) << "failing conditions";
    // Clears the condition, otherwise can_take would stay false below whatever the locks say.
    SceneWorld::put_property(SceneWorld::object_path("cup") + "/can_take", "conditions", "");

    // Locks are counted per item name. The cup goes to 1, then 2, then back to 1 and stays locked,
    // while the coin is locked once by the shared list.
    takeable("cup; coin", false);
    takeable("cup", false);
    takeable("cup", true);
    EXPECT_FALSE(cup->can_take()) << "two locks need two releases";
    EXPECT_FALSE(inventory->is_item_takeable("coin"));
    takeable("cup", true);
    EXPECT_TRUE(cup->can_take());
    // The count is already 0 here and does not go below it. If it fell to -1, the lock on the next
    // line would bring it to 0 and the cup could be taken.
    takeable("cup", true);
    takeable("cup", false);
    EXPECT_FALSE(cup->can_take()) << "a release without a lock leaves no credit";
}

TEST_F(InventoryItems, EqualSlotNamesShareASlot) {
    const auto inventory = add_inventory();
    // The slot names are put before the items are made and attached. The third item gets none and
    // falls back to its own name.
    SceneWorld::put_property(SceneWorld::object_path("coin"), "slot_name", "coins");
    SceneWorld::put_property(SceneWorld::object_path("coin_2"), "slot_name", "coins");
    const auto coin = add_item("coin");
    const auto other = add_item("coin_2");
    const auto cup = add_item("cup");
    EXPECT_EQ(cup->slot_name(), "cup") << "its own name without the key";
    // The cup is clicked between the two coins on purpose: the second coin must join slot 0,
    // opened by the first, instead of landing behind the cup in a new slot.
    coin->on_click({1, 1});
    cup->on_click({1, 1});
    other->on_click({1, 1});
    land();
    // Three items were taken but the count is 2, as it counts slots. The number inside a slot has
    // to be asked for separately.
    ASSERT_EQ(inventory->items_count(), 2);
    EXPECT_EQ(inventory->slot_items_count(0), 2);
    EXPECT_EQ(inventory->slots()[0][1]->object_name(), "coin_2");

    // The copy is read from the record and not added to the game, so the grouping and the order
    // within a slot must come through the record itself.
    const auto back = scene_test::record_round_trip(*inventory);
    ASSERT_EQ(back->slots().size(), 2u);
    EXPECT_EQ(back->slots()[0][1]->slot_name(), "coins");
}

TEST_F(InventoryItems, AttachingDropsOnlyTheItemsOfOtherScenesThatAreNotGlobal) {
    auto inventory = boost::make_shared<wt::InventoryGameObject>();
    // All three are taken before the inventory joins the game, so nothing is dropped yet; the
    // sorting out happens when it is attached.
    inventory->take_item(scene_test::inventory_item("hall", "cup"));
    // The third argument is the slot name, which puts this coin of another scene into the cup's
    // slot. Dropping it must leave the slot and its other item in place.
    inventory->take_item(scene_test::inventory_item("cellar", "coin", "cup"));
    inventory->take_item(boost::make_shared<wt::GlobalInventoryItemGameObject>("lamp"));
    world.game->add_object(inventory);
    EXPECT_TRUE(inventory->has_item("cup"));
    EXPECT_FALSE(inventory->has_item("coin"));
    EXPECT_TRUE(inventory->has_item("lamp"));
    // Two slots remain, the cup's and the lamp's. A slot is not lost when one of its items goes,
    // as long as another is left in it.
    ASSERT_EQ(inventory->items_count(), 2);
    EXPECT_EQ(inventory->slot_items_count(0), 1) << "the cup kept the slot it shared";
}

TEST_F(InventoryItems, AnItemAndItsSceneShareOneObjectAndAGlobalRecordStartsWithThreeVersions) {
    const auto lamp = boost::make_shared<wt::GlobalInventoryItemSceneObject>("lamp", 1);
    const auto item = boost::make_shared<wt::GlobalInventoryItemGameObject>(lamp);
    std::stringbuf buffer;
    {
        // Both objects go through one stream, the scene object first and then the item that refers
        // to it. The shared stream lets the reader tie the second mention to the object already
        // read.
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, lamp);
        // Written through the base pointer, as a slot would hold it, so the record must also carry
        // the concrete type. The cast after reading checks that.
        quill::io::write_item(out, boost::shared_ptr<wt::InventorySlotGameObject>(item));
        ASSERT_TRUE(out.good());
    }
    {
        // A second buffer takes the bare record, without what write_item puts around it, so the
        // version words stand at the very front: three zero words of 4 bytes make the 12 bytes
        // compared.
        std::stringbuf plain;
        quill::io::OStream out(&plain);
        item->save(out);
        const std::string bytes = plain.str();
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(bytes.substr(0, 12), std::string(12, '\0')) << "three version words";
    }
    quill::io::IStream in(&buffer);
    boost::shared_ptr<wt::GlobalInventoryItemSceneObject> lamp_back;
    boost::shared_ptr<wt::InventorySlotGameObject> item_back;
    quill::io::read_item(in, lamp_back);
    quill::io::read_item(in, item_back);
    ASSERT_TRUE(in.good());
    // Reading gives back a base pointer; a null result here would mean the concrete type was lost.
    const auto global = boost::dynamic_pointer_cast<wt::GlobalInventoryItemGameObject>(item_back);
    ASSERT_TRUE(global);
    EXPECT_EQ(global->scene_object(), lamp_back) << "one object, not two";
    EXPECT_EQ(global->scene_name(), "common_scene");
    EXPECT_EQ(global->object_name(), "lamp");

    const wt::InventoryItemGameObject unread;
    EXPECT_EQ(unread.object_name(), "") << "a record not read yet answers empty names";
    EXPECT_EQ(unread.slot_name(), "");
}

// ---- the slot game object

class SlotGameObject : public InventoryItems {
protected:
    // Builds a property path below the cup's own node; an empty rest gives the node itself.
    static std::string node(const std::string& rest = "") { return SceneWorld::object_path("cup") + rest; }
    // The inventory keeps the item too, so the returned pointer is just a handle for the test. The
    // inventory is already in the game, so the item meets its properties during this call.
    boost::shared_ptr<wt::InventoryItemGameObject> take_cup() {
        auto item = scene_test::inventory_item("hall", "cup");
        inventory->take_item(item);
        return item;
    }
    // Design mode for the life of the guard.
    struct DesignMode {
        DesignMode() { set(true); }
        // Runs at the end of the test, also after a failed assertion returns early, so design mode
        // does not leak into later tests. It sets the flag to false and does not bring back an
        // earlier value.
        ~DesignMode() { set(false); }
        static void set(bool on) {
            quill::kestrel::Config& app = quill::kestrel::app_config();
            app.set("debug/@design_mode", on);
            app.apply_values();
        }
    };
    // Reads the stored text without going through the item. A missing manager, node or key gives
    // "(missing)", which keeps it apart from a key that exists with an empty value.
    static std::string value(const std::string& path, const std::string& key) {
        auto* manager = quill::kestrel::manager("hall");
        auto* found = manager ? manager->find_node(path) : nullptr;
        auto* property = found ? found->own_property(key) : nullptr;
        return property ? property->value() : "(missing)";
    }

    // Initialised after the base fixture, whose world and game it needs, so each test starts with
    // an attached, empty inventory.
    boost::shared_ptr<wt::InventoryGameObject> inventory = add_inventory();
};

TEST_F(SlotGameObject, OutsideDesignModeMissingListsReadEmptyAndUnlistedTargetsAnswerDefaults) {
    const auto cup = take_cup();
    EXPECT_TRUE(cup->click_actions().empty());
    // The answer is an empty text and not "(missing)": the key exists by now, but no default
    // action was written into it outside design mode.
    EXPECT_EQ(value(node("/states/normal"), "click_actions"), "");
    EXPECT_EQ(cup->use_actions().size(), 2u) << "default and any_click";
    EXPECT_TRUE(cup->use_actions().at("default").empty());
    // For a target without an entry the item leaves the hand after use but stays in the inventory.
    // The two answers are independent defaults.
    EXPECT_TRUE(cup->removes_after_use("door"));
    EXPECT_FALSE(cup->removes_from_inventory("door"));
    EXPECT_EQ(cup->over_object_cursor("door"), "normal");
    EXPECT_FALSE(cup->object_holder("door"));
}

TEST_F(SlotGameObject, UseEntriesReadTheirKeysOrTheCommonCursor) {
    // The cursor shared by all items is stored with the common manager. The door entry names no
    // cursor and gets this one, while the well entry has its own.
    SceneWorld::put_property("root/common/item_in_hand", "over_object_cursor", "use_here",
                             quill::kestrel::kCommonPropertyManagerId);
    SceneWorld::put_property(node("/inventory_actions/door"), "remove_from_inventory", "true");
    SceneWorld::put_property(node("/inventory_actions/door"), "remove_after_use", "false");
    SceneWorld::put_property(node("/inventory_actions/well"), "over_object_cursor", "pour");
    SceneWorld::put_property(node("/inventory_actions/well"), "actions", "play_sound");
    SceneWorld::put_property(node("/inventory_on_over_actions"), "objects", "well");
    SceneWorld::put_property(node("/inventory_on_over_actions/well"), "actions", "set_mark");
    const auto cup = take_cup();
    // The list of targets is put after the cup was taken, so the item must notice a later change.
    // The door is named twice and still answers as one entry.
    SceneWorld::put_property(node("/inventory_actions"), "objects", "door; well; door");
    EXPECT_EQ(cup->over_object_cursor("door"), "use_here");
    EXPECT_EQ(cup->over_object_cursor("well"), "pour");
    // The entry says false for this key, but leaving the inventory implies leaving the hand, so
    // the stored value is overruled.
    EXPECT_TRUE(cup->removes_after_use("door")) << "removed from the inventory, so out of the hand";
    EXPECT_TRUE(cup->removes_from_inventory("door"));
    ASSERT_EQ(cup->over_actions().at("well").size(), 1u);

    // Shortening the list drops the well's holder while its action list stays. Code that walks the
    // use lists can therefore meet targets that are no longer listed.
    SceneWorld::put_property(node("/inventory_actions"), "objects", "door");
    EXPECT_FALSE(cup->object_holder("well")) << "dropped from the entries";
    EXPECT_EQ(cup->use_actions().at("well").size(), 1u) << "its list stays";
}

TEST_F(SlotGameObject, ANewStateTakesEffectAfterOneUpdate) {
    SceneWorld::put_property(node("/states/open"), "click_actions", "play_sound");
    const auto cup = take_cup();
    // The call only asks for the change: until the next game update the item answers with the
    // lists of its old state, which are empty here.
    cup->set_state("open");
    EXPECT_TRUE(cup->click_actions().empty());
    world.game->update(0.01f);
    ASSERT_EQ(cup->click_actions().size(), 1u);
    EXPECT_EQ(cup->click_actions()[0].name(), "play_sound");
    // By now the new state is in effect, and the record carries it.
    EXPECT_EQ(scene_test::record_round_trip(*cup)->state(), "open");
}

TEST_F(SlotGameObject, DesignModeGivesANewItemItsDefaultsAndConvertsTheOldLayout) {
    // Must come before the cup is taken, as the defaults and the conversion are applied while the
    // item joins the inventory.
    const DesignMode design;
    const std::string old = node("/inventory_click_actions");
    // Builds the older layout three levels deep: an action, its parameter, and a condition with
    // its own key. Each level is checked again below, so a conversion that copied only the top
    // would fail.
    SceneWorld::put_property(old, "actions", "set_mark");
    SceneWorld::put_property(old + "/set_mark", "name", "cup_used");
    SceneWorld::put_property(old + "/set_mark/conditions", "conditions", "have_marks");
    SceneWorld::put_property(old + "/set_mark/conditions/have_marks", "keys", "door");
    const auto cup = take_cup();
    EXPECT_EQ(value(node("/states/normal"), "click_actions"), "set_mark");
    EXPECT_EQ(value(node("/states/normal/set_mark"), "name"), "cup_used");
    EXPECT_EQ(value(node("/states/normal/set_mark/conditions"), "conditions"), "have_marks");
    EXPECT_EQ(value(node("/states/normal/set_mark/conditions/have_marks"), "keys"), "door");
    auto* manager = quill::kestrel::manager("hall");
    // The old nodes are moved, not copied. If they stayed, the same list would be stored in two
    // places.
    EXPECT_FALSE(manager->find_node(old));
    EXPECT_FALSE(manager->find_node(old + "/set_mark/conditions/have_marks"));
    // The old layout held no use list, so the default entry is filled with a hint action although
    // the click list was converted.
    ASSERT_EQ(cup->use_actions().at("default").size(), 1u);
    EXPECT_EQ(cup->use_actions().at("default")[0].name(), "random_hint");

    // This item has no older list to convert and so gets the default click action, with its own
    // name as the parameter.
    auto fresh = scene_test::inventory_item("hall", "coin");
    inventory->take_item(fresh);
    ASSERT_EQ(fresh->click_actions().size(), 1u);
    EXPECT_EQ(fresh->click_actions()[0].name(), "take_from_inventory");
    EXPECT_EQ(fresh->click_actions()[0].params().at("name"), "coin");
}

}  // namespace
