// A plant's functions: the list built by name (with the scripts' names), the forwarding rules and
// the functions of clones and loaded plants.
#include <gtest/gtest.h>

#include <typeinfo>

#include "farm/base/cursor_kinds.h"
#include "farm/plants/normal_vegetation_function.h"
#include "farm/plants/producing_vegetation_function.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "farm/script/vegetation_function_script.h"
#include "kestrel/script/script_host.h"
#include "vegetation_fixtures.h"

namespace {

using vegetation_test::RecordingFunction;

class VegetationFunctionTest : public vegetation_test::VegetationTest {
protected:
    // The script state is reached through free functions and does not go with the fixture object.
    // Without this a later test could still see the list this one defined.
    ~VegetationFunctionTest() override { quill::sun_vale::script_close(); }

    // The functions' classes in list order, by their short names.
    static std::vector<std::string> kinds(const sun_vale::Vegetation& plant) {
        std::vector<std::string> out;
        // A script function is told apart by the name it carries, so a script's "Normal" reads
        // "script:Normal" and cannot be mistaken for the built-in "normal".
        for (const auto& function : plant.function_list()) {
            if (auto* script = dynamic_cast<sun_vale::VegetationFunctionScript*>(function.get()))
                out.push_back("script:" + script->name());
            else if (dynamic_cast<sun_vale::NormalVegetationFunction*>(function.get())) out.push_back("normal");
            else if (dynamic_cast<sun_vale::ProducingVegetationFunction*>(function.get())) out.push_back("producing");
            else out.push_back("other");
        }
        return out;
    }
    // A script state whose list answers the text and counts the questions in "asked".
    static void script_list(const std::string& names) {
        // The counter starts at 0 with each new state. A failed ASSERT here leaves just this
        // helper, not the test that called it.
        quill::sun_vale::script_init();
        ASSERT_TRUE(quill::sun_vale::script_run_text(
            "asked = 0 function VegetationFunctionList() asked = asked + 1 return '" + names + "' end return true"));
    }
    // The comparison runs inside the script, and its result comes back as the result of the run.
    static bool asked(int times) {
        return quill::sun_vale::script_run_text("return asked == " + std::to_string(times));
    }
};

TEST_F(VegetationFunctionTest, NamesMakeFunctionsInOrderAndOnlyExactNamesAreBuiltIn) {
    // This type has no "functions" setting, which gives it both built-in functions; a setting that
    // is present but empty gives none.
    const auto plain = planted("plain");
    EXPECT_EQ(kinds(*plain), (std::vector<std::string>{"normal", "producing"}));
    ASSERT_EQ(plain->renderables().count("normal"), 1u) << "the normal function registers the normal look";
    EXPECT_TRUE(dynamic_cast<sun_vale::NormalVegetationStateRenderable*>(plain->renderables().at("normal").get()));

    script_list("Normal; spray");
    // Of the six names four make functions. "Normal" and "spray" are on the script's list,
    // "unknown" is on neither list, and "Producing" with its capital is neither the built-in name
    // nor a script's.
    type("twice", "functions", "normal; Normal ; normal; spray; unknown; Producing");
    sun_vale::Vegetation twice("twice", kLocation);
    twice.create_functions();
    EXPECT_EQ(kinds(twice), (std::vector<std::string>{"normal", "script:Normal", "normal", "script:spray"}));
    EXPECT_NE(twice.function_list()[0], twice.function_list()[2]) << "a name given twice makes two objects";
    sun_vale::Vegetation again("twice", kLocation);
    again.create_functions();
    EXPECT_TRUE(asked(1)) << "the script list is asked once per script state";
}

TEST_F(VegetationFunctionTest, ABrokenScriptListLeavesPlantsWithTheirBuiltInFunctions) {
    type("mixed", "functions", "normal; spray");
    for (const char* list : {"function VegetationFunctionList() error('broken') end return true",
                             "function VegetationFunctionList() return {} end return true", "return true"}) {
        // Each round needs a state of its own, since the answer is asked once per state. The
        // rounds cover a list that raises an error, one that returns a table instead of text, and
        // no list function at all; "spray" is dropped in each.
        quill::sun_vale::script_init();
        ASSERT_TRUE(quill::sun_vale::script_run_text(list));
        sun_vale::Vegetation plant("mixed", kLocation);
        EXPECT_NO_THROW(plant.create_functions()) << list;
        EXPECT_EQ(kinds(plant), (std::vector<std::string>{"normal"})) << list;
        EXPECT_NO_THROW(plant.clone()) << list;
    }
}

TEST_F(VegetationFunctionTest, OffersClicksAndCursorsFollowTheListOrder) {
    // `create_functions` is not called, so the three recorders are the plant's whole list.
    sun_vale::Vegetation plant("bare", kLocation);
    std::vector<std::string> log;
    auto a = boost::make_shared<RecordingFunction>(&plant, "a", &log);
    auto b = boost::make_shared<RecordingFunction>(&plant, "b", &log);
    auto c = boost::make_shared<RecordingFunction>(&plant, "c", &log);
    for (const auto& f : {a, b, c}) plant.add_function(f);

    a->takes = 2;
    b->takes = 1;
    // Of 3 offered "a" takes 2, so "b" is offered 1; it takes that and nothing is left for "c".
    EXPECT_TRUE(plant.offer_water(3));
    EXPECT_EQ(log, (std::vector<std::string>{"a:offer:3", "b:offer:1"})) << "less than 1 left passes on no further";
    log.clear();
    EXPECT_FALSE(plant.offer_water(0));
    EXPECT_TRUE(log.empty());

    b->handles_click = c->handles_click = true;
    // "c" would handle the click too, but the first function that does so ends the round.
    EXPECT_TRUE(plant.functions_click({1, 1}));
    EXPECT_EQ(log, (std::vector<std::string>{"a:click", "b:click"}));
    b->handles_click = c->handles_click = false;
    EXPECT_FALSE(plant.functions_click({1, 1}));
    // The recorders do not override the cursor question, so the base class answers for all three.
    EXPECT_EQ(plant.functions_cursor_kind({1, 1}), sun_vale::kCursorNone);
}

TEST_F(VegetationFunctionTest, AClonesFunctionsAreItsOwn) {
    type("rose", "functions", "normal; producing");
    const auto rose = planted("rose");
    const auto copy = boost::dynamic_pointer_cast<sun_vale::Vegetation>(rose->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "rose");
    EXPECT_EQ(copy->location(), kLocation);
    EXPECT_EQ(kinds(*copy), kinds(*rose));
    for (std::size_t i = 0; i < copy->function_list().size(); ++i) {
        EXPECT_NE(copy->function_list()[i], rose->function_list()[i]);
        // Each copied function must point at the copy. One still pointing at the rose would act on
        // the wrong plant, and on a freed one once the rose is gone.
        EXPECT_EQ(copy->function_list()[i]->vegetation(), copy.get());
    }
    EXPECT_EQ(copy->ridge(), nullptr) << "a clone stands nowhere";
}

TEST_F(VegetationFunctionTest, ALoadedListKeepsKindsAndOrderWithoutAskingTheScripts) {
    script_list("spray");
    // The order differs from the default one, so a list rebuilt from defaults on loading would
    // show.
    type("mixed", "functions", "spray; producing; normal");
    const auto plant = planted("mixed");
    const std::string bytes = items_test::saved(plant);
    quill::sun_vale::script_close();
    // The new state counts from 0 again, so the questions asked while planting do not blur the
    // check that loading asks none.
    script_list("spray");
    bool good = false;
    const auto read = items_test::loaded<sun_vale::Vegetation>(bytes, &good);
    ASSERT_TRUE(good);
    ASSERT_TRUE(read);
    EXPECT_EQ(kinds(*read), (std::vector<std::string>{"script:spray", "producing", "normal"}));
    for (const auto& function : read->function_list()) EXPECT_EQ(function->vegetation(), read.get());
    EXPECT_TRUE(asked(0));
}

}  // namespace
