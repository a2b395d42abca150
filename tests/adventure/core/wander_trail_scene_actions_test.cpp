// The scene's action handler: which messages and kinds it takes, the object kinds, scripts,
// triggers, mini-games, hints and blocks, the dialog's item, and the developer tools.
#include <gtest/gtest.h>

#include <luabind/lua_include.hpp>

#include <set>

#include "../scene_fixtures.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/script_scene_object.h"
#include "adventure/objects/trigger_scene_object.h"
#include "framework/host/image_host.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/script/script_host.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using logic::Action;
using scene_test::SceneWorld;

Action scene_action(const std::string& kind, std::initializer_list<std::pair<const char*, const char*>> params) {
    Action action(kind);
    for (const auto& param : params) action.set_param(param.first, param.second);
    return action;
}

// Fixture for the action tests: a scene with one hidden object, the lamp, and helpers that send
// actions through the session's dispatcher, so that the scene's own connection to it is tested
// too.
class SceneActions : public ::testing::Test {
protected:
    SceneActions() : world_({"lamp.png", "box.png", "key.png"}) {
        lamp_ = add("lamp");
        // The lamp starts hidden, so finding it visible later proves that an action reached it.
        lamp_->hide();
    }
    boost::shared_ptr<wt::RenderableSceneObject> add(const std::string& name) {
        auto object = boost::make_shared<wt::RenderableSceneObject>(name, 0);
        world_.scene->add_object(object);
        return object;
    }
    void run(const Action& action) { world_.session.action_dispatcher().dispatch(logic::ActionMessage(action)); }
    template <class T>
    int count_of(const std::string& name) const {
        // Counts by type and name over the whole object list. A lookup by name would return one
        // object and could not reveal a duplicate.
        int n = 0;
        const logic::BaseScene& scene = *world_.scene;
        for (std::int32_t i = 0; i < scene.object_count(); ++i)
            if (const auto typed = boost::dynamic_pointer_cast<T>(scene.object_at(i)))
                if (typed->name() == name) ++n;
        return n;
    }

    SceneWorld world_;
    boost::shared_ptr<wt::RenderableSceneObject> lamp_;
};

TEST_F(SceneActions, OnlyExactKindNamesAreTakenAndMissingNamesAreSkipped) {
    // The three differ from a working show_object in one way each: letter case, a trailing space,
    // and another action's name. Kinds are therefore compared whole, without trimming or folding
    // case.
    for (const char* kind : {"Show_object", "show_object ", "set_mark"}) {
        run(scene_action(kind, {{"name", "lamp"}}));
        EXPECT_FALSE(lamp_->is_visible()) << "'" << kind << "'";
    }
    // The name parameter is a list here, split at the semicolon with the blank dropped. The
    // unknown first name must not stop the lamp after it from being shown.
    run(scene_action("show_object", {{"name", "missing; lamp"}}));
    EXPECT_TRUE(lamp_->is_visible());
}

TEST_F(SceneActions, AnItemOfAClosedContainerStaysHiddenUnlessTheContainerShowsIt) {
    auto box = boost::make_shared<wt::ContainerSceneObject>("box", 0);
    world_.scene->add_object(box);
    // The box lists the key as its item and is never opened in this test, which is what makes the
    // plain show_object below have no effect.
    box->set_items({"key"});
    const auto key = add("key");
    key->hide();
    run(scene_action("show_object", {{"name", "key"}}));
    EXPECT_FALSE(key->is_visible());
    // The same request goes through once it has a container_name parameter, which is how a
    // container's own request is told from an ordinary one.
    run(scene_action("show_object", {{"name", "key"}, {"container_name", ""}}));
    EXPECT_TRUE(key->is_visible());
}

