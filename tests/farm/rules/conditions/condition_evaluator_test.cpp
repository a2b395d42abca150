// Condition blocks: the list and its kinds, the cache of nodes, the walk that stops at the first
// failure, the task kinds relative to a quest, and the kinds that read marks, money, quests and
// the towns' baselines.
#include "farm/rules/conditions/condition_evaluator.h"

#include <gtest/gtest.h>

#include "farm/rules/actions/quest_actions.h"
#include "farm/rules/conditions/condition_data.h"
#include "farm/rules/conditions/condition_kinds.h"
#include "farm/towns/town.h"
#include "farm/towns/town_fixtures.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;

// The node of a condition is this path plus its name in the list, such as root/gates/have_items_1.
constexpr char kGates[] = "root/gates";

// gate() writes the properties of one condition, block() builds a record that lists conditions by
// name, and holds() evaluates that record against the game.
class ConditionEvaluatorTest : public towns_test::TownTest {
protected:
    // "main" with the sub-quest "step2" and its sub-quest "deep".
    ConditionEvaluatorTest() {
        const std::string list = towns_test::kQuestList;
        quest_set(list, "quests", "main");
        // The nodes have "sub_quests" between the names, but quest paths do not: the deepest quest
        // is "main/step2/deep".
        quest_set(list + "/main/sub_quests", "sub_quests", "step2");
        quest_set(list + "/main/sub_quests/step2/sub_quests", "sub_quests", "deep");
        // Made after the quest nodes, and the town is asked for at once so that quest() finds its
        // quests.
        game_ = new_game();
        game_->current_town();
    }
    // The records of conditions are cached by node path outside the game, and the game's end
    // empties that cache; so none reaches the next test, which uses the same paths.
    ~ConditionEvaluatorTest() override { game_.reset(); }

    // A record whose block lists the conditions under "root/gates" of the common document.
    static Action block(const std::string& list,
                        const std::string& manager = quill::kestrel::kCommonPropertyManagerId) {
        // All three parameters are set here; a test that wants an incomplete block erases one.
        Action record("gate");
        record.set_param("conditions", list);
        record.set_param("conditions_prop_base", kGates);
        record.set_param("property_manager_id", manager);
        return record;
    }
    static void gate(const std::string& condition, const std::string& key, const std::string& value) {
        set(std::string(kGates) + "/" + condition, key, value);
    }
    bool holds(const std::string& list) { return sun_vale::utils::try_condition(block(list), *game_); }
    // The town's quest manager keeps the quest; the pointer is good only while game_ lives.
    pq::PropertiesBaseQuest* quest(const std::string& path) {
        return game_->town("location_1")->quest_manager()->quest_by_path(path);
    }
    // Goes through the dispatcher with the quest as sender, so the task lands below it: "main" and
    // "gather" give the task path "main/gather".
    void start_task(const std::string& quest_path, const std::string& name) {
        Action start("start_task");
        start.set_param("name", name);
        start.set_param("location", "location_1");
        game_->action_dispatcher().dispatch(pq::PropertiesQuestActionMessage(start, *quest(quest_path)));
    }

    std::unique_ptr<sun_vale::Game> game_;
};

TEST_F(ConditionEvaluatorTest, ABlockNeedsAllThreeParametersAndPassesUnknownKindsUnread) {
    Action partial = block("have_not_marks");
    partial.params().erase("property_manager_id");
    EXPECT_TRUE(sun_vale::utils::try_condition(partial, *game_)) << "no block: everything passes";
    EXPECT_TRUE(sun_vale::utils::try_condition(Action("plain"), *game_));
    EXPECT_TRUE(holds(""));
    // have_marks holds for an empty list and have_not_marks is its opposite. That makes an
    // unconfigured have_not_marks a handy condition that fails, used as such in later tests.
    EXPECT_FALSE(holds("have_not_marks")) << "an empty list of marks fails the negation";
    EXPECT_TRUE(holds("have_marks"));
    EXPECT_TRUE(holds("2")) << "a name of digits is a kind of its own, unknown here";

    const quill::properties::PropertyManager* common =
        quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId);
    EXPECT_FALSE(holds("have_not_marks; some_other_kind"));
    // With the unknown kind in front the walk does get to it, so the missing node and cache entry
    // checked below are not just due to an early stop.
    EXPECT_FALSE(holds("some_other_kind; have_not_marks"));
    EXPECT_EQ(common->find_node(std::string(kGates) + "/some_other_kind"), nullptr) << "an unknown kind reads nothing";
    EXPECT_EQ(sun_vale::condition_data_cache().count(std::string(kGates) + "/some_other_kind"), 0u);
}

