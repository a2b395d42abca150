// The item info box and the automatic level control of the bouquet shop: the sale price shown,
// pest items, the level control's hover texts taking precedence for a frame, and the result
// screen of a level reached.
#include <gtest/gtest.h>

#include "../screens/bouquets_screen_fixtures.h"
#include "farm/base/difficulty_table.h"
#include "farm/dialogs/quest_result_control.h"
#include "farm/hud/animation_render_control.h"
#include "farm/hud/auto_bouquet_level_control.h"
#include "farm/hud/bouquet_item_info_control.h"
#include "farm/hud/drag_bouquet_item_control.h"
#include "farm/hud/info_free_bouquets_control.h"
#include "farm/hud/sell_bouquet_item_controls.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "farm/screens/travel/result_screen.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/dropped_bug_bouquet_item.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control_visibility_change_effect.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace farm_screens_test {
namespace {

class BouquetShopControlsTest : public BouquetsScreenTest {
protected:
    // Five levels of one step each, so inc(n) on a fresh record reaches level n. The settings are
    // written in the constructor because the tests call open() later, and the screen has to find
    // them by then.
    BouquetShopControlsTest() {
        set(std::string("root/auto_bouquet_level/") + kLocation, "levels_array", "1; 1; 1; 1; 1");
        orders({});
    }
    sun_vale::BouquetItemInfoControl& info() { return screen->item_info_control(); }
    static bool shown(sun_vale::StaticTextSpotPropFarm& label) { return label.is_visible(); }
};

TEST_F(BouquetShopControlsTest, TheSalePriceCarriesTheSkillTheDifficultyAndTheTradeBonusOnce) {
    open();
    // The skill and the bonus are set after open(), so the price must be worked out from the
    // game's current state at each call.
    game->user()->skills().set_skill_k("sell_goods", 1.2f);
    game->bonuses()->add_trade_bonus_per = 0.1f;
    // The 12 already carries the skill factor of 1.2. The trade bonus of 0.1 gives 1.2 on that,
    // which counts as 1, and it is added a single time.
    EXPECT_EQ(sun_vale::bouquet_item_sale_price(*game, *request("rose")), 13) << "12 + 1";

    // The sale goes through the items' sell price, difficulty included, as the storage's sale does.
    set("root/difficult/dif_0_casual", "sell_price", "0.5");
    // The table is built after the 0.5 has been written, so it starts from the changed setting.
    sun_vale::DifficultyTable table;
    sun_vale::set_difficulty_table(&table);
    // The factor 0.5 takes 12 down to 6. Adding 0.5 before truncating still leaves 6, and the
    // bonus contributes its 1 on top, which makes 7.
    EXPECT_EQ(sun_vale::bouquet_item_sale_price(*game, *request("rose")), 7) << "trunc(6 + 0.5) + 1";
    // The installed pointer refers to a local table. It is reset before that table goes out of
    // scope, or later price calculations would read a destroyed object.
    sun_vale::set_difficulty_table(nullptr);
}

TEST_F(BouquetShopControlsTest, ThePointedItemIsDescribedOnceAndAPestItemShowsOnlyItsLabel) {
    open();
    auto rose = request("rose");
    screen->set_pointed_item(rose);
    // Pointing at an item only records it on the screen; the box takes it over in its own update.
    // No time has to pass, so a step of zero is enough.
    info().on_update(0.0f);
    EXPECT_TRUE(shown(info().name_label()));
    EXPECT_TRUE(shown(info().price_label()));
    EXPECT_FALSE(shown(info().dropped_item_label()));
    EXPECT_EQ(info().shown_item(), rose);

    // The pest item is wrapped in a bouquet item because the screen's pointed item is of that
    // kind. The box must tell it apart and switch from the descriptive labels to the single one.
    auto pest = boost::make_shared<sun_vale::DroppedBugItem>();
    pest->init("wing", kLocation);
    screen->set_pointed_item(boost::make_shared<sun_vale::DroppedBugBouquetItem>(pest));
    info().on_update(0.0f);
    EXPECT_TRUE(shown(info().dropped_item_label()));
    for (auto* label : {&info().name_label(), &info().text_label(), &info().count_label(), &info().price_label()})
        EXPECT_FALSE(shown(*label));

    // A null item means nothing is pointed at, and the box must then drop the pest label too
    // instead of keeping its last state.
    screen->set_pointed_item(nullptr);
    info().on_update(0.0f);
    EXPECT_FALSE(shown(info().dropped_item_label()));
}

// The info box's count line in words.
class BouquetShopCountTest : public BouquetShopControlsTest {
protected:
    // Without a skin the count label has no pattern to fill. An empty one is created from no
    // files, and the single string needed is put in by hand; %count% is replaced by the number
    // held.
    BouquetShopCountTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::skin()->set_string_value("root/bouquets_screen/items_info_control/count_label/@text",
                                                 u"You have: %count%");
    }
    // The skin is shared by the whole process, so it is taken down after each test and its strings
    // do not carry over to the next.
    ~BouquetShopCountTest() override { quill::kestrel::destroy_skin(); }
};

