// A pest's kind names, settings arithmetic, aura, item sets, behaviours and record.
#include "farm/pests/bug.h"

#include <gtest/gtest.h>

#include "farm/base/difficulty_table.h"
#include "farm/base/visuals/aura.h"
#include "farm/pests/bug_behaviour.h"
#include "farm/rules/game_bonuses.h"
#include "pests_fixtures.h"

namespace {

using sun_vale::Bug;

// Checks what a pest makes of its kind's settings and whether its saved record brings the same
// pest back. Tests write settings first and then create the pest, since values such as life and
// speed are expected to be in place as soon as it exists. The record tests turn a pest into bytes,
// load those bytes into a second pest, and either compare the two or first overwrite chosen bytes
// to see how loading copes. Name cleaning needs no farm and is tested without the fixture.
class BugTest : public pests_test::PestsTest {};

TEST(BugNames, PrefixesAndSuffixesSelectTheKind) {
    // A dash splits off a prefix or suffix, and a marker such as # or * cuts off the rest of the
    // name. The digit in big_ant2 follows no marker and therefore stays.
    const std::pair<const char*, const char*> cases[] = {
        {"hardcore-ant", "ant"},  {"ant#2", "ant"},     {"ant!", "ant"},         {"ant*3@1", "ant"},
        {"big_ant2", "big_ant2"}, {"x-moth-y", "moth"}, {"casual-ant#5", "ant"},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(Bug::clean_name(name), kind) << name;
}

TEST_F(BugTest, SpeedLosesBothBonusesTakenFromTheSameBase) {
    kind("ant", "speed", "50");
    // Both shares are taken from the base of 50: 50 - 5 - 10 = 35. Applying one after the other
    // would give 50 * 0.9 * 0.8 = 36.
    farm().bonuses()->bug_speed_per_take = 0.1f;
    game_->bonuses()->percent_bug_speed_decress = 0.2f;
    auto ant = pest("ant", 100.0f, 100.0f);
    EXPECT_EQ(ant->speed(), 35);
    EXPECT_EQ(ant->base_speed(), 50);
    // An update must not take the bonuses off a second time.
    ant->update(0.01f);
    EXPECT_EQ(ant->speed(), 35) << "no plant slows it";
}

TEST_F(BugTest, LifeFollowsTheDifficultyAndNeverFallsToNothing) {
    kind("ant", "life", "3");
    // A base life of 3 gives 1.5 and 6 for the factors 0.5 and 2; the factor 0 would give 0 and is
    // raised to 1, so a new pest is not dead at once.
    for (const auto& [factor, life] : {std::pair<const char*, float>{"0.5", 1.5f}, {"0", 1.0f}, {"2", 6.0f}}) {
        set("root/difficult/dif_0_casual", "bug_life", factor);
        sun_vale::DifficultyTable table;
        sun_vale::set_difficulty_table(&table);
        auto ant = pest("ant", 100.0f, 100.0f);
        // The global pointer refers to a local table, so it is cleared before the table goes out
        // of scope. The pest took its life from the table when it was made, so the checks below
        // still hold.
        sun_vale::set_difficulty_table(nullptr);
        EXPECT_FLOAT_EQ(ant->max_life(), life) << factor;
        EXPECT_FLOAT_EQ(ant->life(), life) << factor;
    }
}

TEST_F(BugTest, AnAuraMultipliesLifeSpeedAttackAndExperience) {
    kind("ant", "exp", "9");
    kind("ant", "life", "4");
    kind("ant", "speed", "33");
    kind("ant", "attack", "1.5");
    auto ant = pest("ant", 100.0f, 100.0f);
    auto aura = boost::make_shared<sun_vale::Aura>();
    aura->set_health_k(2.0f);
    aura->set_speed_k(1.5f);
    aura->set_attack_k(2.0f);
    ant->apply_aura(aura);
    EXPECT_EQ(ant->exp(), 19);
    EXPECT_FLOAT_EQ(ant->max_life(), 8.0f);
    EXPECT_EQ(ant->speed(), 50) << "49.5 rounded half up";
    EXPECT_FLOAT_EQ(ant->attack(), 3.0f);
}

TEST_F(BugTest, ItemSetsBehavioursAndAttackSidesFromTheDocument) {
    kind("ant", "set_count", "2", "/items_set");
    kind("ant", "items", "wing; leg", "/items_set/item.1");
    kind("ant", "item_k", "0.25", "/items_set/item.1");
    kind("ant", "items", "shell", "/items_set/item.2");
    // Of the four names the capitalised one is dropped, while the repeated one yields a second
    // behaviour of the same type, in the listed order.
    kind("ant", "behaviours", "pour_on_die; change_animation_by_life; Pour_on_die; pour_on_die");
    auto ant = pest("ant", 100.0f, 100.0f);
    ASSERT_EQ(ant->item_sets().size(), 2u);
    EXPECT_EQ(ant->item_sets()[0].items, "wing; leg");
    EXPECT_FLOAT_EQ(ant->item_sets()[0].item_k, 0.25f);
    EXPECT_EQ(ant->item_sets()[1].items, "shell");
    // The second set has no item_k of its own and falls back to 1. Sets are numbered from 1 in the
    // document but from 0 in the vector.
    EXPECT_FLOAT_EQ(ant->item_sets()[1].item_k, 1.0f);

    ASSERT_EQ(ant->behaviours().size(), 3u) << "a name in other letter case is skipped";
    EXPECT_TRUE(dynamic_cast<sun_vale::PourOnDieBehaviour*>(ant->behaviours()[0].get()));
    EXPECT_TRUE(dynamic_cast<sun_vale::ChangeAnimationByLifeBehaviour*>(ant->behaviours()[1].get()));
    EXPECT_TRUE(dynamic_cast<sun_vale::PourOnDieBehaviour*>(ant->behaviours()[2].get()));

    EXPECT_EQ(ant->attack_directions().size(), 7u);
    EXPECT_EQ(std::count(ant->attack_directions().begin(), ant->attack_directions().end(), "up"), 0);

    // The same ant sees the new count, so the sets follow the document after the pest is made;
    // item.2 is still there but lies beyond the count.
    kind("ant", "set_count", "1", "/items_set");
    EXPECT_EQ(ant->item_sets().size(), 1u) << "designer edits follow";
}

TEST_F(BugTest, ARecordWithAuraAndBehavioursComesBackFieldEqualAndBound) {
    kind("ant", "behaviours", "change_animation_by_life; pour_on_die");
    kind("ant", "life", "10");
    kind("ant", "produce_bugs_names", "ant; ant");
    auto ant = pest("ant", 120.0f, 90.0f);
    auto aura = boost::make_shared<sun_vale::Aura>();
    aura->set_aura_id(1);
    aura->set_garant_prizes(2);
    ant->apply_aura(aura);
    ant->take_hit(3.0f, 1.0f, false);
    ant->queue_births();
    ant->move_marker();

    const std::string bytes = items_test::saved(ant);
    bool good = false;
    const auto read = items_test::loaded<Bug>(bytes, &good);
    ASSERT_TRUE(good);
    ASSERT_TRUE(read);
    // Comparing the bytes of a second save also covers stored fields that have no check of their
    // own below.
    EXPECT_EQ(items_test::saved(read), bytes);
    EXPECT_EQ(read->name(), "ant");
    EXPECT_FLOAT_EQ(read->life(), 7.0f);
    EXPECT_EQ(read->pending_bugs(), (std::vector<std::string>{"ant", "ant"}));
    ASSERT_TRUE(read->aura());
    EXPECT_EQ(read->aura()->garant_prizes(), 2);
    ASSERT_EQ(read->behaviours().size(), 2u);
    // Each behaviour points back to its pest, and loading must bind it to the new one rather than
    // leave it unbound.
    for (const auto& behaviour : read->behaviours()) EXPECT_EQ(behaviour->bug(), read.get());
}

TEST_F(BugTest, AMissingParticleDescriptionLeavesThePestWithoutSparks) {
    kind("ant", "particiles", "no_such_sparks");
    auto ant = pest("ant", 120.0f, 90.0f);
    ASSERT_TRUE(ant) << "the pest is still made";
    EXPECT_FALSE(ant->particles());
}

TEST_F(BugTest, ASavedKindNameReachesNoPathBeyondItsCleanForm) {
    auto ant = pest("ant", 120.0f, 90.0f);
    std::string bytes = items_test::saved(ant);
    // The name is stored as a four-byte length, low byte first, followed by its characters. The
    // explicit size of 7 is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    const std::string stored("\x03\0\0\0ant", 7);
    const std::size_t at = bytes.find(stored);
    ASSERT_NE(at, std::string::npos);
    // Skipping the four length bytes and replacing three characters with three keeps the rest of
    // the record in place.
    bytes.replace(at + 4, 3, "a/.");
    const auto read = items_test::loaded<Bug>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name(), "a");
}

TEST_F(BugTest, ADamagedBehaviourCountFailsTheStreamWithoutSizingAnything) {
    auto ant = pest("ant", 120.0f, 90.0f);
    std::string bytes = items_test::saved(ant);
    // The behaviour count: the four bytes before the two flags and the stun time.
    const std::size_t at = bytes.size() - 10;
    // The four bytes, low byte first, make 0x7FFFFFFF or 2147483647, the largest signed 32-bit
    // value. Being positive, it passes a mere test for negative counts, and reserving room for
    // that many entries would ask for gigabytes before the data ran out.
    bytes[at] = '\xff';
    bytes[at + 1] = '\xff';
    bytes[at + 2] = '\xff';
    bytes[at + 3] = '\x7f';
    bool good = true;
    items_test::loaded<Bug>(bytes, &good);
    EXPECT_FALSE(good);
}

}  // namespace
