// The farm's modal screens over the field: buying a plant (exact money, halved prices, a refused
// purchase, the second click, no ridge), selling or upgrading one, choosing an upgrade, the
// level-up frame, the continue-day screen, and the skill and perk choices.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>

#include "farm/app/game_session.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/ridge.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/perk.h"
#include "farm/rules/saved_games.h"
#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "farm/screens/buy_vegetation_screen.h"
#include "farm/screens/continue_day_screen.h"
#include "farm/screens/level_up_control.h"
#include "farm/screens/level_up_screen.h"
#include "farm/screens/perks_screen.h"
#include "farm/screens/sell_vegetation_screen.h"
#include "farm/screens/skill_up_screen.h"
#include "farm/screens/upgrade_vegetation_control.h"
#include "farm/screens/upgrade_vegetation_screen.h"
#include "farm_screens_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/fixed_font.h"

namespace farm_screens_test {
namespace {

// Runs the farm's modal windows against a prepared game: plant types, skills and perks are written
// into the property documents first, then a window is built, pushed and driven through its public
// handlers. Outcomes are read from the game, the plant, the user and the screen stack. A purchase
// changes money and plants at once, while blinking, relooking and leaving the stack take steps.
// Screens are mostly locals handed to the stack by pointer, so a test lets them close or pops them
// before they go out of scope.
class ModalScreensTest : public FarmScreensTest {
protected:
    // The plant types "rose" (price 15) and "tulip" (14) for sale on the farm, the player holding
    // `money`, and the farm's first ridge chosen for planting.
    sun_vale::Ridge& buy_setup(std::int32_t money) {
        set("root/vegetations/rose", "price_buy", "15");
        set("root/vegetations/tulip", "price_buy", "14");
        // The order gives the plant buttons their indices: 0 is the rose, 1 the tulip.
        farm().mutable_buy_vegetation_set() = {"rose", "tulip"};
        game_->set_money(money);
        sun_vale::Ridge& ridge = *farm().ridges().front();
        // The purchase plants on the game's selected ridge and clears that selection, so a test
        // that buys repeatedly calls this setup again for each pass.
        game_->set_selected_ridge(&ridge);
        return ridge;
    }
    // Pushes the screen modally and lets its show effect run out.
    void show(sun_vale::SVBasicScreen& screen) {
        system().push_modal_screen(&screen);
        step(30);
    }
    // A plant of the type standing on the farm's first ridge.
    boost::shared_ptr<sun_vale::Vegetation> planted(const std::string& name) {
        auto plant = boost::make_shared<sun_vale::Vegetation>(name, kLocation);
        sun_vale::Ridge& ridge = *farm().ridges().front();
        // The link is made from both ends, ridge to plant and plant to ridge, as the purchase
        // screen leaves it.
        ridge.set_vegetation(plant);
        plant->set_ridge(&ridge);
        return plant;
    }
};

TEST_F(ModalScreensTest, BuyingPlantsTheSelectedPlantOnTheRidgeAndChargesItsPrice) {
    // Money equal to the price, then the cheap-purchase chance halving 15 (to 8) and 14 (to 7).
    const struct {
        int plant;
        std::int32_t money;
        float cheap_chance;
        // The halved prices round up: 20 - 8 = 12 is left after the rose and 20 - 7 = 13 after the
        // tulip.
        std::int32_t left;
    } cases[] = {{0, 15, 0.0f, 0}, {0, 20, 1.0f, 12}, {1, 20, 1.0f, 13}};
    for (const auto& c : cases) {
        sun_vale::Ridge& ridge = buy_setup(c.money);
        // The passes share the farm's first ridge, so the plant of the previous pass has to go.
        ridge.set_vegetation(nullptr);
        game_->bonuses()->percent_chance_buy_items_cheap = c.cheap_chance;
        sun_vale::BuyVegetationScreen screen(host(), game_.get(), {400, 300});
        show(screen);
        // A click on the plant already selected would buy it here and now, so the button is used
        // only to change the selection.
        if (c.plant != screen.selected_index()) screen.on_plant_button(c.plant);
        step();
        screen.buy();
        EXPECT_EQ(game_->money(), c.left) << c.plant << " " << c.money;
        ASSERT_TRUE(ridge.vegetation());
        EXPECT_EQ(ridge.vegetation()->name(), c.plant == 0 ? "rose" : "tulip");
        EXPECT_EQ(ridge.vegetation()->ridge(), &ridge);
        EXPECT_EQ(game_->selected_ridge(), nullptr);
        // Also lets the closing effect end while the screen, a local of this pass, still exists.
        step(30);
        EXPECT_TRUE(system().is_empty()) << "the screen shrank back into the ridge";
    }
}

TEST_F(ModalScreensTest, ARefusedPurchaseBlinksThePriceRedAndKeepsTheNoMoneyLook) {
    sun_vale::Ridge& ridge = buy_setup(14);
    sun_vale::BuyVegetationScreen screen(host(), game_.get(), {0, 0});
    show(screen);
    EXPECT_TRUE(screen.no_money_look()) << "14 is short of the rose's 15";
    screen.buy();
    EXPECT_EQ(game_->money(), 14);
    EXPECT_FALSE(ridge.vegetation());
    int red_phases = 0;
    bool was_red = false;
    // Long enough for the blinking to run out, so that the count is final and the colour
    // afterwards is the resting one.
    for (int i = 0; i < 300; ++i) {
        step();
        const bool red = screen.price_text().color() == Brio::Color(255, 0, 0, 255);
        // Counts changes into red, not red frames: red, red, normal, red makes two phases.
        if (red && !was_red) ++red_phases;
        was_red = red;
    }
    EXPECT_EQ(red_phases, 3);
    EXPECT_EQ(screen.price_text().color(), screen.price_color());
    EXPECT_TRUE(screen.no_money_look());
    EXPECT_FALSE(system().is_empty()) << "the screen stays open";
    // The look follows the money while the window is open: at exactly 15 the next step drops it.
    game_->set_money(15);
    step();
    EXPECT_FALSE(screen.no_money_look());
}

TEST_F(ModalScreensTest, TheSelectedPlantClickedAgainIsBoughtUnlessATutorialRuns) {
    for (const bool tutorial : {true, false}) {
        sun_vale::Ridge& ridge = buy_setup(100);
        ridge.set_vegetation(nullptr);
        // A current tutorial of whatever name turns off buying by a second click; the plant can
        // still be selected.
        if (tutorial) game_->tutorial_manager().set_current_tutorial("other");
        sun_vale::BuyVegetationScreen screen(host(), game_.get(), {0, 0});
        show(screen);
        // The buttons made while opening are left out, so the difference below counts just the
        // rebuilds caused by the click.
        const int made = screen.plant_buttons_made();
        // Index 0 is selected on opening, so the first click on 1 moves the selection and the
        // second click is the one that may buy.
        screen.on_plant_button(1);
        step();
        EXPECT_EQ(screen.plant_buttons_made() - made, 2) << "the old selection and the new one are rebuilt";
        EXPECT_FALSE(ridge.vegetation());
        screen.on_plant_button(1);
        EXPECT_EQ(static_cast<bool>(ridge.vegetation()), !tutorial);
        // The tutorial belongs to the game and not to the screen; left set, it would block the
        // purchase in the second pass too.
        if (tutorial) game_->tutorial_manager().set_current_tutorial("");
        // In the tutorial pass nothing was bought and the window is still open, so it is popped
        // before it is destroyed.
        system().pop_all_screens();
        step();
    }
}

TEST_F(ModalScreensTest, BuyingWithoutAChosenRidgeClosesWithoutCharging) {
    buy_setup(100);
    // The money is enough, so the unchanged 100 is due to the missing ridge alone.
    game_->set_selected_ridge(nullptr);
    sun_vale::BuyVegetationScreen screen(host(), game_.get(), {0, 0});
    show(screen);
    screen.buy();
    EXPECT_EQ(game_->money(), 100);
    step(30);
    EXPECT_TRUE(system().is_empty());
}

TEST_F(ModalScreensTest, AnEmptyBuySetOffersNothingAndEscapeCloses) {
    // Without buy_setup the farm has no plants for sale. The money is there, so the disabled
    // button below comes from the empty set.
    game_->set_money(100);
    sun_vale::BuyVegetationScreen screen(host(), game_.get(), {0, 0});
    show(screen);
    EXPECT_TRUE(screen.plant_buttons().empty());
    // No plant is selected, which the index shows as -1.
    EXPECT_EQ(screen.selected_index(), -1);
    EXPECT_FALSE(screen.buy_button().is_enabled());
    screen.on_escape();
    step(30);
    EXPECT_TRUE(system().is_empty());
}

TEST_F(ModalScreensTest, AnUnsellablePlantOffersOnlyItsUpgradeBoughtWithExactMoney) {
    set("root/vegetations/bean", "can_sell", "0");
    set("root/vegetations/bean", "upgrade_to_vegetation", "big_bean");
    set("root/vegetations/bean", "upgrade_price", "40");
    // The type's properties are written before the plant is made, here and in the tests below.
    const boost::shared_ptr<sun_vale::Vegetation> plant = planted("bean");
    game_->set_money(40);
    sun_vale::SellVegetationScreen screen(host(), game_.get(), farm().ridges().front().get(), 5);
    show(screen);
    EXPECT_FALSE(screen.sell_button().is_visible());
    EXPECT_FALSE(screen.price_text().is_visible());
    // The button is reached by pointer and exists for a plant with an upgrade, hence the check
    // before its use.
    ASSERT_NE(screen.upgrade_button(), nullptr);
    EXPECT_EQ(screen.upgrade_price(), 40);
    screen.on_enter();
    step(30);
    EXPECT_FALSE(system().is_empty()) << "Enter does not close the window";
    // With a single target there is nothing to choose, so the upgrade is paid and carried out
    // within this call, on the same plant object.
    screen.upgrade();
    EXPECT_EQ(game_->money(), 0);
    EXPECT_EQ(plant->name(), "big_bean");
    step(30);
    EXPECT_TRUE(system().is_empty());
}

TEST_F(ModalScreensTest, AnUpgradeShortOfMoneyBlinksItsPriceRed) {
    set("root/vegetations/bean", "upgrade_to_vegetation", "big_bean");
    set("root/vegetations/bean", "upgrade_price", "40");
    const boost::shared_ptr<sun_vale::Vegetation> plant = planted("bean");
    // One coin short of the upgrade's 40.
    game_->set_money(39);
    sun_vale::SellVegetationScreen screen(host(), game_.get(), farm().ridges().front().get(), 5);
    show(screen);
    ASSERT_NE(screen.upgrade_button(), nullptr);
    EXPECT_EQ(screen.upgrade_look(), "root/sell_vegetation_screen/upgrade_no_money");
    screen.upgrade();
    EXPECT_EQ(game_->money(), 39);
    EXPECT_EQ(plant->name(), "bean");
    step(2);  // the blinker turns with the frame, the colour follows on the next
    EXPECT_EQ(screen.upgrade_price_text().color(), Brio::Color(255, 0, 0, 255));
    // The blinking ends by itself within these steps and the text returns to its normal colour.
    step(200);
    EXPECT_EQ(screen.upgrade_price_text().color(), screen.normal_color());
}

// The window asks the upgrade's whole price however far the plant has grown towards it (a rose
// ready to upgrade once read "Upgrade: 1 coins").
TEST_F(ModalScreensTest, TheUpgradesPriceIsTheWholePriceHoweverFarThePlantHasGrown) {
    set("root/vegetations/bean", "upgrade_to_vegetation", "big_bean");
    set("root/vegetations/bean", "upgrade_price", "100");
    set("root/vegetations/bean", "upgrade_time_min", "140");
    set("root/vegetations/bean", "upgrade_time_max", "140");
    const boost::shared_ptr<sun_vale::Vegetation> plant = planted("bean");
    game_->set_money(100);
    // Not grown at all, three quarters grown, and ready. A price that shrank with the time left
    // would read 100 * 35 / 140 = 25 in the second case.
    for (const float left : {140.0f, 35.0f, 0.0f}) {
        plant->set_upgrade_time(left);
        sun_vale::SellVegetationScreen screen(host(), game_.get(), farm().ridges().front().get(), 5);
        EXPECT_EQ(screen.upgrade_price(), 100) << left << " s left";
    }
}

// A plant that grows into one of two kinds: Upgrade lets the player choose first, and the kind
// chosen is the one paid for and planted; the window leaves once the choice has.
TEST_F(ModalScreensTest, AnUpgradeOfTwoTargetsIsChosenThenPaidAndPlanted) {
    set("root/vegetations/bean", "upgrade_to_vegetation", "red_bean; white_bean");
    set("root/vegetations/bean", "upgrade_price", "40");
    const boost::shared_ptr<sun_vale::Vegetation> plant = planted("bean");
    // Enough for one upgrade at 40; 10 is left once it is paid.
    game_->set_money(50);
    sun_vale::SellVegetationScreen window(host(), game_.get(), farm().ridges().front().get(), 5);
    show(window);
    // With two targets this opens the choice over the window instead of charging.
    window.upgrade();
    step(30);
    auto* choice = dynamic_cast<sun_vale::UpgradeVegetationScreen*>(system().top_screen());
    ASSERT_NE(choice, nullptr) << "the choice comes first";
    EXPECT_EQ(game_->money(), 50) << "nothing is paid before the choice";
    EXPECT_EQ(plant->name(), "bean");
    ASSERT_EQ(choice->slots().size(), 2u);
    // The slots follow the order of the property's list, so index 1 is white_bean.
    choice->slots()[1]->select();
    choice->on_ok();
    EXPECT_EQ(game_->money(), 10);
    EXPECT_EQ(plant->name(), "white_bean");
    EXPECT_EQ(farm().ridges().front()->vegetation(), plant) << "in its bed";
    std::string pending;
    // OK has already turned the plant into its new kind here, so no upgrade is left pending for
    // the farm to apply a second time.
    EXPECT_FALSE(plant->take_pending_upgrade(pending)) << "the farm's next step changes nothing more";
    // Two windows leave one after the other, so this takes longer than a single closing.
    step(60);
    EXPECT_TRUE(system().is_empty()) << "the choice, then the window, are gone";
}

// Bought in the shop, the choice may be declined by Cancel or Escape: nothing is chosen or paid,
// and the plant window stays. On the field the grown plant waits for its choice: OK alone.
TEST_F(ModalScreensTest, AShopUpgradesChoiceCanBeDeclinedTheFieldsCannot) {
    set("root/vegetations/bean", "upgrade_to_vegetation", "red_bean; white_bean");
    set("root/vegetations/bean", "upgrade_price", "40");
    const boost::shared_ptr<sun_vale::Vegetation> plant = planted("bean");
    game_->set_money(50);
    sun_vale::SellVegetationScreen window(host(), game_.get(), farm().ridges().front().get(), 5);
    show(window);
    for (const bool by_escape : {false, true}) {
        // The window outlives a declined choice, so the second pass asks for the upgrade again
        // from the same one.
        window.upgrade();
        step(30);
        auto* choice = dynamic_cast<sun_vale::UpgradeVegetationScreen*>(system().top_screen());
        ASSERT_NE(choice, nullptr);
        ASSERT_NE(choice->cancel_button(), nullptr);
        by_escape ? choice->on_escape() : choice->on_cancel();
        // The choice is still a live object until the steps below, so a late OK can reach it and
        // has to be ignored.
        choice->on_ok();  // a click on OK in the same frame buys nothing either
        step(30);
        EXPECT_EQ(system().top_screen(), &window) << (by_escape ? "Escape" : "Cancel");
        EXPECT_EQ(game_->money(), 50);
        EXPECT_EQ(plant->name(), "bean");
        EXPECT_EQ(game_->upgrade_vegetation(), nullptr) << "no choice waits on the field";
        std::string pending;
        EXPECT_FALSE(plant->take_pending_upgrade(pending));
    }

    // Puts the plant in the game's own slot for a waiting choice, as opposed to coming from the
    // plant window; a screen built this way has no Cancel button.
    game_->set_upgrade_vegetation(plant);
    sun_vale::UpgradeVegetationScreen field(host(), game_.get());
    EXPECT_EQ(field.cancel_button(), nullptr);
    // Neither handler may clear the waiting plant, even though the screen has no button that would
    // call on_cancel.
    field.on_escape();
    field.on_cancel();
    EXPECT_EQ(game_->upgrade_vegetation(), plant) << "the grown plant still waits for its choice";
}

TEST_F(ModalScreensTest, TheThirdUpgradeSlotThenOkGivesTheUpgradeOfIndexTwo) {
    set("root/vegetations/bean", "upgrade_to_vegetation", "a;b;c");
    const boost::shared_ptr<sun_vale::Vegetation> plant = planted("bean");
    game_->set_upgrade_vegetation(plant);
    sun_vale::UpgradeVegetationScreen screen(host(), game_.get());
    show(screen);
    ASSERT_EQ(screen.slots().size(), 3u);
    EXPECT_TRUE(screen.slots()[0]->is_selected());
    // Indices start at 0 but the property names count from 1, so index 2 is slot_3.
    EXPECT_EQ(screen.slots()[2]->name(), "root/vegetaion_upgrade_screen/slot_3");
    screen.slots()[2]->select();
    EXPECT_FALSE(screen.slots()[0]->is_selected());
    screen.on_ok();
    // The second OK comes before any step, when the first has already given the choice and asked
    // for the pop.
    screen.on_ok();
    std::string chosen;
    // For a plant waiting on the field OK records the chosen kind as pending, whereas the shop's
    // choice above is paid and applied at once.
    ASSERT_TRUE(plant->take_pending_upgrade(chosen));
    EXPECT_EQ(chosen, "c");
    EXPECT_EQ(game_->upgrade_vegetation(), nullptr);
    // The pending stack already shows the pop that the next step carries out.
    EXPECT_EQ(system().pending_stack().size(), 0u) << "two OKs pop the screen once";
    step();

    // A screen over it is never popped in its place.
    game_->set_upgrade_vegetation(plant);
    sun_vale::UpgradeVegetationScreen again(host(), game_.get());
    show(again);
    PlainFarmScreen over(app.get());
    system().push_modal_screen(&over);
    step();
    // The screen is no longer on top, so its OK must not simply pop whatever is.
    again.on_ok();
    step();
    EXPECT_EQ(system().top_screen(), &over);
    // Both screens are locals still on the stack, so they are taken off before the test ends.
    system().pop_all_screens();
    step();
}

TEST_F(ModalScreensTest, AnUpgradeSlotKeepsItsSelectionOutsideAndFramesRedOverGreen) {
    set("root/vegetations/bean", "upgrade_to_vegetation", "a;b");
    game_->set_upgrade_vegetation(planted("bean"));
    sun_vale::UpgradeVegetationScreen screen(host(), game_.get());
    show(screen);
    ASSERT_EQ(screen.slots().size(), 2u);
    sun_vale::UpgradeVegetationControl& first = *screen.slots()[0];
    sun_vale::UpgradeVegetationControl& second = *screen.slots()[1];
    // The slots all receive the same press, and a slot reacts by whether the point lies within it;
    // here it lies in none.
    for (const auto& slot : screen.slots()) slot->select_at({-50, -50});
    EXPECT_TRUE(first.is_selected()) << "a press outside every slot keeps the selection";
    const quill::kestrel::Control::Point corner = second.absolute_position();
    // Absolute coordinates, 5 pixels inside the second slot's corner, so the first slot has to
    // give up its selection although the press missed it.
    const quill::kestrel::Control::Point inside(corner.x + 5, corner.y + 5);
    for (const auto& slot : screen.slots()) slot->select_at(inside);
    EXPECT_FALSE(first.is_selected());
    EXPECT_TRUE(second.is_selected());

    const int w = second.dimensions().width;
    const int h = second.dimensions().height;
    const struct {
        bool selected;
        bool hovered;
        // Colours read as alpha, red, green, blue. Selected gives red even under the cursor, hover
        // alone gives green, and with neither the black background stays.
        std::uint32_t frame;
    } cases[] = {{true, true, 0xFFFF0000u}, {false, true, 0xFF00FF00u}, {false, false, 0xFF000000u}};
    for (const auto& c : cases) {
        // A slot loses its selection when another takes it, so the second is deselected by
        // selecting the first.
        if (c.selected) second.select();
        else first.select();
        if (c.hovered) second.on_cursor_enter();
        else second.on_cursor_leave();
        Brio::MemoryImage picture;
        // Four pixels larger than the slot each way, so its right and bottom edges fall inside the
        // picture and can be read.
        kestrel_test::fill_image(picture, w + 4, h + 4, Brio::Color(0, 0, 0, 255));
        Brio::Graphics g(&picture);
        // An unlikely colour, so that a frame which did not restore it would show in the last
        // check of the pass.
        g.SetColor(Brio::Color(1, 2, 3, 255));
        second.on_draw(g);
        EXPECT_EQ(kestrel_test::pixel(picture, w / 2, 2), c.frame) << c.selected << c.hovered;
        EXPECT_EQ(kestrel_test::pixel(picture, w - 2, h - 1), c.frame) << "the right edge runs to the full height";
        EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3, 255)) << "the colour it found comes back";
    }
    system().pop_all_screens();
    step();
}

