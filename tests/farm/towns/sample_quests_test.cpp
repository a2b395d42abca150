// The first location's quest document runs under a quest manager: its quest starts on the
// career's mark, runs its lists, and its sub-quest completes itself through the built-in actions.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../app/farm_fixtures.h"
#include "farm/base/game_paths.h"
#include "farm/towns/sv_quest.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionList;

// Stands in for the game's quest: of the game's conditions it knows "have_marks".
class SampleQuest : public pq::PropertiesBaseQuest {
public:
    // The set is borrowed, not copied: a mark inserted later is seen at the next check, and the
    // set must outlive the quest.
    explicit SampleQuest(const std::set<std::string>* marks) : marks_(marks) {}
    // Nothing is saved or loaded in this test, so the two stream overrides stay empty.
    void write(quill::io::OStream&) const override {}
    void read(quill::io::IStream&) override {}
    // Lists without "have_marks" pass at once, so other kinds of condition do not hold a quest
    // back here. Otherwise the answer depends on the condition's own node, found by appending its
    // name to the base path in the parameters.
    bool try_condition(const Action& conditions, pq::PropertiesBaseQuest&) override {
        const auto listed = conditions.params().find("conditions");
        if (listed == conditions.params().end() || listed->second.find("have_marks") == std::string::npos) return true;
        quill::kestrel::KestrelPropertyHolder node(conditions.params().at("conditions_prop_base") + "/have_marks",
                                                   conditions.params().at("property_manager_id"));
        return marks_->count(node.get_string("marks", "")) != 0;
    }

private:
    const std::set<std::string>* marks_;
};

// Hands the same set to every quest it creates, so one insert in the test reaches them all.
class SampleQuestBuilder : public pq::PropertiesBaseQuestBuilder {
public:
    explicit SampleQuestBuilder(const std::set<std::string>* marks) : marks_(marks) {}
    boost::shared_ptr<pq::PropertiesBaseQuest> create() override { return boost::make_shared<SampleQuest>(marks_); }

private:
    const std::set<std::string>* marks_;
};

// Sends quest records as quest action messages, as the game's dispatcher does without delays.
class SampleQuestDispatcher : public pq::PropertiesQuestsActionsDispatcher {
public:
    // The action dispatcher is borrowed and has to outlive this object's use of it.
    explicit SampleQuestDispatcher(quill::kestrel_game::logic::ActionDispatcher* actions) : actions_(actions) {}
    // The game's own actions, by name.
    void dispatch_actions(const ActionList& list) override {
        // Only the name is noted and nothing is run, so a mini-game does not really start. These
        // entries have no quest path in front, unlike the quest actions.
        for (const Action& action : list) sent.push_back(action.name());
    }
    // Notes "path name", such as "main start_task", and then delivers the message at once. Noting
    // comes first so that anything sent while the message is being handled lands after its cause
    // in the list.
    void dispatch_quest_actions(const ActionList& list, pq::PropertiesBaseQuest& quest) override {
        for (const Action& action : list) {
            sent.push_back(quest.path() + " " + action.name());
            actions_->dispatch(pq::PropertiesQuestActionMessage(action, quest));
        }
    }
    // Grows until the test clears it, so a comparison covers everything sent since the last clear.
    std::vector<std::string> sent;

private:
    quill::kestrel_game::logic::ActionDispatcher* actions_;
};

// Stands in for the game's quest-action reader with the kinds the document uses.
void read_sample_quest_actions(const std::string& text, const std::string&, const std::string&, ActionList& out,
                               const std::string& quest_path) {
    // Within one call the results follow this array's order, not the text's, and a kind is found
    // anywhere in the text. Kinds outside the array yield nothing; enable_sub_quest and
    // set_this_quest_status still reach the dispatcher because the quest manager reads those
    // itself.
    for (const char* kind : {"start_dialog", "start_task", "reg_quest_on_holder"}) {
        if (text.find(kind) == std::string::npos) continue;
        // Appends without clearing, so actions already in the list are kept.
        out.emplace_back(kind);
        out.back().set_param("quest_name", quest_path);
    }
}

}  // namespace

