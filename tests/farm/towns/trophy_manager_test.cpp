// Trophies: level tables, the conditions of the next level, bonuses and their texts, records.
#include "farm/towns/trophy_manager.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <vector>

#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/user.h"
#include "farm/towns/progress_documents.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

// This one path is both the node whose "trophys" key lists the trophy names and the parent of a
// node for each trophy, as in root/trophies/cup/level_1.
constexpr char kTrophyList[] = "root/trophies";

// Each test describes its trophies by writing keys into the "trophy" document and then builds a
// Trophy or a TrophyManager from them. Level tables and lists are therefore written before the
// object that should see them is constructed.
class TrophyTest : public game_test::GameTest {
protected:
    TrophyTest() { progress_test::add_progress_documents(); }

    static void doc(const std::string& node, const std::string& key, const std::string& value) {
        progress_test::set_in("trophy", node, key, value);
    }
    static std::string level_node(const std::string& trophy, int level) {
        return std::string(kTrophyList) + "/" + trophy + "/level_" + std::to_string(level);
    }
    // The trophy with its highest level and the one condition entry of level 1.
    static sun_vale::Trophy trophy_with(const std::string& entry, const std::string& key, const std::string& value,
                                        int max_level = 1) {
        doc(level_node("cup", 1) + "/" + entry, key, value);
        // The level lists its entries by name, and an entry's parameters lie in a child node of
        // that name. A later call replaces the list, so the entry of an earlier block no longer
        // counts for the new trophy.
        doc(level_node("cup", 1), "condtions", entry);
        doc(std::string(kTrophyList) + "/cup", "max_level", std::to_string(max_level));
        return sun_vale::Trophy("cup", std::string(kTrophyList) + "/cup", "trophy");
    }
    // Statistics hold their values as text. They belong to the user, so a counter set in one block
    // of a test is still there in the next.
    void count(const std::string& name, int value) { user_->statistics().set_param(name, std::to_string(value)); }

    // Trophies that reach level 1 at once, listed in the given order.
    static void list_ready(const std::string& list, const std::vector<std::string>& names) {
        // Only max_level is written. Level 1 then has an empty condition list, which holds at
        // once, so every listed trophy is ready.
        for (const std::string& name : names) doc(std::string(kTrophyList) + "/" + name, "max_level", "1");
        doc(kTrophyList, "trophys", list);
    }
    // Keeps the manager's own iteration order, which is what the ordering tests compare.
    static std::vector<std::string> names_of(const sun_vale::TrophyManager& manager) {
        std::vector<std::string> names;
        for (const auto& trophy : manager.trophies()) names.push_back(trophy->name());
        return names;
    }
    static std::string record_of(const sun_vale::TrophyManager& manager) {
        std::stringbuf buffer;
        quill::io::OStream out(&buffer);
        manager.save(out);
        return buffer.str();
    }
};

// Written in alphabetical order, so it serves both as the set of names and as the expected result.
const std::vector<std::string> k_names = {"amber", "birch", "cedar", "daisy", "elder", "fern"};

TEST_F(TrophyTest, LevelsRunFromZeroToMaxLevelAndANegativeOneReadsAsZero) {
    doc(std::string(kTrophyList) + "/cup", "max_level", "3");
    sun_vale::Trophy cup("cup", std::string(kTrophyList) + "/cup", "trophy");
    // Level 0 has a table of its own, so a max_level of 3 gives the four levels 0, 1, 2 and 3.
    ASSERT_EQ(cup.level_conditions().size(), 4u);
    EXPECT_EQ(cup.level_conditions().rbegin()->first, 3);
    EXPECT_EQ(cup.level_bonuses().size(), 4u);
    auto game = new_game();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(cup.can_advance(game.get())) << "empty conditions hold at level " << i;
        cup.advance(game.get());
    }
    EXPECT_EQ(cup.level(), 3);
    // At the highest level there is no next level to test, so the answer is no even though no
    // condition is unmet.
    EXPECT_FALSE(cup.can_advance(game.get()));

    doc(std::string(kTrophyList) + "/bad", "max_level", "-4");
    sun_vale::Trophy bad("bad", std::string(kTrophyList) + "/bad", "trophy");
    // With -4 read as 0, only level 0 is left. It is the first level and the last, so the trophy
    // can never advance.
    EXPECT_EQ(bad.max_level(), 0);
    EXPECT_EQ(bad.level_conditions().size(), 1u);
    EXPECT_FALSE(bad.can_advance(game.get()));
}

