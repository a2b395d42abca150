// Quest cards, the quest screen's card column and the game quest panel: the card's two lines and
// counters, the panel's queue of task changes and its card.
#include <gtest/gtest.h>

#include "../base/visuals/visuals_fixtures.h"
#include "../towns/town_fixtures.h"
#include "farm/hud/game_quest_panel_control.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/quest_screen_control.h"
#include "farm/hud/quests_info_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/town_task_panel_control.h"
#include "farm/plants/items_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/controls/control_visibility_change_effect.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/spots/image_spot.h"
#include "kestrel/gui/text/text_spot.h"

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;
using sun_vale::QuestInfoEntry;
using sun_vale::QuestsInfoControl;

// The done flag is worked out from the counts: 3 of 3 is met, 1 of 3 is not, and 0 of 0 is met
// from the start. A test that needs an unmet requirement with a target of 0 has to clear the flag
// itself.
QuestInfoEntry card_requirement(QuestInfoEntry::Kind kind, const std::string& name, std::int32_t current,
                                std::int32_t target, bool counter, const std::string& town = "location_1") {
    QuestInfoEntry entry;
    entry.kind = kind;
    entry.text = name;
    entry.current = current;
    entry.target = target;
    entry.show_count = counter;
    entry.done = current >= target;
    entry.town = town;
    return entry;
}

// Narrows each UTF-16 unit to a char, which is enough for the digits and the slash of a counter.
// The row must have a counter; rows made with show_count false may have none.
std::string card_counter_text(const QuestsInfoControl::TaskRow& row) {
    std::string text;
    for (const char16_t c : row.counter->text()) text += static_cast<char>(c);
    return text;
}

// The quest "main" on "main_farmer" with the task "gather" (three apples, the mark m1).
class QuestCardsTest : public towns_test::TownTest {
protected:
    // The order of the conditions is the order of a card's rows: row 0 counts apples, row 1 is the
    // mark. The apple is also registered with the item creator, because a counter follows the live
    // count only for items the creator knows.
    QuestCardsTest() {
        const std::string main = std::string(towns_test::kQuestList) + "/main";
        quest_set(towns_test::kQuestList, "quests", "main");
        quest_set(main + "/actions", "actions", "reg_quest_on_holder");
        quest_set(main + "/actions/reg_quest_on_holder", "holder_name", "main_farmer");
        quest_set(main + "/tasks/gather/conditions", "conditions", "have_items_1; have_marks");
        quest_set(main + "/tasks/gather/conditions/have_items_1", "name", "apple");
        quest_set(main + "/tasks/gather/conditions/have_items_1", "count", "3");
        quest_set(main + "/tasks/gather/conditions/have_marks", "marks", "m1");
        game_ = new_game();
        town_ = game_->town("location_1");
        game_->item_creator().register_item(items_test::CountingItem("apple", "fruit"));
        // The option is a global shared by all tests, so it is set here rather than taken as
        // found; with 1 an unmet counter reads "1/3", with 0 just "3".
        sun_vale::show_capacity_value.set(1);
    }
    // Puts the option back even when a test stops halfway with it switched off, so that the next
    // test does not inherit the 0.
    ~QuestCardsTest() override { sun_vale::show_capacity_value.set(1); }

    // Starts the task the way a quest would, by an action sent through the game's dispatcher. The
    // message carries the quest itself, so the town must already have "main"; the lookup's result
    // is dereferenced straight away.
    void start_gather() {
        Action action("start_task");
        action.set_param("name", "gather");
        action.set_param("location", "location_1");
        game_->action_dispatcher().dispatch(
            pq::PropertiesQuestActionMessage(action, *town_->quest_manager()->quest_by_path("main")));
    }
    // Each call makes a new item, so the count in the inventory goes up by one per call.
    void add_apple() { game_->add_to_inventory(boost::make_shared<items_test::CountingItem>("apple", "fruit")); }
    // The loader keeps the names that exist apart from the pixels it hands out, so a key has to go
    // into both. Tests call this before they build a card, because the rows are laid out around
    // their pictures.
    void picture(const std::string& key, int width, int height, std::uint32_t colour = 0xFF00FF00) {
        threaded_.loader->existing.insert(key);
        threaded_.loader->pictures[key] = farm_test::plain_image(width, height, colour);
    }

