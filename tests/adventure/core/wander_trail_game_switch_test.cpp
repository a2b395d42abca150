// The adventure game over a small scenario on the disk: its record, its game objects, the scene
// switch, the game-level actions and the end of the game.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <limits>
#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/objects/game_difficult_rules.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "adventure_game_fixture.h"
#include "quill/file.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

using adventure_test::AdventureGameWorld;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

constexpr const char* kScenarioRoot = "root/wander_trail/scenario";

// Builds an action from its kind and text parameters. Numbers and flags are passed as text too, as
// in "action_delay" "5" or "start_new" "false".
logic::Action custom(const std::string& kind, std::map<std::string, std::string> params = {}) {
    logic::Action action(kind);
    for (const auto& [key, value] : params) action.set_param(key, value);
    return action;
}

// Dispatching lets the game take note of the request at once, but a scene change is carried out
// only by a later world.step(). Tests use the time between the two to prepare the next scene.
void send(AdventureGameWorld& world, const logic::Action& action) {
    world.session->action_dispatcher().dispatch(logic::ActionMessage(action));
}

// The world with the hall started and its start actions run.
class StartedGame : public ::testing::Test {
protected:
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. Two updates are needed: the first starts the hall and the second lets its start
    // actions run.
    StartedGame() {
        EXPECT_TRUE(world.game->set_scenario(kScenarioRoot));
        EXPECT_TRUE(world.game->start_scene(0));
        world.step(2);
    }
    // Gives the next scene resources still to load (pictures made in memory).
    void give_next_scene_pictures(bool loaded) {
        // The files may be empty: the walker only has to find their names, and the loader makes
        // the pictures in memory.
        world.put("pictures/a.png", "");
        world.put("pictures/b.png", "");
        auto loader = boost::make_shared<scene_test::MemoryResourcesLoader>();
        quill::kestrel_game::ResourcesWalker walker(world.at("pictures"));
        walker.walk("", "", "*");
        loader->load_list(walker);
        // A next scene must be waiting here, so call this after a change_scene was sent and before
        // the step that carries it out.
        world.game->next_scene()->resources()->set_loader(loader);
        if (loaded) world.game->next_scene()->resources()->load_all();
    }
    bool has_layer_messages() const {
        // rfind with position 0 can match only at the start of the line, so this is a test for a
        // prefix.
        return std::any_of(world.lines.begin(), world.lines.end(),
                           [](const std::string& line) { return line.rfind("show_control_layer", 0) == 0; });
    }

    AdventureGameWorld world;
};

TEST_F(StartedGame, TheFirstSceneStartsInTheUpdateThatAsksWithoutTransitionAndSaves) {
    // A world of its own is used, because the fixture's has already made two steps and this test
    // looks at the first one alone.
    AdventureGameWorld fresh;
    ASSERT_TRUE(fresh.game->set_scenario(kScenarioRoot));
    ASSERT_TRUE(fresh.game->start_scene(0));
    fresh.step();
    ASSERT_TRUE(fresh.game->current_scene());
    EXPECT_EQ(fresh.game->current_scene()->name(), "hall");
    EXPECT_FALSE(fresh.game->is_changing_scene());
    EXPECT_EQ(fresh.lines, (std::vector<std::string>{"attach_scene hall"}));
    EXPECT_TRUE(quill::file_exists(fresh.game_file(0).c_str())) << "every start saves";
}

TEST_F(StartedGame, StartActionsRunOncePerKeptEntryAndVisitActionsEveryStart) {
    // These counts come from the fixture's start of the hall. The return to it below adds a visit,
    // 1 to 2, but no start, as the kept scene is used again.
    EXPECT_EQ(world.sent("set_global_mark hall_started"), 1);
    EXPECT_EQ(world.sent("set_global_mark hall_visited"), 1);
    send(world, custom("change_scene", {{"name", "cellar"}}));
    world.step(2);
    send(world, custom("change_scene", {{"name", "hall"}}));
    world.step(2);
    EXPECT_EQ(world.game->current_scene()->name(), "hall");
    EXPECT_EQ(world.sent("set_global_mark hall_started"), 1) << "the kept hall starts once";
    EXPECT_EQ(world.sent("set_global_mark hall_visited"), 2);
    EXPECT_TRUE(world.game->has_global_mark("cellar_started"));
    // Dropped from the kept scenes, the hall is built anew and starts again.
    send(world, custom("remove_from_visited"));
    // "start_new" is false, which would take up a kept hall again. The entry has just been
    // dropped, so there is none to take, and the start count goes from 1 to 2.
    send(world, custom("change_scene", {{"name", "hall"}, {"start_new", "false"}}));
    world.step(2);
    EXPECT_EQ(world.sent("set_global_mark hall_started"), 2);
}