TEST_F(SceneActions, PauseTakesItsNameWholeAndAClickWithoutActionsRunsNothing) {
    // Unlike show_object, this action does not split its name: "lamp;box" is looked up as one
    // object, none is found, and the lamp's animation runs on.
    run(scene_action("pause_animation", {{"name", "lamp;box"}, {"pause", "true"}}));
    EXPECT_FALSE(lamp_->animation_paused());
    run(scene_action("pause_animation", {{"name", "lamp"}, {"pause", "true"}}));
    EXPECT_TRUE(lamp_->animation_paused());

    auto shelf = boost::make_shared<wt::MaterialSceneObject>("shelf", 1);
    world_.scene->add_object(shelf);
    // Cleared after the shelf is added, so the log compared below holds just what the click
    // caused: the message itself and no action following it.
    world_.log->lines.clear();
    world_.session.action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::click_material_object, shelf));
    EXPECT_EQ(world_.log->lines, std::vector<std::string>{"click_material_object"});
}

TEST_F(SceneActions, ARotationTargetsDegreesAsRadiansAddedToTheAngleWhenRelative) {
    // 90 degrees are 1.5707964 radians. Starting from 0.5, a relative turn ends at 2.0707964,
    // while an absolute one ends at 1.5707964 whatever the start.
    const struct {
        const char* relative;
        float expected;
    } cases[] = {{"true", 0.5f + 1.5707964f}, {"false", 1.5707964f}};
    for (const auto& c : cases) {
        // The angle is set again for each case, since the second would otherwise start from the
        // first one's result.
        lamp_->set_rotation(0.5f, {0, 0});
        // With a time of 0 the turn is complete when the dispatch returns, so the angle can be
        // read without updating the scene.
        run(scene_action(
            "rotate_object",
            {{"name", "lamp"}, {"angle", "90"}, {"time", "0"}, {"relative", c.relative}, {"rotation_center", "0; 0"}}));
        EXPECT_FLOAT_EQ(lamp_->angle(), c.expected) << c.relative;
    }
    run(scene_action("rotate_object", {{"name", "lamp"}, {"angle", "90"}, {"time", "0"}}));
    EXPECT_FLOAT_EQ(lamp_->angle(), 1.5707964f) << "a record missing its parameters does nothing";
}

TEST_F(SceneActions, AStoppedScriptComesBackAsItselfUnlessRemoved) {
    run(scene_action("start_script", {{"name", "clock"}}));
    const auto first = world_.scene->find_lua_script("clock");
    ASSERT_TRUE(first);
    // Starting a script that is already running changes nothing: the count stays at 1 instead of
    // growing to 2.
    run(scene_action("start_script", {{"name", "clock"}}));
    EXPECT_EQ(count_of<wt::LuaScriptSceneObject>("clock"), 1);

    // Without removal the script leaves the scene but is kept aside, so the next start brings back
    // the very same object, as the pointer comparison shows.
    run(scene_action("stop_script", {{"name", "clock"}, {"remove", "false"}}));
    EXPECT_FALSE(world_.scene->find_lua_script("clock"));
    run(scene_action("start_script", {{"name", "clock"}}));
    EXPECT_EQ(world_.scene->find_lua_script("clock"), first);

    run(scene_action("stop_script", {{"name", "clock"}, {"remove", "true"}}));
    // After a stop with removal, attach_script has nothing to bring back and makes nothing itself.
    // Only the start_script that follows creates a script.
    run(scene_action("attach_script", {{"name", "clock"}}));
    EXPECT_FALSE(world_.scene->find_lua_script("clock")) << "nothing kept to attach";
    run(scene_action("start_script", {{"name", "clock"}}));
    ASSERT_TRUE(world_.scene->find_lua_script("clock"));
    // The pointer in first still keeps the old script alive, so a new one cannot happen to be
    // given the same address and the comparison is reliable.
    EXPECT_NE(world_.scene->find_lua_script("clock"), first);
}

