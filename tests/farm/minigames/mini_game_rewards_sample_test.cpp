// The sample's mini-games pay their reward once: the first win pays and its giver shows the
// reward, then starts the giver's task that is never handed in, so the town no longer shows the
// giver large; a later win (the giver asks again) is only thanked, a skip earns nothing and starts
// no task, and the keeper's manor ends his quest, so it is not offered again.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/towns/town.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_base_task.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/quest_status.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace farm_minigames_test {
namespace {

using quill::kestrel_game::logic::Action;

class MiniGameRewardsSample : public farm_test::SampleSkinTest {
protected:
    MiniGameRewardsSample() {
        game_.set_user(boost::make_shared<sun_vale::User>(u"Sample", "1"));
        game_.start(nullptr);
        // As in play, where the player has been in each town: money goes only to a location whose
        // town and farm exist.
        for (const char* location : {"location_1", "location_2"}) {
            game_.town(location);
            game_.farm(location);
        }
    }

    // Runs the mini-game's completion list as its host does: in order, each action whose own
    // conditions hold when its turn comes.
    void complete(const std::string& name) {
        const std::string node = "root/mini_games/" + name + "/actions";
        quill::kestrel::KestrelPropertyHolder holder(node, "mini_games");
        std::vector<Action> actions;
        sun_vale::Game::describe_actions(holder.get_string("compleat_actions", ""), node, "mini_games", actions);
        ASSERT_FALSE(actions.empty()) << name;
        for (const Action& action : actions)
            if (sun_vale::utils::try_condition(action, game_))
                game_.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
    }
    // The dialogs the completion asked the town screen for since the last call, each as its quest
    // and its name ("flies/thanks").
    std::vector<std::string> dialogs_asked(const std::string& location) {
        std::vector<std::string> names;
        const auto& waiting = game_.town(location)->pending_dialogs();
        const auto queue = waiting.find("town_screen");
        if (queue == waiting.end()) return names;
        for (std::size_t i = seen_[location]; i < queue->second.size(); ++i) {
            const std::string& path = std::next(queue->second.begin(), std::ptrdiff_t(i))->dialog_path;
            const std::size_t dialogs = path.rfind("/dialogs/");
            const std::size_t quest = path.rfind('/', dialogs - 1) + 1;
            names.push_back(path.substr(quest, dialogs - quest) + "/" + path.substr(dialogs + 9));
            // The dialog is there to show, with its words.
            quill::kestrel::KestrelPropertyHolder dialog(path, "quests_" + location);
            EXPECT_GT(dialog.get_int("pages_count", 0), 0) << path;
            EXPECT_TRUE(quill::kestrel::skin()->string_value_exists(path + "/page_1/@text")) << path;
        }
        seen_[location] = queue->second.size();
        return names;
    }

    sun_vale::Game game_{sun_vale::kAdventureMode};
    std::map<std::string, std::size_t> seen_;
};

TEST_F(MiniGameRewardsSample, AMiniGameTheGiverOffersAgainPaysOnlyItsFirstWin) {
    struct Case {
        const char* mini_game;
        const char* dialogs_of;
        std::int32_t coins;
        std::int32_t experience;
    };
    for (const Case& c : {Case{"flycathcer", "flies", 10, 20}, Case{"hidden_object_1", "manor", 15, 20}}) {
        SCOPED_TRACE(c.mini_game);
        const std::int32_t money = game_.location_money("location_1");
        const std::int32_t experience = game_.user_exp();
        complete(c.mini_game);
        EXPECT_EQ(game_.location_money("location_1"), money + c.coins);
        EXPECT_EQ(game_.user_exp(), experience + c.experience);
        const std::string quest = c.dialogs_of;
        EXPECT_EQ(dialogs_asked("location_1"), std::vector<std::string>{quest + "/thanks"}) << "with the reward's page";
        auto* replay = game_.town("location_1")->tasks().task_by_path(quest + "/replay");
        ASSERT_NE(replay, nullptr) << "a quest with an open task is no new offer";
        EXPECT_TRUE(replay->is_active());
        EXPECT_FALSE(replay->can_complete()) << "and it is never handed in";
        complete(c.mini_game);
        complete(c.mini_game);
        EXPECT_TRUE(replay->is_active());
        EXPECT_FALSE(replay->can_complete());
        EXPECT_EQ(game_.location_money("location_1"), money + c.coins);
        EXPECT_EQ(game_.user_exp(), experience + c.experience);
        EXPECT_EQ(dialogs_asked("location_1"), (std::vector<std::string>{quest + "/again", quest + "/again"}));
    }
}

TEST_F(MiniGameRewardsSample, ASkippedFlyCatcherEarnsNothingAndLeavesTheFirstWinToPay) {
    const std::int32_t money = game_.location_money("location_1");
    game_.set_mark("flycathcer_skipped");  // as the host's skip button does
    complete("flycathcer");
    EXPECT_EQ(game_.location_money("location_1"), money);
    EXPECT_EQ(game_.user_exp(), 0);
    EXPECT_FALSE(game_.has_mark("flycathcer_skipped")) << "cleared for the next game";
    EXPECT_FALSE(game_.has_mark("flycathcer_won"));
    EXPECT_EQ(dialogs_asked("location_1"), std::vector<std::string>{"flies/skipped"});
    EXPECT_EQ(game_.town("location_1")->tasks().task_by_path("flies/replay"), nullptr)
        << "the apothecary still has her reward to give";
    complete("flycathcer");
    EXPECT_EQ(game_.location_money("location_1"), money + 10);
    EXPECT_EQ(dialogs_asked("location_1"), std::vector<std::string>{"flies/thanks"});
    game_.set_mark("flycathcer_skipped");
    complete("flycathcer");
    EXPECT_EQ(dialogs_asked("location_1"), std::vector<std::string>{"flies/skipped"}) << "a skip after a win";
}

TEST_F(MiniGameRewardsSample, TheManorEndsTheKeepersQuestAndPaysOnce) {
    game_.set_location("location_2");
    auto* manor = game_.town("location_2")->quest_manager()->quest_by_path("manor");
    ASSERT_NE(manor, nullptr);
    const std::int32_t money = game_.location_money("location_2");
    complete("hidden_object_2");
    EXPECT_EQ(manor->status(), quill::kestrel::properties_quests::QuestStatus::done)
        << "a done quest leaves the keeper, who offers the manor no more";
    EXPECT_EQ(game_.location_money("location_2"), money + 30);
    EXPECT_EQ(game_.user_exp(), 60);
    EXPECT_EQ(dialogs_asked("location_2"), std::vector<std::string>{"manor/thanks"});
    // A game saved while the quest was still open lets the keeper start the manor once more.
    manor->set_status(quill::kestrel::properties_quests::QuestStatus::active);
    complete("hidden_object_2");
    EXPECT_EQ(game_.location_money("location_2"), money + 30);
    EXPECT_EQ(game_.user_exp(), 60);
    EXPECT_TRUE(dialogs_asked("location_2").empty()) << "no reward to show";
    EXPECT_EQ(manor->status(), quill::kestrel::properties_quests::QuestStatus::done);
}

}  // namespace
}  // namespace farm_minigames_test
