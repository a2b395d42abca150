// The player's skill events: chains of kills, pending growth and their record.
#include "farm/rules/skill_events.h"

#include <gtest/gtest.h>

#include "farm/pests/bug.h"
#include "farm/pests/skills.h"
#include "farm/rules/game_fixtures.h"
#include "quill/io/stream.h"

namespace {

// Feeds kills to a SkillEvents built from a small skills document and reads back its chains and
// pending growth. The first counted kill of a kind copies the generic kill_bugs_specific chain
// under that kind's own key, later kills use the copy up stage by stage, and each finished stage
// adds to the growth waiting in skill_ups. load_events must run before the first kill, since the
// chains come from the document the fixture, or the test itself, has set.
class SkillEventsTest : public game_test::GameTest {
protected:
    SkillEventsTest() {
        // A whole run takes 3 kills and yields 1.0: s1 needs 2 and gives 0.5, s2 needs 1 and gives
        // 0.25 + 0.25. The entry c has no k and adds nothing.
        skills_document(
            "<character><events><kill_bugs_specific><s1 value=\"2\"><a k=\"0.5\"/></s1>"
            "<s2 value=\"1\"><a k=\"0.25\"/><b k=\"0.25\"/><c/></s2></kill_bugs_specific></events>"
            "<skill_limits attack_specific=\"1\"/></character>");
    }
};

TEST_F(SkillEventsTest, KillsRunThroughTheChainAndAFreshCopyFollows) {
    sun_vale::SkillEvents events;
    events.load_events();
    sun_vale::Bug ant("ant", sun_vale::Bug::PointF(0.0f, 0.0f), nullptr);
    const std::string key = "attack_specific_ant";
    events.bug_killed_by_player(ant);
    ASSERT_EQ(events.chains().count(key), 1u);
    EXPECT_FLOAT_EQ(events.chains().at(key).front().value, 1.0f);
    EXPECT_TRUE(events.skill_ups().empty());
    events.bug_killed_by_player(ant);
    EXPECT_FLOAT_EQ(events.skill_ups().at(key), 0.5f);
    // s2 has a value of 1, so this single kill finishes it: 0.5 + 0.5 = 1.0, and the used-up copy
    // is erased.
    events.bug_killed_by_player(ant);
    EXPECT_FLOAT_EQ(events.skill_ups().at(key), 1.0f);
    EXPECT_EQ(events.chains().count(key), 0u);
    events.bug_killed_by_player(ant);
    EXPECT_FLOAT_EQ(events.chains().at(key).front().value, 1.0f) << "a fresh copy";
    EXPECT_EQ(events.chains().count("kill_bugs_specific"), 1u) << "the generic chain is never used up";

    std::map<std::string, float> taken;
    // Taking hands the growth over and empties it, so the second call finds nothing and returns
    // false; growth can't be applied twice.
    EXPECT_TRUE(events.take_skill_ups(taken));
    EXPECT_FLOAT_EQ(taken.at(key), 1.0f);
    EXPECT_FALSE(events.take_skill_ups(taken));
}

// The rise tells the player's clicks now hurt the pest more: the helper's kills, its fire's and
// the fly-catcher's (announced as kills, not as the player's) count nothing.
TEST_F(SkillEventsTest, OnlyThePlayersOwnKillsCount) {
    sun_vale::SkillEvents events;
    events.load_events();
    sun_vale::Bug ant("ant", sun_vale::Bug::PointF(0.0f, 0.0f), nullptr);
    for (int i = 0; i < 3; ++i) events.bug_killed(ant);
    EXPECT_TRUE(events.chains().count("attack_specific_ant") == 0 && events.skill_ups().empty());
}

TEST_F(SkillEventsTest, ASkillAtItsLimitOrAMissingTableCountsNothing) {
    sun_vale::Skills skills = sun_vale::Skills::from_document();
    // The specific skill already stands at its limit of 1, so the kill must not even start a
    // chain.
    skills.set_k_moved("attack_specific_ant", 1.0f);
    sun_vale::SkillEvents events(&skills);
    events.load_events();
    sun_vale::Bug ant("ant", sun_vale::Bug::PointF(0.0f, 0.0f), nullptr);
    events.bug_killed_by_player(ant);
    EXPECT_EQ(events.chains().count("attack_specific_ant"), 0u);
    EXPECT_TRUE(events.skill_ups().empty());

    skills_document("<character/>");
    sun_vale::SkillEvents empty;
    empty.load_events();
    empty.bug_killed_by_player(ant);
    EXPECT_TRUE(empty.chains().empty());
}

TEST_F(SkillEventsTest, TheRecordRoundTripsAndRefusesNegativeCounts) {
    sun_vale::SkillEvents events;
    events.load_events();
    sun_vale::Bug ant("ant", sun_vale::Bug::PointF(0.0f, 0.0f), nullptr);
    // Two kills leave a half-used chain and 0.5 of pending growth together, so both parts of the
    // record have content.
    for (int i = 0; i < 2; ++i) events.bug_killed_by_player(ant);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        events.save(out);
    }
    sun_vale::SkillEvents read;
    {
        quill::io::IStream in(&buffer);
        read.read(in);
        EXPECT_TRUE(in.good());
    }
    EXPECT_EQ(read.skill_ups(), events.skill_ups());
    ASSERT_EQ(read.chains().size(), events.chains().size());
    const auto& stages = read.chains().at("kill_bugs_specific");
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_FLOAT_EQ(stages.back().increments.at("b"), 0.25f);

    std::stringbuf broken;
    {
        quill::io::OStream out(&broken);
        out.write_int(0);
        out.write_int(0);  // no growth
        out.write_int(1);  // one chain
        out.write_std_string("attack_specific_ant");
        out.write_int(-5);  // a damaged stage count
    }
    quill::io::IStream in(&broken);
    // This object still holds the chains of the good record, so the check below also shows that a
    // failed read keeps none of them.
    read.read(in);
    EXPECT_FALSE(in.good());
    EXPECT_TRUE(read.chains().empty());
}

}  // namespace