TEST_F(SceneActions, StartingATriggerTwiceMakesOne) {
    run(scene_action("start_trigger", {{"name", "bell"}}));
    run(scene_action("start_trigger", {{"name", "bell"}}));
    EXPECT_EQ(count_of<wt::TriggerSceneObject>("bell"), 1);
    // Stopping takes the trigger out of the scene's object list, so the count goes from 1 to 0 and
    // not merely to a stopped trigger.
    run(scene_action("stop_trigger", {{"name", "bell"}}));
    EXPECT_EQ(count_of<wt::TriggerSceneObject>("bell"), 0);
}

TEST_F(SceneActions, AStoredMiniGameIsReusedWhateverTheTypeAndACompletedOneLeavesAtOnce) {
    auto puzzle = boost::make_shared<wt::BaseMiniGameSceneObject>("puzzle");
    world_.scene->start_mini_game(puzzle, "puzzle");
    // While the puzzle is current, a request for another mini-game is dropped and not queued:
    // nothing named "other" appears after the puzzle has left.
    run(scene_action("start_mini_game", {{"type", "pipes"}, {"name", "other"}}));
    EXPECT_EQ(world_.scene->current_mini_game(), puzzle) << "one at a time";
    puzzle->set_leave(true);
    // The leave flag is acted on in the scene's update, so the mini-game is still current until
    // this call.
    world_.scene->update(0.01f);
    ASSERT_FALSE(world_.scene->current_mini_game());

    // The stored mini-game is found by its name before the type matters, so even an unknown type
    // starts it. Starting it also clears the leave flag, or the next update would send it away
    // again.
    run(scene_action("start_mini_game", {{"type", "no_such_type"}, {"name", "puzzle"}}));
    EXPECT_EQ(world_.scene->current_mini_game(), puzzle);
    EXPECT_EQ(world_.scene->current_mini_game_name(), "puzzle");
    EXPECT_FALSE(puzzle->is_leaving()) << "only left: it can be played again";

    puzzle->set_complete(true);
    puzzle->set_leave(true);
    world_.scene->update(0.01f);
    ASSERT_FALSE(world_.scene->current_mini_game());
    run(scene_action("start_mini_game", {{"type", "pipes"}, {"name", "missing"}}));
    EXPECT_FALSE(world_.scene->current_mini_game()) << "a self-contained mini-game is not tracked";
}

TEST_F(SceneActions, ABlockIsSkippedOnlyWhileEnteredOrWhenForced) {
    // Entering and then leaving makes the block known to the scene but no longer active, which is
    // the state in which an ordinary skip must be refused and a forced one accepted.
    world_.scene->skipable_blocks().enter_skipable_block("intro", 0);
    world_.scene->skipable_blocks().leave_skipable_block("intro");
    world_.log->lines.clear();
    run(scene_action("skip_block", {{"name", "intro"}}));
    // The emptiness test has to come first, because back() on an empty vector is undefined.
    EXPECT_TRUE(world_.log->lines.empty() || world_.log->lines.back() != "skipable_block_skipped intro");
    run(scene_action("skip_block", {{"name", "intro"}, {"forced", "true"}}));
    ASSERT_FALSE(world_.log->lines.empty());
    EXPECT_EQ(world_.log->lines.back(), "skipable_block_skipped intro");
}

TEST_F(SceneActions, SkippingAMiniGamesBlockCompletesIt) {
    auto puzzle = boost::make_shared<wt::BaseMiniGameSceneObject>("puzzle");
    world_.scene->start_mini_game(puzzle, "puzzle");
    // The block is tied to the mini-game by its name, "mini_game_" followed by the mini-game's
    // name. Skipping "mini_game_puzzle" therefore completes "puzzle".
    world_.scene->skipable_blocks().enter_skipable_block("mini_game_puzzle", 0);
    run(scene_action("skip_block", {{"name", "mini_game_puzzle"}}));
    EXPECT_TRUE(puzzle->is_completed());
}

