// The town: quest actions of its own location, dialogs now or queued per screen, the screens it
// lets go, the persons of quest dialogs and the saved record with its older versions.
#include <gtest/gtest.h>

#include "farm/base/sv_resource_manager.h"
#include "farm/towns/simple_town.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "town_fixtures.h"

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;

// Drives the town the way the game does, by quest actions sent through the dispatcher, and reads
// the outcome from the town and the recording views. The record tests further down build on the
// same quests.
class TownActionsTest : public towns_test::TownTest {
protected:
    // "main" with the sub-quest "step2" and its sub-quest "deep"; "well" besides.
    TownActionsTest() {
        const std::string list = towns_test::kQuestList;
        quest_set(list, "quests", "main; well");
        quest_set(list + "/main/sub_quests", "sub_quests", "step2");
        quest_set(list + "/main/sub_quests/step2/sub_quests", "sub_quests", "deep");
        game_ = new_game();
        town_ = game_->town("location_1");
    }
    pq::PropertiesBaseQuest* quest(const std::string& path) { return town_->quest_manager()->quest_by_path(path); }
    // The quest action as the game's dispatcher sends it, from the location given ("" for none).
    void act(const std::string& path, const std::string& kind, const std::string& parameter, const std::string& value,
             const std::string& location = "location_1") {
        // An empty parameter or location is left out of the action altogether, so the tests can
        // send actions that lack one. The path must name an existing quest, because the result of
        // quest() is dereferenced unchecked.
        Action action(kind);
        if (!parameter.empty()) action.set_param(parameter, value);
        if (!location.empty()) action.set_param("location", location);
        game_->action_dispatcher().dispatch(pq::PropertiesQuestActionMessage(action, *quest(path)));
    }

    // Tests hold the town through a shared pointer of their own. It is declared after the game and
    // therefore released before it.
    std::unique_ptr<sun_vale::Game> game_;
    boost::shared_ptr<sun_vale::Town> town_;
};

// An action from another location and one without a location are both ignored. The last call
// repeats the first with location_1 and succeeds, which shows that the location alone was the
// reason.
TEST_F(TownActionsTest, OnlyActionsOfItsOwnLocationReachTheTown) {
    act("main", "start_task", "name", "gather", "location_2");
    act("main", "start_task", "name", "gather", "");
    act("main", "reg_quest_on_holder", "holder_name", "well", "location_2");
    EXPECT_TRUE(town_->tasks().tasks().empty());
    EXPECT_TRUE(town_->quest_holders().empty());
    act("main", "start_task", "name", "gather");
    EXPECT_EQ(town_->tasks().tasks().size(), 1u);
}

// Actions with "root" in their kind climb from the sending quest to its top-level quest, the
// others stay with the sender. The task paths show it: "gather" sent by main/step2/deep becomes
// main/gather, while "bake" sent by main/step2 becomes main/step2/bake.
TEST_F(TownActionsTest, TasksAndDialogsOfTheQuestOrOfItsTopLevelQuest) {
    const std::string main_node = std::string(towns_test::kQuestList) + "/main";
    act("main/step2/deep", "start_root_task", "name", "gather");
    act("main/step2", "start_task", "name", "bake");
    const auto* gather = town_->tasks().task_by_path("main/gather");
    ASSERT_NE(gather, nullptr);
    EXPECT_TRUE(gather->is_active());
    // The base path is the "tasks" node of the owning quest. For a sub-quest it runs through
    // "sub_quests", which the task's own path leaves out.
    EXPECT_EQ(gather->base_path(), main_node + "/tasks");
    ASSERT_NE(town_->tasks().task_by_path("main/step2/bake"), nullptr);
    EXPECT_EQ(town_->tasks().task_by_path("main/step2/bake")->base_path(), main_node + "/sub_quests/step2/tasks");
    act("main/step2/deep", "complete_root_task", "name", "gather");
    // Completing a task that was never started must pass without effect; the next line checks that
    // the completed one is gather.
    act("main", "complete_task", "name", "missing");
    EXPECT_TRUE(gather->is_done());

    // A dialog action without a name opens nothing, so only two screens are expected below
    // although three actions are sent.
    act("main", "start_dialog", "name", "");
    act("main", "start_dialog", "name", "intro");
    act("main/step2", "start_root_dialog", "name", "outro");
    EXPECT_EQ(town_views_.pushed_dialogs(),
              (std::vector<std::string>{main_node + "/dialogs/intro", main_node + "/dialogs/outro"}));
    // The screen also receives the path of the quest it belongs to, here the sender itself.
    EXPECT_EQ(town_views_.pushed.front().lock()->quest, "main");

    // Sent by "deep", this must close main two levels up, whereas the next action changes the
    // quest that sends it.
    act("main/step2/deep", "set_root_quest_status", "quest_status", "quest_status_done");
    act("well", "set_this_quest_status", "quest_status", "quest_status_active");
    EXPECT_EQ(quest("main")->status(), pq::QuestStatus::done);
    EXPECT_EQ(quest("well")->status(), pq::QuestStatus::active);
}

