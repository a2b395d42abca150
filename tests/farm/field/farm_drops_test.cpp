// What a dying pest leaves on the field: quest items, bug items and prizes on free cells near it,
// and the helper taking them up.
#include <gtest/gtest.h>

#include "../pests/pests_fixtures.h"
#include "farm/effects/drop_bug_item_controller.h"
#include "farm/field/farm.h"
#include "farm/pests/bug.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"

namespace {

// Keeps the name of each gathered prize in order, so a test can check both what was gathered and
// how many times it was announced.
class DropEvents : public sun_vale::GameEventsListener {
public:
    void prize_gathered(sun_vale::DroppedItem& prize, sun_vale::Game&) override { gathered.push_back(prize.name()); }
    std::vector<std::string> gathered;
};

class FarmDropsTest : public pests_test::PestsTest {
protected:
    // Sounds go to an empty function, and the listener is registered by address, which is possible
    // here because members are built before the constructor's body runs.
    FarmDropsTest() {
        game_->events().set_sound_player([](const std::string&) {});
        game_->events().add_listener(&events);
    }
    // The listener is a member of this class and is destroyed before the base class's members, so
    // it has to be taken off the game's list while both still exist.
    ~FarmDropsTest() override { game_->events().remove_listener(&events); }

    // Prize entries of (names, weight); the farm reads its set again.
    void prize_set(const std::vector<std::pair<std::string, std::string>>& entries) {
        const std::string node = std::string("root/locations/") + kLocation + "/farm/prizes_set";
        // Entries are numbered from 1 in the document, so element 0 is written as prize.1.
        for (std::size_t n = 0; n < entries.size(); ++n) {
            set(node + "/prize." + std::to_string(n + 1), "prizes", entries[n].first);
            set(node + "/prize." + std::to_string(n + 1), "prize_k", entries[n].second);
        }
        set(node, "prizes_count", std::to_string(entries.size()));
    }
    // The result counts every prize lying on the farm, including those of earlier calls, so a
    // check for nothing new compares it with the count from before.
    std::size_t prizes_after(int draws, float k) {
        for (int n = 0; n < draws; ++n) farm().drop_prize(k, {500, 400}, false);
        return farm().prizes().size();
    }

    DropEvents events;
};

TEST_F(FarmDropsTest, EmptyEntriesAndAFactorOfZeroDropNothing) {
    prize_set({{"", "1"}, {"  ", "3"}});
    EXPECT_EQ(prizes_after(50, 1.0f), 0u);
    // A real prize is now in the set, so nothing falling at a factor of 0 is due to the factor and
    // not to empty names. The last check asks only for more than none, since the blank entry may
    // win some draws.
    prize_set({{"", "1"}, {"fd_gold", "5"}});
    EXPECT_EQ(prizes_after(50, 0.0f), 0u);
    EXPECT_GT(prizes_after(20, 1.0f), 0u);
}

TEST_F(FarmDropsTest, APrizeForHarderGamesIsSkippedForTheNextCandidate) {
    set("root/dropped_items/fd_gold", "difficults", "hardcore");
    set("root/dropped_items/fd_silver", "difficults", "casual; hardcore");
    // The candidate this game may not drop stands first. Ten draws giving exactly ten silver
    // prizes show that the draw moves on to the next name and is not lost.
    prize_set({{"fd_gold; fd_silver", "1"}});
    prizes_after(10, 1.0f);
    ASSERT_EQ(farm().prizes().size(), 10u);
    for (const auto& [key, prize] : farm().prizes()) EXPECT_EQ(prize->name(), "fd_silver");

    farm().set_no_want_water_mode(true);
    // Both candidates are water, so there is no name left to move on to. The ten silver prizes
    // from before still lie there, and a total of 10 means these ten draws added none.
    prize_set({{"fd_water; big_water", "1"}});
    EXPECT_EQ(prizes_after(10, 1.0f), 10u) << "no water prize while the plants want no water";
}

TEST_F(FarmDropsTest, DoublePrizesLandOnTwoCellsEachWithItsFall) {
    game_->bonuses()->double_prizes = true;
    prize_set({{"fd_gold", "1"}});
    // Controllers left from the setup would spoil the count below, which must cover this one drop
    // only.
    farm().mutable_effect_controllers().clear();
    farm().drop_prize(1.0f, {500, 400}, true);
    ASSERT_EQ(farm().prizes().size(), 2u);
    // The map is ordered by key and holds two entries, so its first and last are the two different
    // prizes.
    const auto first = boost::dynamic_pointer_cast<sun_vale::DroppedItem>(farm().prizes().begin()->second);
    const auto second = boost::dynamic_pointer_cast<sun_vale::DroppedItem>(farm().prizes().rbegin()->second);
    EXPECT_NE(first->field_position(), second->field_position());
    EXPECT_EQ(farm().effect_controllers().size(), 2u);
    for (const auto& controller : farm().effect_controllers())
        EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::DropBugItemController>(controller));
    for (const auto& [key, prize] : farm().prizes())
        EXPECT_EQ(farm().grid_map().round_blockers().count(key), 1u) << "filed under its blocker";