// Selling one of the pointed kind while the cursor stays on it: the box says what is left.
TEST_F(BouquetShopCountTest, TheHeldCountFollowsASaleWhileTheItemStaysPointed) {
    // Two roses of the same kind lie two pixels apart. They count together, so pointing at either
    // one shows 2.
    product("rose", 1, {50, 550});
    product("rose", 1, {52, 552});
    open();
    screen->drag_control().on_move({52, 552});
    ASSERT_TRUE(screen->pointed_item());
    info().on_update(0.0f);
    EXPECT_EQ(info().count_label().text_spot().text(), u"You have: 2");

    // In sell mode a press on an item sells it instead of picking it up. The press lands where the
    // pointer already is, so the cursor never leaves the roses.
    screen->sell_one_control().toggle_sell_mode();
    screen->drag_control().on_press({52, 552});
    const auto pointed = screen->pointed_item();
    info().on_update(0.0f);
    EXPECT_EQ(info().count_label().text_spot().text(), u"You have: 1");
    // The shown item is still the pointed one, so a box that refreshed only when the item changed
    // would go on showing 2.
    EXPECT_EQ(info().shown_item(), pointed) << "the same item, only its count changed";

    // The last rose goes, and the line must reach 0 instead of stopping at the last positive
    // count.
    screen->drag_control().on_press({50, 550});
    info().on_update(0.0f);
    EXPECT_EQ(info().count_label().text_spot().text(), u"You have: 0");
}

// A medal's words over a described item stand alone in the box, and the item comes back whole.
TEST_F(BouquetShopCountTest, AnotherControlsInfoStandsAloneForOneFrameAndTheItemIsDescribedAgain) {
    quill::kestrel::Skin& words = *quill::kestrel::skin();
    // The name label's pattern is just its placeholder, so the label shows exactly the title
    // passed in, whether it comes from an item or from a medal.
    words.set_string_value("root/bouquets_screen/items_info_control/name_label/@text", u"%text%");
    words.set_string_value("root/bouquet_items/rose/@name", u"Rose");
    words.set_string_value("root/auto_bouquet/level_2/@title", u"Quick hands");
    product("rose", 1, {50, 550});
    open();
    screen->drag_control().on_move({50, 550});
    const auto rose = screen->pointed_item();
    ASSERT_TRUE(rose);
    info().on_update(0.0f);
    ASSERT_TRUE(shown(info().count_label()));

    // The screen keeps one slot for such words. It takes keys of strings, not the strings
    // themselves, and the box looks them up: this key yields "Quick hands".
    screen->set_item_info("root/auto_bouquet/level_2/@title", "root/auto_bouquet/level_2/@desc", {});
    info().on_update(0.0f);
    // Clearing the slot on use is what limits the words to one frame. A control that wants to stay
    // described has to fill it again before each update of the box.
    EXPECT_TRUE(screen->info_title().empty()) << "the slot is cleared once shown";
    EXPECT_EQ(info().name_label().text_spot().text(), u"Quick hands");
    for (auto* label : {&info().count_label(), &info().price_label(), &info().dropped_item_label()})
        EXPECT_FALSE(shown(*label)) << "no item's line under the medal's words";

    // The same item still pointed at: its name, count and price again.
    info().on_update(0.0f);
    // The pointed item did not change in between, so the box has to notice that its labels were
    // overwritten and fill them again, not only react to a new item.
    EXPECT_EQ(info().name_label().text_spot().text(), u"Rose");
    EXPECT_EQ(info().count_label().text_spot().text(), u"You have: 1");
    EXPECT_TRUE(shown(info().count_label()));
    EXPECT_TRUE(shown(info().price_label()));
    EXPECT_EQ(info().shown_item(), rose);
}

