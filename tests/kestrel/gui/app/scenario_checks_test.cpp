// A scenario's check lines against a dump: literal text and {{...}} expressions, the dump's order,
// check-nots between their neighbours, and messages that show where the check looked.
#include "kestrel/gui/app/scenario_checks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quill::kestrel {
namespace {

constexpr const char* kDump =
    "screens, bottom first:\n"
    "  FarmScreen \"shop\" active\n"
    "note day1 after update 600:\n"
    "  bed 1: sunflower, growing\n"
    "  bed 2: -\n"
    "note day2 after update 900:\n"
    "  bed 1: -\n"
    "  bed 2: -\n"
    "bouquet orders: 4, sold 0\n"
    "trophies: -\n"
    "log errors: 0\n";

std::vector<std::string> failures_of(const std::string& lines, const char* dump = kDump) {
    std::istringstream in("updates 1\n" + lines);
    const ScenarioScript script = parse_scenario_script(in, "input.txt");
    return failed_scenario_checks(script.checks, dump, "input.txt");
}

TEST(ScenarioChecks, MetAndUnmetChecksInTheDumpsOrder) {
    const struct {
        const char* checks;
        bool met;
    } cases[] = {
        {"check FarmScreen \"shop\"\n", true},
        {"check bouquet orders: {{[0-9]+}}, sold 0\n", true},
        {"check bouquet orders: {{[0-9]+}}, sold 1\n", false},
        // Literal text: brackets, stops and parentheses mean themselves.
        {"check (1)\n", false},
        {"check {{^}}log errors: 0\n", true},
        {"check {{^}}errors: 0\n", false},
        // In order: the bed under day 2 is empty, the one under day 1 is not.
        {"check note day1\ncheck bed 1: sunflower\ncheck note day2\ncheck bed 1: -\n", true},
        {"check note day2\ncheck bed 1: sunflower\n", false},
        // A check-not looks only between its neighbours' matches.
        {"check note day1\ncheck-not bed 1: -\ncheck note day2\n", true},
        {"check note day2\ncheck-not bed 1: sunflower\n", true},
        {"check-not sunflower\n", false},
        {"check note day1\ncheck-not bed 2: -\ncheck note day2\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(failures_of(c.checks).empty(), c.met) << c.checks;
}

TEST(ScenarioChecks, AFailureNamesTheCheckAndTheNearestLines) {
    std::vector<std::string> failed = failures_of("\n\ncheck bouquet orders: {{[0-9]+}}, sold 1\n");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("input.txt(4): check \"bouquet orders: {{[0-9]+}}, sold 1\" matches no line"),
              std::string::npos)
        << failed[0];
    EXPECT_NE(failed[0].find("9: bouquet orders: 4, sold 0"), std::string::npos) << failed[0];

    failed = failures_of("check trophies\ncheck FarmScreen\n");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("below line 10 (it matches line 2, above the check before it)"), std::string::npos)
        << failed[0];

    failed = failures_of("check-not bed 2: -\n");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("check-not \"bed 2: -\" matches a line of the dump:\n    5:   bed 2: -"),
              std::string::npos)
        << failed[0];
}

// A pattern that begins with an expression has no literal start: the lines shown are those that
// hold most of its literal parts, the bed's own line rather than the line below the check before.
TEST(ScenarioChecks, NearestLinesOfAPatternThatBeginsWithAnExpression) {
    constexpr const char* kFarmDump =
        "note day1 after update 600:\n"
        "  game day 1\n"
        "  farm location_1: day clock 30.0 of 90.0 s left\n"
        "    bed ridge_1: sunflower state normal products 0 water 4.0 s health 100%\n"
        "    bed ridge_2: carrot state normal products 1 water 12.0 s health 100%\n"
        "    bed ridge_3: empty\n"
        "log errors: 0\n";
    const struct {
        const char* checks;
        std::vector<const char*> shown;
        std::vector<const char*> not_shown;
    } cases[] = {
        {"check note day1\ncheck {{^}}    bed ridge_2: carrot {{.*}} wanted health\n",
         {"5:     bed ridge_2: carrot"},
         {"2:   game day 1"}},
        {"check note day1\ncheck {{^}}    bed ridge_3: sunflower\n",
         {"6:     bed ridge_3: empty", "4:     bed ridge_1: sunflower"},
         {"2:   game day 1"}},
        // Nothing literal to go by: the first three lines below the check before.
        {"check note day1\ncheck {{[0-9]+ apples}}\n",
         {"2:   game day 1", "3:   farm", "4:     bed ridge_1"},
         {"5:     bed ridge_2"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> failed = failures_of(c.checks, kFarmDump);
        ASSERT_EQ(failed.size(), 1u) << c.checks;
        for (const char* line : c.shown) EXPECT_NE(failed[0].find(line), std::string::npos) << failed[0];
        for (const char* line : c.not_shown) EXPECT_EQ(failed[0].find(line), std::string::npos) << failed[0];
    }
}

TEST(ScenarioChecks, BrokenPatternsAreRefusedWhereTheyStand) {
    for (const char* text : {"check\n", "check-not   \n", "check a {{b\n", "check {{(}}\n"}) {
        try {
            failures_of(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("input.txt(2)"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace quill::kestrel
