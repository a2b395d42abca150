// The bouquet shop's hand: a click carries an item, it snaps over a matching free place and
// drops on the next press; drops that find nothing fly back to the box or the place they came
// from; the scripts' limits, the level aids and the sell modes.
#include "farm/hud/drag_bouquet_item_control.h"

#include <gtest/gtest.h>

#include "../screens/bouquets_screen_fixtures.h"
#include "farm/hud/animation_render_control.h"
#include "farm/hud/auto_bouquet_level_control.h"
#include "farm/hud/flying_text_control.h"
#include "farm/hud/sell_bouquet_item_controls.h"
#include "farm/plants/inventory_manager.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/bouquet_item.h"
#include "farm/shop/timed_bouquet.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/text/string_spot.h"

namespace farm_screens_test {
namespace {

using Point = sun_vale::DragBouquetItemControl::Point;

// Each test opens the screen, then works the drag control by direct calls or by window messages.
// The helpers keep one distinction apart: a release within the click time leaves the item on the
// cursor, a later one drops it.
class DragBouquetItemControlTest : public BouquetsScreenTest {
protected:
    // Orders and stock are laid before open(). A test that wants other orders calls orders()
    // again, while the one rose and one lily stay in stock, which is why the boxes start with two
    // items.
    DragBouquetItemControlTest() {
        // One order of a rose at (100, 100): its place is at (110, 110); a lily order beside it.
        orders({{{"rose"}, {100, 100}}, {{"lily"}, {300, 100}}});
        product("rose", 1, {50, 550});
        product("lily", 1, {200, 550});
    }
    sun_vale::DragBouquetItemControl& drag() { return screen->drag_control(); }
    // A press and release at the point, the release after `held` seconds.
    void click(const Point& p, float held = 0.1f) {
        // The update between press and release is what ages the press. At the default 0.1 s the
        // release still counts as a click.
        drag().on_press(p);
        drag().on_update(held);
        drag().on_release(p);
    }
    void drag_to(const Point& from, const Point& to) {
        // Half a second is past the click time, so the release at the far point is a drop.
        drag().on_press(from);
        drag().on_update(0.5f);
        drag().on_move(to);
        drag().on_release(to);
    }
    void fly(float seconds) {
        // Short steps matter because auto-fill flights run one after another, and the next starts
        // on a later update than the one that ended the last. A flight takes 0.25 s, so fly(0.3f)
        // sees one through.
        for (float t = 0.0f; t < seconds; t += 0.05f) drag().on_update(0.05f);
    }
    // The flying texts shown so far.
    std::size_t words() {
        // Zero when the game's flying text control is of another type. The tests compare with a
        // count taken beforehand, not with a fixed number.
        const auto* texts = dynamic_cast<sun_vale::FlyingTextControl*>(game->flying_text_control().get());
        return texts ? texts->text_count() : 0;
    }
    // A window message with the cursor at the point.
    void message(std::uint32_t kind, const Point& p) {
        // The cursor is packed as in a Windows mouse message, y in the upper 16 bits and x in the
        // lower: (52, 552) becomes 552 * 65536 + 52. Negative coordinates don't fit, since the
        // sign bits of x would spill over y.
        system().process_message(kind, 0, (std::uint32_t(p.y) << 16) | std::uint32_t(p.x));
    }
    // The level of the farm's record as the count of items sold in bouquets makes it.
    void level(int reached) {
        set(std::string("root/auto_bouquet_level/") + kLocation, "levels_array", "1; 1; 1");
        // With a step of one for each of the three levels, inc(n) takes a fresh record to level n.
        // The array has to be set before the count is raised.
        screen->level_record()->inc(reached);
    }
};

TEST_F(DragBouquetItemControlTest, AClickCarriesTheItemItSnapsOverAMatchingPlaceAndTheNextPressDropsIt) {
    open();
    click({52, 552});
    ASSERT_TRUE(drag().drag_item()) << "a release within the click time keeps it on the cursor";
    // The item in hand has left its box, so one of the two remains.
    EXPECT_EQ(screen->items_count(), 1);
    drag().on_move({115, 112});
    EXPECT_EQ(drag().drag_item()->position(), (Point(110, 110))) << "snapped into the place";
    draw(*screen);
    // Without a snap the item's position is the cursor itself. The offset of the grab, (2, 2)
    // here, is not kept.
    drag().on_move({320, 112});
    EXPECT_EQ(drag().drag_item()->position(), (Point(320, 112))) << "the lily place asks for something else";
    drag().on_move({115, 112});
    drag().on_update(0.5f);
    drag().on_press({115, 112});
    EXPECT_FALSE(drag().drag_item());
    EXPECT_TRUE(order(0).placed_item(0));
}

TEST_F(DragBouquetItemControlTest, AMismatchedDropFliesBackToItsBox) {
    open();
    drag_to({52, 552}, {315, 112});
    EXPECT_FALSE(drag().drag_item());
    ASSERT_EQ(drag().return_flights().size(), 1u);
    EXPECT_FALSE(order(1).placed_item(0));
    // The flight runs in a straight line from the drop at (315, 112) to the origin at (50, 550) in
    // 0.25 s. Half way is (182.5, 331), rounded to (183, 331).
    drag().on_update(0.125f);
    EXPECT_EQ(drag().return_flights().front().item->position(), (Point(183, 331))) << "half way in half the time";
    drag().on_update(0.125f);
    EXPECT_TRUE(drag().return_flights().empty());
    EXPECT_EQ(screen->items_count(), 2);
    EXPECT_EQ(screen->box(1)->items().back()->position(), (Point(50, 550)));
}

TEST_F(DragBouquetItemControlTest, AnItemTakenFromAPlaceFliesBackIntoItWhichStaysReservedMeanwhile) {
    open();
    drag_to({52, 552}, {112, 112});
    ASSERT_TRUE(order(0).placed_item(0));
    // Held above the place but not over it: a drop in the open.
    drag().on_press({110, 110});
    ASSERT_TRUE(drag().drag_item());
    // The item was taken by a press that is still held. Ageing it past the click time makes the
    // release in the open a drop, not a click that keeps the item in hand.
    drag().on_update(0.5f);
    drag().on_move({600, 300});
    drag().on_release({600, 300});
    ASSERT_EQ(drag().return_flights().size(), 1u);
    // The place is empty during the flight, so the reservation is what holds it for the returning
    // item. Landing ends the reservation and fills the place in the same step.
    EXPECT_TRUE(order(0).is_place_reserved(0));
    fly(0.3f);
    EXPECT_FALSE(order(0).is_place_reserved(0));
    EXPECT_TRUE(order(0).placed_item(0)) << "landed in the place it came from";
}

TEST_F(DragBouquetItemControlTest, AReturnFlightWhoseBoxIsGoneLandsInAnotherBoxOnce) {
    open();
    drag_to({52, 552}, {600, 300});
    ASSERT_EQ(drag().return_flights().size(), 1u);
    // The box moves away meanwhile: the origin is no longer inside any box.
    screen->box(1)->set_rect({0, 0}, {1, 1});
    fly(1.0f);
    EXPECT_TRUE(drag().return_flights().empty()) << "no new flight on arrival";
    // The lily that stayed in its box and the rose, which found another one: nothing is lost or
    // doubled.
    EXPECT_EQ(screen->items_count(), 2);
}

TEST_F(DragBouquetItemControlTest, ANeededBouquetRefusesTheOthers) {
    open();
    // Index 1 is the lily order. The rose dropped next would fit order 0, so its refusal comes
    // from the index and not from a mismatch.
    drag().set_need_bouquet_index(1);
    drag_to({52, 552}, {112, 112});
    EXPECT_FALSE(order(0).placed_item(0)) << "neither snaps nor accepts";
    EXPECT_EQ(drag().return_flights().size(), 1u);
    // -1 lifts the limit on orders. The needed item set next is a separate limit and acts earlier,
    // when an item is picked up.
    drag().set_need_bouquet_index(-1);
    drag().set_need_item(request("lily"));
    click({52, 552});
    EXPECT_FALSE(drag().drag_item()) << "only a lily may be picked";
    click({202, 552});
    EXPECT_TRUE(drag().drag_item());
}

TEST_F(DragBouquetItemControlTest, LevelTwoFillsOnePlaceLevelThreeAWholeOrderNeverTheTimedOne) {
    orders({{{"rose", "lily"}, {100, 100}}});
    open();
    level(2);
    click({112, 112});
    ASSERT_EQ(drag().auto_fill_flights().size(), 1u) << "the rose place only";
    EXPECT_TRUE(order(0).is_place_reserved(0));
    fly(0.3f);
    EXPECT_TRUE(order(0).placed_item(0));
    EXPECT_FALSE(order(0).placed_item(1));

    // The first round used up the rose but not the lily, so one new rose is enough for a fresh
    // order with two places. fill_boxes() brings the new stock into the boxes, and one more count
    // raises the record from level 2 to 3.
    orders({{{"rose", "lily"}, {100, 100}}});
    product("rose", 1, {60, 560});
    screen->fill_boxes();
    screen->level_record()->inc(1);
    click({112, 112});
    EXPECT_EQ(drag().auto_fill_flights().size(), 2u) << "every free place, one flight after another";
    // 0.3 s outlasts the first flight by 0.05 s, and that remainder is not passed on to the
    // second.
    drag().on_update(0.3f);
    EXPECT_TRUE(order(0).placed_item(0));
    EXPECT_FALSE(order(0).placed_item(1)) << "the second starts on the next update";
    fly(0.3f);
    EXPECT_TRUE(order(0).placed_item(1));
}

TEST_F(DragBouquetItemControlTest, TheTimedOrderIsNeverFilledByTheLevelAids) {
    sun_vale::TimedBouquet* timed = nullptr;
    open();
    // At level 3 a click would fill a whole ordinary order, so the order's kind is the one thing
    // left that can stop it.
    level(3);
    auto order = boost::make_shared<sun_vale::TimedBouquet>("timed_bouquet", 60.0f, &day_farm());
    order->add_place(request("rose"));
    order->lay_out();
    order->set_position({100, 100});
    order->set_dimensions({150, 80});
    timed = order.get();
    // The fixture's rose order stands at the same point. It has to go, or the click would reach an
    // order that the level aids may fill.
    day_farm().mutable_bouquets().clear();
    day_farm().add_bouquet(order);
    click({112, 112});
    EXPECT_TRUE(drag().auto_fill_flights().empty());
    EXPECT_FALSE(timed->placed_item(0));
}

TEST_F(DragBouquetItemControlTest, SellModesSellAtThePressAndEndWhenNothingIsLeft) {
    orders({});
    open();
    const std::int32_t money = game->money();
    screen->sell_one_control().toggle_sell_mode();
    // The state is 0 for the normal hand, 1 for selling one item a press and 2 for selling every
    // item of the pressed kind.
    EXPECT_EQ(drag().state(), 1);
    EXPECT_TRUE(screen->sell_one_control().active_look());
    drag().on_press({52, 552});
    EXPECT_FALSE(drag().drag_item());
    EXPECT_EQ(game->money(), money + 10);
    EXPECT_EQ(screen->items_count(), 1);

    // With the fixture's lily this makes two at 10 each. The press on one of them takes the gain
    // from 10 to 30.
    product("lily", 1, {220, 560});
    screen->fill_boxes();
    screen->sell_all_control().toggle_sell_mode();
    EXPECT_EQ(drag().state(), 2);
    EXPECT_FALSE(screen->sell_one_control().active_look());
    drag().on_press({202, 552});
    EXPECT_EQ(game->money(), money + 30) << "both lilies";
    EXPECT_EQ(screen->items_count(), 0);
    EXPECT_EQ(drag().state(), 0) << "nothing left to sell ends the mode";
}

}  // namespace
}  // namespace farm_screens_test

