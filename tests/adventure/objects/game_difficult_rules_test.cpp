// The difficulty levels' answers, their record, and a game without rules.
#include "adventure/objects/game_difficult_rules.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/core/wander_trail_game.h"

namespace {

namespace wt = quill::wander_trail;

// The three cases show that slowness and suffix are decided apart: level 1 gets factor 2 and
// "_expert", while level 2 gets factor 2 but leaves the node as it was.
TEST(GameDifficultRules, EachLevelAnswersItsFactorNormalityAndSuffix) {
    struct Case {
        std::int32_t level;
        bool normal;
        float factor;
        const char* node;
    };
    // A level other than 0 or 1 (from a save) is slow but has no settings of its own.
    for (const Case& c :
         {Case{0, true, 1.0f, "root/common/click_penalty"}, Case{1, false, 2.0f, "root/common/click_penalty_expert"},
          Case{2, false, 2.0f, "root/common/click_penalty"}}) {
        const wt::WTGameDifficultRules rules(c.level);
        // Rebuilt for each case, because apply_suffix changes the string in place.
        std::string node = "root/common/click_penalty";
        rules.apply_suffix(node);
        EXPECT_EQ(rules.is_normal(), c.normal) << c.level;
        EXPECT_EQ(rules.time_factor(), c.factor) << c.level;
        EXPECT_EQ(node, c.node) << c.level;
        // Level 2 must come back as 2, so loading may not clamp or reject a level it has no
        // settings for.
        EXPECT_EQ(scene_test::record_round_trip(rules)->level(), c.level);
    }
}

TEST(GameDifficultRules, TheRecordIsAVersionThenTheLevel) {
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    wt::WTGameDifficultRules(1).save(out);
    // Eight bytes: the version 0 as four, then the level 1 with its low byte first. The length is
    // passed because the text holds zero bytes, and without it the string would end at the first
    // one.
    EXPECT_EQ(buffer.str(), std::string("\0\0\0\0\1\0\0\0", 8));
}

TEST(GameDifficultRules, TheGameAsksItsRulesAndWithoutThemAnswersTheNormalLevel) {
    auto game = boost::make_shared<wt::WanderTrailGame>();
    std::string node = "root/common/click_penalty";
    // The casts give both entries one type, which the braced list needs. The null game and the
    // game without rules must give the same answers.
    for (const quill::kestrel_game::logic::BaseGame* asked :
         {static_cast<quill::kestrel_game::logic::BaseGame*>(nullptr),
          static_cast<quill::kestrel_game::logic::BaseGame*>(game.get())}) {
        EXPECT_TRUE(wt::game_is_normal_difficulty(asked));
        EXPECT_EQ(wt::game_difficulty_time_factor(asked), 1.0f);
        wt::game_apply_difficulty_suffix(asked, node);
        EXPECT_EQ(node, "root/common/click_penalty");
    }
    // From here the answers come from the rules. The node is still bare, since both rounds above
    // left it alone, so exactly one suffix is expected.
    game->set_difficult_rules(boost::make_shared<wt::WTGameDifficultRules>(1));
    EXPECT_FALSE(wt::game_is_normal_difficulty(game.get()));
    EXPECT_EQ(wt::game_difficulty_time_factor(game.get()), 2.0f);
    wt::game_apply_difficulty_suffix(game.get(), node);
    EXPECT_EQ(node, "root/common/click_penalty_expert");
}

}  // namespace
