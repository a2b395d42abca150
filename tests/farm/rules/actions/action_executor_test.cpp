// The game's executor of named actions and the farm, item and game handlers it reaches.
#include "farm/rules/actions/action_executor.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/plants/water.h"
#include "farm/rules/actions/farm_actions.h"
#include "farm/rules/game_fixtures.h"
#include "farm/shop/shop_item.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/towns/town.h"
#include "game_base/logic/action_dispatcher.h"

namespace {

// A shop entry whose unit grants a seed pack.
class SeedPackShopEntry : public sun_vale::ShopItem {
public:
    std::int32_t draw_priority() override { return 0; }
    void draw(Brio::Graphics&) override {}
    const std::u16string& name() const override { return text_; }
    std::int32_t price() const override { return 0; }
    Brio::Image* image() override { return nullptr; }
    const std::u16string& description() const override { return text_; }
    bool is_blocked() override { return false; }
    std::string key() override { return "seed_pack"; }
    // Returns a separate entry rather than sharing this one. No state needs copying, because the
    // only member stays empty.
    std::shared_ptr<ShopItem> clone() const override { return std::make_shared<SeedPackShopEntry>(); }
    std::int32_t cursor() override { return 1; }
    // Each call makes a new item. Its name, "seeds", is what the shop test counts, and differs
    // from the entry's own key, "seed_pack".
    boost::shared_ptr<sun_vale::InventoryItem> granted_item() override {
        return boost::make_shared<items_test::CountingItem>("seeds", "bug_item");
    }

private:
    // Never filled: name() and description() return references, so they need a string that lives
    // as long as the entry.
    std::u16string text_;
};

using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionMessage;

class ActionExecutorTest : public farm_field_test::FarmTest {
protected:
    // The action as a document or a script sends it, through the game's dispatcher.
    void act(const Action& action) { game_->action_dispatcher().dispatch(ActionMessage(action)); }
    // Parameters are stored as text, as given, so a test can leave one out or misspell a value.
    // The executor alone decides what a missing or odd text means.
    static Action action(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> params) {
        Action record(name);
        for (const auto& [key, value] : params) record.set_param(key, value);
        return record;
    }
    // `count` ridges on the field, each carrying a plant of the listed name ("" for none).
    void action_ridges(const std::vector<std::string>& plants) {
        set(ridges_node("at_start"), "ridges_count", std::to_string(plants.size()));
        // The ridge count is written above before the farm is asked for its ridges. The farm must
        // really have that many, because std::next does not check for the end of the list.
        for (std::size_t i = 0; i < plants.size(); ++i) {
            auto ridge = std::next(farm().ridges().begin(), static_cast<long>(i));
            if (!plants[i].empty()) (*ridge)->set_vegetation(boost::make_shared<farm_field_test::TestPlant>(plants[i]));
        }
    }
    // Gives the plant names in ridge order with "" for a bare ridge, the same form action_ridges
    // takes, so the state before and after an action can be compared directly.
    std::vector<std::string> action_ridge_plants() {
        std::vector<std::string> names;
        for (const auto& ridge : farm().ridges())
            names.push_back(ridge->vegetation() ? ridge->vegetation()->name() : "");
        return names;
    }