TEST_F(SceneActions, ADialogsItemGoesStraightIntoTheInventoryWhileNoDialogShows) {
    auto inventory = boost::make_shared<wt::InventoryGameObject>();
    world_.game->add_object(inventory);
    // No dialog has been opened, so there is no picture to fly from. The coin is in the inventory
    // as soon as the dispatch returns, and nothing is left pending.
    world_.session.action_dispatcher().dispatch(
        logic::NameAction(logic::action_names::take_inventory_item_from_dialog, "coin"));
    EXPECT_TRUE(inventory->has_item("coin"));
    EXPECT_FALSE(world_.scene->pending_dialog_item());
}

TEST_F(SceneActions, ADialogsItemFliesFromThePagesPictureToItsPlaceInThePanel) {
    SceneWorld::put_property(wt::screen_node_path("root/gui/interface/inventory"), "slots_count", "4",
                             quill::kestrel::kCommonPropertyManagerId);
    auto inventory = boost::make_shared<wt::InventoryGameObject>();
    world_.game->add_object(inventory);
    // With four slots to a page, these five items fill indexes 0 to 4 and the coin will take index
    // 5. Its page starts at 5 / 4 * 4 = 4 in whole-number division.
    for (int i = 0; i < 5; ++i) inventory->take_item(scene_test::inventory_item("hall", "cup_" + std::to_string(i)));
    // Set back to the first page, so that the change to 4 checked below can only come from taking
    // the coin.
    inventory->set_first_visible_slot(0);
    const std::string letter = "root/scenes/hall/dialogs/letter";
    SceneWorld::put_property(letter, "pages_count", "1");
    // The spots value names the child nodes of the page, so the picture's properties belong under
    // page_1/image.
    SceneWorld::put_property(letter + "/page_1", "spots", "image");
    SceneWorld::put_property(letter + "/page_1/image", "image", "key");
    SceneWorld::put_property(letter + "/page_1/image", "position", "300; 200");
    run(scene_action("show_dialog", {{"name", "letter"}}));
    world_.scene->update(0.01f);
    ASSERT_TRUE(world_.scene->dialog_manager().dialog_control());
    // Forgets what opening the dialog added, so the search below finds only what taking the coin
    // adds.
    world_.log->added.clear();

    world_.session.action_dispatcher().dispatch(
        logic::NameAction(logic::action_names::take_inventory_item_from_dialog, "coin"));
    EXPECT_FALSE(inventory->has_item("coin")) << "still in flight";
    ASSERT_TRUE(world_.scene->pending_dialog_item());
    EXPECT_EQ(inventory->first_visible_slot(), 4) << "the panel shows the page of the sixth slot";
    boost::shared_ptr<quill::kestrel_game::BaseRenderable> flight;
    for (const auto& added : world_.log->added)
        if (added.kind == 2) flight = added.renderable;
    ASSERT_TRUE(flight) << "a flight on layer 2";
    // The limit of 100 steps, one second of game time, makes a flight that never lands fail the
    // test instead of hanging it. Landing is what puts the coin in the inventory and clears the
    // pending item.
    for (int i = 0; i < 100 && world_.scene->pending_dialog_item(); ++i) flight->update(0.01f);
    EXPECT_TRUE(inventory->has_item("coin")) << "it lands";
    EXPECT_FALSE(world_.scene->pending_dialog_item());
}

TEST(SceneActionMasks, DrawingInputMasksTwiceShowsThenRemovesThem) {
    auto mask = scene_test::scene_test_image(4, 4);
    SceneWorld world({"lamp.png", "inputs/lamp_input.png"}, {}, true, {{"inputs/lamp_input", mask}});
    auto lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 3);
    world.scene->add_object(lamp);
    // Checked first because a lamp without a mask would leave nothing to draw, and the counts
    // below would say nothing about the action.
    ASSERT_TRUE(lamp->input_mask());
    world.log->added.clear();
    const logic::ActionMessage draw(logic::action_names::draw_input_masks);
    world.session.action_dispatcher().dispatch(draw);
    ASSERT_EQ(world.log->added.size(), 1u);
    // Keeps a pointer to the drawn mask, so it can still be asked whether it was removed after the
    // second message.
    const auto shown = world.log->added[0].renderable;
    EXPECT_FALSE(shown->is_removed());
    world.session.action_dispatcher().dispatch(draw);
    EXPECT_TRUE(shown->is_removed());
    // The second message only removes: the number of additions stays at 1, so no fresh drawing
    // replaced the old one.
    EXPECT_EQ(world.log->added.size(), 1u);
}