TEST_F(ModalScreensTest, TheLevelUpRingPlacesEachSidesPerksWithTheirStarsAndTilesOfSkillsThatCanRise) {
    skills_document(
        "<character><skills><attack><l1><attack k=\"0.1\"/></l1></attack><trade><l1><trade k=\"0.1\"/></l1>"
        "</trade><helper_attack><l1><helper_attack k=\"0.1\"/></l1></helper_attack></skills></character>");
    user_->skills().set_skill_level("attack", 0);
    user_->skills().set_skill_level("trade", 1);  // its last level
    user_->skills().set_skill_level("helper_attack", 0);
    // The numbers are the highest level and the present one, and the flag marks the helper's
    // perks. The entry at level 0 has not been taken and gets no place on the ring.
    perks({{"a", 3, 1, false},
           {"b", 3, 3, false},
           {"x", 3, 1, true},
           {"c", 3, 2, false},
           {"unused", 3, 0, false},
           {"y", 3, 1, true},
           {"z", 3, 2, true}});
    sun_vale::GameSession& session = static_cast<sun_vale::GameSession&>(*system().farm_session());
    session.set_user(user_);
    for (const auto& [name, size] : std::vector<std::pair<std::string, int>>{
             {"data/perks/perks_holder", 20}, {"data/game/level_up/hero_avatar", 100}, {"data/perks/rang_star", 4}}) {
        // Bound to no application: the pictures outlive the test's one.
        auto picture = std::make_shared<Brio::MemoryImage>(nullptr);
        // The sizes are what the positions below are worked out from: a 20 pixel holder, a 100
        // pixel portrait and a 4 pixel star.
        kestrel_test::fill_image(*picture, size, size, Brio::Color(255, 255, 255, 255));
        threaded_.loader->existing.insert(name);
        threaded_.loader->pictures[name] = picture;
    }
    // Stands in for the window and is declared before both frames, so it outlives the controls
    // made on it.
    quill::kestrel::Control parent;
    parent.set_dimensions({1024, 768});
    sun_vale::LevelUpControl hero(&session, false, true, &parent, nullptr);
    std::vector<int> angles;
    for (int place = 0; place < sun_vale::LevelUpControl::kPlaces; ++place) angles.push_back(hero.place_angle(place));
    // 210 / 8 = 26.25 is cut to 26 before it is multiplied, so place 7 stands at 7 * 26 = 182.
    EXPECT_EQ(angles, (std::vector<int>{0, 26, 52, 78, 104, 130, 156, 182})) << "210 / 8 is 26";
    // The portrait's centre is (50, 50); place 0 lies 20 px to its right.
    EXPECT_EQ(hero.place_corner(0), quill::kestrel::Control::Point(60, 40));
    // Place 6 is at 156 degrees: 20 * cos is about -18.3 and 20 * sin about 8.1, so its centre is
    // near (31.7, 58.1). Less half the holder, 10 each way, and rounded, the corner is (22, 48).
    EXPECT_EQ(hero.place_corner(6), quill::kestrel::Control::Point(22, 48));
    std::string names;
    for (int place = 0; place < sun_vale::LevelUpControl::kPlaces; ++place)
        names += hero.place_perk(place) ? hero.place_perk(place)->name() : "-";
    // The hero's perks take the places in the order of the list, and the helper's and the untaken
    // one leave no gaps.
    EXPECT_EQ(names, "abc-----");
    const std::vector<quill::kestrel::Control::Point> stars = hero.star_corners(1);
    ASSERT_EQ(stars.size(), 3u) << "a level-3 perk shows three stars";
    // The stars are 4 pixels wide and stand 5 apart, which leaves one pixel between them.
    EXPECT_EQ(stars[1].x - stars[0].x, 5);
    EXPECT_EQ(stars[1].y - stars[0].y, 5) << "the middle one lower";
    EXPECT_EQ(stars[2].y, stars[0].y);
    // The tiles show skills below their last level: trade has a single level and already stands
    // there.
    ASSERT_EQ(hero.tiles().size(), 1u) << "trade is at its last level, helper_attack is the helper's";
    EXPECT_EQ(hero.tiles()[0]->skill_name(), "attack");
    EXPECT_EQ(hero.tiles()[0]->shown_level(), 0);

    // Over place 0 the texts are its perk's; over empty space both go.
    hero.show_texts_at(quill::kestrel::Control::Point(65, 45));
    EXPECT_EQ(hero.title_key(), "root/perks/a/@name");
    EXPECT_EQ(hero.desc_key(), "root/perks/a/@desc");
    hero.show_texts_at(quill::kestrel::Control::Point(900, 700));
    EXPECT_EQ(hero.title_key(), "");
    EXPECT_EQ(hero.desc_key(), "");

    sun_vale::LevelUpControl helper(&session, true, true, &parent, nullptr);
    names.clear();
    for (int place = 0; place < sun_vale::LevelUpControl::kPlaces; ++place)
        names += helper.place_perk(place) ? helper.place_perk(place)->name() : "-";
    // x takes place 7, y place 6 and z place 5, so reading from place 0 gives them in reverse.
    EXPECT_EQ(names, "-----zyx") << "the helper's ring fills from the last place back";
    ASSERT_EQ(helper.tiles().size(), 1u);
    EXPECT_EQ(helper.tiles()[0]->skill_name(), "helper_attack");
}

