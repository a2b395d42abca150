// Plant functions written as script classes derived from "VegetationFunction": the defaults of
// the callbacks, "init" first, looks registered by name, an inert function, script errors, and
// the script's own saved data (length-prefixed, the older form still read).
#include <gtest/gtest.h>

#include <lua.hpp>

#include <sstream>

#include "../../kestrel/log_capture.h"
#include "../plants/special_plants_fixtures.h"
#include "farm/plants/by_name_vegetation_state_renderable.h"
#include "farm/plants/normal_vegetation_function.h"
#include "farm/script/vegetation_function_script.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_values.h"

namespace {

using sun_vale::VegetationFunctionScript;

// "sprinkler" and "idle" in the script state; "log" collects what the objects did.
constexpr char kScriptPlantClasses[] = R"(
log = ''
made = 0
function VegetationFunctionList() return 'sprinkler; idle; nothing; broken' end

class 'Sprinkler' (VegetationFunction)
function Sprinkler:__init() VegetationFunction.__init(self) self.count = 0 end
function Sprinkler:init() log = log .. 'init;' self:register_renderable('eat', false) end
function Sprinkler:update(dt) self.count = self.count + 1 log = log .. 'update;' end
function Sprinkler:taked_water(amount) return amount - 1 end
function Sprinkler:save(stream) stream:save(self.count) stream:save('tail') end
function Sprinkler:load(stream) self.count = stream:load() log = log .. 'load:' .. self.count .. ';' end
function create_sprinkler() made = made + 1 return Sprinkler() end

class 'Idle' (VegetationFunction)
function Idle:__init() VegetationFunction.__init(self) end
function Idle:update(dt) log = log .. 'idle;' end
function create_idle() return Idle() end

function create_nothing() made = made + 1 return nil end

class 'Broken' (VegetationFunction)
function Broken:__init() VegetationFunction.__init(self) end
function Broken:on_click(p) end
function Broken:update(dt) error('sprung a leak') end
function create_broken() return Broken() end
return true
)";

// Loads the script classes above into a fresh state for each test, so that log and made start from
// their first values every time.
class ScriptFunctionTest : public special_plants_test::SpecialPlantsTest {
protected:
    // A member, so it is ready before the constructor's body runs and can show why the script
    // classes failed to load.
    kestrel_test::LogCapture log_{scratch_};

    ScriptFunctionTest() {
        quill::sun_vale::script_init();
        EXPECT_TRUE(quill::sun_vale::script_run_text(kScriptPlantClasses)) << log_.text();
    }
    // The ridges still hold plants whose functions own script objects. They are removed while the
    // state is open, because releasing such an object needs the Lua state it lives in.
    ~ScriptFunctionTest() override {
        for (const auto& ridge : farm().ridges()) ridge->remove_vegetation();
        quill::sun_vale::script_close();
    }
    // Also false when the condition itself raises an error, so a misspelt name fails the test.
    static bool script_says(const std::string& condition) {
        return quill::sun_vale::script_run_text("return " + condition);
    }
    // The checked index and the cast to a reference both throw, so a missing function or one of
    // another type fails the test at once and gives no null to follow.
    static VegetationFunctionScript& script_function(const sun_vale::Vegetation& plant, std::size_t index = 0) {
        return dynamic_cast<VegetationFunctionScript&>(*plant.function_list().at(index));
    }
};

TEST_F(ScriptFunctionTest, AClassWithOnlyUpdateAnswersTheDefaults) {
    type("calm", "functions", "idle");
    const auto plant = planted("calm");
    VegetationFunctionScript& idle = script_function(*plant);
    ASSERT_TRUE(idle.has_script_object());
    idle.update(0.01f);
    EXPECT_TRUE(script_says("log == 'idle;'"));
    // Idle defines no callback except update(), so these answers come from the defaults: no
    // cursor, click not taken, no water used.
    EXPECT_EQ(idle.cursor({1, 2}), "");
    EXPECT_FALSE(idle.on_click({1, 2}));
    EXPECT_EQ(idle.taked_water(3), 0);
    EXPECT_NO_THROW(idle.restart());
    EXPECT_NO_THROW(idle.on_pour(true));
    EXPECT_NO_THROW(idle.on_change_dead());
}

TEST_F(ScriptFunctionTest, InitRunsFirstAndRegistersALookNamedAfterTheType) {
    type("fountain", "functions", "sprinkler");
    const auto plant = planted("fountain");
    VegetationFunctionScript& sprinkler = script_function(*plant);
    sprinkler.update(0.01f);
    // The script's init() has run once, before the first update.
    EXPECT_TRUE(script_says("log == 'init;update;'"));
    const auto* eat = dynamic_cast<sun_vale::ByNameVegetationStateRenderable*>(plant->renderables().at("eat").get());
    ASSERT_TRUE(eat);
    // The animation's name joins the plant type and the look: "fountain" and "eat" give
    // "fountain_eat". The false passed by the script is the look's interruptible flag.
    EXPECT_EQ(eat->animation_name(), "fountain_eat");
    EXPECT_FALSE(eat->interruptible());
    // Here the script's own method answers: 5 - 1 = 4.
    EXPECT_EQ(sprinkler.taked_water(5), 4);
}

