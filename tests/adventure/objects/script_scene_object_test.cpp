// Lua script scene objects: one script object per scene object, the script's life across saves,
// the framed saved state, and the turns the script asks for.
#include "adventure/objects/script_scene_object.h"

#include <gtest/gtest.h>

#include <luabind/lua_include.hpp>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/script/lua_script_wrapper_base.h"
#include "kestrel/script/script_host.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

// Each test gets a fresh Lua state with the script function clock defined. The world is a member,
// so it is built before script_init and destroyed after script_close.
class LuaScripts : public ::testing::Test {
public:
    LuaScripts() {
        quill::sun_vale::script_init();
        // Each call of clock returns a new table, so every script object has its own ticks, while
        // made, created and clicks are globals that count over all of them. loaded_ticks is set
        // only when a saved state is read back.
        define(
            "made = 0\n"
            "created = 0\n"
            "clicks = 0\n"
            "function clock()\n"
            "  made = made + 1\n"
            "  return { ticks = 7,\n"
            "    on_create = function(self) created = created + 1 end,\n"
            "    on_lb_down = function(self) clicks = clicks + 1 end,\n"
            "    save = function(self, s) s:save(self.ticks) end,\n"
            "    load = function(self, s) self.ticks = s:load(); loaded_ticks = self.ticks end }\n"
            "end");
    }
    ~LuaScripts() override { quill::sun_vale::script_close(); }
    lua_State* state() const { return quill::sun_vale::script_lua_state(); }
    // ASSERT_EQ returns from the function it stands in, which a constructor does not allow; in
    // this void function it compiles, and the fixture's constructor can call it.
    void define(const char* text) { ASSERT_EQ(luaL_dostring(state(), text), 0); }
    double global_number(const char* name) {
        lua_getglobal(state(), name);
        const double value = lua_tonumber(state(), -1);
        lua_pop(state(), 1);
        return value;
    }
    boost::shared_ptr<wt::LuaScriptSceneObject> start(const std::string& name) {
        auto script = boost::make_shared<wt::LuaScriptSceneObject>(name);
        world.scene->add_object(script);
        world.scene->update(0.01f);
        return script;
    }

    SceneWorld world;
};

TEST_F(LuaScripts, TwoObjectsOfOneNameGetTwoScriptObjectsEachCreatedOnce) {
    const auto first = start("clock");
    const auto second = start("clock");
    ASSERT_TRUE(first->script());
    ASSERT_TRUE(second->script());
    EXPECT_NE(first->script(), second->script());
    EXPECT_EQ(global_number("made"), 2);
    EXPECT_EQ(global_number("created"), 2);
    EXPECT_TRUE(first->created());
}

TEST_F(LuaScripts, ANameThatIsNoPlainScriptNameMakesNoScript) {
    define("function boom() hacked = true; return {} end");
    // The names fail in different ways: a call with a comment after it, a line end, a digit in
    // front, and no name. Dots, underscores and later digits are allowed, as the last check shows.
    for (const char* name : {"boom() --", "boom\n", "1boom", ""}) {
        EXPECT_FALSE(wt::is_script_name(name)) << name;
        EXPECT_FALSE(start(name)->script()) << name;
    }
    EXPECT_EQ(global_number("hacked"), 0);
    EXPECT_TRUE(wt::is_script_name("game.scripts.clock_2"));
}

TEST_F(LuaScripts, AFinishedScriptLeavesAndIsSavedWithoutItsScript) {
    const auto script = start("clock");
    // finish works in two stages: clicks stop at once, and the next update takes the object out of
    // the scene and drops its script.
    script->finish();
    script->on_lb_down({0, 0});
    EXPECT_EQ(global_number("clicks"), 0) << "a finished script hears no more clicks";
    const auto back = scene_test::record_round_trip(*script);
    EXPECT_TRUE(back->finished());
    back->create_script();
    EXPECT_FALSE(back->script()) << "a finished script is not made again";
    world.scene->update(0.01f);
    EXPECT_EQ(script->scene(), nullptr);
    EXPECT_FALSE(script->script());
}