    std::unique_ptr<sun_vale::Game> game_;
    boost::shared_ptr<sun_vale::Town> town_;
};

// The marks have no picture of their own, so each row takes the farmer's, 30 by 20, and the layout
// can be worked out from that one size.
TEST_F(QuestCardsTest, SixRequirementsTakeTwoLinesAndTheFirstLineSetsTheWidth) {
    picture("data/game/towns/quests/miniimages/main_farmer", 30, 20);
    std::vector<QuestInfoEntry> six;
    for (int i = 0; i < 6; ++i)
        six.push_back(card_requirement(QuestInfoEntry::mark, "m" + std::to_string(i), 0, 1, false));
    QuestsInfoControl card(nullptr, *game_, "main_farmer", "", "location_1", six, "root/quest_screen", 0);
    const auto& rows = card.rows();
    ASSERT_EQ(rows.size(), 6u);
    const int title = card.title().dimensions().height;
    // Each row: its picture, then the place of its tick.
    for (int i = 0; i < 5; ++i) {
        // The first five rows start at 30, 102, 174, 246 and 318. Of each step of 72, 30 is the
        // picture and 42 is left for the gap and the tick.
        EXPECT_EQ(rows[i].picture->left(), 30 + 72 * i) << "row " << i + 1;
        EXPECT_EQ(rows[i].picture->top(), title);
    }
    EXPECT_EQ(rows[5].picture->left(), 30) << "the sixth row starts the second line";
    // The second line lies one title height below the bottom of the first: the title, the 20 of
    // the first line's pictures, then the title's height again.
    EXPECT_EQ(rows[5].picture->top(), title + title + 20);
    // The right end of the fifth row, 318 + 72 = 390. The sixth row, alone on its line, adds
    // nothing to the width.
    EXPECT_EQ(card.dimensions().width, 30 + 5 * 72);
    // The second line's top plus its own picture height of 20, so the card ends right under its
    // last row.
    EXPECT_EQ(card.dimensions().height, 20 + title + title + 20);
}

TEST_F(QuestCardsTest, CountersFollowTheLiveCountsAndTheCapacityOption) {
    picture("data/interface/money/location_2", 10, 10);
    // The money goes to location_2 while the card belongs to location_1, so a card that looked at
    // its own town would leave the first row unmet.
    game_->change_location_money(150, "location_2");
    const std::vector<QuestInfoEntry> wanted = {
        card_requirement(QuestInfoEntry::counted_items, "money", 0, 100, true, "location_2"),
        card_requirement(QuestInfoEntry::counted_items, "apple", 1, 3, true),
        card_requirement(QuestInfoEntry::counted_items, "pear", 1, 3, true)};
    QuestsInfoControl card(nullptr, *game_, "main_farmer", "", "location_1", wanted, "root/quest_screen", 0);
    const auto& rows = card.rows();
    EXPECT_NE(rows[0].picture->image(), nullptr) << "money uses its own location's picture";
    // A new card shows the counts it was given: 1 of 3, although the inventory holds no apple yet.
    // The live count is read first in on_update.
    EXPECT_EQ(card_counter_text(rows[1]), "1/3");
    add_apple();
    add_apple();
    card.on_update(0.01f);
    EXPECT_TRUE(rows[0].done) << "the money of the requirement's location, not the current one";
    // A met counter shows the target alone: 100, neither the 150 held nor "100/100".
    EXPECT_EQ(card_counter_text(rows[0]), "100");
    EXPECT_EQ(card_counter_text(rows[1]), "2/3");
    EXPECT_EQ(card_counter_text(rows[2]), "1/3") << "an item the creator does not know keeps its counter";

    sun_vale::show_capacity_value.set(0);
    // The option is read at each update and not fixed when the card is built, so the same card
    // goes from "2/3" to "3".
    card.on_update(0.01f);
    EXPECT_EQ(card_counter_text(rows[1]), "3") << "without capacity an unmet counter shows the required count";
    // A bare "3" is also how a met counter of three reads, so the flag is checked as well: with
    // two apples the row is still open.
    EXPECT_FALSE(rows[1].done);
}