// Walks one manager through its stages: loaded, updated without the mark, updated with it, then
// clicked. Later stages rely on the state left by earlier ones, so their order matters.
TEST(SampleQuests, TheMainQuestStartsOnTheCareersMarkAndItsSubQuestCompletesItself) {
    // The paths below are relative to the data folder, so this must come first and stay in scope
    // for the whole test.
    farm_test::CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    quill::kestrel::PropertyManagers managers;
    // Saving is turned off before a document is registered, since these are the shipped sample
    // documents.
    managers.disable_saving();
    quill::kestrel::set_property_managers(&managers);
    managers.create_manager("quests_location_1", sun_vale::quests_document_path("location_1"));
    {
        // Declared before the manager and thus destroyed after it, because the quests keep plain
        // pointers to this set. The same holds for the action dispatcher on the next line.
        std::set<std::string> marks;
        quill::kestrel_game::logic::ActionDispatcher actions;
        // The test keeps its own share so that it can read and clear the sent list after the
        // manager has taken the dispatcher.
        const auto dispatcher = boost::make_shared<SampleQuestDispatcher>(&actions);
        pq::PropertiesQuestManager manager(
            boost::make_shared<SampleQuestBuilder>(&marks),
            [](const std::string& text, const std::string&, const std::string&, ActionList& out) {
                // Of the game's own actions only the mini-game's start.
                out.clear();
                // The text must match exactly here, while the quest-action reader above searches
                // inside it. Any other text leaves the list empty.
                if (text == "start_mini_game") out.emplace_back(text);
            },
            dispatcher, read_sample_quest_actions);
        // Links the manager to the dispatcher before the first update. Without it, messages such
        // as enable_sub_quest would be noted in the sent list but would not reach the manager, and
        // "harvest" would stay disabled.
        manager.connect(actions);
        manager.load("root/quests/location_1", "quests_location_1");

        pq::PropertiesBaseQuest* main = manager.quest_by_path("main");
        ASSERT_NE(main, nullptr);
        pq::PropertiesBaseQuest* harvest = manager.quest_by_path("main/harvest");
        ASSERT_NE(harvest, nullptr);
        EXPECT_TRUE(main->is_enabled());
        EXPECT_TRUE(main->own_title());
        // The sub-quest starts out disabled; it is the enable_sub_quest action of "main" that lets
        // it run.
        EXPECT_FALSE(harvest->is_enabled());

        manager.update();
        EXPECT_EQ(main->status(), pq::QuestStatus::none) << "the career's mark is not set yet";

        // The quests see this through their shared pointer; no reload is needed.
        marks.insert("game_adventure");
        manager.update();
        EXPECT_EQ(main->status(), pq::QuestStatus::active);
        // One update is enough for the whole chain: "main" becomes active, its list enables
        // "harvest", and "harvest" sets its own status to done.
        EXPECT_EQ(harvest->status(), pq::QuestStatus::done);
        // The list has not been cleared since loading, so it also covers the first update. The
        // quests "tank" and "rose" of the same document send nothing at this point.
        EXPECT_EQ(dispatcher->sent,
                  (std::vector<std::string>{"flies reg_quest_on_holder", "main start_dialog", "main start_task",
                                            "main enable_sub_quest", "main reg_quest_on_holder",
                                            "main/harvest set_this_quest_status", "manor reg_quest_on_holder"}));

        // The baker's and the apothecary's clicks open their question, every time; its first
        // answer starts their mini-game (the hidden-object one, and the farm's fly-catcher,
        // spelled as the host knows it), its second only closes it.
        struct Offer {
            const char* quest;
            const char* mini_game;
        };
        for (const Offer& offer : {Offer{"manor", "hidden_object_1"}, Offer{"flies", "flycathcer"}}) {
            SCOPED_TRACE(offer.quest);
            pq::PropertiesBaseQuest* quest = manager.quest_by_path(offer.quest);
            ASSERT_NE(quest, nullptr);
            EXPECT_EQ(quest->status(), pq::QuestStatus::active);
            // Drops what the start of the quests sent, leaving only the results of the two clicks
            // below.
            dispatcher->sent.clear();
            // Clicked twice because one click could not show that the dialog opens again: two
            // equal entries are expected.
            quest->select();
            quest->select();
            const std::string opened = std::string(offer.quest) + " start_dialog";
            EXPECT_EQ(dispatcher->sent, (std::vector<std::string>{opened, opened}));
            const std::string dialog = std::string("root/quests/location_1/quests/") + offer.quest + "/dialogs/";
            quill::kestrel::KestrelPropertyHolder first(dialog + "offer/page_1/buttons_baloon/buttons/button.1/actions",
                                                        "quests_location_1");
            EXPECT_EQ(first.get_string("actions", ""), "start_mini_game");
            // An action's parameters live in a child node named after it, so the path is the
            // holder's own path plus "/start_mini_game".
            quill::kestrel::KestrelPropertyHolder start(first.name() + "/start_mini_game", "quests_location_1");
            EXPECT_EQ(start.get_string("name", ""), offer.mini_game);
            quill::kestrel::KestrelPropertyHolder later(dialog + "offer/page_1/buttons_baloon/buttons/button.2/actions",
                                                        "quests_location_1");
            // The fallback differs from the expected value, so a missing attribute fails here
            // instead of passing unnoticed.
            EXPECT_EQ(later.get_string("actions", "none"), "");
            quill::kestrel::KestrelPropertyHolder page(dialog + "offer/page_1", "quests_location_1");
            // The fallback is true, so the document has to state false itself.
            EXPECT_FALSE(page.get_bool("can_skip", true)) << "a click beside the answers does not skip them";
        }
    }
    // The global pointer refers to the local managers object, so it is cleared before that object
    // goes out of scope. The inner block has already destroyed the quests and property holders by
    // then.
    quill::kestrel::set_property_managers(nullptr);
}