// Hint dialogs: the common scene's text hint dialog and another one, with one page each.
class SceneHints : public SceneActions {
protected:
    SceneHints() {
        // Created before the lines below put properties in it. The base fixture has run by now, so
        // world_ exists, and the destructor erases the manager again for the next test.
        world_.documents.create_manager("common_scene", "");
        SceneWorld::put_property(kHintPath, "pages_count", "1", "common_scene");
        SceneWorld::put_property("root/scenes/hall/dialogs/letter", "pages_count", "1");
    }
    ~SceneHints() override { world_.documents.erase("common_scene"); }
    // Shows the dialog at once.
    void show(const Action& action) {
        run(action);
        world_.scene->update(0.01f);
        // Showing a dialog queues it and the scene's update opens it, hence the update before this
        // check. A failed ASSERT ends this helper only, not the test that called it.
        ASSERT_TRUE(dialogs().dialog_control());
    }
    wt::WTDialogManager& dialogs() { return world_.scene->dialog_manager(); }

    static constexpr const char* kHintPath = "root/scenes/common_scene/dialogs/text_hint_dialog";
    static constexpr const char* kInfoPath = "root/scenes/common_scene/dialogs/game_info_dialog";
};

TEST_F(SceneHints, AHintOverTheHintDialogFollowsItsPolicy) {
    const struct {
        const char* policy;
        bool skipped;
        std::size_t queued;
    } cases[] = {
        {"skip_current_if_same", true, 1}, {"skip_current", true, 1}, {"push_back", false, 1}, {"ignore", false, 0}};
    for (const auto& c : cases) {
        // Emptied for each policy, so that the queue size counts the second hint alone.
        dialogs().clear();
        show(scene_action("set_hint", {{"name", "first"}}));
        const auto shown = dialogs().dialog_control();
        ASSERT_EQ(shown->dialog_path(), kHintPath);
        run(scene_action("set_hint", {{"name", "second"}, {"other_dialog_policy", c.policy}}));
        // A skipped dialog is finished at once, but its successor opens only at the next update.
        // That is why the two skip policies still show 1 in the queue, push_back gives 1 behind a
        // running dialog, and ignore gives 0.
        EXPECT_EQ(shown->finished(), c.skipped) << c.policy;
        EXPECT_EQ(dialogs().queue().size(), c.queued) << c.policy;
    }
}

TEST_F(SceneHints, ASameDialogPolicyLeavesAnotherDialogAlone) {
    show(scene_action("show_dialog", {{"name", "letter"}}));
    // The letter is not the hint dialog, so this policy neither ends it nor lets the hint wait
    // behind it: the hint is dropped.
    run(scene_action("set_hint", {{"name", "second"}, {"other_dialog_policy", "skip_current_if_same"}}));
    EXPECT_FALSE(dialogs().dialog_control()->finished());
    EXPECT_TRUE(dialogs().queue().empty());
    run(scene_action("show_dialog", {{"name", "letter"}}));
    EXPECT_TRUE(dialogs().queue().empty()) << "the dialog shown already";
}