// A plant list's row shows its first plant: its text joins the names and names no picture.
TEST_F(QuestCardsTest, APlantListsRowShowsItsFirstPlant) {
    picture("data/game/towns/quests/miniimages/need/rose", 40, 44);
    QuestInfoEntry roses = card_requirement(QuestInfoEntry::counted_items, "rose_rose2", 0, 1, false);
    // The picture is looked up by the first name of this list, "rose". The joined text
    // "rose_rose2" would lead to a picture the loader does not have.
    roses.name_list = "rose; rose2";
    QuestsInfoControl card(nullptr, *game_, "main_farmer", "", "location_1", {roses}, "root/quest_screen", 0);
    EXPECT_NE(card.rows().at(0).picture->image(), nullptr);
}

// A met row's tick stands after its picture and its count, hiding neither; a row without a
// picture of its own still shows it.
TEST_F(QuestCardsTest, AMetRowsTickStandsApartFromItsPictureAndCount) {
    picture("data/game/towns/quests/miniimages/need/check", 24, 24, 0xFFFF0000);
    picture("data/game/towns/quests/miniimages/need/apple", 44, 44, 0xFF0000FF);
    add_apple();
    // One row of each sort: an unmet count with a picture, a count of 0 of 0 that is met from the
    // start and has no picture, and a mark without a counter.
    const std::vector<QuestInfoEntry> wanted = {card_requirement(QuestInfoEntry::counted_items, "apple", 1, 2, true),
                                                card_requirement(QuestInfoEntry::counted_items, "pear", 0, 0, true),
                                                card_requirement(QuestInfoEntry::mark, "m1", 0, 1, false)};
    QuestsInfoControl card(nullptr, *game_, "main_farmer", "", "location_1", wanted, "root/quest_screen", 0);
    const auto& rows = card.rows();
    ASSERT_EQ(rows[1].picture->image(), nullptr) << "no picture for the pear";
    // Draws the card on an opaque black canvas of 600 by 200, so a pixel nothing has touched reads
    // 0xFF000000. The pixels are copied out because the canvas ends with the call.
    const auto draw = [&card] {
        Brio::MemoryImage canvas;
        const std::vector<std::uint32_t> black(600 * 200, 0xFF000000u);
        canvas.SetBits(black.data(), 600, 200, true);
        Brio::Graphics g(&canvas);
        card.on_draw(g);
        return std::vector<std::uint32_t>(canvas.GetBits(), canvas.GetBits() + 600 * 200);
    };
    // The pictures are drawn scaled: a channel may lose a step.
    const auto at = [](const std::vector<std::uint32_t>& pixels, int x, int y) {
        // Forces the alpha to opaque, then rounds each channel from 0xF0 up to 0xFF: 0xFFFE0000
        // becomes 0xFFFF0000. This allows exact comparison because the test pictures use only
        // channels of 00 and FF.
        std::uint32_t pixel = pixels[y * 600 + x] | 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            if (((pixel >> shift) & 0xFFu) >= 0xF0u) pixel |= 0xFFu << shift;
        return pixel;
    };
    // The tick's picture is 24 by 24, so 12 in from its corner is its middle, well away from edges
    // that scaling may blend.
    const auto tick_middle = [](const QuestsInfoControl::TaskRow& row) {
        return std::pair{row.tick.x + 12, row.tick.y + 12};
    };
    // The tick must clear whichever reaches further right, the 44 wide picture or the counter. A
    // row without a counter gives 0 and is held by the picture alone, and the pear's row keeps the
    // 44 even though it has no picture.
    for (const auto& row : rows) {
        const int count_right = row.counter ? row.counter->left() + row.counter->dimensions().width : 0;
        EXPECT_GE(row.tick.x, std::max(row.picture->left() + 44, count_right)) << row.requirement.text;
    }
    std::vector<std::uint32_t> shown = draw();
    EXPECT_EQ(at(shown, tick_middle(rows[0]).first, tick_middle(rows[0]).second), 0xFF000000u) << "unmet: no tick";
    // The 0 of 0 row is ticked on the very first draw, before any update.
    EXPECT_EQ(at(shown, tick_middle(rows[1]).first, tick_middle(rows[1]).second), 0xFFFF0000u);

    // The second apple makes 2 of 2 and the mark closes the third row. Both flags turn only with
    // the update that follows, after which all three rows must show a tick.
    add_apple();
    game_->set_mark("m1");
    card.on_update(0.01f);
    ASSERT_TRUE(rows[0].done);
    ASSERT_TRUE(rows[2].done);
    shown = draw();
    for (const auto& row : rows)
        EXPECT_EQ(at(shown, tick_middle(row).first, tick_middle(row).second), 0xFFFF0000u) << row.requirement.text;
    // 22 in from the corner is the middle of the 44 by 44 apple; blue there shows that the tick
    // did not cover it.
    EXPECT_EQ(at(shown, rows[0].picture->left() + 22, rows[0].picture->top() + 22), 0xFF0000FFu)
        << "the apple still shows under no tick";
}