// Holder names come as a list split at semicolons, and the quest is entered under each of them.
// "well" is here both a quest and a holder, which have nothing to do with each other.
TEST_F(TownActionsTest, QuestsRegisterOnEveryNamedHolderUntilTheHoldersAreCleared) {
    act("main", "reg_quest_on_holder", "holder_name", "well; mill");
    // Registering again is not filtered out: main then stands twice under "well" and once under
    // "mill".
    act("main", "reg_quest_on_holder", "holder_name", "well");
    // Without a holder_name there is nothing to register on. No entry under an empty name may
    // appear, so the count of holders stays at 2.
    act("well", "reg_quest_on_holder", "", "");
    ASSERT_EQ(town_->quest_holders().size(), 2u);
    EXPECT_EQ(town_->quest_holders().at("well"), (std::vector<pq::PropertiesBaseQuest*>{quest("main"), quest("main")}));
    EXPECT_EQ(town_->quest_holders().at("mill"), (std::vector<pq::PropertiesBaseQuest*>{quest("main")}));
    town_->clear_quest_holders();
    EXPECT_TRUE(town_->quest_holders().empty());
}

// The town's own panel and the listeners added from outside get the same calls. The own panel is
// not counted among panel_listeners(), which is why one listener is expected and two panels are
// checked.
TEST_F(TownActionsTest, TaskChangesReachTheTownsPanelAndEveryListeningPanel) {
    // The town is given the address of this local panel and lives longer than it, so the panel has
    // to be removed again before the test ends.
    towns_test::PanelStandIn field_panel;
    town_->add_panel_listener(&field_panel);
    town_->add_panel_listener(&field_panel);
    EXPECT_EQ(town_->panel_listeners().size(), 1u) << "a panel listens once";
    act("main", "start_task", "name", "gather");
    act("main", "complete_task", "name", "gather");
    for (const towns_test::PanelStandIn* panel : {town_views_.panel.get(), &field_panel}) {
        EXPECT_EQ(panel->added, (std::vector<std::string>{"main/gather"}));
        EXPECT_EQ(panel->removed, (std::vector<std::string>{"main/gather"}));
    }
    town_->remove_panel_listener(&field_panel);
    // The removed panel stays at its one earlier entry, while the town's own panel goes on
    // receiving.
    act("main", "start_task", "name", "bake");
    EXPECT_EQ(field_panel.added.size(), 1u) << "a panel gone hears nothing";
    EXPECT_EQ(town_views_.panel->added.back(), "main/bake");
}

// A dialog may name the screen it needs. If that screen is on top it opens at once, otherwise it
// waits in a queue for that screen, and update() takes one from it at a time.
TEST_F(TownActionsTest, DialogsForAScreenNotOnTopWaitAndOpenOnePerUpdate) {
    town_views_.top_screen = "farm_screen";
    town_->start_dialog("d1", "main", "town_screen");
    town_->start_dialog("d2", "main", "town_screen");
    // Started last but opened first, since its screen is the one on top. Waiting dialogs of
    // another screen do not hold it up.
    town_->start_dialog("d3", "main", "farm_screen");
    EXPECT_EQ(town_views_.pushed_dialogs(), (std::vector<std::string>{"d3"}));
    // An update with the wrong screen on top must leave the queue alone.
    town_->update(0.1f);
    EXPECT_EQ(town_views_.pushed.size(), 1u);

    town_views_.top_screen = "town_screen";
    // The first update opens d1, the second d2, and the third finds nothing more to open. Order
    // within a queue is the order of starting.
    town_->update(0.1f);
    town_->update(0.1f);
    town_->update(0.1f);
    EXPECT_EQ(town_views_.pushed_dialogs(), (std::vector<std::string>{"d3", "d1", "d2"}));
    // The map itself has to be empty: once its last dialog has opened, the entry for the screen
    // goes too.
    EXPECT_TRUE(town_->pending_dialogs().empty());
}