// A message (a puzzle solved, an item looked at) opens at once over a balloon that lets play go
// on, as a hint's or the hint button's; a dialog that holds the scene keeps it waiting.
TEST_F(SceneHints, AMessageOpensAtOnceOverABalloonAndWaitsBehindADialog) {
    // This property makes the hint dialog a balloon that lets play go on. The letter is given no
    // such property, so it holds the scene in the second half of the test.
    SceneWorld::put_property(kHintPath, "input_transparancy", "true", "common_scene");
    SceneWorld::put_property(kInfoPath, "pages_count", "1", "common_scene");
    SceneWorld::put_property("root/scenes/common_scene/dialogs/inventory_item_dialog", "pages_count", "1",
                             "common_scene");
    const Action messages[] = {scene_action("show_game_info_dialog", {{"text_key", "root/texts/@solved"}}),
                               scene_action("show_inventory_item_dialog", {{"inventory_item", "key"}})};
    for (const Action& message : messages) {
        dialogs().clear();
        show(scene_action("set_hint", {{"name", "first"}}));
        const auto balloon = dialogs().dialog_control();
        run(message);
        // The balloon is finished by the message itself, before any update. The update below then
        // opens the message's own dialog.
        EXPECT_TRUE(balloon->finished()) << message.name();
        world_.scene->update(0.01f);
        ASSERT_TRUE(dialogs().dialog_control());
        EXPECT_NE(dialogs().dialog_control()->dialog_path(), kHintPath) << message.name();
    }

    dialogs().clear();
    show(scene_action("show_dialog", {{"name", "letter"}}));
    run(messages[0]);
    world_.scene->update(0.01f);
    EXPECT_EQ(dialogs().dialog_control()->dialog_path(), "root/scenes/hall/dialogs/letter");
    // The letter is still showing after an update, and the message waits behind it instead of
    // being lost.
    EXPECT_EQ(dialogs().queue().size(), 1u);
}

TEST_F(SceneHints, ARandomHintPicksOneOfItsKeysOrOpensTheFirst) {
    // Collects the names of the hints asked for and empties the record, so the second call reports
    // only what was sent after the first. Being a set, it ignores repeats and order.
    const auto hint_keys = [this]() {
        std::set<std::string> keys;
        for (const Action& action : world_.log->actions)
            if (action.name() == "set_hint") keys.insert(action.params().at("name"));
        world_.log->actions.clear();
        return keys;
    };
    // No skin has been created at this point, so no key can be found to exist, and the first key
    // is used regardless.
    run(scene_action("random_hint", {{"text_key_base", "root/hints/hall"}}));
    EXPECT_EQ(hint_keys(), std::set<std::string>{"root/hints/hall/@hint_1"});
    EXPECT_EQ(dialogs().queue().size(), 1u);

    quill::kestrel::create_skin(nullptr);
    for (const char* key : {"root/hints/hall/@hint_1", "root/hints/hall/@hint_2", "root/hints/hall/@hint_3"})
        quill::kestrel::skin()->set_string_value(key, u"hint");
    // If the three keys are equally likely, 30 draws miss a given one with a chance of (2/3)^30,
    // about 5 in a million, so the test practically never fails by luck.
    for (int i = 0; i < 30; ++i) run(scene_action("random_hint", {{"text_key_base", "root/hints/hall"}}));
    // The skin is global, so it is destroyed here to keep its strings from reaching other tests.
    // The actions checked below are in the log and do not need it.
    quill::kestrel::destroy_skin();
    EXPECT_EQ(hint_keys(),
              (std::set<std::string>{"root/hints/hall/@hint_1", "root/hints/hall/@hint_2", "root/hints/hall/@hint_3"}));
}

// A scene whose developer questions are answered No, and a host with image cursors on.
class NoAnswerScene : public wt::WanderTrailScene {
public:
    using WanderTrailScene::WanderTrailScene;
    bool ask_developer(const std::string& /*text*/, const std::string& caption) override {
        // Notes the cursor setting at the moment of the question, because by the time the action
        // returns it has been put back and could no longer be observed.
        const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
        asked.push_back(caption + (host && host->GetCustomCursorsEnabled() ? " cursors on" : " cursors off"));
        return false;
    }
    std::vector<std::string> asked;
};

