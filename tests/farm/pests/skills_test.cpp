// The player's skills table: limits by family, levels, level infos and the record.
#include "farm/pests/skills.h"

#include <gtest/gtest.h>

#include <sstream>

#include "farm/rules/game_fixtures.h"
#include "quill/io/stream.h"

namespace {

// Gives the tests a document with a two-level player skill, a one-level helper skill and limits
// for three key families. The expected numbers below come from these amounts, so a change here
// moves them. The key helper_attack has no limit of its own.
class SkillsTest : public game_test::GameTest {
protected:
    SkillsTest() {
        skills_document(
            "<character><skills>"
            "<trade><l1><sell_goods k=\"0.15\"/><buy_goods k=\"0.1\"/></l1><l2><sell_goods k=\"0.15\"/></l2></trade>"
            "<helper_attack><l1><helper_attack k=\"0.1\"/></l1></helper_attack>"
            "</skills><skill_limits sell_goods=\"0.3\" buy_goods=\"0.2\" new_product_specific=\"0.25\"/></character>");
    }
};

TEST_F(SkillsTest, MovesAreHeldAtTheFamilyLimitAndFallingKeysFall) {
    sun_vale::Skills skills = sun_vale::Skills::from_document();
    EXPECT_FLOAT_EQ(skills.skill_k("anything"), 1.0f);
    EXPECT_FALSE(skills.k_at_limit("sell_goods")) << "never moved";

    struct Case {
        const char* key;
        float amount;
        float expected[3];
    };
    // Each amount is added three times. Selling rises from 1 by 0.15 twice and stops at its limit
    // of 0.3; buying falls by 0.1 twice and stops at 0.2. The rose key finds the limit of its
    // family by prefix, so just 0.05 of the third 0.1 goes through: 1 - 0.25 = 0.75.
    const Case cases[] = {
        {"sell_goods", 0.15f, {1.15f, 1.3f, 1.3f}},
        {"buy_goods", 0.1f, {0.9f, 0.8f, 0.8f}},
        {"new_product_specific_rose", 0.1f, {0.9f, 0.8f, 0.75f}},
    };
    for (const Case& c : cases) {
        for (float expected : c.expected) {
            skills.add_k(c.key, c.amount);
            EXPECT_NEAR(skills.skill_k(c.key), expected, 1e-5f) << c.key;
        }
        EXPECT_TRUE(skills.k_at_limit(c.key)) << c.key;
        EXPECT_FLOAT_EQ(skills.k_progress(c.key), 1.0f) << c.key;
    }
    EXPECT_FLOAT_EQ(skills.skill_k("new_product_specific_tulip"), 1.0f) << "the family shares a limit, not a value";
    EXPECT_FLOAT_EQ(skills.k_progress("unlimited"), 0.0f);
}

TEST_F(SkillsTest, LevelsInfoLevelUpAndTheHelperSkillsApart) {
    sun_vale::Skills skills = sun_vale::Skills::from_document();
    std::map<std::string, sun_vale::SkillLevelInfo> infos;
    skills.levels_info(infos);
    ASSERT_EQ(infos.size(), 2u);
    const sun_vale::SkillLevelInfo trade = infos["trade"];
    EXPECT_EQ(trade.level_count, 2);
    EXPECT_EQ(trade.next_level.size(), 2u);
    EXPECT_FLOAT_EQ(trade.progress, 0.0f);
    // The first level would move selling by 0.15 and buying by 0.1, together 0.25, out of summed
    // limits of 0.3 + 0.2.
    EXPECT_NEAR(trade.progress_next, 0.25f / 0.5f, 1e-5f) << "limits of sell_goods and buy_goods";

    skills.level_up(trade);
    EXPECT_EQ(skills.skill_level("trade"), 1);
    EXPECT_NEAR(skills.skill_k("sell_goods"), 1.15f, 1e-5f);
    EXPECT_NEAR(skills.skill_k("buy_goods"), 0.9f, 1e-5f);
    // The map still describes the step to level one, so it is filled again before the second step
    // is taken.
    skills.levels_info(infos);
    skills.level_up(infos["trade"]);
    EXPECT_TRUE(skills.skill_at_max_level("trade"));
    EXPECT_FALSE(skills.skill_at_max_level("unknown"));
    skills.levels_info(infos);
    EXPECT_TRUE(infos["trade"].next_level.empty()) << "the last level keeps name, level and count only";

    EXPECT_FALSE(skills.can_level_up_hero()) << "the helper's skill does not count for the player";
    EXPECT_TRUE(skills.can_level_up_helper());
}

TEST_F(SkillsTest, TheRecordRestoresValuesMovedAmountsAndLevels) {
    sun_vale::Skills skills = sun_vale::Skills::from_document();
    skills.add_k("sell_goods", 0.15f);
    // Just 0.15 of this 0.5 fits under the limit of 0.3. The record has to carry the amount moved
    // as well as the value, or the reader could not tell that the key is at its limit.
    skills.add_k("sell_goods", 0.5f);
    skills.set_skill_level("trade", 1);
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    skills.save(out);

    sun_vale::Skills read = sun_vale::Skills::from_document();
    quill::io::IStream in(&buffer);
    read.load(in);
    ASSERT_TRUE(in);
    EXPECT_FLOAT_EQ(read.skill_k("sell_goods"), 1.3f);
    EXPECT_TRUE(read.k_at_limit("sell_goods"));
    EXPECT_EQ(read.skill_level("trade"), 1);
}

}  // namespace