TEST_F(ModalScreensTest, TheLevelUpFrameClosesOnceAndOnlyByKeyWhenClosable) {
    sun_vale::GameSession& session = static_cast<sun_vale::GameSession&>(*system().farm_session());
    for (const bool closable : {false, true}) {
        sun_vale::LevelUpScreen screen(&session, false, closable);
        show(screen);
        // A frame that is not closable ignores the key and stays, so the pass goes on to use OK.
        screen.on_escape();
        EXPECT_EQ(screen.closing(), closable);
        if (!closable) {
            screen.level_up_control().ok_button().set_selected(true);
            step();
            ASSERT_TRUE(screen.closing()) << "OK closes";
            // Releases and presses OK again while the frame is closing; this must not ask for
            // another pop.
            screen.level_up_control().ok_button().set_selected(false);
            screen.level_up_control().ok_button().set_selected(true);
            step();
        }
        step(30);
        EXPECT_TRUE(system().is_empty());
        // An empty stack alone would not show a second pop still waiting, so the pending changes
        // are checked as well.
        EXPECT_TRUE(system().no_pending_changes()) << "one pop only";
    }
}

TEST_F(ModalScreensTest, EveryWayOutOfTheContinueDayScreenLeavesTheFarmAndTheScreenBeneath) {
    sun_vale::GameSession& session = static_cast<sun_vale::GameSession&>(*system().farm_session());
    // The saved games and the game below come from the session, so it needs a user before either
    // is asked for.
    session.set_user(boost::static_pointer_cast<sun_vale::User>(session.users().create_user(u"Tester")));
    ASSERT_NE(session.saved_games(), nullptr);
    session.saved_games()->new_game("adventure");
    // The session's own game, not the fixture's game_: the continue-day screen is built from the
    // session.
    sun_vale::Game* game = session.game();
    ASSERT_NE(game, nullptr);
    game->set_location(kLocation);
    for (int way = 0; way < 3; ++way) {
        // Each way out leaves the farm, so every pass has to enter it again before its screen
        // opens.
        game->enter_farm();
        PlainFarmScreen beneath(app.get());
        system().push_screen(&beneath);
        sun_vale::ContinueDayScreen screen(&session);
        show(screen);
        if (way == 0) screen.on_escape();
        if (way == 1) screen.on_enter();
        if (way == 2) screen.cancel_button().set_selected(true);
        // The farm is left within the first step; the next one clears both the screen and the one
        // beneath from the stack.
        step();
        EXPECT_FALSE(game->location().in_farm) << way;
        step();
        EXPECT_TRUE(system().is_empty()) << way;
    }
}

