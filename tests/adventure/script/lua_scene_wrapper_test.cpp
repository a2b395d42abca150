// The scene as scripts see it: script runs the scene starts and stops, the cursor its input
// handler saw, the script objects' drags, turns and finish, and the designer's user-defined list.
#include "adventure/core/lua_scene_wrapper.h"

#include <gtest/gtest.h>

#include <luabind/lua_include.hpp>

#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/script_scene_object.h"
#include "adventure/scene_fixtures.h"
#include "adventure/script/scene_script_view.h"
#include "adventure/script/script_run.h"
#include "game_base/logic/base_input_handler.h"
#include "kestrel/config/config.h"
#include "kestrel/script/script_host.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using Point = quill::math::Point2<int>;
using scene_test::SceneWorld;

// Scene scripting is driven here from C++ and checked through Lua globals. The fixture loads a few
// Lua functions into the script state, and the tests start them as runs or as script objects, send
// mouse events to the scene's input handler and move time on with update. The scripts leave traces
// in globals such as steps and held, which global_text and global_flag read back. Script work
// happens inside update or an input call, so the order of mouse move, press and update decides
// what a script sees.
constexpr float kPi = 3.1415927f;

// The members are built before the constructor body calls script_init, and the destructor body
// calls script_close before they are destroyed, so world and lamp exist for the whole life of the
// script state.
class SceneScripts : public ::testing::Test {
public:
    SceneScripts() {
        quill::sun_vale::script_init();
        // walk yields twice, so it needs three resumes to end, and each part adds its own word to
        // steps. Dragger and Turner return tables of mouse handlers. Turner keeps its self in the
        // global held, so that a test can still call it after the object has left.
        define(
            "steps = ''\n"
            "function walk(scene)\n"
            "  local at = scene:cursor_position()\n"
            "  steps = steps .. 'start ' .. at:x() .. ',' .. at:y() .. ';'\n"
            "  coroutine.yield()\n"
            "  steps = steps .. 'second;'\n"
            "  coroutine.yield()\n"
            "  steps = steps .. 'third;'\n"
            "end\n"
            "function starter(scene) started = scene:run_script('walk') end\n"
            "function Dragger()\n"
            "  return { on_lb_down = function(self) self:start_drag('lamp') end,\n"
            "           on_lb_up = function(self) self:stop_drag('lamp') end }\n"
            "end\n"
            "function Turner()\n"
            "  return { on_lb_down = function(self)\n"
            "             self:rotate_to('lamp', 90, 5, 5, 90)\n"
            "             turning = self:is_rotating('lamp')\n"
            "             seen_x = self:scene():cursor_position():x()\n"
            "           end,\n"
            "           on_lb_up = function(self) held = self self:finish() end }\n"
            "end");
        // The drag test counts on this position: its offset is measured from (10, 10).
        lamp->set_position(Point(10, 10));
        world.scene->add_object(lamp);
        world.scene->update(0.01f);
    }
    ~SceneScripts() override { quill::sun_vale::script_close(); }
    lua_State* state() const { return quill::sun_vale::script_lua_state(); }
    // On failure luaL_dostring leaves the error message on top of the stack, and that becomes the
    // assertion's text. The assertion leaves define alone, so the calling test carries on.
    void define(const char* text) { ASSERT_EQ(luaL_dostring(state(), text), 0) << lua_tostring(state(), -1); }
    // The text is copied before lua_pop, because Lua owns the characters and may free them once
    // the value is off the stack. A nil global gives a null pointer, hence the fallback. A number
    // is converted, so a seen_x of 7 reads as "7".
    std::string global_text(const char* name) {
        lua_getglobal(state(), name);
        const char* text = lua_tostring(state(), -1);
        const std::string value = text ? text : "";
        lua_pop(state(), 1);
        return value;
    }
    // Lua counts just nil and false as false, so a global that was not set can't be told from one
    // set to false.
    bool global_flag(const char* name) {
        lua_getglobal(state(), name);
        const bool value = lua_toboolean(state(), -1) != 0;
        lua_pop(state(), 1);
        return value;
    }
    void lua_function(const std::string& name) {
        logic::Action call("lua_function");
        call.set_param("name", name);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(call));
    }
    logic::BaseInputHandler& handler() { return dynamic_cast<logic::BaseInputHandler&>(*world.scene->input_handler()); }
    // The name is that of a global Lua function which returns a handler table, such as Dragger.
    // The object goes through one update before a test sends it presses.
    boost::shared_ptr<wt::LuaScriptSceneObject> start(const std::string& name) {
        auto script = boost::make_shared<wt::LuaScriptSceneObject>(name);
        world.scene->add_object(script);
        world.scene->update(0.01f);
        return script;
    }
    // The cast makes the lookup of find_object start in BaseScene, so a function of that name in
    // the adventure scene can't hide it.
    bool in_scene(const logic::BaseSceneObject* object) const {
        return static_cast<const logic::BaseScene&>(*world.scene).find_object(object) != nullptr;
    }

    SceneWorld world{{"lamp.png"}};
    boost::shared_ptr<wt::MaterialSceneObject> lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 1);
};