// Stands in as the process-wide image host for as long as it lives. It must outlive the scene that
// uses it, so the test declares it first.
class CursorSettingHost : public Brio::ImageHost {
public:
    CursorSettingHost() : previous_(GetProcessHost()) { SetProcessHost(this); }
    // Puts the earlier host back, since the global pointer would otherwise refer to a destroyed
    // object.
    ~CursorSettingHost() override { SetProcessHost(previous_); }
    bool GetCustomCursorsEnabled() const override { return cursors; }
    void SetCustomCursorsEnabled(bool on) override { cursors = on; }
    // Starts as on, so "cursors off" in the recorded question can only mean that the scene turned
    // them off before asking.
    bool cursors = true;

private:
    Brio::ImageHost* previous_;
};

TEST(SceneActionTools, RereadingAnsweredNoChangesNothingAndRestoresTheCursors) {
    CursorSettingHost host;
    NoAnswerScene scene("hall");
    auto lamp = boost::make_shared<wt::RenderableSceneObject>("lamp", 0);
    scene.add_object(lamp);
    lamp->set_position({7, 8});
    // Called on the scene directly, so this test needs neither a dispatcher nor a SceneWorld.
    scene.handle_action(logic::ActionMessage(logic::action_names::reread_layer_positions));
    EXPECT_EQ(scene.asked, std::vector<std::string>{"Confirm reread layer_positions.xml cursors off"});
    EXPECT_TRUE(host.cursors);
    EXPECT_EQ(lamp->position(), quill::math::Point2<int>(7, 8));
}

TEST(SceneActionTools, ThePsdPictureStaysInItsFolderWhateverTheSceneIsCalled) {
    // A plain name becomes a file under psd_scenes. Names that could lead elsewhere, with a slash,
    // a backslash or as "..", yield an empty path instead of a cleaned-up one.
    const struct {
        const char* scene;
        const char* path;
    } cases[] = {{"hall", "psd_scenes/hall.psd"}, {"../up", ""}, {"a/b", ""}, {"a\\b", ""}, {"..", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(wt::WanderTrailScene(c.scene).psd_file_path(), c.path) << c.scene;
}

class SceneLua : public SceneActions {
protected:
    // Lua is opened after the base fixture has built the world, and closed before that world is
    // destroyed. Each test thus gets a fresh state without globals from another.
    SceneLua() { quill::sun_vale::script_init(); }
    ~SceneLua() override { quill::sun_vale::script_close(); }
    lua_State* state() const { return quill::sun_vale::script_lua_state(); }
    void define(const char* text) { ASSERT_EQ(luaL_dostring(state(), text), 0); }
    // A global that was never set reads as nil and so counts as false. The value pushed by
    // lua_getglobal is popped again, which keeps the stack height unchanged for the caller.
    bool global_true(const char* name) {
        lua_getglobal(state(), name);
        const bool on = lua_toboolean(state(), -1) != 0;
        lua_pop(state(), 1);
        return on;
    }
};

TEST_F(SceneLua, ALuaFunctionGetsTheSceneAndItsErrorsStayInTheLog) {
    define(
        "game = { hall = {} }\n"
        "function game.hall.open(scene) opened = type(scene) == 'userdata' end\n"
        "function broken(scene) error('no') end\n"
        "function injected() hacked = true end");
    // The height is noted before any call, so the comparison at the end shows that neither the
    // successful call nor the failing ones leave values on the stack.
    const int top = lua_gettop(state());
    run(scene_action("lua_function", {{"name", "game.hall.open"}}));
    EXPECT_TRUE(global_true("opened"));
    // These fail in different ways: an error raised inside the function, a name that does not
    // exist, and text that is code. Pasted in front of "(scene)", "injected() --" would call
    // injected and comment out the rest.
    for (const char* name : {"broken", "missing", "injected() --", "x; injected", ""})
        EXPECT_NO_THROW(run(scene_action("lua_function", {{"name", name}}))) << name;
    EXPECT_FALSE(global_true("hacked")) << "a name never becomes Lua source";
    EXPECT_EQ(lua_gettop(state()), top);
}

}  // namespace