TEST_F(TrophyTest, ConditionKindsOfTheNextLevel) {
    auto game = new_game();
    {
        // The threshold is inclusive: a missing counter and 99 both fail, 100 passes.
        auto kills = trophy_with("bug_killed", "count", "100");
        EXPECT_FALSE(kills.can_advance(game.get())) << "no counter at all";
        count("bug_killed", 99);
        EXPECT_FALSE(kills.can_advance(game.get()));
        count("bug_killed", 100);
        EXPECT_TRUE(kills.can_advance(game.get()));
    }
    {
        // This condition adds up several counters: 4 gathers and 6 pours make the 10 asked for,
        // though neither is enough alone.
        auto fast = trophy_with("fast_action", "count", "10");
        EXPECT_FALSE(fast.can_advance(game.get()));
        count("fast_gather", 4);
        count("fast_pour", 6);
        EXPECT_TRUE(fast.can_advance(game.get()));
    }
    {
        // A count of 0 does not make this condition hold by itself. The entry's parameter in the
        // level table is the list of farms, not the number.
        auto farms = trophy_with("full_upgraded_farm", "count", "0");
        const auto& table = farms.level_conditions().at(1).entries.params();
        EXPECT_EQ(table.at("full_upgraded_farm"), "location_1; location_2");
        EXPECT_FALSE(farms.can_advance(game.get())) << "no farms yet";
    }
    {
        doc(level_node("cup", 1) + "/have_mark_1", "mark_name", "first");
        doc(level_node("cup", 1) + "/have_mark_2", "mark_name", "second");
        // The helper writes "mark_name" under a node named after the whole string, which neither
        // entry reads. The two mark names come from the nodes written just above.
        auto marks = trophy_with("have_mark_1; have_mark_2", "mark_name", "x");
        game->set_mark("first");
        // One mark of two is not enough: every listed entry has to hold.
        EXPECT_FALSE(marks.can_advance(game.get()));
        game->set_mark("second");
        EXPECT_TRUE(marks.can_advance(game.get()));
    }
}

TEST_F(TrophyTest, BonusesOfEveryLevelReachedAndTheirTexts) {
    const std::string cup = std::string(kTrophyList) + "/cup";
    // Level 0 gets a bonus of its own so that the sums below show which levels they include.
    doc(level_node("cup", 0) + "/percent_chance_prizes_add_1", "percent", "0.05");
    doc(level_node("cup", 0), "bonuses", "percent_chance_prizes_add_1");
    doc(level_node("cup", 1) + "/percent_chance_prizes_add_1", "percent", "0.1");
    doc(level_node("cup", 1) + "/percent_chance_prizes_add_2", "percent", "0");
    doc(level_node("cup", 1), "bonuses", "percent_chance_prizes_add_1; percent_chance_prizes_add_2");
    doc(level_node("cup", 2) + "/percents_add_to_exp_hero_and_robin", "percent", "0.1");
    doc(level_node("cup", 2), "bonuses", "percents_add_to_exp_hero_and_robin");
    doc(level_node("cup", 2) + "/task_completed", "count", "1500");
    doc(level_node("cup", 2), "condtions", "task_completed");
    doc(cup, "max_level", "2");
    auto game = new_game();
    game->recalculate_bonuses();
    sun_vale::Trophy trophy("cup", cup, "trophy");
    trophy.advance(game.get());
    // Advancing grants only the entries of the level reached: 0.1 + 0 = 0.1. With level 0's 0.05
    // it would be 0.15.
    EXPECT_FLOAT_EQ(game->bonuses()->add_prizes_chance_per, 0.1f) << "level 1's entries, both of one kind";

    // The user's counter is 12, yet the text below reads 0, because without a game the counter is
    // not looked up.
    count("task_completed", 12);
    EXPECT_EQ(trophy.progress_placeholders(nullptr).size(), 1u);
    EXPECT_EQ(trophy.progress_placeholders(nullptr).at(u"%count%"), u"0 / 1500") << "no session, no counter";

    count("task_completed", 1500);
    trophy.advance(game.get());
    EXPECT_EQ(trophy.level(), 2);
    EXPECT_FLOAT_EQ(game->bonuses()->add_exp_per_helper, 0.1f);
    // The text sums all levels reached, unlike the grant above: 0.05 from level 0, 0.1 and 0 from
    // level 1 and 0.1 from level 2 make 0.25, shown as 25.
    EXPECT_EQ(trophy.bonus_placeholders().at(u"%bonus_percent%"), u"25");

    doc(cup, "enabled", "false");
    // Clears what the trophy granted before, so a bonus found afterwards could only come from the
    // call below.
    game->recalculate_bonuses();
    trophy.apply_level_bonuses(2, game.get());
    EXPECT_FLOAT_EQ(game->bonuses()->add_exp_per_helper, 0.0f) << "a disabled trophy grants nothing";
    EXPECT_EQ(trophy.bonus_placeholders().at(u"%bonus_percent%"), u"25");
}