// The first town's sample content: its scene and foreground, the task "gather" of the quest
// "main", and the mayor who speaks in its letter with his three talker animations (at rest,
// talking, pleased).
TEST(SampleQuests, TheFirstTownHasItsSceneTaskAndTalker) {
    farm_test::CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    // The figures are loaded before a property manager is set, so this part depends on the folder
    // alone.
    for (const char* file :
         {"data/game/towns/a3d/location_1/location_1.a3d", "data/game/towns/a3d/location_1/location_1_foreground.a3d",
          "data/game/towns/quests/quest_a3d_talker/mayor.a3d", "data/game/towns/quests/quest_a3d_talker/mayor_talk.a3d",
          "data/game/towns/quests/quest_a3d_talker/mayor_happy.a3d"})
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(file, 0)) << file;
    // Ties the files loaded above to the names the game derives from "mayor": the bare name, then
    // "_happy" and "_talk". The set makes the comparison independent of order.
    EXPECT_EQ(sun_vale::talker_animation_names("mayor"),
              (std::set<std::string>{"mayor.a3d", "mayor_happy.a3d", "mayor_talk.a3d"}));

    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();
    quill::kestrel::set_property_managers(&managers);
    managers.create_manager("quests_location_1", sun_vale::quests_document_path("location_1"));
    {
        const std::string main = "root/quests/location_1/quests/main";
        quill::kestrel::KestrelPropertyHolder gather(main + "/tasks/gather/conditions", "quests_location_1");
        // Compares the whole text, so adding, removing or reordering a condition in the document
        // needs the same change here.
        EXPECT_EQ(gather.get_string("conditions", ""), "script_function; have_marks");
        quill::kestrel::KestrelPropertyHolder person(main + "/dialogs/intro/page_2/person", "quests_location_1");
        EXPECT_EQ(person.get_string("person_name", ""), "mayor") << "the letter is the mayor's";
    }
    quill::kestrel::set_property_managers(nullptr);
}

// The apothecary whose errand starts the fly-catcher stands in the first town: her place and small
// picture, her large figure and her name.
TEST(SampleQuests, TheApothecaryStandsInTheFirstTown) {
    // Two documents are joined in this test: the common properties give the place and picture, and
    // the quest document names the holder. The check holds only if both use "apothecary".
    farm_test::CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/game/towns/quests/quest_a3d_talker/apothecary.a3d", 0));
    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();
    quill::kestrel::set_property_managers(&managers);
    managers.create_manager(quill::kestrel::kCommonPropertyManagerId, "xml/properties.xml");
    managers.create_manager("quests_location_1", sun_vale::quests_document_path("location_1"));
    {
        quill::kestrel::KestrelPropertyHolder holder("root/locations/location_1/quest_holders/apothecary",
                                                     quill::kestrel::kCommonPropertyManagerId);
        // The picture file is looked up under the name read from the document, so a changed image
        // attribute is also checked against the files on disk.
        const std::string image = holder.get_string("image", "");
        EXPECT_EQ(image, "apothecary");
        EXPECT_TRUE(
            std::filesystem::is_regular_file("data/game/towns/quests/small_talkers/location_1/" + image + ".png"));
        quill::kestrel::KestrelPropertyHolder on_holder(
            "root/quests/location_1/quests/flies/actions/reg_quest_on_holder", "quests_location_1");
        // The quest refers to the person by the same name as the node under quest_holders; if the
        // two differed, the quest would be registered on somebody other than the person checked
        // above.
        EXPECT_EQ(on_holder.get_string("holder_name", ""), "apothecary");
    }
    quill::kestrel::set_property_managers(nullptr);
}