// The screen that asks the town to let go of finished screens may be one of them: it lives on
// until the town's next update.
TEST_F(TownActionsTest, AFinishedScreenOutlivesItsOwnRequestToBeReleased) {
    // An empty screen name means no particular screen is needed, so both dialogs open immediately.
    town_->start_dialog("d1", "main", "");
    town_->start_dialog("d2", "main", "");
    // The pointer from lock() lives only for this statement. Keeping it would hold the screen
    // alive and spoil the checks on expired().
    town_views_.pushed[0].lock()->done = true;
    // The finished screen leaves the list at once, but the town holds on to it until the next
    // update. Destroying it here would pull the object away from under a caller that is still
    // running one of its methods.
    town_->remove_finished_dialog_screens();
    EXPECT_EQ(town_->dialog_screens().size(), 1u);
    EXPECT_FALSE(town_views_.pushed[0].expired()) << "still alive for the caller";
    town_->update(0.1f);
    EXPECT_TRUE(town_views_.pushed[0].expired());
    EXPECT_FALSE(town_views_.pushed[1].expired());
    // Clearing, in contrast, releases the remaining screen straight away, with no update in
    // between.
    town_->clear_dialog_screens();
    EXPECT_TRUE(town_views_.pushed[1].expired());
}

// A person without a clock reads as 0. The menu flag is raised by the view, noticed in update()
// and kept by the town until someone clears the request.
TEST_F(TownActionsTest, PersonClocksAndTheMenuFlagFollowTheStatisticsPanel) {
    EXPECT_EQ(town_->person_clock("mayor"), 0.0f);
    town_->set_person_clock("mayor", 2.5f);
    EXPECT_EQ(town_->person_clock("mayor"), 2.5f);

    town_views_.menu_flag = true;
    town_->update(0.1f);
    EXPECT_TRUE(town_->menu_requested());
    // Afterwards the flag in the view is down as well; if it stayed up, the next update would
    // raise the request again.
    town_->clear_menu_request();
    EXPECT_FALSE(town_->menu_requested());
    EXPECT_FALSE(town_views_.menu_flag);
}

// Building twice must not fail or leave the scene with a stale parent. The expected strings show
// how the names are derived: the node, the animation path and the group all come from the
// location, and the foreground adds "_foreground" to the first two.
TEST_F(TownActionsTest, TheSceneAndForegroundAreMadeAgainOnEveryAttach) {
    // The town of location_2 is asked for after the game has moved there, so it is the current one
    // when its scene is built.
    game_->set_location("location_2");
    const auto town = boost::dynamic_pointer_cast<sun_vale::SimpleTown>(game_->town("location_2"));
    ASSERT_TRUE(town);
    quill::kestrel::Control screen;
    town->build_scene(&screen);
    town->build_scene(&screen);
    town->attach_foreground(&screen);
    EXPECT_EQ(town->scene_parent(), &screen);
    // The unchecked cast is valid because the views of the fixture make nothing but SceneStandIn
    // for scenes and foregrounds.
    EXPECT_EQ(static_cast<towns_test::SceneStandIn*>(town->scene())->made_from,
              "root/towns/location_2 data/game/towns/a3d/location_2/location_2.a3d location_2");
    EXPECT_EQ(static_cast<towns_test::SceneStandIn*>(town->foreground())->made_from,
              "root/towns/location_2_foreground data/game/towns/a3d/location_2/location_2_foreground.a3d location_2");
    EXPECT_EQ(town->scene()->parent(), &screen);
    ASSERT_TRUE(town->hidden_items().control());
    EXPECT_EQ(town->hidden_items().control()->parent(), &screen) << "the career shows the hidden items";
    EXPECT_EQ(town_views_.item_stat.parent(), &screen);
    EXPECT_EQ(town_views_.panel->parent(), &screen);
}

// Adds writing and reading of the town's record to the quests and actions of the base class. Towns
// are read back on the same game, so they see the same document and the same listed resources.
class TownRecordTest : public TownActionsTest {
protected:
    // The resource loader lists the picture for the first location.
    void list_resource(const std::string& name) {
        // Three steps in this order: the loader must know the file, the manager must be asked for
        // it under location_1, and the worker must run so that the request is completed. Only then
        // is the name listed for the location and accepted by a town.
        threaded_.loader->existing.insert(name);
        sun_vale::SVResourceManager::instance().get_image("location_1", name);
        threaded_.run_worker();
    }
    std::string written() {
        return towns_test::town_bytes([this](quill::io::OStream& out) { town_->write(out); });
    }
    boost::shared_ptr<sun_vale::SimpleTown> read_back(const std::string& bytes, bool* good = nullptr) {
        auto read = boost::make_shared<sun_vale::SimpleTown>(*game_);
        std::stringbuf buffer(bytes);
        quill::io::IStream in(&buffer);
        read->read(in);
        // The state of the stream is taken after the read and before the stream goes away. Callers
        // that do not care leave the pointer null.
        if (good) *good = in.good();
        return read;
    }
};