    const std::int32_t key = farm().prizes().begin()->first;
    // Gathering takes one prize and gives one event even with doubling on: the bonus acts when
    // prizes drop, not when they are picked up. The cell is freed along with the prize.
    farm().gather_prize_at(key);
    EXPECT_EQ(events.gathered, (std::vector<std::string>{"fd_gold"}));
    EXPECT_EQ(farm().grid_map().round_blockers().count(key), 0u);
}

TEST_F(FarmDropsTest, BugItemsWinTheirDrawAndQuestItemsFallOnlyWhileNeeded) {
    sun_vale::BugItemSet never;
    never.items = "fd_shell; fd_wing";
    // A share of 0 never drops by itself, so the two items that fall later are owed wholly to the
    // bonus: 0 + 1 = 1.
    never.item_k = 0.0f;
    farm().drop_item_sets({never}, {500, 400});
    EXPECT_TRUE(farm().dropped_items().empty());
    game_->bonuses()->add_bug_items_per = 1.0f;
    farm().drop_item_sets({never}, {500, 400});
    EXPECT_EQ(farm().dropped_items().size(), 2u) << "every item drops at a share of 1";

    farm().drop_bug_items({"fd_key"}, {500, 400});
    EXPECT_EQ(farm().dropped_items().size(), 2u) << "not needed";
    // The same call that dropped nothing a moment ago now succeeds, so the need registered here is
    // the only difference between the two.
    game_->need_items("fd_key", 1);
    farm().drop_bug_items({"fd_key"}, {500, 400});
    EXPECT_EQ(farm().dropped_items().size(), 3u);

    const auto first = farm().first_dropped_bug_item();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type_name(), "bug_item");
    // Three items lie on the field, two of them bug items. Whichever one the lowest key belongs
    // to, at least one bug item is left for the last check.
    const std::int32_t key = farm().dropped_items().begin()->first;
    farm().gather_dropped_item_at(key);
    EXPECT_EQ(farm().dropped_items().count(key), 0u);
    EXPECT_TRUE(farm().has_dropped_bug_item());
}

TEST_F(FarmDropsTest, ADropWithoutAFreeCellIsDiscarded) {
    prize_set({{"fd_gold", "1"}});
    set("root/common", "radius_for_drop", "0");
    // The point is turned into its cell and back into that cell's origin, so that the blocker sits
    // on the very cell the drop starts from. With a search radius of 0 there is no other cell to
    // try.
    const auto cell = farm().grid_map().cell_of({500, 400});
    const auto origin = farm().grid_map().cell_origin(cell.column, cell.row);
    farm().grid_map().add_round_blocker(origin, 0);
    // The single entry names a real prize and the factor is 1, so an empty field afterwards comes
    // from the missing cell and not from an unlucky draw.
    farm().drop_prize(1.0f, {500, 400}, false);
    EXPECT_TRUE(farm().prizes().empty());
}

}  // namespace