// A dialog opened by a click on a person is spoken by that person: the one the quest is registered
// on, with a place and a balloon anchor in the town's layout and a talker figure, and the words the
// balloon reads; a question names its answers too.
TEST(SampleQuests, EachClickedPersonSpeaksTheirOwnDialogs) {
    farm_test::CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();
    quill::kestrel::set_property_managers(&managers);
    managers.create_manager(quill::kestrel::kLangPropertyManagerId, "xml/en/en.xml");
    // Both towns' documents are open side by side under the ids "quests_location_1" and
    // "quests_location_2", which the loop below rebuilds from each case's location.
    for (const char* location : {"location_1", "location_2"})
        managers.create_manager(std::string("quests_") + location, sun_vale::quests_document_path(location));
    struct Case {
        const char* location;
        const char* quest;
        const char* dialog;
        // Defaults to false, so the cases with three values are plain statements and only
        // questions need the fourth.
        bool question = false;
    };
    for (const Case& c : {Case{"location_1", "main", "farewell"}, Case{"location_1", "manor", "offer", true},
                          Case{"location_1", "manor", "offer_again", true}, Case{"location_1", "manor", "thanks"},
                          Case{"location_1", "flies", "offer", true}, Case{"location_1", "flies", "offer_again", true},
                          Case{"location_1", "flies", "thanks"}, Case{"location_1", "flies", "skipped"},
                          Case{"location_1", "tank", "ask"}, Case{"location_1", "tank", "thanks"},
                          Case{"location_1", "rose", "ask"}, Case{"location_1", "rose", "thanks"},
                          Case{"location_2", "main", "welcome"}, Case{"location_2", "main", "farewell"},
                          Case{"location_2", "manor", "offer", true}, Case{"location_2", "manor", "thanks"}}) {
        // The cases share the same checks, so a failure names its location, quest and dialog
        // through this trace.
        SCOPED_TRACE(std::string(c.location) + " " + c.quest + " " + c.dialog);
        const std::string document = std::string("quests_") + c.location;
        const std::string quest = std::string("root/quests/") + c.location + "/quests/" + c.quest;
        quill::kestrel::KestrelPropertyHolder holder(quest + "/actions/reg_quest_on_holder", document);
        // The holder the quest is registered on is the reference: the speaker, the balloon's
        // person, the layout nodes and the figure file are all compared with or looked up by this
        // name.
        const std::string clicked = holder.get_string("holder_name", "");
        const std::string page = quest + "/dialogs/" + c.dialog + "/page_1";
        quill::kestrel::KestrelPropertyHolder person(page + "/person", document);
        // The kind of dialog selects the node: a question keeps its balloon under
        // "buttons_baloon", a statement under "sv_baloon". For "manor offer" it is the former, for
        // "main farewell" the latter.
        quill::kestrel::KestrelPropertyHolder balloon(page + (c.question ? "/buttons_baloon" : "/sv_baloon"), document);
        EXPECT_EQ(person.get_string("person_name", ""), clicked);
        EXPECT_EQ(balloon.get_string("person", ""), clicked);
        const std::string layout = std::string("root/common/locations/") + c.location;
        // Tests the node itself, since only its presence matters here and a read attribute could
        // come from a fallback.
        EXPECT_NE(quill::kestrel::KestrelPropertyHolder(layout + "/persons/" + clicked, document).node(), nullptr);
        // The two kinds of balloon have separate anchors, so a person who both asks and states
        // needs an entry in each group.
        const std::string anchors = c.question ? "/baloons_persons_buttons/" : "/baloons_persons/";
        EXPECT_NE(quill::kestrel::KestrelPropertyHolder(layout + anchors + clicked, document).node(), nullptr);
        EXPECT_TRUE(std::filesystem::is_regular_file("data/game/towns/quests/quest_a3d_talker/" + clicked + ".a3d"));
        // The language document uses the same page path as the quest document, so renaming a
        // quest, dialog or page means changing both.
        quill::kestrel::KestrelPropertyHolder words(page, quill::kestrel::kLangPropertyManagerId);
        EXPECT_FALSE(words.get_string(c.question ? "caption" : "text", "").empty());
        if (!c.question) continue;
        // Two answers are expected, and their words are numbered from zero, "button_0" and
        // "button_1", while the nodes with their actions count from one, as in "button.1" and
        // "button.2".
        EXPECT_EQ(balloon.get_int("button_count", 0), 2);
        EXPECT_FALSE(words.get_string("button_0", "").empty());
        EXPECT_FALSE(words.get_string("button_1", "").empty());
    }
    quill::kestrel::set_property_managers(nullptr);
}
