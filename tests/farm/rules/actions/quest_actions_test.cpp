// Quest, task and dialog actions by path, and the day a delay starts on.
#include "farm/rules/actions/quest_actions.h"

#include <gtest/gtest.h>

#include "farm/towns/town.h"
#include "farm/towns/town_fixtures.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quest_manager.h"

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;

class QuestActionsTest : public towns_test::TownTest {
protected:
    // "main" with the sub-quest "step2"; "well" besides; tasks under "main" and "step2".
    QuestActionsTest() {
        // The quest tree is written before the game and the town are made below, so the quests are
        // in the document when the town is first asked for.
        const std::string list = towns_test::kQuestList;
        quest_set(list, "quests", "main; well");
        quest_set(list + "/main/sub_quests", "sub_quests", "step2");
        quest_set(list + "/main/tasks/gather", "conditions", "");
        quest_set(list + "/main/tasks/bake", "conditions", "");
        quest_set(list + "/main/sub_quests/step2/tasks/sell", "conditions", "");
        game_ = new_game();
        town_ = game_->town("location_1");
    }
    void act(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> params) {
        Action action(name);
        for (const auto& [key, value] : params) action.set_param(key, value);
        game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
    }
    // The pointer belongs to the town's quest manager. Tests look the quest up again for each
    // check instead of keeping it.
    pq::PropertiesBaseQuest* quest(const std::string& path) { return town_->quest_manager()->quest_by_path(path); }

    std::unique_ptr<sun_vale::Game> game_;
    // Declared after the game, so it is destroyed first: the fixture lets go of its town before
    // the game itself is torn down.
    boost::shared_ptr<sun_vale::Town> town_;
};

TEST_F(QuestActionsTest, QuestsByPathTakeStatusAndSwitches) {
    // The quest starts as active so that the result can be seen: a misspelt status resets it to
    // none rather than being ignored.
    quest("main/step2")->set_status(pq::QuestStatus::active);
    // The path is written with a leading slash here and without one in the lookup, and both must
    // reach the same quest.
    act("set_quest_status_by_path",
        {{"quest_path", "/main/step2"}, {"location", "location_1"}, {"quest_status", "quest_status_actve"}});
    EXPECT_EQ(quest("main/step2")->status(), pq::QuestStatus::none) << "a misspelt status is none";
    act("set_quest_status_by_path",
        {{"quest_path", "well"}, {"location", "location_1"}, {"quest_status", "quest_status_done"}});
    EXPECT_EQ(quest("well")->status(), pq::QuestStatus::done);
    // The status asked for differs from the present one, so a quest that stays done proves the
    // action was dropped.
    act("set_quest_status_by_path", {{"quest_path", "well"}, {"location", ""}, {"quest_status", "quest_status_none"}});
    EXPECT_EQ(quest("well")->status(), pq::QuestStatus::done) << "no location, no change";

    act("quest_disable_by_path", {{"quest_path", "well"}, {"location", "location_1"}});
    EXPECT_FALSE(quest("well")->is_enabled());
    act("quest_enable_by_path", {{"quest_path", "well"}, {"location", "location_1"}});
    EXPECT_TRUE(quest("well")->is_enabled());
    act("set_quest_group_id", {{"id", "spring"}, {"location", "location_1"}});
    EXPECT_EQ(town_->quest_manager()->current_group_id(), "spring");
}

TEST_F(QuestActionsTest, TasksStartFreshAndComplete) {
    act("start_task_path", {{"name", "gather"}, {"path", "main"}, {"location", "location_1"}});
    auto* first = town_->tasks().task_by_path("main/gather");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->is_active());
    // The earlier task is active and is replaced all the same. Its pointer is only compared after
    // this, not followed.
    act("start_task_path", {{"name", "gather"}, {"path", "main"}, {"location", "location_1"}});
    EXPECT_NE(town_->tasks().task_by_path("main/gather"), first) << "a second start makes a fresh task";
    act("complete_task_path", {{"path", "main/gather"}, {"location", "location_1"}});
    EXPECT_TRUE(town_->tasks().task_by_path("main/gather")->is_done());

    // Called directly instead of through the dispatcher. A location without a town is skipped, and
    // the check that follows must not find one created by the call.
    sun_vale::activate_all_task_action("location_2", *game_);
    EXPECT_FALSE(game_->have_town("location_2")) << "no town is made for it";
    sun_vale::activate_all_task_action("location_1", *game_);
    // Covers three starting points: "bake" was never started, "gather" was already done and
    // becomes active again, and "sell" lies under a sub-quest.
    for (const char* path : {"main/bake", "main/gather", "main/step2/sell"}) {
        ASSERT_NE(town_->tasks().task_by_path(path), nullptr) << path;
        EXPECT_TRUE(town_->tasks().task_by_path(path)->is_active()) << path;
    }
}

TEST_F(QuestActionsTest, DialogsWaitForTheirScreenAndDelaysStartToday) {
    const std::string main_node = std::string(towns_test::kQuestList) + "/main";
    // The town screen is on top, so a dialog meant for the farm screen has to wait. It is kept in
    // the pending dialogs under the name of that screen.
    town_views_.top_screen = "town_screen";
    act("start_dialog_path",
        {{"name", "intro"}, {"q_path", "main"}, {"location", "location_1"}, {"screen", "farm_screen"}});
    EXPECT_TRUE(town_views_.pushed.empty());
    ASSERT_EQ(town_->pending_dialogs().count("farm_screen"), 1u);
    // No screen is given, so this dialog is pushed at once. The next one names a quest that does
    // not exist and is dropped, which is why a single path is expected.
    act("start_dialog_path", {{"name", "outro"}, {"q_path", "main"}, {"location", "location_1"}});
    act("start_dialog_path", {{"name", "lost"}, {"q_path", "nowhere"}, {"location", "location_1"}});
    EXPECT_EQ(town_views_.pushed_dialogs(), (std::vector<std::string>{main_node + "/dialogs/outro"}));

    // Seven steps from day 0 bring the game to day 7, and the delay records that current day as
    // its start.
    for (int day = 0; day < 7; ++day) game_->next_day();
    act("reset_delay", {{"id", "wait"}});
    EXPECT_EQ(town_->day_delay_starts().at("wait"), 7);
}

}  // namespace