TEST_F(BouquetShopControlsTest, MedalsOfReachedLevelsShowAndALevelReachedPushesItsResultOnce) {
    // The progress is made before the screen opens, so levels 1 and 2 count as already shown and
    // only the third one later brings up a result.
    game->user()->auto_bouquet_level(kLocation)->inc(2);
    open();
    sun_vale::AutoBouquetLevelControl& control = screen->level_control();
    ASSERT_EQ(control.medals().size(), 5u);
    // Levels on the medals count from 1: with two reached, medals 1 and 2 are visible and 3 to 5
    // are hidden.
    for (const auto& medal : control.medals()) EXPECT_EQ(medal->control->is_visible(), medal->level <= 2);
    EXPECT_EQ(control.shown_level(), 2);

    // This moves the record from 2 to 3. The control compares it with the level it last showed
    // during the following steps and pushes one result, holding medal_3 alone.
    screen->level_record()->inc(1);
    step(3);
    ASSERT_EQ(on_stack<sun_vale::ResultScreen>(), 1);
    const auto* result = dynamic_cast<const sun_vale::ResultScreen*>(system().top_screen());
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->result_control().results().size(), 1u);
    EXPECT_EQ(result->result_control().results()[0]->name, "medal_3");
    EXPECT_EQ(result->result_control().image_folder(), "data/bouquets_shop/medals/");
    // The list counts from 0, so index 2 is the medal of level 3.
    EXPECT_TRUE(control.medals()[2]->control->is_visible());
    step(3);
    EXPECT_EQ(on_stack<sun_vale::ResultScreen>(), 1) << "once";
}

TEST_F(BouquetShopControlsTest, ALevelReachedUnderAnotherScreenWaitsUntilTheShopIsOnTopAgain) {
    open();
    // The cover is a local object pushed by address, so it has to be popped before the test ends.
    PlainFarmScreen cover(app.get());
    system().push_screen(&cover);
    step(2);
    // The level is gained while the shop is covered. It must not be marked as shown then, or the
    // result would be lost; it appears once the cover is popped.
    screen->level_record()->inc(1);
    step(3);
    EXPECT_EQ(on_stack<sun_vale::ResultScreen>(), 0);
    system().pop_screen();
    step(3);
    EXPECT_EQ(on_stack<sun_vale::ResultScreen>(), 1);
}

TEST_F(BouquetShopControlsTest, HoveringTheControlNamesTheLevelAndShowsTheCompletedTitleOnlyAtTheEnd) {
    game->user()->auto_bouquet_level(kLocation)->inc(3);
    open();
    sun_vale::AutoBouquetLevelControl& control = screen->level_control();
    // The control spans x from 600 to 800 and y from 20 to 120, so the pointer at 650, 50 is
    // inside. The pointer position is set before the event because the event carries the input
    // state.
    control.set_position({600, 20});
    control.set_dimensions({200, 100});
    system().input().set_position({650, 50});
    control.on_event(quill::kestrel::PositionEvent(system().input(), {0, 0}));
    ASSERT_TRUE(control.hovered());
    control.on_update(0.01f);
    EXPECT_EQ(screen->info_title(), "root/auto_bouquet/auto_bouquet_title/@text") << "3 of 5 levels: two remain";
    EXPECT_EQ(screen->info_text(), "root/auto_bouquet/auto_bouquet_count/@text");
    EXPECT_EQ(screen->info_placeholders().at(u"%level%"), u"3");
    // Progress stands at 3, and the next level asks for one step, as each entry of levels_array
    // does.
    EXPECT_EQ(screen->info_placeholders().at(u"%count%"), u"1");

    // From 3 to 5, the last level. The completed title takes over and the text is emptied, as
    // there is no next level to count towards.
    screen->level_record()->inc(2);
    control.on_update(0.01f);
    EXPECT_EQ(screen->info_title(), "root/auto_bouquet/auto_bouquet_title_compleated/@text");
    EXPECT_TRUE(screen->info_text().empty());
}