// Fills the members that should survive, writes the town, reads the bytes into a new one and
// compares. Registered holders are set too, as the one thing that must not come back.
TEST_F(TownRecordTest, TheRecordRoundTripsItsLiveState) {
    list_resource("data/towns/well.png");
    act("main", "start_task", "name", "gather");
    act("main", "reg_quest_on_holder", "holder_name", "well");
    quest("main")->set_status(pq::QuestStatus::active);
    town_->day_delay_starts()["rain"] = 4;
    town_->sold_bouquets_baselines()["b"] = 2;
    town_->set_pending_farm_update(true);
    // With another screen on top, the dialog stays in the queue and so becomes part of the record.
    // Its path lies in main's dialogs, because reading drops paths that do not belong to the
    // town's quests.
    town_views_.top_screen = "farm_screen";
    town_->start_dialog(std::string(towns_test::kQuestList) + "/main/dialogs/intro", "main", "town_screen");
    town_->refresh_resources();
    // The town's own pictures (its house among them) join the one listed here.
    const auto listed = [](const sun_vale::Town& town, const std::string& name) {
        for (const auto& resource : town.resources())
            if (resource.name.find(name) != std::string::npos) return true;
        return false;
    };
    // Makes sure the listed picture is really among the town's resources, as the later comparison
    // would also pass if it were missing on both sides.
    ASSERT_TRUE(listed(*town_, "well.png"));

    const std::string bytes = written();
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0')) << "the simple town's version";
    bool good = false;
    const auto read = read_back(bytes, &good);
    ASSERT_TRUE(good);
    EXPECT_EQ(read->name(), "location_1");
    // A town that was read is no longer fresh, unlike one just made by the game.
    EXPECT_FALSE(read->is_fresh());
    EXPECT_EQ(read->quest_manager()->quest_by_path("main")->status(), pq::QuestStatus::active);
    ASSERT_NE(read->tasks().task_by_path("main/gather"), nullptr);
    EXPECT_TRUE(read->tasks().task_by_path("main/gather")->is_active());
    EXPECT_EQ(read->day_delay_starts().at("rain"), 4);
    EXPECT_EQ(read->sold_bouquets_baselines().at("b"), 2);
    EXPECT_TRUE(read->pending_farm_update());
    EXPECT_EQ(read->pending_dialogs().at("town_screen").size(), 1u);
    // The sizes must agree before the loop, which indexes both lists with the bound of only one.
    ASSERT_EQ(read->resources().size(), town_->resources().size());
    for (std::size_t i = 0; i < read->resources().size(); ++i)
        EXPECT_EQ(read->resources()[i].name, town_->resources()[i].name);
    EXPECT_TRUE(read->quest_holders().empty()) << "pointers into the replaced quests are not kept";
    // Writing the copy again must give the same bytes. This catches members that are written but
    // have no check of their own above.
    EXPECT_EQ(written(), towns_test::town_bytes([&read](quill::io::OStream& out) { read->write(out); }));
}

