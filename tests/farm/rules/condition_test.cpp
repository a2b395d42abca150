// Conditions read from their node: each kind failing, then holding once the game gets there;
// kinds whose empty name or location always holds; the designer's switch of kinds.
#include "farm/rules/condition.h"

#include <gtest/gtest.h>

#include <functional>

#include "farm/field/farm.h"
#include "farm/rules/game_fixtures.h"
#include "farm/towns/progress_documents.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

// Each condition gets a node of its own in the "global_shop" document and is then asked
// is_active() against the one game of the fixture.
class ConditionTest : public game_test::GameTest {
protected:
    ConditionTest() {
        // The documents come first, since the game and the conditions are built over them.
        progress_test::add_progress_documents();
        game_ = make_game("location_1");
    }
    // A condition of the "global_shop" document with the node's properties.
    std::unique_ptr<sun_vale::Condition> condition(const std::vector<std::pair<std::string, std::string>>& properties) {
        // The counter gives c1, c2 and so on, so no condition picks up properties left by an
        // earlier one.
        const std::string node = "root/conditions/c" + std::to_string(++made_);
        for (const auto& [key, value] : properties) progress_test::set_in("global_shop", node, key, value);
        // The condition takes a plain pointer to the game and must not be used after game_ is
        // gone.
        return std::make_unique<sun_vale::Condition>(node, game_.get(), "global_shop");
    }

    std::unique_ptr<sun_vale::Game> game_;
    // Number of the last condition node made; raised before use, so the first node is c1.
    int made_ = 0;
};

TEST_F(ConditionTest, EachKindFailsUntilTheGameGetsThere) {
    sun_vale::Game& game = *game_;
    // "reach" brings the game to the state the condition asks for. The cases share one game, so
    // what an earlier case reached stays in force for the later ones.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> properties;
        std::function<void()> reach;
    } cases[] = {
        {"mark", {{"type", "have_mark"}, {"mark", "met_mayor"}}, [&] { game.set_mark("met_mayor"); }},
        {"level",
         {{"type", "level"}, {"level", "2"}},
         [&] {
             // Both steps are taken before the condition is asked again, so the case does not tell
             // what a single step would give.
             user_->level_up();
             user_->level_up();
         }},
        {"helper level", {{"type", "level_robin"}, {"level", "1"}}, [&] { user_->helper_level_up(); }},
        {"difficulty", {{"type", "difficulty"}, {"difficulty", "hardcore"}}, [&] { game.set_difficulty(1); }},
        {"money at a location",
         {{"type", "have_items"}, {"item_name", "money"}, {"level_count", "50"}, {"location", "location_1"}},
         [&] {
             game.current_farm();
             game.change_location_money(50, "location_1");
         }},
    };
    for (const auto& c : cases) {
        const auto tested = condition(c.properties);
        // The same object is asked before and after, which shows that it reads the game at each
        // call and does not keep its first answer.
        EXPECT_FALSE(tested->is_active()) << c.what;
        c.reach();
        EXPECT_TRUE(tested->is_active()) << c.what;
    }
    // Relies on the first case having set "met_mayor"; with the mark present the negated kind
    // fails.
    const auto not_mark = condition({{"type", "not_have_mark"}, {"mark", "met_mayor"}});
    EXPECT_FALSE(not_mark->is_active());
}

TEST_F(ConditionTest, EmptyNamesAndLocationsHoldAndTheRestFails) {
    // The required values are set high, such as 9, so a case that holds does so because of its
    // empty name or location and not because the game got there.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> properties;
        bool holds;
    } cases[] = {
        {"skill without name", {{"type", "skill"}, {"skill_value", "9"}}, true},
        {"perk without name", {{"type", "perk_level"}, {"perk_level", "9"}}, true},
        {"difficulty without name", {{"type", "difficulty"}}, true},
        {"items without location", {{"type", "have_items"}, {"item_name", "pear"}, {"level_count", "9"}}, true},
        {"decoration without location", {{"type", "decoration"}, {"item_name", "fountain"}}, true},
        {"decoration at a location without farm", {{"type", "decoration"}, {"location", "location_5"}}, false},
        {"decoration the farm does not have",
         {{"type", "decoration"}, {"item_name", "fountain"}, {"level_count", "3"}, {"location", "location_1"}},
         true},
        {"unknown perk", {{"type", "perk_level"}, {"perk_name", "nobody"}}, false},
        {"empty type, whatever the flag", {{"have_skill", "true"}}, false},
        {"unknown kind", {{"type", "moon_phase"}}, false},
    };
    // Gives location_1 its farm, while location_5 stays without one; the decoration cases differ
    // on exactly that.
    game_->farm("location_1");
    for (const auto& c : cases) EXPECT_EQ(condition(c.properties)->is_active(), c.holds) << c.what;
    // The constructor accepts a null game, and is_active() answers false.
    EXPECT_FALSE(sun_vale::Condition("root/conditions/none", nullptr, "global_shop").is_active()) << "no game";
}

TEST_F(ConditionTest, TheDesignersTypeSwitchHidesTheOldKindsProperties) {
    const auto tested = condition({{"type", "level"}, {"level", "3"}});
    // value() reads the property that belongs to the current kind, here "level".
    EXPECT_EQ(tested->value(), 3);
    // Written while the kind is still "level", so the name is already there when the type changes.
    progress_test::set_in("global_shop", tested->path(), "skill_name", "farm");
    // The document is edited behind the existing condition, and type() and name() below must
    // follow it without a rebuild.
    progress_test::set_in("global_shop", tested->path(), "type", "skill");
    EXPECT_EQ(tested->type(), "skill");
    EXPECT_EQ(tested->name(), "farm");
    // A second holder on the same path and document gives access to the flags of the single
    // properties.
    quill::kestrel::KestrelPropertyHolder node(tested->path(), "global_shop");
    // A set flag marks a property as hidden: "level" no longer belongs to the kind, "skill_name"
    // now does.
    EXPECT_TRUE(node.node()->own_property("level")->flag());
    EXPECT_FALSE(node.node()->own_property("skill_name")->flag());
}

}  // namespace