TEST_F(SceneScripts, ARunStartedForAFunctionStepsOnceAFrameWithTheSceneAndEnds) {
    handler().mouse_move(Point(30, 40), false);
    lua_function("starter");
    ASSERT_EQ(world.scene->lua_wrapper().runs().size(), 1u) << "appended by the scene's view";
    EXPECT_EQ(global_text("steps"), "") << "its first step comes with the next frame";
    world.scene->update(0.01f);
    EXPECT_EQ(global_text("steps"), "start 30,40;") << "given the scene, which knows its cursor";
    world.scene->update(0.01f);
    // With two yields, this third update runs the last part of walk, and the run must leave the
    // list in the same update.
    world.scene->update(0.01f);
    EXPECT_EQ(global_text("steps"), "start 30,40;second;third;");
    EXPECT_TRUE(world.scene->lua_wrapper().runs().empty()) << "an ended run leaves the list";
    // The global started still holds the run after the list has dropped it, so its state can be
    // asked for.
    define("still = started:is_running()");
    EXPECT_FALSE(global_flag("still"));
}

TEST_F(SceneScripts, DetachingTheSceneStopsEveryRunAndClearsTheList) {
    const auto first = std::make_shared<wt::ScriptRun>("walk");
    const auto second = std::make_shared<wt::ScriptRun>("walk");
    world.scene->lua_wrapper().add_run(first);
    world.scene->lua_wrapper().add_run(second);
    world.scene->update(0.01f);
    ASSERT_TRUE(first->running());
    // first and second keep the runs alive here, so their state can be read after the list is
    // cleared.
    world.game->remove_object(world.scene.get());
    EXPECT_TRUE(world.scene->lua_wrapper().runs().empty());
    EXPECT_FALSE(first->running());
    EXPECT_FALSE(second->running());
    world.game->add_object(world.scene);
    world.scene->update(0.01f);
    // Both runs had reached their first yield. A resume after the scene is attached again would
    // add "second;" to the text.
    EXPECT_EQ(global_text("steps"), "start 0,0;start 0,0;") << "a stopped run is never resumed";
}

TEST_F(SceneScripts, AViewKeptAfterItsSceneHasGoneDoesNothing) {
    auto gone = boost::make_shared<wt::WanderTrailScene>("gone");
    wt::push_scene_script_view(state(), gone->lua_wrapper());
    lua_setglobal(state(), "kept");
    gone.reset();
    // The calls on a dead view must still return something usable: if run_script gave nil,
    // run:is_running() would raise an error and define would fail.
    define("at = kept:cursor_position() run = kept:run_script('walk') alive = run:is_running() run:stop()");
    EXPECT_FALSE(global_flag("alive"));
    EXPECT_EQ(global_text("steps"), "");
}