namespace farm_screens_test {
namespace {

TEST_F(DragBouquetItemControlTest, SellAllPaysTheTradeBonusPerItemAndRemovesExactlyWhatItPaidFor) {
    orders({});
    // Four more roses beside the fixture's one make the five that are paid for below.
    for (int n = 0; n < 4; ++n) product("rose", 1, {50, 550});
    game->bonuses()->add_trade_bonus_per = 0.25f;
    open();
    const std::int32_t money = game->money();
    screen->sell_all_control().toggle_sell_mode();
    drag().on_press({52, 552});
    // The bonus is rounded for each item: 10 * 0.25 = 2.5 becomes 3. Rounding the sum instead
    // would start from 62.5 and miss 65.
    EXPECT_EQ(game->money(), money + 65) << "(10 + 3) x 5";
    EXPECT_EQ(day_farm().inventory_manager().items_count(*request("rose")->inventory_item()), 0);
    EXPECT_EQ(day_farm().inventory_manager().items_count(*request("lily")->inventory_item()), 1);
    EXPECT_EQ(screen->items_count(), 1);
    EXPECT_EQ(drag().state(), 2) << "the lily is still there to sell";
}

TEST_F(DragBouquetItemControlTest, TheSellButtonsToggleTheirOwnStateAndNothingToSellMeansNormal) {
    orders({});
    open();
    auto& one = screen->sell_one_control();
    auto& all = screen->sell_all_control();
    all.toggle_sell_mode();
    all.toggle_sell_mode();
    EXPECT_EQ(drag().state(), 0) << "twice is back to normal";
    all.toggle_sell_mode();
    one.toggle_sell_mode();
    EXPECT_EQ(drag().state(), 1) << "straight from sell-all to sell-one";
    EXPECT_TRUE(one.active_look());
    EXPECT_FALSE(all.active_look());

    one.set_dimensions({40, 30});
    const sun_vale::BouquetItem::Point corner = one.absolute_position();
    EXPECT_TRUE(one.inside(corner));
    // The right edge is outside: with a width of 40, the columns from corner.x to corner.x + 39
    // belong to the button.
    EXPECT_FALSE(one.inside({corner.x + one.dimensions().width, corner.y}));

    // The boxes are filled from the inventory, so the stock is emptied there first and
    // fill_boxes() then leaves nothing to sell.
    day_farm().inventory_manager().remove(*request("rose")->inventory_item(), 1);
    day_farm().inventory_manager().remove(*request("lily")->inventory_item(), 1);
    day_farm().inventory_manager().purge_removed();
    screen->fill_boxes();
    auto* texts = dynamic_cast<sun_vale::FlyingTextControl*>(game->flying_text_control().get());
    ASSERT_NE(texts, nullptr);
    const std::size_t shown = texts->text_count();
    all.toggle_sell_mode();
    EXPECT_EQ(drag().state(), 0);
    EXPECT_FALSE(one.active_look());
    EXPECT_FALSE(all.active_look());
    ASSERT_EQ(texts->text_count(), shown + 1) << "a press that sells nothing says why";
    const quill::kestrel::StringSpot& word = *texts->texts().back().spot;
    EXPECT_LE(word.position().y + word.dimensions().height, all.absolute_position().y)
        << "it starts above the buttons and rises";

    // Pressed again while the word rises, either button: a second word would go under it.
    one.toggle_sell_mode();
    all.toggle_sell_mode();
    EXPECT_EQ(texts->text_count(), shown + 1);
    // The texts are stepped just past their lifetime, which frees both buttons to speak again.
    texts->on_update(sun_vale::FlyingTextControl::kLifeSeconds + 0.1f);
    EXPECT_FALSE(all.saying());
    one.toggle_sell_mode();
    EXPECT_TRUE(one.saying()) << "said again once the first is gone";
}

}  // namespace
}  // namespace farm_screens_test

