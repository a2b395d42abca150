// The game's quests: the quest-action reader, the dispatcher with its delays and locations, the
// done cascade with the talker hand-back, the group test and the quest's own record.
#include <gtest/gtest.h>

#include "farm/towns/sv_quest.h"
#include "farm/towns/sv_quest_actions.h"
#include "framework/services/pak_interface.h"
#include "framework/services/pak_writer.h"
#include "game_base/logic/action_names.h"
#include "game_base/quests/properties_quest_manager.h"
#include "town_fixtures.h"

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionList;
using quill::kestrel_game::logic::BaseAction;
namespace action_names = quill::kestrel_game::logic::action_names;

// The base constructor has already created the quest document when this constructor's body fills
// it. town_ is declared after game_, so the handle on the town is dropped first and the game
// second, while the document and the recording views of the base class still exist.
class SVQuestTest : public towns_test::TownTest {
protected:
    // Quests "main" (with the sub-quest "step2" and its own "deep") and "other"; main's dialog
    // has the persons "smith" and "mayor", other's dialog "mayor" again.
    SVQuestTest() {
        // The document is filled before new_game() and town() run, so whatever they read of
        // quests, dialogs and persons is already there. A node set later would need its own look
        // at when the town reads it.
        const std::string list = towns_test::kQuestList;
        quest_set(list, "quests", "main; other");
        quest_set(list + "/main/sub_quests", "sub_quests", "step2");
        quest_set(list + "/main/sub_quests/step2/sub_quests", "sub_quests", "deep");
        quest_set(list + "/main/dialogs/intro", "pages_count", "1");
        quest_set(list + "/main/dialogs/intro/page_1", "spots", "person; person_2; baloon_1");
        quest_set(list + "/main/dialogs/intro/page_1/person", "person_name", "smith");
        quest_set(list + "/main/dialogs/intro/page_1/person_2", "person_name", "mayor");
        // A speech balloon carries a person_name too, but it is no person spot. "nobody" must
        // therefore stay out of quest_persons(), which the talker test checks by expecting exactly
        // "mayor" and "smith" for main.
        quest_set(list + "/main/dialogs/intro/page_1/baloon_1", "person_name", "nobody");
        quest_set(list + "/other/dialogs/talk", "pages_count", "1");
        quest_set(list + "/other/dialogs/talk/page_1", "spots", "person");
        quest_set(list + "/other/dialogs/talk/page_1/person", "person_name", "mayor");
        game_ = new_game();
        town_ = game_->town("location_1");
    }
    // Paths run from the top-level quest down through its sub-quests, as in "main/step2/deep",
    // without the "sub_quests" nodes that lie between them in the document.
    pq::PropertiesBaseQuest* quest(const std::string& path) { return town_->quest_manager()->quest_by_path(path); }

    std::unique_ptr<sun_vale::Game> game_;
    boost::shared_ptr<sun_vale::Town> town_;
};