TEST_F(StartedGame, ALoadedSceneStartsBetweenHiddenLayersOthersStartPlainly) {
    // Still loading: started at once, no layers touched.
    send(world, custom("change_scene", {{"name", "cellar"}}));
    give_next_scene_pictures(false);
    // Cleared after the request and before the step, so that the lines hold just what the start
    // itself sends.
    world.lines.clear();
    world.step();
    EXPECT_EQ(world.game->current_scene()->name(), "cellar");
    EXPECT_FALSE(has_layer_messages());
    world.game->current_scene()->resources()->load_all();
    world.step();
    // Loaded and of another name: the layers hide and freeze for the start, and show again in the
    // next update, so one frame is drawn while the start runs.
    send(world, custom("change_scene", {{"name", "hall"}}));
    give_next_scene_pictures(true);
    world.lines.clear();
    world.step();
    // The order matters: each layer is hidden and frozen before the old scene is detached and the
    // new one attached, so the exchange is not seen.
    EXPECT_EQ(world.lines,
              (std::vector<std::string>{"show_control_layer 0 0", "freeze_control_layer 0 1", "show_control_layer 1 0",
                                        "freeze_control_layer 1 1", "show_control_layer 2 0",
                                        "freeze_control_layer 2 1", "detach_scene cellar", "attach_scene hall"}));
    EXPECT_TRUE(world.game->is_scene_thread_running());
    world.lines.clear();
    world.step();
    EXPECT_FALSE(world.game->is_scene_thread_running());
    // The same layers in the same order with both flags turned round: what was hidden is shown and
    // what was frozen is released. No scene is attached again.
    EXPECT_EQ(world.lines, (std::vector<std::string>{"show_control_layer 0 1", "freeze_control_layer 0 0",
                                                     "show_control_layer 1 1", "freeze_control_layer 1 0",
                                                     "show_control_layer 2 1", "freeze_control_layer 2 0"}));
    // A restart of the same scene never does.
    world.session->action_dispatcher().dispatch(logic::FlagAction(logic::action_names::restart_current_scene, 0));
    world.lines.clear();
    world.step();
    EXPECT_EQ(world.lines, (std::vector<std::string>{"detach_scene hall", "attach_scene hall"}));
}

TEST_F(StartedGame, StoredActionsWithoutDelayRunAtTheNextStepOthersKeepTheirDelay) {
    // Both actions are meant for the cellar while the hall is current, so the game has to hold
    // them until the cellar starts.
    world.game->store_scene_action(
        custom("set_global_mark", {{"name", "now"}, {"scene_name", "cellar"}, {"action_delay", "0"}}));
    world.game->store_scene_action(
        custom("set_global_mark", {{"name", "later"}, {"scene_name", "cellar"}, {"action_delay", "5"}}));
    world.game->store_scene_action(custom("set_global_mark", {{"name", "lost"}, {"scene_name", ""}}));
    world.game->store_scene_action(custom("set_global_mark", {{"name", "lost"}}));
    // The size counts scenes, not actions: the two actions for the cellar share one entry, and the
    // two without a usable scene name add none.
    EXPECT_EQ(world.game->stored_scene_actions().size(), 1u) << "no scene name, nothing kept";
    send(world, custom("change_scene", {{"name", "cellar"}}));
    world.step();
    // Looked at after a single step, when the actions have been handed to the cellar but still
    // wait in its list.
    const auto& delayed = world.game->current_scene()->delayed_actions();
    std::vector<std::string> delays;
    // The scene's own actions may wait in the same list, so only the stored kind is picked out.
    for (const auto& entry : delayed)
        if (entry.action.name() == "set_global_mark") delays.push_back(entry.action.params().at("action_delay"));
    // The delay "0" arrives as "-1", which marks it for the next step, while "5" is passed on
    // unchanged.
    EXPECT_EQ(delays, (std::vector<std::string>{"-1", "5"}));
    EXPECT_TRUE(world.game->stored_scene_actions().empty());
}

TEST_F(StartedGame, GameActionsOnMarksLevelsAndRestart) {
    send(world, custom("set_global_mark", {{"name", "a"}}));
    send(world, custom("set_global_mark", {{"name", "b"}}));
    send(world, custom("set_global_mark", {{"name", "c"}}));
    // One parameter can name several marks: the text is split at the semicolon and the blanks
    // around each name are dropped, which leaves "a" and "b".
    send(world, custom("reset_global_mark", {{"name", " a; b "}}));
    EXPECT_FALSE(world.game->has_global_mark("a"));
    EXPECT_FALSE(world.game->has_global_mark("b"));
    EXPECT_TRUE(world.game->has_global_mark("c"));
    // Nothing without a name; "start_new" is then not read.
    send(world, custom("change_scene", {{"start_new", "true"}}));
    send(world, custom("change_scene", {{"name", ""}}));
    send(world, custom("change_scene", {{"name", "nowhere"}}));
    EXPECT_FALSE(world.game->next_scene());
    // Holding the old scene keeps it alive, so the new one cannot be given the same address and
    // the comparison below is reliable.
    const auto old_hall = world.game->current_scene();
    world.session->action_dispatcher().dispatch(logic::FlagAction(logic::action_names::restart_current_scene, 0));
    world.step(2);
    EXPECT_NE(world.game->current_scene(), old_hall) << "built anew";
    EXPECT_TRUE(world.game->has_global_mark("c")) << "a restart keeps the global marks";
    EXPECT_EQ(world.sent("set_global_mark hall_started"), 2);
}

