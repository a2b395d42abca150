// Perks read from their catalogue node: level records, bonus sums in texts, description keys,
// level rises with their bonuses, the stored level and its bounds.
#include "farm/rules/perk.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/perk_bonus.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

// Every perk in these tests is built from this one node, so a later write to it also concerns
// perks built earlier in the same test.
constexpr char kNode[] = "root/game/perks/perk.1";

class PerkTest : public game_test::GameTest {
protected:
    PerkTest() { game_ = make_game("location_1"); }

    // Writes one level record. Levels count from 0 but bonuses from 1, so the fourth bonus of
    // level 2 goes to levels/level_2/bonus.4 under kNode.
    static void level(int index, const std::vector<std::pair<std::string, std::string>>& bonuses) {
        const std::string node = std::string(kNode) + "/levels/level_" + std::to_string(index);
        for (std::size_t j = 0; j < bonuses.size(); ++j) {
            const std::string bonus = node + "/bonus." + std::to_string(j + 1);
            // The kind decides which property carries the value, such as "count" or "percents". An
            // unknown kind has no entry, so its value goes to "percents" and a test can still put
            // a bad kind into the catalogue.
            const sun_vale::PerkBonusKind* kind = sun_vale::find_perk_bonus_kind(bonuses[j].first);
            set(bonus, "type", bonuses[j].first);
            set(bonus, kind ? kind->value_property : "percents", bonuses[j].second);
        }
        set(node, "bonus_count", std::to_string(bonuses.size()));
    }
    // Fills the node before the perk is built, then hands over the game and calls rebind(), which
    // gives the perk its level records. Level contents are written with level() before this call.
    std::unique_ptr<sun_vale::Perk> bound(const std::string& name, int levels_count) {
        set(kNode, "name", name);
        set(kNode, "levels_count", std::to_string(levels_count));
        auto perk = std::make_unique<sun_vale::Perk>(kNode);
        perk->set_game(game_.get());
        perk->rebind();
        return perk;
    }
    // A marker text stands for an absent key, so a substitution that was never made can be told
    // from one that is empty. Using find() also keeps the lookup from adding entries.
    static std::u16string text(const sun_vale::Perk::Substitutions& map, const char16_t* key) {
        const auto found = map.find(key);
        return found == map.end() ? u"(none)" : found->second;
    }

    // Perks receive this as a raw pointer. They are locals of the test bodies, so they are gone
    // before the fixture releases the game.
    std::unique_ptr<sun_vale::Game> game_;
};

// A count of N gives N + 1 records, numbered 0 to N: a count of 0 gives one record and a count of
// 3 gives four, the last being level_3.
TEST_F(PerkTest, LevelRecordsRunFromZeroToTheCountAndTheTopLevelCannotRise) {
    level(0, {{"add_count_ridges", "1"}});
    auto single = bound("gold", 0);
    EXPECT_EQ(single->levels().size(), 1u);
    EXPECT_FALSE(single->can_level_up());
    game_->recalculate_bonuses();
    single->apply_all_bonuses();
    EXPECT_EQ(game_->bonuses()->add_count_ridges, 1) << "level 0 bonuses apply from the start";

    auto four = bound("gold", 3);
    ASSERT_EQ(four->levels().size(), 4u);
    EXPECT_EQ(four->levels().rbegin()->second->holder->name(), std::string(kNode) + "/levels/level_3");
    EXPECT_TRUE(four->can_level_up());
    // Three of the five calls reach the top and the other two must change nothing.
    for (int i = 0; i < 5; ++i) four->level_up();
    EXPECT_EQ(four->level(), 3);
    EXPECT_FALSE(four->can_level_up());
    // The argument true asks for the next level's text. At the top there is none, so the key is
    // empty, while false still gives the current one.
    EXPECT_EQ(four->desc_text_key(true), "");
    EXPECT_EQ(four->desc_text_key(false), "root/perks/gold/@desc");
    EXPECT_EQ(four->name_text_key(), "root/perks/gold/@name");
    EXPECT_EQ(four->image_path(), "data/perks/gold");

    auto none = bound("gold", -2);
    EXPECT_TRUE(none->levels().empty()) << "a negative count gives no records";
    EXPECT_FALSE(none->can_level_up());
}