namespace farm_screens_test {
namespace {

// The numbers of the Windows messages WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP.
constexpr std::uint32_t kMouseMove = 512;
constexpr std::uint32_t kLeftDown = 513;
constexpr std::uint32_t kLeftUp = 514;

// The rose basket spans (100, 100) .. (250, 180); its place lies at (110, 110).
TEST_F(DragBouquetItemControlTest, ADropAnywhereOnABasketReachesItsPlaceWhateverHangsAboveIt) {
    set(std::string("root/auto_bouquet_level/") + kLocation, "levels_array", "1; 1; 1");
    // The count is raised through the user, ahead of open(), so that the screen comes up with
    // level 2 already reached and its second medal showing.
    game->user()->auto_bouquet_level(kLocation)->inc(2);
    open();
    // The second medal hangs over the basket, beside its place, where the drop lands.
    const auto& medal = screen->level_control().medals().at(1)->control;
    ASSERT_TRUE(medal->is_visible());
    // The medal now covers (180, 140) to (228, 188), and with it the drop point (200, 160).
    medal->set_position({180, 140});
    medal->set_dimensions({48, 48});
    step(2);
    draw(*screen);
    message(kMouseMove, {52, 552});
    message(kLeftDown, {52, 552});
    step(50);
    // The first move leaves the item in the open below the basket, so the snap that follows comes
    // from entering the basket.
    message(kMouseMove, {150, 300});
    message(kMouseMove, {200, 160});
    ASSERT_TRUE(drag().drag_item());
    EXPECT_EQ(drag().drag_item()->position(), (Point(110, 110))) << "snapped into the basket's place";
    message(kLeftUp, {200, 160});
    EXPECT_FALSE(drag().drag_item());
    EXPECT_TRUE(order(0).placed_item(0));
    EXPECT_TRUE(drag().return_flights().empty());
}

TEST_F(DragBouquetItemControlTest, ABasketThatAsksForSomethingElseSaysSoAndTheItemFliesBack) {
    open();
    const std::size_t shown = words();
    // The point is on the lily's basket but well away from its place at (310, 110): the basket as
    // a whole answers the drop.
    drag_to({52, 552}, {400, 160});
    EXPECT_FALSE(order(1).placed_item(0));
    EXPECT_EQ(drag().return_flights().size(), 1u);
    EXPECT_EQ(words(), shown + 1);
    // The rose has to be back in its box before it can be picked up again.
    fly(0.3f);
    drag_to({52, 552}, {600, 300});
    EXPECT_EQ(drag().return_flights().size(), 1u);
    EXPECT_EQ(words(), shown + 1) << "a drop in the open flies back without a word";
}

TEST_F(DragBouquetItemControlTest, ASellModeTellsWhatAClickSellsAndABareSpotOfABoxSaysItAgain) {
    orders({});
    open();
    auto& one = screen->sell_one_control();
    auto& all = screen->sell_all_control();
    // The info box's title the buttons ask for this frame.
    const auto hint_shown = [&] {
        // The title is blanked before the buttons are asked, so a hint left from an earlier call
        // can't pass for a new one.
        screen->set_item_info("", "", {});
        one.on_update(0.0f);
        all.on_update(0.0f);
        return screen->info_title();
    };
    EXPECT_EQ(hint_shown(), "") << "off";
    one.toggle_sell_mode();
    EXPECT_EQ(hint_shown(), "root/bouquets_screen/sell_one_bi_hint/@title");
    EXPECT_EQ(screen->info_text(), "root/bouquets_screen/sell_one_bi_hint/@text");
    screen->set_pointed_item(screen->box(1)->items().front());
    EXPECT_EQ(hint_shown(), "") << "the fruit pointed at is described instead, with its price";
    screen->set_pointed_item({});
    all.toggle_sell_mode();
    EXPECT_EQ(hint_shown(), "root/bouquets_screen/sell_all_bi_hint/@title");

    // Sell-all is on from here to the end. The presses below must leave money, items and mode as
    // they are.
    const std::int32_t money = game->money();
    const std::size_t shown = words();
    drag().on_press({350, 650});
    EXPECT_EQ(words(), shown + 1) << "a bare spot of the box";
    drag().on_press({600, 300});
    EXPECT_EQ(words(), shown + 1) << "outside every box";

    // The box's mask leaves a rim of 10 pixels where nothing lies: a press there says it too.
    auto mask = boost::make_shared<Brio::MemoryImage>();
    mask->Create(400, 200);
    // Opaque from 10 to 389 across and from 10 to 189 down, with zero alpha around it. The mask
    // decides contains_point(), so the rim is inside the box's rectangle but not inside its shape.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            mask->GetBits()[y * 400 + x] = x >= 10 && y >= 10 && x < 390 && y < 190 ? 0xff000000u : 0u;
    screen->box(1)->set_mask(mask);
    ASSERT_FALSE(screen->box(1)->contains_point({395, 650}));
    drag().on_press({395, 650});
    // No time has passed since the first word, so both are up at once. Unlike the sell buttons,
    // the box doesn't wait for its last word to go.
    EXPECT_EQ(words(), shown + 2) << "on the rim";
    EXPECT_EQ(game->money(), money);
    EXPECT_EQ(screen->items_count(), 2);
    EXPECT_EQ(drag().state(), 2);
}

}  // namespace
}  // namespace farm_screens_test