TEST_F(StartedGame, CreateGameObjectsAddsInventoryHintAndZoomedContentOnly) {
    int inventories = 0, hints = 0, zooms = 0;
    for (std::int32_t i = 0; i < world.game->object_count(); ++i) {
        const auto object = world.game->object_at(i);
        inventories += boost::dynamic_pointer_cast<wt::InventoryGameObject>(object) != nullptr;
        hints += boost::dynamic_pointer_cast<wt::HintGameObject>(object) != nullptr;
        zooms += boost::dynamic_pointer_cast<wt::ZoomedContentFactory>(object) != nullptr;
    }
    EXPECT_EQ(inventories + hints + zooms, 3);
    // Three game objects plus the current scene make four, so no object of another kind was added.
    EXPECT_EQ(world.game->object_count(), 4) << "the three and the current scene";
}

// ---- the record

boost::shared_ptr<wt::WanderTrailGame> read_game(std::stringbuf& buffer) {
    boost::shared_ptr<wt::WanderTrailGame> read;
    quill::io::IStream in(&buffer);
    quill::io::read_item(in, read);
    // A stream still good at the end shows that the reader did not run past the record or fail on
    // a field.
    EXPECT_TRUE(in.good());
    return read;
}

TEST_F(StartedGame, AVersion3RecordRoundTrips) {
    send(world, custom("set_global_mark", {{"name", "door_open"}}));
    world.game->store_scene_action(custom("show_object", {{"name", "jar"}, {"scene_name", "cellar"}}));
    std::stringbuf buffer;
    {
        // The inner block ends the writing stream before the buffer is read.
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, world.game);
        ASSERT_TRUE(out.good());
    }
    const auto read = read_game(buffer);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->scenario_path(), kScenarioRoot);
    ASSERT_TRUE(read->scenario());
    EXPECT_EQ(read->scenario()->scene_count(), 2);
    EXPECT_TRUE(read->has_global_mark("door_open"));
    ASSERT_TRUE(read->current_scene());
    EXPECT_EQ(read->current_scene()->name(), "hall");
    ASSERT_EQ(read->kept_scenes().count("hall"), 1u);
    EXPECT_TRUE(read->kept_scenes().at("hall").visited);
    // The scene is reached both through the kept entry and as the current scene. Both must lead to
    // one object after loading, or changes made while playing would be missing from the kept
    // scene.
    EXPECT_EQ(read->kept_scenes().at("hall").scene, read->current_scene()) << "one scene, written once";
    EXPECT_EQ(read->stored_scene_actions().at("cellar").size(), 1u);
    EXPECT_FLOAT_EQ(read->play_time(), world.game->play_time());
}

// A record of an older version, written field by field.
void write_old_record(std::stringbuf& buffer, std::int32_t version, const std::string& kept_name,
                      const boost::shared_ptr<wt::WanderTrailScene>& scene) {
    // The order here must be the order in which load() reads: one field too many or too few shifts
    // all that follow. The version decides which fields exist: the visited flag from 1, the stored
    // actions from 2 and the rules from 3.
    quill::io::OStream out(&buffer);
    out.write_int(version);
    logic::BaseGame().save(out);
    if (version > 2) quill::io::write_item(out, boost::shared_ptr<wt::GameDifficultRules>());
    out.write_std_string(kScenarioRoot);
    out.write_string_set({"mark"});
    out.write_int(std::int32_t{0});
    if (version > 1) {
        std::map<std::string, logic::ActionList> stored = {{"cellar", {logic::Action("show_object")}}};
        quill::io::write_item(out, stored);
    }
    // One kept scene follows: its name, the scene and, from version 1, its visited flag. The flag
    // is written as false so that it differs from the true which version 0 gets without one.
    out.write_int(std::int32_t{1});
    out.write_std_string(kept_name);
    quill::io::write_item(out, scene);
    if (version > 0) out.write_bool(false);
    quill::io::write_item(out, boost::shared_ptr<wt::WanderTrailScene>());
    quill::io::write_item(out, boost::shared_ptr<wt::WanderTrailScene>());
    // The type of the argument counts, despite the method's name: the value is read back as a play
    // time of 1.5, which a whole number could not hold.
    out.write_int(1.5f);
    out.write_bool(false);
}