TEST_F(LuaScripts, TheScriptsStateComesBackOrIsSteppedOverWhenNoScriptCanBeMade) {
    const auto script = start("clock");
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        script->save(out);
        // 1234 is a marker right behind the record. Reading it back shows that load stopped at the
        // record's end, even when no script was there to read its own part.
        out.write_int(std::int32_t{1234});
    }
    const std::string bytes = buffer.str();
    for (const bool defined : {true, false}) {
        // In the second pass clock is nil, so no script can be made and its saved state has to be
        // stepped over. The passes must run in this order, as clock is not defined again.
        if (!defined) define("clock = nil");
        std::stringbuf saved(bytes);
        quill::io::IStream in(&saved);
        wt::LuaScriptSceneObject back;
        back.load(in);
        std::int32_t after = 0;
        in.read_int(after);
        EXPECT_TRUE(in.good()) << defined;
        EXPECT_EQ(after, 1234) << "the record ends where it was written";
        EXPECT_EQ(bool(back.script()), defined);
    }
    EXPECT_EQ(global_number("loaded_ticks"), 7);
}

TEST_F(LuaScripts, AVersion0RecordCountsAsCreated) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // Both flags below are written as false and the three maps as empty, so created() can be
        // true only because of this version 0 in front.
        out.write_int(std::int32_t{0});
        wt::ScriptSceneObject().save(out);
        out.write_std_string("clock");
        out.write_bool(false);
        for (int map = 0; map < 3; ++map) out.write_int(std::int32_t{0});
        out.write_bool(false);
    }
    quill::io::IStream in(&buffer);
    auto back = boost::make_shared<wt::LuaScriptSceneObject>();
    back->load(in);
    ASSERT_TRUE(in.good());
    EXPECT_TRUE(back->created());
    world.scene->add_object(back);
    world.scene->update(0.01f);
    ASSERT_TRUE(back->script());
    EXPECT_EQ(global_number("created"), 0) << "on_create is not called again";
}

TEST_F(LuaScripts, ATurnTowardsALowerAngleStopsThereAndIsDropped) {
    const auto script = start("clock");
    auto wheel = boost::make_shared<wt::RenderableSceneObject>("wheel", 0);
    world.scene->add_object(wheel);
    wheel->set_rotation(1.0f, {0, 0});
    // The speed is in degrees a second and the angle in radians: 180 / 3.1415927 degrees is 1
    // radian. From 1.0 the turn reaches 0.5 after 0.5 s; 2 s more would give -1.5, so it has to
    // stop at 0.
    script->rotate_to(wheel, 0, {0, 0}, 180.0f / 3.1415927f);
    world.scene->update(0.5f);
    EXPECT_NEAR(wheel->angle(), 0.5f, 1e-5f);
    world.scene->update(2.0f);
    EXPECT_FLOAT_EQ(wheel->angle(), 0);
    EXPECT_FALSE(script->is_rotating(wheel));
}

TEST_F(LuaScripts, DragsFollowTheOrderTheyBeganAndAGoneObjectsTurnIsNoOneElses) {
    const auto script = start("clock");
    const auto wheel = boost::make_shared<wt::RenderableSceneObject>("wheel", 0);
    const auto gear = boost::make_shared<wt::RenderableSceneObject>("gear", 0);
    // The same two objects in opposite orders: an order of addresses would be wrong in one.
    for (const bool reversed : {false, true}) {
        const auto first = reversed ? gear : wheel;
        const auto second = reversed ? wheel : gear;
        script->stop_drag(wheel);
        script->stop_drag(gear);
        script->start_drag(first);
        script->start_drag(second);
        // The order the record is written in and the cursor moves them in.
        std::vector<std::string> dragged;
        for (const auto& entry : script->dragged_objects()) dragged.push_back(entry.second.object.lock()->name());
        EXPECT_EQ(dragged, (std::vector<std::string>{first->name(), second->name()}));
    }

    // An object made where a turning one was destroyed is not turning.
    alignas(wt::RenderableSceneObject) unsigned char place[sizeof(wt::RenderableSceneObject)];
    // The objects are built in the local buffer, so the deleter runs the destructor and frees no
    // memory. The buffer can then be used again, which gives "fresh" the very address "old" had.
    const auto made_here = [&place](const char* name) {
        return boost::shared_ptr<wt::RenderableSceneObject>(
            new (place) wt::RenderableSceneObject(name, 0),
            [](wt::RenderableSceneObject* gone) { gone->~RenderableSceneObject(); });
    };
    auto old = made_here("old");
    script->rotate_to(old, 90, {0, 0}, 10);
    EXPECT_TRUE(script->is_rotating(old));
    // The reset must come before "fresh" is made, as both use the same bytes. After it, a turn
    // looked up by address alone would be found for "fresh" too.
    old.reset();
    const auto fresh = made_here("fresh");
    EXPECT_FALSE(script->is_rotating(fresh));
}

}  // namespace
