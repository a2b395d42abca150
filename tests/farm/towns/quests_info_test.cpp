// The quests info catalogue: records of the active tasks with the progress of their conditions,
// the game's task hooks, the count placeholders and the saved record.
#include <gtest/gtest.h>

#include "farm/plants/items_fixtures.h"
#include "farm/rules/user.h"
#include "farm/towns/quests_info.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "town_fixtures.h"

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;

// The fixture writes the quest nodes first, then makes the game and fetches its town. The tests
// then follow one path: an action is dispatched to quest "main", refresh() builds the catalogue
// from the game, and the records are read under the key quest path plus task name, as in
// "main/gather".
class QuestsInfoTest : public towns_test::TownTest {
protected:
    // The quest "main" shown on "main_farmer" with the task "gather": three apples and the marks
    // m1 and m2; the task "rest" asks only for a day's delay.
    QuestsInfoTest() {
        const std::string main = std::string(towns_test::kQuestList) + "/main";
        quest_set(towns_test::kQuestList, "quests", "main");
        quest_set(main + "/actions", "actions", "reg_quest_on_holder");
        quest_set(main + "/actions/reg_quest_on_holder", "holder_name", "main_farmer");
        // The day_delay condition has no progress to show, so this task yields three entries: one
        // for the apples and two for the marks.
        quest_set(main + "/tasks/gather/conditions", "conditions", "have_items_1; have_marks; day_delay");
        quest_set(main + "/tasks/gather/conditions/have_items_1", "name", "apple");
        quest_set(main + "/tasks/gather/conditions/have_items_1", "count", "3");
        // One condition with two marks becomes two entries, m1 and m2, which can be ticked
        // separately.
        quest_set(main + "/tasks/gather/conditions/have_marks", "marks", "m1; m2");
        quest_set(main + "/tasks/rest/conditions", "conditions", "day_delay");
        game_ = new_game();
        town_ = game_->town("location_1");
        game_->item_creator().register_item(items_test::CountingItem("apple", "fruit"));
    }
    // Sends the message straight to the game's dispatcher on behalf of quest "main". The quest
    // pointer is dereferenced unchecked, so "main" must already be loaded in town_.
    void start_task(const std::string& name) {
        Action action("start_task");
        action.set_param("name", name);
        action.set_param("location", "location_1");
        game_->action_dispatcher().dispatch(
            pq::PropertiesQuestActionMessage(action, *town_->quest_manager()->quest_by_path("main")));
    }

    std::unique_ptr<sun_vale::Game> game_;
    // Declared after game_, so this handle is released before the game is destroyed.
    boost::shared_ptr<sun_vale::Town> town_;
};

TEST_F(QuestsInfoTest, AnActiveTaskListsTheProgressOfEachCondition) {
    // Two of the three apples: the entry must read 2 of 3 and stay open. Setting only m2 likewise
    // leaves one mark entry open and the other done.
    for (int i = 0; i < 2; ++i) game_->add_to_inventory(boost::make_shared<items_test::CountingItem>("apple", "fruit"));
    game_->set_mark("m2");
    // "idle" is added but not started, while "rest" below is started but has only a delay.
    // Together they cover both reasons for a task to give no record.
    town_->tasks().add_task(std::string(towns_test::kQuestList) + "/main/tasks", towns_test::kQuestDocument, "idle",
                            "main");
    start_task("gather");
    start_task("rest");
    sun_vale::QuestsInfo& info = game_->quests_info();
    info.refresh(*game_);
    ASSERT_EQ(info.records().size(), 1u) << "inactive tasks and tasks without progress give none";
    const sun_vale::QuestInfoRecord& record = info.records().at("main/gather");
    EXPECT_EQ(record.holder, "main_farmer");
    EXPECT_EQ(record.quest_path, "main");
    EXPECT_EQ(record.town, "location_1");
    EXPECT_EQ(record.title_path, std::string(towns_test::kQuestList) + "/main/tasks/@title");
    // An assertion rather than an expectation, because the lines below index the entries and would
    // read past the end of a shorter list.
    ASSERT_EQ(record.entries.size(), 3u);
    // Entries keep the order of the condition list, and the marks keep their order within their
    // condition, so the indices 0, 1 and 2 are fixed by the document.
    const sun_vale::QuestInfoEntry& apples = record.entries[0];
    EXPECT_EQ(apples.kind, sun_vale::QuestInfoEntry::counted_items);
    EXPECT_EQ(apples.text, "apple");
    EXPECT_EQ(apples.current, 2);
    EXPECT_EQ(apples.target, 3);
    EXPECT_TRUE(apples.show_count);
    EXPECT_FALSE(apples.done);
    EXPECT_EQ(record.entries[1].kind, sun_vale::QuestInfoEntry::mark);
    EXPECT_EQ(record.entries[1].text, "m1");
    EXPECT_FALSE(record.entries[1].done);
    EXPECT_EQ(record.entries[2].text, "m2");
    EXPECT_TRUE(record.entries[2].done);

    std::map<std::u16string, std::u16string> placeholders;
    info.collect_placeholders(placeholders, *game_);
    // The placeholder carries the target, 3, and not the 2 apples held. Its key is quest path,
    // task name and entry text between percent signs.
    EXPECT_EQ(placeholders.at(u"%main/gather/apple%"), u"3");

    game_->disable_town("location_1");
    // The record from the earlier refresh must vanish, so refresh() has to rebuild the catalogue
    // and not merely add to it.
    info.refresh(*game_);
    EXPECT_TRUE(info.records().empty()) << "a town that is not enabled is skipped";
}