TEST_F(QuestCardsTest, APanelCardChangesItsCountersAfterTheDelayAndOnlyOnce) {
    const std::vector<QuestInfoEntry> before = {
        card_requirement(QuestInfoEntry::sold_bouquets, "bouquets_count", 1, 3, true)};
    const std::vector<QuestInfoEntry> after = {
        card_requirement(QuestInfoEntry::sold_bouquets, "bouquets_count", 3, 3, true)};
    // The panel card gets two lists, what to show first and what to change to; the list card below
    // gets one and so has nothing to move to.
    QuestsInfoControl panel_card(nullptr, *game_, "main_farmer", "", "location_1", before, after,
                                 "root/game_screen/quest_control", 0);
    QuestsInfoControl list_card(nullptr, *game_, "main_farmer", "", "location_1", before, "root/quest_screen", 0);
    EXPECT_EQ(card_counter_text(panel_card.rows()[0]), "1/3");
    panel_card.on_update(0.01f);
    list_card.on_update(0.01f);
    // The new count is 3 of 3, which is met, so the text becomes the target alone and not "3/3".
    EXPECT_EQ(card_counter_text(panel_card.rows()[0]), "3") << "change delay 0: the first visible update";
    EXPECT_TRUE(panel_card.rows()[0].done);
    EXPECT_EQ(card_counter_text(list_card.rows()[0]), "1/3") << "a list card never changes its bouquet counter";

    // A shorter new list leaves the rows past it without a new value.
    const std::vector<QuestInfoEntry> two = {before[0], before[0]};
    // Row 0 pairs with the only entry of the new list; row 1 has no partner and gets -1, which no
    // real count can be, where 0 would read as a change to nothing.
    QuestsInfoControl short_card(nullptr, *game_, "main_farmer", "", "location_1", two, after,
                                 "root/game_screen/quest_control", 0);
    EXPECT_EQ(short_card.rows()[1].new_count, -1);
}