TEST_F(ModalScreensTest, TheSkillScreenOffersTheCharactersOwnSkillsBelowTheirLastLevel) {
    skills_document(
        "<character><skills>"
        "<buy_goods><l1><buy_goods k=\"0.1\"/></l1></buy_goods>"
        "<done><l1><sell_goods k=\"0.1\"/></l1></done>"
        "<helper_attack><l1><helper_attack k=\"0.1\"/></l1></helper_attack>"
        "</skills></character>");
    // Its document gives it one level, so at 1 it can rise no further.
    user_->skills().set_skill_level("done", 1);
    for (const bool helper : {false, true}) {
        sun_vale::SkillUpScreen screen(host(), game_.get(), helper);
        // Of the three skills the hero is left with buy_goods and the helper with helper_attack.
        ASSERT_EQ(screen.skill_buttons().size(), 1u) << "the finished skill is not offered";
        EXPECT_EQ(screen.skill_buttons()[0].skill, helper ? "helper_attack" : "buy_goods");
        EXPECT_TRUE(screen.skill_buttons()[0].button->is_checked() || screen.name_text() != nullptr)
            << "the one skill is chosen";
        const auto* button = screen.skill_buttons()[0].button.get();
        const int area = screen.frame().button_control().dimensions().width;
        EXPECT_EQ(button->position(),
                  quill::kestrel::Control::Point((area - button->dimensions().width) / 2, screen.frame().y_offset()));
        EXPECT_EQ(screen.frame().y_offset(), 10);
        show(screen);
        screen.ok_button().set_selected(true);
        // Read before any step: OK raises the skill at once, and the steps after it are for the
        // closing.
        EXPECT_EQ(user_->skills().skill_level(helper ? "helper_attack" : "buy_goods"), 1);
        step(30);
        EXPECT_TRUE(system().is_empty());
    }
    // One raise each brings both characters to level 1; the skill set to 1 by hand does not make
    // the hero's level 2.
    EXPECT_EQ(game_->user_level(), 1);
    EXPECT_EQ(game_->helper_level(), 1);
    // Nothing left to raise: the screen offers no button and chooses none at random.
    sun_vale::SkillUpScreen empty(host(), game_.get(), true);
    EXPECT_TRUE(empty.skill_buttons().empty());
}