boost::shared_ptr<wt::WanderTrailGame> read_old_record(std::int32_t version, const std::string& kept_name = "hall") {
    std::stringbuf buffer;
    write_old_record(buffer, version, kept_name, boost::make_shared<wt::WanderTrailScene>(kept_name));
    // The record starts directly with the version, so a fresh game loads it itself instead of
    // going through read_item as read_game does.
    boost::shared_ptr<wt::WanderTrailGame> game = boost::make_shared<wt::WanderTrailGame>();
    quill::io::IStream in(&buffer);
    game->load(in);
    EXPECT_TRUE(in.good()) << version;
    return game;
}

TEST_F(StartedGame, OlderRecordsReadWhatTheyHave) {
    // Versions 0, 1 and 2 are each read with one more field present, and a field the record lacks
    // must come out as its default and not disturb its neighbours.
    const auto v0 = read_old_record(0);
    ASSERT_EQ(v0->kept_scenes().count("hall"), 1u);
    EXPECT_TRUE(v0->kept_scenes().at("hall").visited) << "version 0 keeps scenes as visited";
    EXPECT_TRUE(v0->stored_scene_actions().empty());
    const auto v1 = read_old_record(1);
    EXPECT_FALSE(v1->kept_scenes().at("hall").visited);
    EXPECT_TRUE(v1->stored_scene_actions().empty()) << "version 1 has no stored actions";
    const auto v2 = read_old_record(2);
    EXPECT_EQ(v2->stored_scene_actions().count("cellar"), 1u);
    EXPECT_FALSE(v2->difficult_rules()) << "version 2 has no rules";
    EXPECT_FLOAT_EQ(v2->play_time(), 1.5f);
    EXPECT_TRUE(v2->has_global_mark("mark"));
}

TEST_F(StartedGame, AKeptSceneTheScenarioDoesNotListIsDroppedAndNamesNoDocument) {
    // The record is otherwise a valid one of version 3, so the entry can be dropped only for its
    // name, which is neither "hall" nor "cellar". The lookup below shows that loading made no
    // document manager under that name either.
    const auto game = read_old_record(3, "../../secrets");
    EXPECT_TRUE(game->kept_scenes().empty());
    EXPECT_EQ(quill::kestrel::manager("../../secrets"), nullptr);
}

// ---- the end

TEST_F(StartedGame, TheEndOfTheScenarioDeletesTheSavedGameWithItsBackups) {
    // The second save turns the first into backup 1, so there is a backup whose deletion can be
    // checked.
    world.session->save_game(world.game, world.player);
    world.session->save_game(world.game, world.player);
    ASSERT_TRUE(quill::file_exists(world.game_file(1).c_str()));
    std::vector<std::string> ends;
    // Declared after the list that the handler fills, so the connection is gone before the list
    // is.
    logic::ActionConnections ending(&world.session->action_dispatcher());
    ending.connect(logic::action_names::scenario_complete, [&](const logic::BaseAction& m) {
        // The cast is unchecked and relies on messages of this name being sent as a
        // ScenarioCompleteAction.
        const auto& complete = static_cast<const logic::ScenarioCompleteAction&>(m);
        EXPECT_EQ(complete.game, world.game);
        ends.push_back("scenario_complete");
    });
    send(world, custom("scenario_complete"));
    // The current scene is given up as soon as the action is sent; the session lets go of the game
    // by the end of the next update.
    EXPECT_EQ(world.game->current_scene_index(), -1);
    world.step();
    EXPECT_EQ(ends, (std::vector<std::string>{"scenario_complete"}));
    EXPECT_FALSE(world.session->game());
    // Numbers 0 to 10 cover game.sav and its ten backups. One file left over would be enough for
    // load_game to fall back to.
    for (int n = 0; n <= 10; ++n) EXPECT_FALSE(quill::file_exists(world.game_file(n).c_str())) << n;
    EXPECT_FALSE(world.session->load_game(world.player)) << "no backup brings the game back";
}

TEST_F(StartedGame, ASurveyEndsTheGameToo) {
    bool surveyed = false;
    logic::ActionConnections ending(&world.session->action_dispatcher());
    // The survey has an action name of its own, so a listener for scenario_complete alone would
    // not be a check of this ending.
    ending.connect(logic::action_names::survey, [&](const logic::BaseAction&) { surveyed = true; });
    send(world, custom("survey"));
    world.step();
    EXPECT_TRUE(surveyed);
    EXPECT_FALSE(world.session->game());
    EXPECT_FALSE(quill::file_exists(world.game_file(0).c_str()));
}

}  // namespace