    // Records what the game shows, so that tests can tell an action that flies a text from a
    // silent one.
    game_test::RecordingViews views_;
};

TEST_F(ActionExecutorTest, RequiredParametersAndExactNamesDecide) {
    action_ridges({"", "", ""});
    // A missing parameter and an empty one differ: without "name" the action does nothing, while
    // the empty name in the next step sets a mark called "".
    act(Action("set_mark"));
    EXPECT_TRUE(game_->marks().empty()) << "no name, no mark";
    act(action("set_mark", {{"name", ""}}));
    EXPECT_TRUE(game_->has_mark(""));
    // Names are matched exactly, so neither upper case nor a trailing space is forgiven. All these
    // attempts use the mark "x", which lets one check at the end cover them.
    for (const char* name : {"SET_MARK", "set_mark ", "brake_day_loop"}) act(action(name, {{"name", "x"}}));
    // The record inside is a valid set_mark, but the message travels under another action id, so
    // the executor must leave it alone.
    ActionMessage other(quill::kestrel_game::logic::ActionId("properties_quest_custom_action"));
    other.action = action("set_mark", {{"name", "x"}});
    game_->action_dispatcher().dispatch(other);
    EXPECT_FALSE(game_->has_mark("x"));

    act(action("enable_buy_water", {{"enable", "True"}}));
    EXPECT_FALSE(farm().buy_water_enabled()) << "only the text true is true";
    // The radius is cut to a whole number: "45.50" gives 45.
    act(action("set_enciting_mode_radius", {{"enable", "true"}, {"radius", "45.50"}}));
    EXPECT_TRUE(farm().enciting_mode());
    EXPECT_FLOAT_EQ(farm().enciting_radius(), 45.0f);
    // This action takes no radius of its own: the 7 is ignored and the radius becomes 100.
    act(action("set_enciting_mode", {{"enable", "true"}, {"radius", "7"}}));
    EXPECT_FLOAT_EQ(farm().enciting_radius(), 100.0f);

    act(action("set_ridges", {{"installed", "1"}}));
    EXPECT_EQ(farm().ridges().size(), 3u) << "without not_installed nothing moves";
    // With both counts given, the three ridges are divided into two installed and one not
    // installed.
    act(action("set_ridges", {{"installed", "2"}, {"not_installed", "1"}}));
    EXPECT_EQ(farm().ridges().size(), 2u);
    EXPECT_EQ(farm().not_installed_ridges().size(), 1u);
}

TEST_F(ActionExecutorTest, PlantsGoInRidgeOrderAndTheBuyListMovesNamesToItsEnd) {
    action_ridges({"rose", "lily", "rose", "rose"});
    // Both plants are taken before the removal, because afterwards the first ridge no longer leads
    // to its plant and is_removed could not be asked.
    const auto last_rose = farm().ridges().back()->vegetation();
    const auto first_rose = farm().ridges().front()->vegetation();
    // Each name in the list removes one plant, searching from the first ridge. Two roses named
    // means ridges 0 and 2 are cleared, and the rose on ridge 3 stays.
    act(action("remove_vegetation", {{"name", "rose; rose"}}));
    EXPECT_EQ(action_ridge_plants(), (std::vector<std::string>{"", "lily", "", "rose"}));
    EXPECT_TRUE(first_rose->is_removed());
    EXPECT_FALSE(last_rose->is_removed());

    // The first and third ridges are bare by now, so the action must pass over ridges without a
    // plant on its way to the last rose.
    act(action("set_helper_grab", {{"veg_name", "rose"}, {"value", "true"}}));
    EXPECT_TRUE(last_rose->cant_grab_helper());
    EXPECT_FALSE(farm().ridges().front()->vegetation());

    // Enabling "rose" moves it to the end (lily, tulip, rose) and "daisy" is appended after it.
    // Disabling "tulip" leaves lily, rose, daisy, and naming it a second time changes nothing.
    farm().mutable_buy_vegetation_set() = {"rose", "lily", "tulip"};
    act(action("enable_buy_vegetation", {{"name", "rose; daisy"}}));
    act(action("disable_buy_vegetation", {{"name", "tulip; tulip"}}));
    EXPECT_EQ(farm().buy_vegetation_set(), (std::list<std::string>{"lily", "rose", "daisy"}));

    act(Action("remove_all_vegetations"));
    EXPECT_EQ(action_ridge_plants(), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(ActionExecutorTest, AddVegetationWithoutAFreeRidgeKeepsNoItem) {
    set("root/vegetations", "vegetations", "rose");
    game_->item_creator().register_all(game_->game_holder());
    action_ridges({"lily"});
    game_->town(kLocation);
    // Shows that "rose" can be created at all. Without this, the zero count below could simply
    // mean that the item was unknown.
    const auto probe = game_->item_creator().create_item("rose");
    ASSERT_TRUE(probe);
    // One name is known but finds no free ridge, the other is not known. Neither may leave an item
    // in the inventory or disturb the lily.
    act(action("add_vegetation", {{"name", "rose; unknown"}}));
    EXPECT_EQ(game_->items_count("rose"), 0);
    EXPECT_EQ(action_ridge_plants(), (std::vector<std::string>{"lily"}));
}

TEST_F(ActionExecutorTest, MoneyInItemListsAndRemovals) {
    items_document("<items><water price=\"5\"/></items>");
    game_->item_creator().register_item(items_test::CountingItem("seeds", "bug_item"));
    // The farm and the town of the current location are made before any items are given; the last
    // step shows that a location lacking them receives nothing.
    farm();
    game_->town(kLocation);
    game_->set_money(10);
    // The count applies to each listed name: money goes from 10 to 13 and three seeds are added.
    // "money" is handled as the game's money, not as an item.
    act(action("add_items", {{"name", "money; seeds"}, {"count", "3"}}));
    EXPECT_EQ(game_->money(), 13);
    EXPECT_EQ(game_->items_count("seeds"), 3);
    EXPECT_TRUE(views_.texts.empty()) << "money given by an action flies no text";

    // Taking 50 from 13 stops at 0 instead of going negative. Unlike the gift above, the removal
    // does fly a text.
    act(action("remove_items", {{"name", "money"}, {"count", "50"}}));
    EXPECT_EQ(game_->money(), 0);
    EXPECT_EQ(views_.texts.size(), 1u);
    act(action("remove_items", {{"name", "seeds"}}));
    EXPECT_EQ(game_->items_count("seeds"), 2) << "the count defaults to 1";

    act(action("add_items", {{"name", "seeds"}, {"location", "location_2"}}));
    EXPECT_EQ(game_->items_count("seeds"), 2) << "a location without town and farm gets nothing";
}

TEST_F(ActionExecutorTest, BarrelsKeepAnUndefinedLevelAndFillTheWater) {
    items_document("<items><water price=\"5\"/></items>");
    storage_levels(kLocation, "water_storage", 2, 3);
    farm().water_storage().load_levels();
    // Starts at level 1 so that the refused level 5 can be told apart from one that was accepted
    // or reset.
    farm().water_storage().set_level(1);
    // Level 5 is not defined, so the level stays 1, yet the water is still filled to that level's
    // 3. Level 2 is defined, and there the water rises to 6.
    act(action("set_barrels", {{"count", "5"}}));
    EXPECT_EQ(farm().water_storage().level(), 1);
    EXPECT_EQ(game_->water_count(), 3);
    act(action("set_barrels", {{"count", "2"}}));
    EXPECT_EQ(farm().water_storage().level(), 2);
    EXPECT_EQ(game_->water_count(), 6);

    act(action("set_boxes", {{"count", "9"}}));
    EXPECT_EQ(farm().product_storage().level(), 9) << "no bounds for the boxes";
}

TEST_F(ActionExecutorTest, ShopEntriesAreCopiedCountTimes) {
    farm();
    game_->town(kLocation);
    game_->shop_items().register_shop_item("seed_pack", std::make_shared<SeedPackShopEntry>());
    game_->item_creator().register_item(items_test::CountingItem("seeds", "bug_item"));
    // Two copies grant two seeds. The unknown entry and the count of 0 that follow add nothing, so
    // the total must still be 2.
    act(action("add_shop_items", {{"name", "seed_pack"}, {"count", "2"}}));
    act(action("add_shop_items", {{"name", "missing"}}));
    act(action("add_shop_items", {{"name", "seed_pack"}, {"count", "0"}}));
    EXPECT_EQ(game_->items_count("seeds"), 2);
}

TEST_F(ActionExecutorTest, GameSwitchesAndAnUnknownWeapon) {
    act(action("enable_town", {{"name", "location_2; location_3"}}));
    EXPECT_TRUE(game_->is_town_enabled("location_2"));
    EXPECT_TRUE(game_->is_town_enabled("location_3"));
    act(action("disable_town", {{"name", "location_3"}}));
    EXPECT_FALSE(game_->is_town_enabled("location_3"));
    act(Action("enable_helper"));
    const auto helper = game_->helper();
    // Enabling again replaces the helper instead of keeping the present one, which is why the two
    // are expected to differ.
    act(Action("enable_helper"));
    EXPECT_TRUE(game_->helper());
    EXPECT_NE(game_->helper(), helper);
    act(Action("disable_helper"));
    EXPECT_FALSE(game_->helper());

    items_document("<weapons><stick attack=\"2\" cursor=\"a\"/></weapons>");
    // An unknown weapon is ignored without an exception and without becoming the current one; the
    // known "stick" is then taken up at once.
    EXPECT_NO_THROW(act(action("add_weapon", {{"name", "no_such_weapon"}})));
    EXPECT_FALSE(game_->current_weapon());
    act(action("add_weapon", {{"name", "stick"}}));
    EXPECT_EQ(game_->current_weapon_name(), "stick");

    act(Action("start_day"));
    EXPECT_TRUE(game_->shop_screen_flag());
    // The action only raises a flag on the farm; the test does not expect the move itself.
    act(Action("auto_go_to_town"));
    EXPECT_TRUE(farm().need_to_go_town());
    act(action("set_robin_fire", {{"value", "true"}}));
    EXPECT_TRUE(user_->robin_fire());
}

TEST_F(ActionExecutorTest, LocationSwitchesMakeOrSpareFarms) {
    act(action("set_no_producing_flowers_mode", {{"enable", "true"}, {"location", ""}}));
    EXPECT_TRUE(farm().no_producing_mode()) << "an empty location is the current one";
    // Here an empty location does not stand for the current one, unlike in the switch above.
    // Neither call may create a farm as a side effect of storing a count.
    act(action("set_bouquets_count", {{"location", ""}, {"count", "9"}}));
    act(action("set_bouquets_count", {{"location", "location_2"}, {"count", "9"}}));
    EXPECT_FALSE(game_->have_farm("")) << "the bouquet count makes no farm";
    EXPECT_FALSE(game_->have_farm("location_2"));
    act(action("set_boss_bug", {{"boss_name", ""}}));
    EXPECT_FALSE(farm().boss_bug());
}

}  // namespace