// The expected texts match adding a half and dropping the fraction: 0.125 gives 12.5 + 0.5 = 13,
// and -0.1 gives -10 + 0.5 = -9.5, shown as -9.
TEST_F(PerkTest, FractionsShowInWholeHundredthsAndSumOverTheLevelsShown) {
    for (const auto& [value, shown] :
         std::vector<std::pair<const char*, const char16_t*>>{{"0.15", u"15"}, {"0.125", u"13"}, {"-0.1", u"-9"}}) {
        level(0, {{"add_bug_items_per", value}});
        auto perk = bound("gold", 0);
        sun_vale::Perk::Substitutions map;
        // The first flag selects the next level instead of the current one. The second sums from
        // level 0 up to the selected level instead of showing that level alone.
        perk->fill_substitutions(map, false, true);
        EXPECT_EQ(text(map, u"%add_bug_items_per%"), shown) << value;
    }
    level(0, {{"add_exp_per", "0.5"}});
    level(1, {{"add_exp_per", "0.01"}});
    level(2, {{"add_exp_per", "0.1"}, {"add_exp_per", "0.2"}, {"add_count_ridges", "2"}, {"no_such_kind", "1"}});
    auto perk = bound("gold", 3);
    perk->level_up();
    ASSERT_EQ(perk->level(), 1);
    sun_vale::Perk::Substitutions next;
    perk->fill_substitutions(next, true, false);
    // The perk stands at level 1, so the next is level 2: 0.1 + 0.2 = 0.3, shown as 30.
    EXPECT_EQ(text(next, u"%add_exp_per%"), u"30") << "level 2 only, two bonuses of one kind";
    EXPECT_EQ(text(next, u"%add_count_ridges%"), u"2");
    // An unknown kind adds no entry at all, and the valid bonuses listed before it still count.
    EXPECT_EQ(text(next, u"%no_such_kind%"), u"(none)");
    EXPECT_EQ(text(next, u"%level%"), u"2");
    sun_vale::Perk::Substitutions all;
    perk->fill_substitutions(all, true, true);
    // The sum over levels 0, 1 and 2 is 0.5 + 0.01 + 0.1 + 0.2 = 0.81, shown as 81.
    EXPECT_EQ(text(all, u"%add_exp_per%"), u"81") << "levels 0 to 2";
    EXPECT_EQ(text(all, u"%level%"), u"2");
}

TEST_F(PerkTest, WithoutACommonDescriptionEachLevelHasItsOwnKey) {
    set(kNode, "common_desc", "false");
    auto perk = bound("speed", 5);
    perk->set_level(2);
    EXPECT_EQ(perk->desc_text_key(false), "root/perks/speed_2/@desc");
    EXPECT_EQ(perk->desc_text_key(true), "root/perks/speed_3/@desc");
    // This rewrites the name in the node that the first perk also uses, so the checks on "speed"
    // have to come before it.
    auto nameless = bound("", 5);
    EXPECT_EQ(nameless->desc_text_key(false), "");
    EXPECT_EQ(nameless->name_text_key(), "root/perks//@name") << "below the top a nameless perk keeps its key";
    // Level 5 is the top here, and only there does a nameless perk lose its name key.
    nameless->set_level(5);
    EXPECT_EQ(nameless->name_text_key(), "");
}

TEST_F(PerkTest, RisingAppliesTheNewLevelAndAllBonusesAddEveryLevelReached) {
    level(0, {{"add_exp_per", "0.5"}});
    level(1, {{"add_count_ridges", "2"}});
    level(2, {{"level_helper_geather_prizes", "1"}, {"percent_helper_attack_speed", "0.25"}});
    auto perk = bound("gold", 5);
    game_->recalculate_bonuses();
    perk->level_up();
    EXPECT_EQ(game_->bonuses()->add_count_ridges, 2);
    EXPECT_FLOAT_EQ(game_->bonuses()->add_exp_per, 0.0f) << "only the new level's bonuses";

    perk->set_level(2);
    // Recalculating drops the 2 ridges added by the rise above. Without it apply_all_bonuses would
    // add level 1 again and the total would be 4.
    game_->recalculate_bonuses();
    perk->apply_all_bonuses();
    const sun_vale::GameBonuses& totals = *game_->bonuses();
    EXPECT_FLOAT_EQ(totals.add_exp_per, 0.5f);
    EXPECT_EQ(totals.add_count_ridges, 2);
    EXPECT_EQ(totals.level_helper_geather_prizes, 1);
    EXPECT_FLOAT_EQ(totals.percent_helper_attack_speed, 0.25f);
}