TEST_F(QuestCardsTest, CTwiceRestoresTheCapacityOptionAndAHandledKeyChangesNothing) {
    set("root/quest_screen/quest_screen_control", "dimensions", "300; 200");
    sun_vale::QuestScreenControl column(*game_);
    // The width is taken from the node's 300, but the height follows the cards: with none it is 0,
    // not the node's 200.
    column.rebuild();
    EXPECT_EQ(column.dimensions().width, 300);
    EXPECT_EQ(column.dimensions().height, 0) << "an empty catalogue";
    quill::kestrel::Input input;
    quill::kestrel::KeyPressEvent c(input, sun_vale::QuestScreenControl::kToggleKey, 0);
    EXPECT_TRUE(column.consumes_event(c));
    column.on_event(c);
    EXPECT_EQ(sun_vale::show_capacity_value.get(), 0);
    // The same event object works a second time, so on_event does not mark it as handled. If it
    // did, this call would be passed over like the event below.
    column.on_event(c);
    EXPECT_EQ(sun_vale::show_capacity_value.get(), 1);
    quill::kestrel::KeyPressEvent taken(input, sun_vale::QuestScreenControl::kToggleKey, 0);
    // Any handler set on the event counts as taken, even the column itself.
    taken.set_handler(&column);
    column.on_event(taken);
    EXPECT_EQ(sun_vale::show_capacity_value.get(), 1);
}

TEST_F(QuestCardsTest, ThePanelAnnouncesChangesNotTheTasksItFound) {
    // The task starts before the panel exists, so the panel takes it as its starting state.
    // Changes are measured against that state.
    start_gather();
    sun_vale::GameQuestPanelControl panel(*game_, "root/game_screen/game_quest_panel_control");
    panel.on_update(0.01f);
    EXPECT_FALSE(panel.frame().is_visible()) << "a task present at construction is not announced";
    EXPECT_EQ(panel.card(), nullptr);

    // From 0 of 3 to 1 of 3. The next update finds the difference and, with no card up, shows it
    // at once instead of queueing it.
    add_apple();
    panel.on_update(0.01f);
    ASSERT_NE(panel.card(), nullptr) << "its change is";
    // The shown key is the town and the quest. remove_task_entries further down takes another
    // form, the quest and the task: "main/gather".
    EXPECT_EQ(panel.shown_key(), "location_1/main");
    EXPECT_EQ(panel.panel_state(), 2) << "fading in";

    // While the fade runs the next change waits, queued once however often it is seen.
    add_apple();
    // Both updates see two apples where the card announced one; the second must find the change
    // already waiting and not add it again.
    panel.on_update(0.01f);
    panel.on_update(0.01f);
    EXPECT_EQ(panel.queue().size(), 1u);

    // The completed task's card leaves at once, and its queued change with it.
    panel.remove_task_entries("main/gather");
    EXPECT_TRUE(panel.queue().empty());
    EXPECT_EQ(panel.card(), nullptr);
    // State 1 is the idle one, with no card. The removal goes there directly, without a fade out
    // and without waiting for an update.
    EXPECT_EQ(panel.panel_state(), 1);
}

// A requirement is met by its own test: a mark, whose counts stay 0 of 0, is announced when it is
// gained; a count that goes on past its target once met is not.
TEST_F(QuestCardsTest, ThePanelAnnouncesAGainedMarkButNotACountPastItsTarget) {
    start_gather();
    sun_vale::GameQuestPanelControl panel(*game_, "root/game_screen/game_quest_panel_control");
    panel.on_update(0.01f);
    ASSERT_EQ(panel.card(), nullptr);

    // The gain shows only in the done flag, so comparing counts alone would miss it.
    game_->set_mark("m1");
    panel.on_update(0.01f);
    ASSERT_NE(panel.card(), nullptr) << "the gained mark is a change";
    EXPECT_EQ(panel.shown_key(), "location_1/main");
    // Clears the card so that the panel is idle again. With a card still up, the next change would
    // go to the queue and the checks on card() would prove nothing.
    panel.remove_task_entries("main/gather");

    // Three apples between two updates make one change, from 0 to 3, as the panel compares states
    // and does not hear of single items.
    for (int i = 0; i < 3; ++i) add_apple();
    panel.on_update(0.01f);
    ASSERT_NE(panel.card(), nullptr) << "three apples meet the count";
    panel.remove_task_entries("main/gather");
    // From 3 to 4 of 3 the row is met before and after, so neither a card nor a queue entry may
    // come of it.
    add_apple();
    panel.on_update(0.01f);
    EXPECT_EQ(panel.card(), nullptr) << "a fourth changes nothing that is asked";
    EXPECT_TRUE(panel.queue().empty());
}