TEST_F(ConditionEvaluatorTest, NumberedNamesAreConditionsOfOneKindOnNodesOfTheirOwn) {
    game_->set_money(100);
    game_->current_farm();
    game_->current_town();
    // The number is left out when the kind is chosen but stays in the node's path, so the two
    // conditions ask for different amounts.
    gate("have_items_1", "name", "money");
    gate("have_items_1", "count", "100");
    gate("have_items_2", "name", "money");
    gate("have_items_2", "count", "101");
    EXPECT_TRUE(holds("have_items_1;"));
    // The count is a minimum: 100 meets 100 but not 101. The closing semicolon adds no condition.
    EXPECT_FALSE(holds("have_items_1;have_items_2;"));
    game_->set_money(101);
    EXPECT_TRUE(holds("have_items_1;have_items_2;"));
    game_->set_money(99);
    EXPECT_FALSE(holds("have_items_1")) << "99 of 100";
    // The condition has been evaluated several times by now, so its record is cached and the new
    // count has to come through it.
    gate("have_items_1", "count", "99");
    EXPECT_TRUE(holds("have_items_1")) << "the designer's edit reaches the cached record";
}

TEST_F(ConditionEvaluatorTest, AFailedConditionEndsTheWalkBeforeALaterDelayStoresItsBaseline) {
    gate("day_delay", "id", "a");
    // A delay of 0 passes on its first test, so the second list below fails through
    // have_not_marks_2 alone.
    gate("day_delay", "delay", "0");
    EXPECT_FALSE(holds("have_not_marks; day_delay"));
    // No baseline means that day_delay was never evaluated, which the result alone could not show.
    EXPECT_EQ(game_->current_town()->day_delay_starts().count("a"), 0u);
    EXPECT_FALSE(holds("day_delay; have_not_marks_2"));
    EXPECT_EQ(game_->current_town()->day_delay_starts().count("a"), 1u) << "stored whatever the result";
}

TEST_F(ConditionEvaluatorTest, APathUnderTwoManagersSharesTheRecordOfTheFirst) {
    gate("have_marks", "marks", "gold");
    quill::kestrel::KestrelPropertyHolder lang(std::string(kGates) + "/have_marks",
                                               quill::kestrel::kLangPropertyManagerId);
    // Reading with a default writes it to the node, so the language document now has an empty
    // "marks" under the same path.
    lang.get_string("marks", "");
    // This first evaluation fills the cache. The game lacks the mark "gold", so the condition
    // fails.
    EXPECT_FALSE(holds("have_marks"));
    // The cache is keyed by path alone, so the common document's record answers although the block
    // names another manager.
    EXPECT_FALSE(sun_vale::utils::try_condition(block("have_marks", quill::kestrel::kLangPropertyManagerId), *game_))
        << "the language document's empty list would pass";
    // A reference into the cache; it must not be used once the game is reset below.
    const auto& cached = sun_vale::condition_data_cache().at(std::string(kGates) + "/have_marks");
    EXPECT_EQ(cached.holder->manager_id(), quill::kestrel::kCommonPropertyManagerId);
    game_.reset();
    EXPECT_TRUE(sun_vale::condition_data_cache().empty()) << "the game's end empties the cache";
}

TEST_F(ConditionEvaluatorTest, AParameterMissingFromTheNodeTakesItsDefaultButANodelessHolderGivesNone) {
    // "is_survey" defaults "enable" to true; survey mode is off.
    EXPECT_FALSE(holds("is_survey"));
    EXPECT_EQ(quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId)
                  ->find_node(std::string(kGates) + "/is_survey")
                  ->own_property("enable")
                  ->value(),
              "true")
        << "the default is added to the node";
    // The name has to be a new one: the record of "is_survey" is already cached and would be found
    // by its path. With the flag false and the mode off the two agree, so the condition holds.
    EXPECT_TRUE(sun_vale::utils::try_condition(block("is_survey_2", "no_such_document"), *game_))
        << "without a node the flag reads false, not its default";
}

TEST_F(ConditionEvaluatorTest, TheTaskOverloadLooksBelowTheQuestOrItsTopMostAncestor) {
    start_task("main", "gather");
    ASSERT_NE(game_->current_town()->tasks().task_by_path("main/gather"), nullptr);
    // Sets the task's name on the node of the condition and returns a block that lists just that
    // condition.
    const auto task_gate = [](const std::string& name, const std::string& task) {
        gate(name, "name", task);
        return block(name);
    };
    // The quest is looked up before the block is considered, unlike try_condition, where a record
    // without a block passes.
    EXPECT_FALSE(sun_vale::utils::try_task_condition(Action(), *game_, "nowhere"))
        << "no quest: fails even without a block";
    // The "_root" kind climbs from main/step2/deep to its topmost quest and looks for main/gather,
    // which was started.
    EXPECT_TRUE(
        sun_vale::utils::try_task_condition(task_gate("can_complete_task_root", "gather"), *game_, "main/step2/deep"));
    EXPECT_FALSE(sun_vale::utils::try_task_condition(task_gate("can_complete_task_1", "gather"), *game_, "main/step2"))
        << "no task main/step2/gather";
    // The two kinds are therefore not strict opposites here: for a missing task both fail.
    EXPECT_FALSE(sun_vale::utils::try_task_condition(task_gate("cant_complete_task_1", "gather"), *game_, "main/step2"))
        << "a missing task fails the negated kind too";
    EXPECT_FALSE(
        sun_vale::utils::try_task_condition(task_gate("cant_complete_task_root", "gather"), *game_, "main/step2/deep"));
}