TEST_F(ModalScreensTest, ThePerksScreenOffersWhatTheCharacterMayRaiseAndOkRaisesTheLastPick) {
    perks({{"gold", 3, 2, false}, {"speed", 1, 0, false}, {"claws", 2, 0, true}});
    {
        // The block ends the screen before perks() below replaces the list it made its offer from.
        sun_vale::PerksScreen screen(host(), game_.get(), false);
        ASSERT_EQ(screen.perk_buttons().size(), 2u) << "two candidates, two buttons";
        for (std::size_t i = 0; i < screen.offered().size(); ++i) {
            // The buttons are matched by name, so the test does not rely on the order of the
            // offer.
            const bool gold = screen.offered()[i]->name() == "gold";
            // Gold stands at 2 and would become 3; speed stands at 0 and would become 1.
            EXPECT_EQ(screen.perk_buttons()[i].stars.size(), gold ? 3u : 1u) << "the level it will have";
        }
        show(screen);
        // Pick both in turn; OK raises only the last.
        screen.select_perk(screen.offered()[0], screen.perk_buttons()[0].button.get());
        // Moves the choice from the first pick to the second, which alone may rise on OK.
        screen.select_perk(screen.offered()[1], screen.perk_buttons()[1].button.get());
        EXPECT_TRUE(screen.perk_buttons()[1].button->is_checked() ||
                    !screen.perk_buttons()[1].button->is_check_button());
        // The name decides which of the two levels below should have grown: gold from 2 to 3 or
        // speed from 0 to 1.
        const std::string last = screen.offered()[1]->name();
        screen.ok_button().set_selected(true);
        EXPECT_EQ(user_->perks()[0]->level(), last == "gold" ? 3 : 2);
        EXPECT_EQ(user_->perks()[1]->level(), last == "speed" ? 1 : 0);
        step(30);
    }
    // Eight perks taken: only those the character has may rise.
    std::vector<PerkEntry> full;
    // Eight taken perks with a top level of 2: own_0 stands at 1 and may rise, the other seven are
    // at their last level.
    for (int i = 0; i < 8; ++i) full.push_back({"own_" + std::to_string(i), 2, i == 0 ? 1 : 2, false});
    // Not taken yet and below its top level, so it would be offered if the character had fewer
    // than eight.
    full.push_back({"new", 1, 0, false});
    perks(full);
    // Asks for the candidates directly, without building a screen or its buttons.
    const auto offered = sun_vale::PerksScreen::candidates(*game_, false);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]->name(), "own_0");
    // No candidate at all (the helper has none): no button, none chosen at random.
    sun_vale::PerksScreen none(host(), game_.get(), true);
    EXPECT_TRUE(none.perk_buttons().empty());
}

