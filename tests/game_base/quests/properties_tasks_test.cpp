// Property tasks: their paths and nodes, the two transitions with their action lists and hooks,
// and the saved records of a task and of the manager.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>

#include "game_base/quests/properties_tasks_manager.h"
#include "quest_fixtures.h"

namespace {

namespace pt = quill::kestrel::properties_tasks;
using quests_test::Log;

// Notes its hooks and what its dispatcher sends into the shared log.
class LoggingTask : public pt::PropertiesBaseTask {
public:
    explicit LoggingTask(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // The task's own payload is one int32, which read() takes back; the two must stay the same
    // size, or whatever follows in the stream is read from the wrong place.
    void write(quill::io::OStream& out) const override { out.write_int(std::int32_t{0}); }
    void read(quill::io::IStream& in) override {
        std::int32_t version = 0;
        in.read_int(version);
    }
    void on_activated() override { log_->push_back(path() + " activated"); }
    void on_completed() override { log_->push_back(path() + " completed"); }
    // Ignores the record it is given and answers with the flag below, so a test decides the
    // outcome without having to write conditions that a game could evaluate.
    bool try_condition(const quests_test::Action&) override { return conditions_hold; }
    // Starts as true, so a refusal from can_complete() on an untouched task comes from its status
    // and not from its conditions.
    bool conditions_hold = true;

private:
    std::shared_ptr<Log> log_;
};

// Hands the same log to each task it makes, so tasks created while a saved record is read write
// beside those added by hand.
class LoggingTaskBuilder : public pt::PropertiesBaseTaskBuilder {
public:
    explicit LoggingTaskBuilder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    boost::shared_ptr<pt::PropertiesBaseTask> create() override { return boost::make_shared<LoggingTask>(log_); }

private:
    std::shared_ptr<Log> log_;
};

// Notes the names of the list instead of running it; since tasks and dispatcher share one log, the
// order of actions and hooks can be checked.
class LoggingTaskDispatcher : public pt::PropertiesTasksActionDispatcher {
public:
    explicit LoggingTaskDispatcher(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void dispatch(const quests_test::ActionList& actions) override {
        log_->push_back("sent " + quests_test::record_names(actions));
    }

private:
    std::shared_ptr<Log> log_;
};

// Reads every entry of a list as a record of its name.
void read_entries_as_records(const std::string& text, const std::string&, const std::string&,
                             quests_test::ActionList& out) {
    // Empties the list first, so a repeated read replaces the earlier entries instead of adding to
    // them. "serve;bow" gives two records; an empty text gives none, because getline fails at
    // once.
    out.clear();
    std::istringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ';');) out.emplace_back(entry);
}

// Gives the document one fully described task, "bake"; the tests also add "knead" and "rest", for
// which nothing is written here.
class PropertiesTasksTest : public quests_test::QuestDocument {
protected:
    // The base constructor has already created the document, and kTasks below is initialised
    // before this body runs, so both can be used here.
    PropertiesTasksTest() {
        set(kTasks + "/bake/conditions", "conditions", "have_items");
        set(kTasks + "/bake/activate_actions", "actions", "heat");
        set(kTasks + "/bake/complete_actions", "actions", "serve");
    }
    // Each call gives an independent manager with its own builder and dispatcher; only the log is
    // shared, which lets a test save from one manager and load into another.
    pt::PropertiesTasksManager make_manager() {
        return pt::PropertiesTasksManager(read_entries_as_records, boost::make_shared<LoggingTaskBuilder>(log),
                                          boost::make_shared<LoggingTaskDispatcher>(log));
    }