TEST_F(ConditionEvaluatorTest, TaskPathsAndQuestStatusesOfALocation) {
    namespace c = sun_vale::conditions;
    game_->current_farm();
    EXPECT_FALSE(c::can_complete_task_path("main/gather", "location_1", *game_)) << "not started";
    start_task("main", "gather");
    EXPECT_TRUE(c::can_complete_task_path("main/gather", "location_1", *game_));
    EXPECT_FALSE(c::cant_complete_task_path("main/gather", "location_1", *game_));
    // With paths the kinds do stay opposite where no town is: this one fails and the negated one
    // holds.
    EXPECT_FALSE(c::can_complete_task_path("", "location_9", *game_)) << "no town or farm there";
    EXPECT_TRUE(c::cant_complete_task_path("main/gather", "location_9", *game_));

    quest("main")->set_status(pq::QuestStatus::active);
    EXPECT_TRUE(c::quest_status("quest_status_active", "location_1", "main", *game_));
    EXPECT_FALSE(c::quest_status("quest_status_done", "location_1", "main", *game_));
    EXPECT_TRUE(c::quest_status("quest_status_done", "location_1", "no/such/quest", *game_))
        << "a path of no quest passes";
    EXPECT_FALSE(c::quest_status("quest_status_done", "location_9", "main", *game_)) << "no town";
    // An empty status passes before the town matters; the same location with a status named fails
    // just above.
    EXPECT_TRUE(c::quest_status("", "location_9", "main", *game_));
    // Only the path is set. "main" is active by now, so the default status does not match.
    gate("quest_status", "path", "main");
    EXPECT_FALSE(holds("quest_status")) << "the status defaults to done";
}

TEST_F(ConditionEvaluatorTest, DayDelaysCountFromTheirFirstTestAndAgainFromAReset) {
    gate("day_delay", "id", "a");
    gate("day_delay", "delay", "2");
    while (game_->day() < 5) game_->next_day();
    std::string passes;
    // The first test on day 5 stores the start: days 5 and 6 are 0 and 1 days on, day 7 is 2 and
    // passes. The count starts again on day 9, so day 11 is the next to pass after day 8.
    for (int day = 5; day <= 11; ++day) {
        // The reset comes before that day's test, which then fails at once.
        if (day == 9) sun_vale::reset_delay_action("a", *game_);
        passes += holds("day_delay") ? '+' : '-';
        game_->next_day();
    }
    EXPECT_EQ(passes, "--++--+") << "days 5 to 11";
    // An empty id passes however long the delay.
    EXPECT_TRUE(sun_vale::conditions::day_delay("", 100, *game_));
}

TEST_F(ConditionEvaluatorTest, AnItemsNodeWithoutLocationKeepsTheLocationOfItsFirstTest) {
    game_->set_money(50);
    game_->current_farm();
    game_->current_town();
    gate("have_items", "name", "money");
    gate("have_items", "count", "50");
    // The node names no location, so this first test settles it as location_1, the current one.
    EXPECT_TRUE(holds("have_items"));
    game_->set_location("location_2");
    game_->current_farm();
    game_->current_town();
    // Money is kept by location. The new place has none, so the pass below can only come from
    // location_1.
    EXPECT_EQ(game_->money(), 0);
    EXPECT_TRUE(holds("have_items")) << "still location_1's money";
    EXPECT_FALSE(sun_vale::conditions::have_items("money", 50, "location_2", *game_));
    // A count of 0 would be met by any amount, so the failure is due to the location alone.
    EXPECT_FALSE(sun_vale::conditions::have_items("money", 0, "", *game_)) << "an empty location fails";
    EXPECT_TRUE(sun_vale::conditions::have_not_items("money", 0, "location_7", *game_)) << "no farm or town there";
    // An unknown item fails even for a count of 0, whereas the empty name below passes for 5.
    EXPECT_FALSE(sun_vale::conditions::have_items("no_such_item", 0, "location_2", *game_));
    EXPECT_TRUE(sun_vale::conditions::have_items("", 5, "location_2", *game_));
}

}  // namespace