TEST_F(SceneScripts, AScriptDragsAnObjectWithTheCursor) {
    const auto dragger = start("Dragger");
    // The press lands 2 right of and 3 below the lamp's corner at (10, 10), so a cursor at (50,
    // 60) puts the lamp at (50 - 2, 60 - 3) = (48, 57).
    handler().mouse_move(Point(12, 13), false);
    handler().lb_down(false);
    handler().mouse_move(Point(50, 60), false);
    EXPECT_EQ(lamp->position(), Point(48, 57)) << "at the offset it had when the drag began";
    handler().lb_up(false);
    handler().mouse_move(Point(100, 100), false);
    EXPECT_EQ(lamp->position(), Point(48, 57)) << "dropped where the drag stopped";
    EXPECT_TRUE(dragger->dragged_objects().empty());
}

TEST_F(SceneScripts, AScriptTurnsAnObjectToAnAngleAndFinishes) {
    const auto turner = start("Turner");
    handler().mouse_move(Point(7, 0), false);
    handler().lb_down(false);
    EXPECT_TRUE(global_flag("turning"));
    EXPECT_EQ(global_text("seen_x"), "7") << "its scene's cursor";
    // Half a second at 90 degrees a second gives 45 degrees, or kPi / 4. The next full second
    // would reach 135, so the turn has to stop at its target of 90.
    world.scene->update(0.5f);
    EXPECT_NEAR(lamp->angle(), kPi / 4, 1e-4f) << "90 degrees a second";
    world.scene->update(1.0f);
    EXPECT_NEAR(lamp->angle(), kPi / 2, 1e-4f) << "and no further";
    EXPECT_FALSE(turner->is_rotating(lamp));
    handler().lb_up(false);
    EXPECT_TRUE(turner->finished());
    // finish marks the object at once, but it is the next update that takes it out of the scene.
    world.scene->update(0.01f);
    EXPECT_FALSE(in_scene(turner.get())) << "a finished script leaves its scene";
}

TEST_F(SceneScripts, AMethodOfAScriptObjectThatHasGoneDoesNothing) {
    const auto turner = start("Turner");
    handler().lb_down(false);
    handler().lb_up(false);
    world.scene->update(0.01f);
    ASSERT_FALSE(turner->script()) << "finished: the script object has gone";
    // held is the Lua side of the finished object. The C++ object still lives through turner,
    // which is why its drag list can be checked for a drag begun by mistake.
    define("held:start_drag('lamp') held:finish() gone_scene = held:scene()");
    EXPECT_TRUE(turner->dragged_objects().empty());
    EXPECT_FALSE(global_flag("gone_scene"));
}

// The designer's list of the "user_defined" message, read from its own document.
TEST_F(SceneScripts, TheUserDefinedListComesFromItsDocumentInDesignMode) {
    // The current folder belongs to the whole process, so it is saved here and put back at the
    // end.
    const std::string previous = platform::os::current_folder();
    platform::os::set_current_folder(world.root());
    world.put("xml/user_defined.xml",
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><common><user_defined_actions "
              "actions=\"set_global_mark\"><set_global_mark name=\"by_hand\"/></user_defined_actions></common></root>");
    quill::kestrel::app_config().set("debug/@design_mode", true);
    quill::kestrel::app_config().apply_values();
    // The scene was attached by the fixture before the flag was set, so it is detached and
    // attached again with design mode applied.
    world.game->remove_object(world.scene.get());
    world.game->add_object(world.scene);
    world.session.action_dispatcher().dispatch(logic::BaseAction(logic::action_names::user_defined));
    EXPECT_TRUE(world.game->has_global_mark("by_hand"));
    ASSERT_EQ(world.scene->user_defined_actions().size(), 1u);
    // The flag, the scene, the cached document and the folder are put back in turn, so that design
    // mode doesn't reach later tests.
    quill::kestrel::app_config().set("debug/@design_mode", false);
    quill::kestrel::app_config().apply_values();
    world.game->remove_object(world.scene.get());
    world.documents.erase("user_defined");
    platform::os::set_current_folder(previous);
}

}  // namespace