// The field's panel announces only a rise: a count that falls (the tank's water as it is poured)
// comes up on no card, and the next rise starts from the fallen value; a change waiting to be
// shown keeps its values through a fall.
TEST_F(QuestCardsTest, AFieldPanelAnnouncesARiseAndNeverAFall) {
    using Panel = sun_vale::GameQuestPanelControl;
    // The apples are there before the panel is built, so its starting count is 2 and the first
    // removal is a real fall.
    for (int i = 0; i < 2; ++i) add_apple();
    start_gather();
    // The rises mode has to be asked for; a panel built without the last argument announces falls
    // too, as the end of this test shows.
    Panel panel(*game_, "root/game_screen/game_quest_panel_control", Panel::Announce::rises);
    const items_test::CountingItem apple("apple", "fruit");
    // The count the card moves from.
    auto shown_apples = [&panel] { return panel.card()->rows().at(0).requirement.current; };

    // The fall is kept silent but still taken in as the new state. Otherwise the apple added next
    // would bring the count back to a remembered 2 and look like no change.
    game_->remove_from_inventory(apple, 1);
    panel.on_update(0.01f);
    EXPECT_EQ(panel.card(), nullptr) << "two apples to one is no news";
    EXPECT_TRUE(panel.queue().empty());

    add_apple();
    panel.on_update(0.01f);
    ASSERT_NE(panel.card(), nullptr) << "one apple to two is";
    // The row holds both ends of the change: its requirement still has the old count, 1, and
    // new_count the one it moves to.
    EXPECT_EQ(panel.card()->rows().at(0).new_count, 2);
    EXPECT_EQ(shown_apples(), 1) << "the card starts from the fallen count";

    // Shown, a fall changes nothing queued; faded out, the panel follows it quietly.
    panel.frame().visibility_effect()->update(2.0f);
    // From 2 back to 1 while the card is held on screen.
    game_->remove_from_inventory(apple, 1);
    panel.on_update(0.01f);
    EXPECT_TRUE(panel.queue().empty());
    // The whole holding time in one step ends the card. The frame still has its own fade out to
    // finish, which the next step of the effect does by hand.
    panel.on_update(Panel::kHoldSeconds);
    ASSERT_EQ(panel.card(), nullptr);
    panel.frame().visibility_effect()->update(2.0f);
    panel.on_update(0.01f);
    EXPECT_TRUE(panel.queue().empty()) << "the fall after the card is no news either";
    game_->set_mark("m1");
    panel.on_update(0.01f);
    ASSERT_NE(panel.card(), nullptr) << "a mark gained is a rise";
    // The mark's card starts its apples from 1, which proves that the fall during the last card
    // was taken in; a 2 here would be the value that card had shown.
    EXPECT_EQ(shown_apples(), 1);

    // The panel that announces every change shows the fall.
    Panel every(*game_, "root/game_screen/game_quest_panel_control");
    game_->remove_from_inventory(apple, 1);
    every.on_update(0.01f);
    EXPECT_NE(every.card(), nullptr);
}

