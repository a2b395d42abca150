// The designer's choosers of action and condition names, and the farm's names for the adventure
// layer's action chooser.
#include "farm/towns/actions_property_value_selecters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/core/actions_property_value_selecter.h"

namespace {

// Checks choosers as index-addressed tables: their length, the names at chosen indexes, null
// outside the range, and a farm hook that lengthens the adventure layer's table. This helper
// copies a run of names, both ends included, so 85 to 93 gives nine. Keep the range inside the
// chooser's count, because item() answers null past the end and a std::string must not be built
// from null.
std::vector<std::string> chooser_names(const quill::properties::StringListPropertyValueSelecter& chooser, int first,
                                       int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.emplace_back(chooser.item(i));
    return names;
}

}  // namespace

TEST(GameNameChoosers, ListTheirTablesInOrderWithTheirRepeats) {
    // Raw pointers taken from the returned handles; they stay usable because the accessors hand
    // out one shared object, which the next test checks.
    const struct {
        const quill::properties::StringListPropertyValueSelecter* chooser;
        int count;
        const char* first;
        const char* last;
    } choosers[] = {
        {sun_vale::game_actions_selecter().get(), 85, "set_mark", "close_app"},
        {sun_vale::quests_actions_selecter().get(), 104, "set_mark", "set_root_quest_status"},
        {sun_vale::town_actions_selecter().get(), 95, "set_mark", "set_root_quest_status"},
        {sun_vale::game_conditions_selecter().get(), 44, "have_marks", "have_global_shop_item"},
        {sun_vale::quest_conditions_selecter().get(), 48, "have_marks", "cant_complete_task_root"},
    };
    for (const auto& entry : choosers) {
        EXPECT_EQ(entry.chooser->count(), entry.count);
        EXPECT_STREQ(entry.chooser->item(0), entry.first);
        EXPECT_STREQ(entry.chooser->item(entry.count - 1), entry.last);
        // The index equal to the count is the first one past the end; it and -1 give null rather
        // than a neighbouring name.
        EXPECT_EQ(entry.chooser->item(entry.count), nullptr);
        EXPECT_EQ(entry.chooser->item(-1), nullptr);
        EXPECT_FALSE(entry.chooser->first_option());
        EXPECT_TRUE(entry.chooser->second_option());
        EXPECT_TRUE(entry.chooser->third_option());
        EXPECT_TRUE(entry.chooser->fourth_option());
    }
    // "set_mark" stands at 0 and again at 18. Dropping the repeat would shift the names after it
    // and shorten the counts above.
    EXPECT_STREQ(sun_vale::game_actions_selecter()->item(18), "set_mark") << "its second place";
    EXPECT_STREQ(sun_vale::game_conditions_selecter()->item(20), "quest_status") << "its second place";
    // The game's action table has 85 names, so index 85 is the first place beyond its length.
    EXPECT_EQ(chooser_names(*sun_vale::quests_actions_selecter(), 85, 93),
              (std::vector<std::string>{"enable_sub_quest", "disable_sub_quest", "enable_this_quest",
                                        "disable_this_quest", "enable_quest", "disable_quest", "set_sub_quest_status",
                                        "set_this_quest_status", "set_quest_status"}));
    EXPECT_STREQ(sun_vale::town_actions_selecter()->item(85), "reg_quest_on_holder");
    EXPECT_STREQ(sun_vale::quest_conditions_selecter()->item(44), "can_complete_task");
}

TEST(GameNameChoosers, AreOneSharedObjectEachAndFillTheirListOnce) {
    EXPECT_EQ(sun_vale::quest_conditions_selecter(), sun_vale::quest_conditions_selecter());
    EXPECT_EQ(sun_vale::quests_actions_selecter().get(), sun_vale::quests_actions_selecter().get());
    // A fresh object rather than the shared one, so the first count() here is its first use. If
    // the list were filled again on the second call, it would give 190.
    sun_vale::TownActionsPropertyValueSelecter fresh;
    EXPECT_EQ(fresh.count(), 95);
    EXPECT_EQ(fresh.count(), 95);
}

TEST(GameNameChoosers, TheFarmAddsItsTwoNamesToTheAdventuresActionChooser) {
    std::vector<std::string> names{"set_mark"};
    sun_vale::add_farm_adventure_actions(names);
    EXPECT_EQ(names, (std::vector<std::string>{"set_mark", "set_mark_to_sv", "exit_to_sv"}));

    // Installed before the chooser is made, so the two names are in place when it is counted.
    quill::wander_trail::set_extra_action_names(sun_vale::add_farm_adventure_actions);
    const quill::wander_trail::ActionsPropertyValueSelecter adventure;
    // Stops the test on a wrong count; 88 and 89 are the last two indexes of 90.
    ASSERT_EQ(adventure.count(), 90);
    EXPECT_STREQ(adventure.item(88), "set_mark_to_sv");
    EXPECT_STREQ(adventure.item(89), "exit_to_sv");
    // The hook belongs to no object and would outlast this test, so it is taken out again.
    quill::wander_trail::set_extra_action_names(nullptr);
}