// A town record of the given version with one pending dialog, one resource and one person set
// after the common fields (each written only when the version has it).
std::string versioned_town_record(std::int32_t version, const std::string& dialog, const std::string& resource,
                                  std::int32_t list_count) {
    // Writes the record by hand, field by field, so that old layouts stay testable after the
    // town's own writer has moved on. The order has to follow the reader exactly, since nothing in
    // the bytes marks where a field begins.
    return towns_test::town_bytes([&](quill::io::OStream& out) {
        out.write_int(std::int32_t{0});  // simple town
        out.write_int(std::int32_t{0});  // hidden items: version, town, no items
        out.write_std_string("location_1");
        out.write_int(std::int32_t{0});
        out.write_int(version);
        out.write_std_string("location_1");
        out.write_int(std::int32_t{0});  // quest manager: version, base path, id, no quests, group
        out.write_std_string("root/quests/location_1");
        out.write_std_string(towns_test::kQuestDocument);
        out.write_int(std::int32_t{0});
        out.write_std_string("");
        out.write_int(std::int32_t{0});  // reserved value
        out.write_int(std::int32_t{0});  // tasks: version, none
        out.write_int(std::int32_t{0});
        for (int map = 0; map < 5; ++map) out.write_int(std::int32_t{0});  // three baselines, states, money
        out.write_int(std::int32_t{0});                                    // farms
        out.write_bool(false);
        // The versions build on each other: version 1 appends the dialogs, 2 also the resources, 3
        // also the persons. Version 0 ends with the flag above.
        if (version >= 1) {
            out.write_int(std::int32_t{1});
            out.write_std_string("town_screen");
            out.write_int(list_count);
            // With a list count of 1 the dialog follows directly. With -2 the number is only a
            // marker, and the real count 1 comes right after it.
            if (list_count == -2) out.write_int(std::int32_t{1});
            out.write_int(std::int32_t{0});
            out.write_std_string(dialog);
            out.write_std_string("main");
        }
        if (version >= 2) {
            out.write_int(std::int32_t{1});
            out.write_std_string(resource);
            out.write_int(std::int32_t{2});
            out.write_int(std::int32_t{3});
        }
        if (version >= 3) {
            out.write_int(std::int32_t{1});
            out.write_std_string("main");
            out.write_int(std::int32_t{1});
            out.write_std_string("mayor");
        }
    });
}

// An older record simply ends sooner. The reader must stop where that version stopped, leave the
// stream good and keep the members it did not find empty.
TEST_F(TownRecordTest, OlderVersionsLeaveNewerMembersEmpty) {
    list_resource("data/towns/well.png");
    const std::string intro = std::string(towns_test::kQuestList) + "/main/dialogs/intro";
    struct Case {
        std::int32_t version;
        std::size_t dialogs, resources, persons;
    };
    // Each row holds a version and the expected numbers of dialogs, resources and persons. For
    // version 2 that is 1, 1 and 0, since persons came only with version 3.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 0}, Case{2, 1, 1, 0}, Case{3, 1, 1, 1}}) {
        bool good = false;
        const auto read = read_back(versioned_town_record(c.version, intro, "data/towns/well.png", 1), &good);
        ASSERT_TRUE(good) << c.version;
        EXPECT_EQ(read->pending_dialogs().size(), c.dialogs) << c.version;
        EXPECT_EQ(read->resources().size(), c.resources) << c.version;
        EXPECT_EQ(read->quest_persons().size(), c.persons) << c.version;
    }
    // Version 1 has no resources, so the empty resource name is never written.
    const auto marked = read_back(versioned_town_record(1, intro, "", -2));
    EXPECT_EQ(marked->pending_dialogs().at("town_screen").size(), 1u) << "a count of -2 announces the real one";
}

// A saved game names what the town would open or load: only its own quests' dialogs and the
// resources the loader lists for the location are taken.
TEST_F(TownRecordTest, ASavedGameCannotNameForeignDialogsOrResources) {
    list_resource("data/towns/well.png");
    // The record itself is well formed; both names are refused for what they are. One is no dialog
    // of the town's quests, the other is not among the loader's listed resources, of which there
    // is one, so the refusal is not due to an empty list.
    const auto read = read_back(versioned_town_record(3, "root/anything/else", "data/../../secret.png", 1));
    EXPECT_TRUE(read->pending_dialogs().empty());
    EXPECT_TRUE(read->resources().empty());

    // Starts as true, so that the false expected below can only come from read_back().
    bool good = true;
    std::string cut = versioned_town_record(3, "x", "y", 1);
    // The last thing written is the string "mayor" with its 5 letters, so taking off 6 bytes makes
    // the record end inside it. The reader has to report that through the stream.
    cut.resize(cut.size() - 6);
    read_back(cut, &good);
    EXPECT_FALSE(good) << "a cut record fails the stream";
}

// The career's location_1 has two quests, yet the same location in a "demo" game has none. The
// quest manager exists all the same, so callers find an empty list and not a null pointer.
TEST_F(TownActionsTest, AGameOfAnotherModeHasAQuestManagerWithoutQuests) {
    EXPECT_EQ(town_->quest_manager()->quests().size(), 2u);
    sun_vale::Game other("demo");
    const auto town = other.town("location_1");
    ASSERT_TRUE(town->quest_manager());
    EXPECT_TRUE(town->quest_manager()->quests().empty());
    EXPECT_TRUE(town->is_fresh());
}

}  // namespace