TEST_F(ScriptFunctionTest, ANilFactoryMakesAnInertFunctionThatSavesNoScriptData) {
    type("dry", "functions", "nothing; normal");
    const auto plant = planted("dry");
    VegetationFunctionScript& nothing = script_function(*plant);
    EXPECT_FALSE(nothing.has_script_object());
    EXPECT_EQ(nothing.taked_water(3), 0);
    // The factory adds to made on each call, so the counter shows how often it was asked: once,
    // for the planting.
    EXPECT_TRUE(script_says("made == 1"));
    const auto copy = items_test::loaded<sun_vale::Vegetation>(items_test::saved(plant));
    ASSERT_TRUE(copy);
    // The name survives saving even though there was no script object behind it.
    EXPECT_EQ(script_function(*copy).name(), "nothing");
    EXPECT_TRUE(script_says("made == 1")) << "loading asks no factory for a function without data";
}

TEST_F(ScriptFunctionTest, ScriptErrorsAreLoggedAndAnswerTheDefaults) {
    type("leaky", "functions", "broken");
    const auto plant = planted("leaky");
    VegetationFunctionScript& broken = script_function(*plant);
    // The error raised in Lua must not leave update() as a C++ exception.
    EXPECT_NO_THROW(broken.update(0.01f));
    EXPECT_FALSE(broken.on_click({0, 0})) << "an on_click that answers nothing is a cast error";
    // Takes the factory away. It is looked up by name, "create_" and the function's name, when a
    // plant is made, so a later "idle" finds none.
    quill::sun_vale::script_run_text("create_idle = nil return true");
    type("lost", "functions", "idle");
    const auto lost = planted("lost", 1);
    EXPECT_FALSE(script_function(*lost).has_script_object()) << "a missing factory";
}

TEST_F(ScriptFunctionTest, TheScriptsDataComesBackAfterInitAndCannotShiftWhatFollows) {
    type("fountain", "functions", "sprinkler; normal");
    const auto plant = planted("fountain");
    // Raises the script's count to 3, the value that has to come back after loading.
    for (int i = 0; i < 3; ++i) script_function(*plant).update(0.01f);
    const std::string bytes = items_test::saved(plant);

    // Empties the log, so that what follows in it comes from the loaded copy alone.
    ASSERT_TRUE(quill::sun_vale::script_run_text("log = '' return true"));
    bool good = false;
    auto copy = items_test::loaded<sun_vale::Vegetation>(bytes, &good);
    ASSERT_TRUE(good);
    // init() runs before load(), so defaults set there cannot overwrite loaded data. The script
    // wrote the count and 'tail' but reads only the count; the unread rest is skipped by the
    // record's length.
    EXPECT_TRUE(script_says("log == 'init;load:3;'"));
    ASSERT_EQ(copy->function_list().size(), 2u);
    // The function after the script one is the witness: it gets its right type only if reading
    // resumed exactly at its record.
    EXPECT_TRUE(dynamic_cast<sun_vale::NormalVegetationFunction*>(copy->function_list()[1].get()));

    // The script now reads less than it wrote, then its factory answers nil: the plant's later
    // records are read all the same.
    ASSERT_TRUE(quill::sun_vale::script_run_text("function Sprinkler:load(stream) log = 'short' end return true"));
    copy = items_test::loaded<sun_vale::Vegetation>(bytes, &good);
    EXPECT_TRUE(good);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->function_list().size(), 2u);
    // Now there is no object to read the data at all, and the length still leads past it.
    ASSERT_TRUE(quill::sun_vale::script_run_text("function create_sprinkler() return nil end return true"));
    copy = items_test::loaded<sun_vale::Vegetation>(bytes, &good);
    EXPECT_TRUE(good);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(script_function(*copy).has_script_object());
    EXPECT_TRUE(dynamic_cast<sun_vale::NormalVegetationFunction*>(copy->function_list().at(1).get()));
}

TEST_F(ScriptFunctionTest, TheOlderRecordWithoutALengthIsStillRead) {
    type("fountain", "functions", "");
    const auto plant = planted("fountain");
    std::stringbuf buffer;
    {
        // Builds the older form by hand: the base record, the name, a flag and then the script's
        // value with no length before it.
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
        sun_vale::VegetationFunction().save(out);
        out.write_std_string("sprinkler");
        out.write_bool(true);
        lua_State* state = quill::sun_vale::script_lua_state();
        quill::kestrel_game::LuaIOStreamWrapper stream(out, state);
        // save() takes the value at the top of the Lua stack, and the pop afterwards restores the
        // stack.
        lua_pushinteger(state, 7);
        stream.save(state, -1);
        lua_pop(state, 1);
        // A marker behind the record. It reads back as 1234 only if load() consumed exactly the
        // bytes written before it.
        out.write_int(std::int32_t{1234});
    }
    std::stringbuf read_buffer(buffer.str());
    quill::io::IStream in(&read_buffer);
    // This function belongs to no plant, and its factory, init() and load() run all the same.
    VegetationFunctionScript read;
    read.load(in);
    std::int32_t after = 0;
    in.read_int(after);
    EXPECT_TRUE(in);
    // With no length to skip by, the position depends on the script: one value was written and
    // Sprinkler:load() reads one.
    EXPECT_EQ(after, 1234);
    EXPECT_EQ(read.name(), "sprinkler");
    EXPECT_TRUE(read.has_script_object());
    EXPECT_TRUE(script_says("log == 'init;load:7;'"));
}

}  // namespace