// The condition sits on the level being entered: level 0 has none and is met, while the step from
// 0 to 1 waits until the user has risen by one level.
TEST_F(PerkTest, ALevelRisesOnlyWhenItsConditionsHold) {
    const std::string node = std::string(kNode) + "/levels/level_1";
    set(node + "/conditions.1", "type", "level");
    set(node + "/conditions.1", "level", "1");
    set(node, "condition_count", "1");
    auto perk = bound("gold", 2);
    EXPECT_TRUE(perk->level_conditions_met(0));
    EXPECT_FALSE(perk->can_level_up());
    user_->level_up();
    EXPECT_TRUE(perk->can_level_up());
}

TEST_F(PerkTest, ChangingTheKindBindsItsValueAndFlagsTheOldOne) {
    const std::string node = std::string(kNode) + "/levels/level_0/bonus.1";
    set(node, "type", "add_bug_items_per");
    set(node, "percents", "0.3");
    set(node, "count", "4");
    sun_vale::PerkBonus bonus(node, game_.get());
    EXPECT_FLOAT_EQ(bonus.percents(), 0.3f);
    // The node stores a count of 4, but the current kind uses "percents", so the count stays 0
    // until the type changes.
    EXPECT_EQ(bonus.count(), 0);
    bonus.on_type_changed("add_count_ridges");
    EXPECT_EQ(bonus.count(), 4);
    // The old kind's property stays in the node and is only flagged, so its value is not lost by
    // the change.
    ASSERT_NE(bonus.node()->own_property("percents"), nullptr);
    EXPECT_TRUE(bonus.node()->own_property("percents")->flag());

    sun_vale::PerkBonusStringListPropertyValueSelecter chooser;
    EXPECT_EQ(chooser.string_at(0), "") << "empty before the list is filled";
    // Asking for the count is what fills the list, so it has to come before string_at. The 37
    // names take indexes 0 to 36, and index 37 gives an empty string.
    EXPECT_EQ(chooser.strings_count(), 37u);
    EXPECT_EQ(chooser.string_at(0), "add_exp_per");
    EXPECT_EQ(chooser.string_at(36), "percent_increas_time_robin_candle_effect");
    EXPECT_EQ(chooser.string_at(37), "");
}

TEST_F(PerkTest, TheStoredLevelRoundTripsAndStaysWithinTheCatalogue) {
    auto perk = bound("gold", 5);
    perk->set_level(2);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        perk->save(out);
    }
    // Two 32-bit integers of four bytes each.
    EXPECT_EQ(buffer.str().size(), 8u) << "version and level";
    auto read = bound("gold", 5);
    {
        quill::io::IStream in(&buffer);
        read->load(in);
    }
    EXPECT_EQ(read->level(), 2);

    // A profile saved before the catalogue shrank: the level is kept within the records.
    auto shrunk = bound("gold", 1);
    std::stringbuf high;
    {
        quill::io::OStream out(&high);
        // A record written by hand: version 0, then level 7, which is beyond the single level
        // above 0 that this perk has.
        out.write_int(std::int32_t(0));
        out.write_int(std::int32_t(7));
    }
    quill::io::IStream in(&high);
    shrunk->load(in);
    EXPECT_EQ(shrunk->level(), 1);
    set(kNode, "levels_count", "0");
    EXPECT_EQ(shrunk->level(), 0) << "and again when the catalogue changes";
    game_->recalculate_bonuses();
    // No expectation follows: the call only has to run through now that fewer records exist than
    // the loaded level would need.
    shrunk->apply_all_bonuses();

    // Before the catalogue is read a loaded level is kept; negative ones are not.
    sun_vale::Perk unbound(kNode);
    // Without rebind() there are no records to bound the level, so 4 is kept as given, while -3
    // becomes 0.
    unbound.set_level(4);
    EXPECT_EQ(unbound.level(), 4);
    unbound.set_level(-3);
    EXPECT_EQ(unbound.level(), 0);
}

}  // namespace