// Four names go in and three records come out: the reader keeps the kinds it knows, in the order
// of the list, and passes over set_mark without leaving a gap. Conditions and parameters come from
// the node named after the list entry.
TEST_F(SVQuestTest, TheReaderKeepsTheGameKindsWithTheirNodes) {
    const std::string node = std::string(towns_test::kQuestList) + "/main/actions";
    // The entry "start_task_2" shows how one list can hold the same kind twice. The suffix is cut
    // from the action's name, giving "start_task", but stays in prop_base, because the parameters
    // live under the node with the full entry name.
    quest_set(node + "/start_task_2", "name", "bake");
    quest_set(node + "/start_task_2/conditions", "conditions", "have_marks");
    quest_set(node + "/set_this_quest_status", "quest_status", "quest_status_done");
    ActionList out;
    sun_vale::read_quest_actions("start_task_2; start_task; set_mark; set_this_quest_status", node,
                                 towns_test::kQuestDocument, out, "main");
    ASSERT_EQ(out.size(), 3u) << "set_mark is the script reader's";
    EXPECT_EQ(out[0].name(), "start_task");
    EXPECT_EQ(out[0].params().at("name"), "bake");
    EXPECT_EQ(out[0].params().at("prop_base"), node + "/start_task_2");
    EXPECT_EQ(out[0].params().at("conditions"), "have_marks");
    EXPECT_EQ(out[0].params().at("conditions_prop_base"), node + "/start_task_2/conditions");
    // The plain "start_task" has no node in the document. It still yields a record, with an empty
    // "name" and a prop_base made from the entry, so at("name") does not throw on an action that
    // was left unconfigured.
    EXPECT_EQ(out[1].name(), "start_task");
    EXPECT_EQ(out[1].params().at("name"), "");
    EXPECT_EQ(out[1].params().at("prop_base"), node + "/start_task");
    EXPECT_EQ(out[2].params().at("quest_status"), "quest_status_done");
    for (const Action& record : out) {
        EXPECT_EQ(record.params().at("quest_name"), "main");
        EXPECT_EQ(record.params().at("property_manager_id"), towns_test::kQuestDocument);
        EXPECT_FALSE(record.params().count("action_delay")) << "a quest action never waits";
        EXPECT_FALSE(record.params().count("location"));
    }
}

// One vector collects both kinds of message, each tagged with its origin, so a single comparison
// checks the order of sending, the location attached and what was held back.
TEST_F(SVQuestTest, QuestActionsGoAtOnceWithTheCurrentLocationAndScriptActionsAfterTheirDelay) {
    std::vector<std::string> sent;
    // The two handlers below write to sent by reference. It is declared before the connections and
    // so outlives them when the test ends.
    quill::kestrel_game::logic::ActionConnections listening(&game_->action_dispatcher());
    listening.connect(action_names::properties_quest_custom_action, [&sent](const BaseAction& message) {
        // The cast is unchecked and rests on the dispatcher sending nothing but quest action
        // messages under this name. A different message type here would be undefined behaviour,
        // not a failed expectation.
        const auto& quest_message = static_cast<const pq::PropertiesQuestActionMessage&>(message);
        sent.push_back("quest " + quest_message.action.name() + " " + quest_message.action.params().at("location"));
    });
    listening.connect(action_names::custom_action, [&sent](const BaseAction& message) {
        const auto& action = static_cast<const quill::kestrel_game::logic::ActionMessage&>(message).action;
        sent.push_back("script " + action.name() + " " + action.params().at("location"));
    });

    // A quest action loses the location it came with: location_3 goes in, and the handler sees
    // location_1, the game's current one.
    Action elsewhere("do_select");
    elsewhere.set_param("quest_name", "main");
    elsewhere.set_param("location", "location_3");
    // This script action has a delay and no location. It is absent from the first comparison and
    // later arrives with location_1 filled in.
    Action later("set_mark");
    later.set_param("action_delay", 2.5f);
    // A script action that names its own location keeps it, so location_4 comes through unchanged,
    // unlike the quest action above.
    Action kept("set_mark");
    kept.set_param("location", "location_4");
    sun_vale::SVQuestActionsDispatcher dispatcher(*game_);
    dispatcher.dispatch({elsewhere, later, kept}, *quest("main"));
    EXPECT_EQ(sent, (std::vector<std::string>{"quest do_select location_1", "script set_mark location_4"}));

    sent.clear();
    // The delay of 2.5 is spent in two steps: after 1.0 there is 1.5 left and nothing may be sent,
    // then 1.5 brings it to exactly zero and the action goes out. These values are exact in binary
    // floating point, so the boundary does not depend on rounding.
    game_->update(1.0f);
    EXPECT_TRUE(sent.empty());
    game_->update(1.5f);
    EXPECT_EQ(sent, (std::vector<std::string>{"script set_mark location_1"}));
    game_->update(5.0f);
    EXPECT_EQ(sent.size(), 1u) << "sent once";
}