TEST_F(QuestCardsTest, ARiseIsACountUpOrARequirementMetWhileNotMetBefore) {
    using sun_vale::GameQuestPanelControl;
    // The target is 3 throughout, so counts of 1 and 2 are unmet and 3 and 4 are met.
    const auto apples = [](std::int32_t count) {
        return card_requirement(QuestInfoEntry::counted_items, "apple", count, 3, true);
    };
    const auto mark = [](bool held) {
        QuestInfoEntry entry = card_requirement(QuestInfoEntry::mark, "m1", 0, 0, false);
        // With counts of 0 of 0 the helper has already set the flag, so it is overwritten with the
        // wanted state, as for a real mark.
        entry.done = held;
        return entry;
    };
    // Each case gives the lists before and after. One rising entry is enough whatever the others
    // do: apples 2 to 1 with a mark gained is a rise. Lists of different length count as one too,
    // even when the added mark is unmet.
    const struct {
        std::vector<QuestInfoEntry> from, to;
        bool rises;
        const char* what;
    } cases[] = {
        {{apples(1)}, {apples(2)}, true, "a count up"},
        {{apples(2)}, {apples(1)}, false, "a count down"},
        {{apples(3)}, {apples(4)}, false, "a count past its met target"},
        {{mark(false)}, {mark(true)}, true, "a mark gained"},
        {{mark(true)}, {mark(false)}, false, "a mark lost"},
        {{apples(2), mark(true)}, {apples(1), mark(false)}, false, "everything down"},
        {{apples(2), mark(false)}, {apples(1), mark(true)}, true, "one down, one up"},
        {{apples(1)}, {apples(1), mark(false)}, true, "another list"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameQuestPanelControl::rises(c.from, c.to), c.rises) << c.what;
}

// A screen that covers the panel (a quest dialog) hides it at once; the card it cut short comes
// again once the panel's screen is back on top, and the change seen meanwhile follows on it; a
// card mostly read does not come again.
TEST_F(QuestCardsTest, ALaterTaskIsAnnouncedAndACoveredCardComesAgain) {
    // Built before the task starts, so here the task itself is the change that gets announced.
    sun_vale::GameQuestPanelControl panel(*game_, "root/game_screen/game_quest_panel_control");
    start_gather();
    panel.on_update(0.01f);
    ASSERT_TRUE(panel.frame().is_visible());

    quill::kestrel::Control other_screen;
    // The top screen is one pointer for all controls, and here it points to a local. It is set
    // back to null before the test ends; null lets the panel count as being on top.
    quill::kestrel::Control::set_top_screen_control(&other_screen);
    add_apple();
    panel.on_update(0.01f);
    EXPECT_FALSE(panel.frame().is_visible()) << "hidden at once, not faded";
    EXPECT_EQ(panel.panel_state(), 1);
    EXPECT_EQ(panel.card(), nullptr);
    // The single entry is the interrupted card, not the apple, which was added before this update
    // but is not compared while the cover lasts.
    ASSERT_EQ(panel.queue().size(), 1u) << "the card cut short waits; nothing else is looked at while covered";
    panel.on_update(0.01f);
    EXPECT_EQ(panel.queue().size(), 1u) << "queued once however long the cover stays";

    quill::kestrel::Control::set_top_screen_control(nullptr);
    // One update does two things: it takes the waiting card out of the queue to show it, then
    // finds the apple and queues that in its place.
    panel.on_update(0.01f);
    EXPECT_TRUE(panel.frame().is_visible()) << "the card shows once the screen is back on top";
    ASSERT_NE(panel.card(), nullptr);
    EXPECT_EQ(panel.shown_key(), "location_1/main");
    ASSERT_EQ(panel.queue().size(), 1u) << "the apple seen meanwhile waits for the card's fade";
    // A queue entry carries the state to move to: one apple, where the card on show still has
    // none.
    EXPECT_EQ(panel.queue().front().entries.at(0).current, 1);

    // Faded in, the card takes the apple; covered once more than half its time is over, it is
    // not shown again.
    panel.frame().visibility_effect()->update(2.0f);
    // With the fade over, the waiting change is put on the card of the same quest and leaves the
    // queue.
    panel.on_update(0.01f);
    EXPECT_TRUE(panel.queue().empty());
    // Unlike the first cover, which came right after the card appeared, this one comes 2 seconds
    // into its time, so the card is dropped and not queued again.
    panel.on_update(2.0f);
    quill::kestrel::Control::set_top_screen_control(&other_screen);
    panel.on_update(0.01f);
    quill::kestrel::Control::set_top_screen_control(nullptr);
    panel.on_update(0.01f);
    EXPECT_TRUE(panel.queue().empty());
    EXPECT_EQ(panel.card(), nullptr);
}

// The town's panel lists the town's open tasks whenever the town's screen is on top: under a
// dialog it waits, and back on top it shows them again, however long they have stood.
TEST_F(QuestCardsTest, TheTownPanelShowsTheTownsOpenTasksWheneverTheTownIsOnTop) {
    // Two panels on the same game differ only in their town, so the second shows that tasks are
    // filtered by it.
    sun_vale::TownTaskPanelControl panel(*game_, "location_1", "root/town_screen/quest_panel_control");
    sun_vale::TownTaskPanelControl other_town(*game_, "location_2", "root/town_screen/quest_panel_control");
    panel.on_update(0.01f);
    EXPECT_FALSE(panel.is_shown()) << "no open task, no frame";

    start_gather();
    panel.on_update(0.01f);
    other_town.on_update(0.01f);
    ASSERT_TRUE(panel.is_shown());
    ASSERT_EQ(panel.shown().size(), 1u);
    EXPECT_EQ(panel.shown()[0].task_path, "main/gather");
    EXPECT_EQ(panel.cards().size(), 1u);
    EXPECT_FALSE(other_town.is_shown()) << "another town's task is not this town's";
    // Ten seconds in one step: this panel has no holding time after which a card goes, unlike the
    // game quest panel.
    panel.on_update(10.0f);
    EXPECT_TRUE(panel.is_shown()) << "it stays while the town is on top";

    quill::kestrel::Control dialog_screen;
    // Only the top screen changes here; the task stays open, so hiding must come from the cover
    // alone.
    quill::kestrel::Control::set_top_screen_control(&dialog_screen);
    panel.on_update(0.01f);
    EXPECT_FALSE(panel.is_shown()) << "under a dialog it waits";
    quill::kestrel::Control::set_top_screen_control(nullptr);
    panel.on_update(0.01f);
    EXPECT_TRUE(panel.is_shown()) << "and stands again once the dialog has gone";
    // One card after the return, so the cover has not left a second one behind.
    EXPECT_EQ(panel.cards().size(), 1u);
}

// A count that moves shows on the card; a completed task's card leaves at once.
TEST_F(QuestCardsTest, TheTownPanelFollowsTheCountsAndDropsACompletedTask) {
    sun_vale::TownTaskPanelControl panel(*game_, "location_1", "root/town_screen/quest_panel_control");
    start_gather();
    panel.on_update(0.01f);
    ASSERT_EQ(panel.cards().size(), 1u);
    // Kept to compare identity: an update without a change must keep the card itself, not build an
    // equal one. After the apple is added the card is fetched from the panel again, since this
    // pointer may no longer be current.
    const QuestsInfoControl* first = panel.cards()[0].get();
    EXPECT_EQ(card_counter_text(first->rows().at(0)), "0/3");
    panel.on_update(0.01f);
    EXPECT_EQ(panel.cards()[0].get(), first) << "nothing changed: the same card";

    add_apple();
    // The count is read after two updates, so the check is on the settled text and does not depend
    // on which of the two brings it.
    panel.on_update(0.01f);
    panel.on_update(0.01f);
    ASSERT_EQ(panel.cards().size(), 1u);
    EXPECT_EQ(card_counter_text(panel.cards()[0]->rows().at(0)), "1/3");

    // No update follows: the card and its entry in shown() must both go within the call, or the
    // two lists would stop matching.
    panel.remove_task_entries("main/gather");
    EXPECT_TRUE(panel.cards().empty());
    EXPECT_TRUE(panel.shown().empty());
}

}  // namespace