// The layout editor keeps the listeners it is given; one called after the screen went must not
// reach it.
class KeepingVisualHolders : public quill::kestrel::VisualHoldersRegistry {
public:
    void register_holder(quill::kestrel::RectanglePropertyHolderBase*) override {}
    void unregister_holder(quill::kestrel::RectanglePropertyHolderBase*) override {}
    bool add_event_listener(quill::kestrel::RectanglePropertyHolderBase*,
                            const quill::kestrel::KestrelVisualHoldersEventListenerPtr& listener) override {
        // Keeps a shared pointer, so the listener object lives on after the screen that made it is
        // gone.
        listeners.push_back(listener);
        return true;
    }
    std::vector<quill::kestrel::KestrelVisualHoldersEventListenerPtr> listeners;
};

TEST_F(ModalScreensTest, PerkTextListenersOutliveTheScreenHarmlessly) {
    perks({{"gold", 3, 0, false}, {"speed", 1, 0, false}});
    KeepingVisualHolders editor;
    // Installed before the screen is built, so the listeners its texts register come to this
    // object.
    quill::kestrel::set_visual_holders_manager(&editor);
    {
        sun_vale::PerksScreen screen(host(), game_.get(), false);
        screen.select_perk(screen.offered()[0], screen.perk_buttons()[0].button.get());
        screen.select_perk(screen.offered()[1], screen.perk_buttons()[1].button.get());
    }
    // The registry holds a plain pointer to a local, so it is reset before that local goes out of
    // scope.
    quill::kestrel::set_visual_holders_manager(nullptr);
    // Makes sure the loop below has listeners to call: the two picks must have registered at least
    // four, or the test would prove nothing.
    ASSERT_GE(editor.listeners.size(), 4u);
    // The screen was destroyed with the block above, so a listener that still used it would touch
    // freed memory here.
    for (const auto& listener : editor.listeners) listener->on_key_char(nullptr, u'a');
}

}  // namespace
}  // namespace farm_screens_test