// Closing a quest gives back the models of its persons, except for a person whom another open
// quest still needs. Main names smith and mayor, other names only mayor, so the mayor's files must
// wait until both quests are done.
TEST_F(SVQuestTest, ADoneQuestEndsItsSubQuestsAndHandsBackTalkersNoOpenQuestNeeds) {
    const std::string folder = sun_vale::kQuestTalkerFolder;
    // The files cover the matching rules. "Smith_Talk.A3D" must match regardless of case and is
    // requested in lower case, while "smithy.a3d" must not match, since after the person's name
    // only an underscore or the extension may follow.
    scratch_.put(folder + "Smith_Talk.A3D", "");
    scratch_.put(folder + "smith_blink.a3d", "");
    scratch_.put(folder + "smithy.a3d", "");
    scratch_.put(folder + "mayor_wave.a3d", "");
    std::string error;
    // One model exists only inside an archive. It has to be found next to the loose files, so the
    // search cannot be a plain listing of the folder.
    ASSERT_TRUE(pak_writer::WriteArchive(scratch_.at("talkers.pak"), {{folder + "SMITH_ANGRY.a3d", "", 0}}, error))
        << error;
    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive("talkers.pak"));
    EXPECT_EQ(town_->quest_persons().at("main"), (std::set<std::string>{"mayor", "smith"}));
    // Requests made while the game and town were set up are taken out of the log here, so the
    // comparisons below see only what the status changes cause.
    threaded_.take_requests();

    // Only the top-level quest is set. The cascade must reach "deep" two levels down, not just the
    // direct sub-quest.
    quest("main")->set_status(pq::QuestStatus::done);
    EXPECT_EQ(quest("main/step2")->status(), pq::QuestStatus::done);
    EXPECT_EQ(quest("main/step2/deep")->status(), pq::QuestStatus::done);
    // The list is sorted by name and includes "smith.a3d", for which no file was put in place: the
    // plain model is handed back by name alone, the variants because they were found.
    EXPECT_EQ(threaded_.take_requests(), folder + "smith.a3d 4 4\n" + folder + "smith_angry.a3d 4 4\n" + folder +
                                             "smith_blink.a3d 4 4\n" + folder + "smith_talk.a3d 4 4\n")
        << "the mayor still speaks in the open quest";

    // With no open quest left that names the mayor, the same step now releases his files, though
    // main, which also named him, was closed earlier.
    quest("other")->set_status(pq::QuestStatus::done);
    EXPECT_EQ(threaded_.take_requests(), folder + "mayor.a3d 4 4\n" + folder + "mayor_wave.a3d 4 4\n");
}

// A quest counts as current only while the manager's group matches its own, and its location is
// fixed when it is made unless a record replaces it.
TEST_F(SVQuestTest, OnlyTheCurrentGroupUpdatesAndAnOldRecordKeepsTheLocation) {
    // Casting to a reference throws std::bad_cast if the town ever makes plain quests, so the test
    // stops here and does not go on with a wrong type.
    auto& main = dynamic_cast<sun_vale::SVQuest&>(*quest("main"));
    EXPECT_TRUE(main.is_current_quest());
    town_->quest_manager()->set_current_group_id("harvest");
    EXPECT_FALSE(main.is_current_quest());

    EXPECT_EQ(main.location(), "location_1");
    game_->set_location("location_2");
    // This quest is made after the move and takes location_2, while main, made earlier, still
    // holds location_1. The two differing values show below which source won.
    sun_vale::SVQuest made_elsewhere(*game_);
    // An old record is a lone version number 0 with no location after it. Reading it must leave
    // location_2 standing and not blank it.
    std::stringbuf old_record(towns_test::town_bytes([](quill::io::OStream& out) { out.write_int(std::int32_t{0}); }));
    quill::io::IStream in(&old_record);
    made_elsewhere.read(in);
    EXPECT_EQ(made_elsewhere.location(), "location_2");
    // A record written today carries the location, so reading main's record into the same object
    // replaces location_2 with location_1.
    std::stringbuf record(towns_test::town_bytes([&main](quill::io::OStream& out) { main.write(out); }));
    quill::io::IStream again(&record);
    made_elsewhere.read(again);
    EXPECT_EQ(made_elsewhere.location(), "location_1");
}

}  // namespace