    const std::string kTasks = "root/quests/quests/main/sub_quests/step2/tasks";
};

TEST_F(PropertiesTasksTest, ATaskStartedFromASubQuestLivesUnderItsPathAndReadsItsNode) {
    auto manager = make_manager();
    // The last argument is the owner's path; the task is then found under owner, slash and name:
    // "main/step2" and "bake" give "main/step2/bake".
    manager.add_task(kTasks, quests_test::kQuestDocument, "bake", "main/step2");
    pt::PropertiesBaseTask* task = manager.task_by_path("main/step2/bake");
    ASSERT_NE(task, nullptr);
    // The sub-quest is part of the key, so the same task name directly under the parent quest
    // finds nothing.
    EXPECT_EQ(manager.task_by_path("main/bake"), nullptr);
    EXPECT_EQ(task->status(), pt::task_status_none);
    EXPECT_EQ(task->conditions_record().params().at("conditions"), "have_items");
    // Besides the designer's own key, the record carries two paths: the node of the conditions and
    // the node of the task that holds it.
    EXPECT_EQ(task->conditions_record().params().at("conditions_prop_base"), kTasks + "/bake/conditions");
    EXPECT_EQ(task->conditions_record().params().at("prop_base"), kTasks + "/bake");
    EXPECT_EQ(quests_test::record_names(task->activate_actions()), "heat");
    EXPECT_FALSE(task->can_complete()) << "a task that was never started";

    set(kTasks + "/bake/complete_actions", "actions", "serve;bow");
    // The text was changed after add_task, so this passes only if the list is taken from the
    // document later than that, not kept from the moment the task was added.
    EXPECT_EQ(quests_test::record_names(task->complete_actions()), "serve,bow") << "designer edits take effect";
}

TEST_F(PropertiesTasksTest, StartingTwiceRunsTheActionsTwiceAndCompletingNeedsAnActiveTask) {
    auto manager = make_manager();
    manager.add_task(kTasks, quests_test::kQuestDocument, "bake", "main/step2");
    pt::PropertiesBaseTask* task = manager.task_by_path("main/step2/bake");
    // The task exists but has status none; neither the "serve" list nor the hook may leave a trace
    // in the log.
    task->complete();
    EXPECT_TRUE(log->empty()) << "complete of a task that is not active does nothing";

    // The second call sends "heat" again but does not repeat the hook, which is why the expected
    // log holds two "sent heat" and one "activated".
    task->activate();
    task->activate();
    // The cast holds because the manager's builder makes nothing but LoggingTask.
    auto& logging = static_cast<LoggingTask&>(*task);
    logging.conditions_hold = false;
    EXPECT_FALSE(task->can_complete());
    logging.conditions_hold = true;
    EXPECT_TRUE(task->can_complete());
    task->complete();
    // By now the task is done and no longer active, so this call adds nothing: the log below has a
    // single "sent serve".
    task->complete();
    EXPECT_TRUE(task->is_done());
    // Fixes the order inside a transition as well: the action list goes out before the hook runs,
    // both on activation and on completion.
    EXPECT_EQ(*log,
              (Log{"sent heat", "main/step2/bake activated", "sent heat", "sent serve", "main/step2/bake completed"}));
    EXPECT_EQ(manager.tasks().size(), 1u) << "completion keeps the task";
}

TEST_F(PropertiesTasksTest, ASavedActiveTaskComesBackActiveWithoutRunningItsActions) {
    auto manager = make_manager();
    manager.add_task(kTasks, quests_test::kQuestDocument, "bake", "main/step2");
    // Stays unstarted, so the record holds one active task and one with status none, and both
    // states are checked after loading.
    manager.add_task(kTasks, quests_test::kQuestDocument, "knead", "main/step2");
    manager.task_by_path("main/step2/bake")->activate();
    const std::string bytes =
        quests_test::saved_bytes([&](quill::io::OStream& out) { pt::write_task_manager(out, manager); });
    // Drops what the activation above wrote; the final check for an empty log then speaks of
    // loading alone.
    log->clear();

    auto loaded = make_manager();
    // This task is not in the saved bytes. With the two that are, the loaded manager must end up
    // with three.
    loaded.add_task(kTasks, quests_test::kQuestDocument, "rest", "main");
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    pt::read_task_manager(in, loaded);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(loaded.tasks().size(), 3u) << "tasks the record does not hold stay";
    // Only "rest" was added to this manager, so this task was created by the read, through the
    // manager's builder.
    pt::PropertiesBaseTask* bake = loaded.task_by_path("main/step2/bake");
    ASSERT_NE(bake, nullptr);
    EXPECT_TRUE(bake->is_active());
    EXPECT_EQ(bake->owner_path(), "main/step2");
    EXPECT_EQ(quests_test::record_names(bake->activate_actions()), "heat") << "read again from the document";
    EXPECT_EQ(loaded.task_by_path("main/step2/knead")->status(), pt::task_status_none);
    EXPECT_TRUE(log->empty()) << "no action and no hook ran";
}

TEST(TaskStatusWords, EveryStatusHasItsWord) {
    EXPECT_STREQ(pt::task_status_to_str(0), "task_status_none");
    EXPECT_STREQ(pt::task_status_to_str(1), "task_status_active");
    EXPECT_STREQ(pt::task_status_to_str(2), "task_status_done");
    // A number outside the known statuses gets a word of its own instead of a null pointer or a
    // read past a table.
    EXPECT_STREQ(pt::task_status_to_str(7), "task_status_unknown");
}

}  // namespace