TEST_F(TrophyTest, TheSavedSetKeepsItsTrophiesAndLevels) {
    doc(kTrophyList, "trophys", "old_cup");
    doc(std::string(kTrophyList) + "/old_cup", "max_level", "2");
    auto game = new_game();
    std::stringbuf buffer;
    {
        sun_vale::TrophyManager manager(kTrophyList, "trophy");
        ASSERT_EQ(manager.trophies().size(), 1u);
        (*manager.trophies().begin())->advance(game.get());
        quill::io::OStream out(&buffer);
        manager.save(out);
    }
    // The list now names two other trophies. The reader starts with those, which lets the test see
    // that load replaces the set and does not add to it.
    doc(kTrophyList, "trophys", "new_cup; other_cup");
    sun_vale::TrophyManager read(kTrophyList, "trophy");
    EXPECT_EQ(read.trophies().size(), 2u);
    quill::io::IStream in(&buffer);
    read.load(in);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(read.trophies().size(), 1u);
    const auto& cup = *read.trophies().begin();
    EXPECT_EQ(cup->name(), "old_cup");
    EXPECT_EQ(cup->level(), 1);
    EXPECT_EQ(cup->max_level(), 2) << "the definition is read again";
}

// However the list orders them (and so whatever order they were made in, wherever they lie in
// memory), the trophies stand by name: the first ready trophy the game offers is the same in
// every run.
TEST_F(TrophyTest, TrophiesStandByNameWhateverTheOrderTheyWereMadeIn) {
    const char* lists[] = {
        "amber; birch; cedar; daisy; elder; fern",
        "fern; elder; daisy; cedar; birch; amber",
        "daisy; amber; fern; birch; elder; cedar",
    };
    for (const char* list : lists) {
        // The documents change before the new user is made, because the user's own trophies are to
        // come from this list.
        list_ready(list, k_names);
        user_ = boost::make_shared<sun_vale::User>(u"Order", "3");
        EXPECT_EQ(names_of(user_->trophies()), k_names) << list;
        auto game = new_game();
        // All six trophies are ready, so the one offered depends on their order alone.
        sun_vale::Trophy* ready = game->ready_trophy();
        ASSERT_NE(ready, nullptr) << list;
        EXPECT_EQ(ready->name(), "amber") << list;
    }
    // The repeated name shows that ordering by name does not merge: three list entries give three
    // trophies.
    list_ready("cedar; amber; cedar", {"amber", "cedar"});
    sun_vale::TrophyManager twice(kTrophyList, "trophy");
    EXPECT_EQ(names_of(twice), (std::vector<std::string>{"amber", "cedar", "cedar"})) << "equal names: two trophies";
}

// The saved record does not depend on the order the trophies were made or read in; a record that
// holds them in another order (as older saves may) still reads, with its levels.
TEST_F(TrophyTest, TheSavedRecordIsTheSameWhateverTheOrderTheTrophiesWereMadeOrReadIn) {
    auto game = new_game();
    list_ready("amber; birch; cedar; daisy; elder; fern", k_names);
    sun_vale::TrophyManager forward(kTrophyList, "trophy");
    // The list is rewritten between the two constructions, so each manager makes the same trophies
    // in the opposite order.
    list_ready("fern; elder; daisy; cedar; birch; amber", k_names);
    sun_vale::TrophyManager backward(kTrophyList, "trophy");
    // Raising one trophy puts a level other than the starting 0 into the record, so a level
    // attached to the wrong name would show.
    for (auto* manager : {&forward, &backward})
        for (const auto& trophy : manager->trophies())
            if (trophy->name() == "cedar") trophy->advance(game.get());
    const std::string record = record_of(forward);
    EXPECT_EQ(record_of(backward), record);

    std::stringbuf older;
    {
        // Writes the record by hand in the layout load expects: a number, the list path, the
        // document name and then the trophies.
        quill::io::OStream out(&older);
        out.write_int(0);
        out.write_std_string(kTrophyList);
        out.write_std_string("trophy");
        std::vector<boost::shared_ptr<sun_vale::Trophy>> shuffled(backward.trophies().rbegin(),
                                                                  backward.trophies().rend());
        // The reversed list starts fern, elder, daisy, cedar, birch, amber. After the swap it is
        // fern, birch, daisy, cedar, elder, amber, which is sorted in neither direction.
        std::swap(shuffled[1], shuffled[4]);
        quill::io::write_item(out, shuffled);
    }
    sun_vale::TrophyManager read(kTrophyList, "trophy");
    quill::io::IStream in(&older);
    read.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(names_of(read), k_names);
    for (const auto& trophy : read.trophies())
        EXPECT_EQ(trophy->level(), trophy->name() == "cedar" ? 1 : 0) << trophy->name() << " keeps its level";
    // Saving what was read from the shuffled record gives the sorted record again, byte for byte.
    EXPECT_EQ(record_of(read), record);
}

}  // namespace