// A control above the board (a tutorial's balloon) takes the pointer: neither the board nor a
// medal under it goes on naming itself.
TEST_F(BouquetShopControlsTest, APointerTakenByAControlAboveLeavesTheBoardAndItsMedalsUnpointed) {
    game->user()->auto_bouquet_level(kLocation)->inc(1);
    open();
    sun_vale::AutoBouquetLevelControl& board = screen->level_control();
    board.set_position({600, 20});
    board.set_dimensions({200, 100});
    const auto& medal = board.medals().at(0)->control;
    // The medal covers 620 to 668 by 72 to 120, inside the board. Point 640, 90 is therefore on
    // the medal and 700, 40 on the board alone.
    medal->set_position({620, 72});
    medal->set_dimensions({48, 48});
    step(2);
    draw(*screen);
    // The message carries y in the upper 16 bits and x in the lower: 700, 40 becomes 40 * 65536 +
    // 700 = 2622140. The info slot is emptied after the message, so the returned title was written
    // by this update and is not left from an earlier move.
    const auto move = [&](int x, int y) {
        system().process_message(512, 0, (std::uint32_t(y) << 16) | std::uint32_t(x));
        screen->set_item_info("", "", {});
        board.on_update(0.0f);
        return screen->info_title();
    };
    EXPECT_EQ(move(700, 40), "root/auto_bouquet/auto_bouquet_title/@text");
    EXPECT_EQ(move(640, 90), "root/auto_bouquet/level_1/@title");

    // The balloon spans 560 to 860 by 0 to 200 and so covers the whole board. It is added to the
    // same screen control after the board.
    quill::kestrel::Control balloon(&screen->control(), "", quill::kestrel::kLangPropertyManagerId);
    balloon.set_position({560, 0});
    balloon.set_dimensions({300, 200});
    // The filter accepts every event and the handler reports it as handled, so nothing is passed
    // on to the controls beneath.
    balloon.set_event_filter([](const quill::kestrel::events::Event&, const quill::kestrel::Control&) {
        return quill::kestrel::VotingResult(true);
    });
    balloon.set_event_handler([](const quill::kestrel::events::Event&, quill::kestrel::Control&) {
        return quill::kestrel::HandlingResult(true);
    });
    EXPECT_EQ(move(641, 90), "") << "over the medal, under the balloon";
    // An index of -1 stands for no medal. The hover state itself must be dropped, or the next
    // update would write the medal's title again.
    EXPECT_EQ(board.hovered_medal(), -1);
    EXPECT_EQ(move(700, 40), "") << "over the board, under the balloon";
    EXPECT_FALSE(board.hovered());
}

}  // namespace
}  // namespace farm_screens_test

namespace farm_screens_test {
namespace {

// "showing_time" of the free-bouquets notice in the language document.
void notice_time(const std::string& node, const std::string& value) {
    // The default given to get_string makes sure the property is there before it is dereferenced,
    // and set_value makes the value certain if the node was used before.
    quill::kestrel::KestrelPropertyHolder holder(node, quill::kestrel::kLangPropertyManagerId);
    holder.get_string("showing_time", value);
    holder.node()->own_property("showing_time")->set_value(value);
}

TEST_F(BouquetShopControlsTest, TheFreeBouquetsNoticeShowsAtItsFirstFrameForItsTimeAndKeepsTheColour) {
    // Five seconds keep the notice at 4.9 and end it at 5.1. Zero means no limit, so it is still
    // up after 10, and a negative time keeps it from showing.
    const struct {
        const char* time;
        float step;
        bool shown_after;
    } cases[] = {{"5", 4.9f, true}, {"5", 5.1f, false}, {"0", 10.0f, true}, {"-1", 0.0f, false}};
    for (const auto& c : cases) {
        // The node is named after the time, with a word for the negative one. Both "5" cases share
        // a node, which does no harm as they write the same value.
        const std::string node = std::string("root/notice_") + (c.time[0] == '-' ? "negative" : c.time);
        SCOPED_TRACE(c.step);
        notice_time(node, c.time);
        sun_vale::InfoFreeBouquetsControl notice(node);
        EXPECT_FALSE(notice.is_visible()) << c.time;
        // The notice starts hidden and shows itself in its first update. The step is zero, so none
        // of its time is used up before the measured step.
        notice.on_update(0.0f);
        if (c.time[0] != '-') {
            EXPECT_TRUE(notice.is_visible()) << c.time;
        }
        notice.on_update(c.step);
        // A hide fades out through the effect: the control is on its way out.
        const bool hiding = !notice.is_visible() || notice.visibility_effect()->hiding;
        // A fading control still counts as visible, so visibility alone would miss a hide that has
        // just begun. The effect is looked at only when the control is visible.
        EXPECT_EQ(!hiding, c.shown_after) << c.time;
    }

    sun_vale::InfoFreeBouquetsControl notice("root/notice_drawn");
    // The notice is 4 by 4 on an 8 by 8 canvas. Pixel 0 is inside and must be filled, while pixel
    // 5 of the first row is outside and must stay untouched.
    notice.set_dimensions({4, 4});
    Brio::MemoryImage canvas;
    canvas.Create(8, 8);
    Brio::Graphics g(&canvas);
    // An unusual colour is set first, so a draw that failed to restore the colour would be
    // noticed.
    g.SetColor(Brio::Color(1, 2, 3, 255));
    notice.on_draw(g);
    EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3, 255)) << "the fill colour is not left set";
    EXPECT_EQ(canvas.GetBits()[0], 0xFF000000u) << "opaque black by default";
    EXPECT_EQ(canvas.GetBits()[5], 0u);
}

}  // namespace
}  // namespace farm_screens_test