// A plant list's text joins its names (a dialog's placeholder names it so), which a player cannot
// read: the requirement takes the first plant's name and picture.
TEST_F(QuestsInfoTest, APlantListIsNamedAndPicturedByItsFirstPlant) {
    // These nodes are added after the fixture has made the game but before the task starts, and
    // the record still has to show them.
    const std::string conditions = std::string(towns_test::kQuestList) + "/main/tasks/plant/conditions";
    quest_set(conditions, "conditions", "have_vegetations_count_from_list");
    // The two names split into different uses: "rose_tulip" is the text and the placeholder key,
    // while "rose" alone gives the name path and the picture.
    quest_set(conditions + "/have_vegetations_count_from_list", "name", "rose; tulip");
    quest_set(conditions + "/have_vegetations_count_from_list", "count", "2");
    start_task("plant");
    start_task("gather");
    sun_vale::QuestsInfo& info = game_->quests_info();
    info.refresh(*game_);
    const sun_vale::QuestInfoEntry& roses = info.records().at("main/plant").entries.at(0);
    EXPECT_EQ(roses.text, "rose_tulip");
    EXPECT_EQ(roses.name_path, "root/item_names/@rose");
    EXPECT_EQ(sun_vale::requirement_picture_name(roses), "rose");
    std::map<std::u16string, std::u16string> placeholders;
    info.collect_placeholders(placeholders, *game_);
    EXPECT_EQ(placeholders.at(u"%main/plant/rose_tulip%"), u"2");
    EXPECT_EQ(sun_vale::requirement_picture_name(info.records().at("main/gather").entries.at(0)), "apple")
        << "any other requirement goes by its text";
}

TEST_F(QuestsInfoTest, TheCatalogueRoundTripsWithoutTheTaskPath) {
    start_task("gather");
    game_->quests_info().refresh(*game_);
    const std::string bytes =
        towns_test::town_bytes([this](quill::io::OStream& out) { game_->quests_info().save(out); });
    // A fresh catalogue, so whatever it holds after load() came from the bytes.
    sun_vale::QuestsInfo read;
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    read.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_TRUE(read.has_new_quest());
    const sun_vale::QuestInfoRecord& record = read.records().at("main/gather");
    EXPECT_EQ(record.task_path, "") << "only the key holds the path until the next refresh";
    EXPECT_EQ(record.holder, "main_farmer");
    ASSERT_EQ(record.entries.size(), 3u);
    EXPECT_EQ(record.entries[0].text, "apple");
    EXPECT_EQ(record.entries[0].current, 0);
    EXPECT_EQ(record.entries[0].target, 3);

    // The same object is loaded again while it still holds a record and a raised flag. Both must
    // be gone afterwards, so load() has to replace the former state even where the old format
    // stores nothing for it.
    std::stringbuf old(towns_test::town_bytes([](quill::io::OStream& out) {
        out.write_int(std::int32_t{0});
        out.write_int(std::int32_t{0});
    }));
    quill::io::IStream old_in(&old);
    read.load(old_in);
    EXPECT_TRUE(read.records().empty());
    EXPECT_FALSE(read.has_new_quest()) << "a version-0 catalogue has no flag";
}

TEST_F(QuestsInfoTest, GameTasksRaiseTheNewQuestFlagFillThePanelAndCountCompletions) {
    start_task("gather");
    EXPECT_TRUE(game_->quests_info().has_new_quest());
    EXPECT_EQ(town_views_.panel->added, (std::vector<std::string>{"main/gather"}));
    EXPECT_FALSE(user_->statistics().params().count("task_completed"));

    // No apples or marks are given, yet both completions count: the complete_task action does not
    // wait for the conditions. The task is started anew in each pass, and the statistic is kept as
    // text, hence "1" and "2".
    for (const char* expected : {"1", "2"}) {
        Action complete("complete_task");
        complete.set_param("name", "gather");
        complete.set_param("location", "location_1");
        start_task("gather");
        game_->action_dispatcher().dispatch(
            pq::PropertiesQuestActionMessage(complete, *town_->quest_manager()->quest_by_path("main")));
        EXPECT_EQ(user_->statistics().params().at("task_completed"), expected);
    }
    EXPECT_EQ(town_views_.panel->removed, (std::vector<std::string>{"main/gather", "main/gather"}));
    EXPECT_TRUE(game_->quests_info().has_new_quest()) << "the town still holds the done task";
}

}  // namespace
