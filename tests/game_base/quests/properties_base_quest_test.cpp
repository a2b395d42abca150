// Property quests: status words, the model read from a document, the update step, the built-in
// conditions and actions, the debug gate and mirror, re-reading and the saved record.
#include "game_base/quests/properties_base_quest.h"

#include <gtest/gtest.h>

#include "framework/host/image_host.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/quests/quest_status.h"
#include "quest_fixtures.h"

using namespace quests_test;
using pq::QuestStatus;

namespace {

// Node of the quest that load_quest("q") reads. Tests append to it for inner nodes, so sub-quest
// 's' lives at kQuestNode + "/sub_quests/s". A set before the load shapes the starting document,
// while a set after it acts as a designer edit.
constexpr char kQuestNode[] = "root/quests/quests/q";

// A host whose D key the test holds or lets go.
class DKeyHost : public Brio::ImageHost {
public:
    // The host is installed for exactly this object's lifetime. The destructor puts back null
    // rather than an earlier host, so two of these must not overlap.
    DKeyHost() { Brio::ImageHost::SetProcessHost(this); }
    ~DKeyHost() override { Brio::ImageHost::SetProcessHost(nullptr); }
    // Only key 0x44 can read as held. Every other key reads as released even while d_held is true.
    bool IsKeyHeld(std::int32_t key) const override { return key == 0x44 && d_held; }
    bool d_held = false;
};

// A top-level quest 'p' with the sub-quests 'q' and 'sib'; 'q' has the sub-quest 'child'.
class QuestFamily : public QuestDocument {
protected:
    // Both lists are written before the load because loading 'p' is what creates the tree
    // p/q/child and p/sib. No node sets "enabled_at_start", so all four quests start disabled with
    // status none. Callers keep the returned pointer in a local while they use references to the
    // sub-quests.
    boost::shared_ptr<RecordingQuest> load_family() {
        set("root/quests/quests/p/sub_quests", "sub_quests", "q; sib");
        set("root/quests/quests/p/sub_quests/q/sub_quests", "sub_quests", "child");
        return load_quest("p");
    }
};

}  // namespace

// A word counts only when it matches whole and in the same case: a capital 'A' or a leading space
// already turns it into none. Unknown text is not an error, so a misspelt status quietly reads as
// none.
TEST(QuestStatusWords, ReadOnlyTheExactWordsAndWriteNoneForUnknownValues) {
    const struct {
        const char* word;
        QuestStatus status;
    } words[] = {{"quest_status_active", QuestStatus::active},
                 {"quest_status_done", QuestStatus::done},
                 {"quest_status_debug", QuestStatus::debug},
                 {"quest_status_none", QuestStatus::none},
                 {"quest_status_Active", QuestStatus::none},
                 {" quest_status_done", QuestStatus::none},
                 {"", QuestStatus::none}};
    for (const auto& entry : words) {
        EXPECT_EQ(pq::quest_status_from_word(entry.word), entry.status) << '"' << entry.word << '"';
        // The second reader must give the same answers as the first, so both run over one table.
        EXPECT_EQ(pq::utils::str_to_quest_status(entry.word), entry.status);
    }
    // Writing a status and reading it back must return the same value. A status added to the enum
    // needs its word in both directions, and an entry in this list.
    for (QuestStatus status : {QuestStatus::none, QuestStatus::active, QuestStatus::done, QuestStatus::debug})
        EXPECT_EQ(pq::quest_status_from_word(pq::quest_status_word(status)), status);
    // 7 lies outside the four statuses. The writer must still return a valid word, not null,
    // because callers use the result as a string.
    EXPECT_STREQ(pq::quest_status_word(static_cast<QuestStatus>(7)), "quest_status_none");
}

TEST_F(QuestDocument, ReadsItsFlagsAndItsSubQuestTreeFromItsNode) {
    set(kQuestNode, "quest_group_id", "g1");
    set(kQuestNode, "own_title", "true");
    set(std::string(kQuestNode) + "/sub_quests", "sub_quests", "b; a; b");
    set(std::string(kQuestNode) + "/sub_quests/b/sub_quests", "sub_quests", "c");
    // This load reads the flags, fills in missing defaults and creates the whole tree, so
    // everything below is checked after a single call.
    const auto quest = load_quest("q");

    EXPECT_EQ(quest->quest_group_id(), "g1");
    EXPECT_TRUE(quest->own_title());
    EXPECT_FALSE(quest->is_enabled()) << "\"enabled_at_start\" is false by default";
    EXPECT_EQ(text(kQuestNode, "enabled_at_start"), "false") << "defaults are written into the node";
    // The list "b; a; b" names 'b' twice but gives two quests: a repeated name does not create a
    // second one.
    ASSERT_EQ(quest->sub_quests().size(), 2u);
    // The container is ordered by name, so 'a' comes first although the list starts with 'b'. Only
    // loading follows the list order, as the log below shows.
    EXPECT_EQ(quest->sub_quests().begin()->first, "a");
    pq::PropertiesBaseQuest* c = quest->sub_quest("b")->sub_quest("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->path(), "q/b/c");
    EXPECT_EQ(c->parent(), quest->sub_quest("b"));
    EXPECT_EQ(quest->sub_quest("x"), nullptr);
    // A quest logs "loaded" after its sub-quests have done so: 'c' finishes inside 'b', then 'a'
    // follows, and 'q' comes last. A load hook can therefore count on its children being there.
    EXPECT_EQ(*log, (Log{"q/b/c: loaded", "q/b: loaded", "q/a: loaded", "q: loaded"}))
        << "sub-quests load inside their parent's load, in list order";

    // A designer edit adds a name (created and loaded at once); a removed name keeps its quest.
    set(std::string(kQuestNode) + "/sub_quests", "sub_quests", "a; d");
    // The new list "a; d" adds 'd' and drops 'b', yet the count goes from 2 to 3, because 'a', 'b'
    // and 'd' are all kept.
    EXPECT_EQ(quest->sub_quests().size(), 3u);
    ASSERT_NE(quest->sub_quest("d"), nullptr);
    EXPECT_EQ(quest->sub_quest("d")->path(), "q/d");
    // A designer edit of a flag reaches the field.
    set(kQuestNode, "quest_group_id", "g2");
    EXPECT_EQ(quest->quest_group_id(), "g2");
}

TEST_F(QuestDocument, ReadsActionListsGenericFirstThenQuestActionsThenBuiltInOnes) {
    const std::string list = std::string(kQuestNode) + "/actions";
    set(list, "actions", "enable_this_quest; foo; talk; set_this_quest_status_2; play");
    set(list + "/set_this_quest_status_2", "quest_status", "quest_status_done");
    set(list + "/set_this_quest_status_2/conditions", "conditions", "this_quest_enabled");
    // Each reader picks the names it knows out of the same list. "foo" belongs to none of them and
    // leaves no record.
    const auto quest = load_quest("q");

    const ActionList& actions = quest->actions();
    // The order comes from the readers, not from the list: "play" is written last but stands
    // first. The numeric suffix is dropped from the record's name, so "set_this_quest_status_2"
    // becomes "set_this_quest_status".
    EXPECT_EQ(record_names(actions), "play,talk,enable_this_quest,set_this_quest_status");
    EXPECT_EQ(actions[0].params().count("quest_name"), 0u) << "the generic reader's records carry no quest";
    const Action& status = actions[3];
    EXPECT_EQ(status.params().at("quest_status"), "quest_status_done");
    EXPECT_EQ(status.params().at("quest_name"), "q");
    EXPECT_EQ(status.params().at("conditions"), "this_quest_enabled");
    // The suffix stays in the node paths, although the record's name has lost it. This lets one
    // list hold the same action several times, each entry with its own parameters and conditions.
    EXPECT_EQ(status.params().at("conditions_prop_base"), list + "/set_this_quest_status_2/conditions");
    EXPECT_EQ(status.params().at("prop_base"), list + "/set_this_quest_status_2");
    EXPECT_EQ(status.params().at("property_manager_id"), kQuestDocument);
    EXPECT_EQ(actions[2].params().count("quest_status"), 0u) << "enable_this_quest reads no parameter";

    // The quest's own conditions record.
    const Action& conditions = quest->conditions();
    EXPECT_EQ(conditions.params().at("conditions_prop_base"), std::string(kQuestNode) + "/conditions");
    EXPECT_EQ(conditions.params().at("prop_base"), kQuestNode);
    // The quest's own conditions record is not an action aimed at a quest, so it must not carry
    // "quest_name", the key by which the dispatcher tells quest records apart.
    EXPECT_EQ(conditions.params().count("quest_name"), 0u);

    // Parameters are read once per reading: an edit of an entry's node shows after reread.
    set(list + "/set_this_quest_status_2", "quest_status", "quest_status_debug");
    // The records are a snapshot: the edit to "quest_status_debug" is in the document, but the
    // record still says done until reread.
    EXPECT_EQ(quest->actions()[3].params().at("quest_status"), "quest_status_done");
    quest->reread();
    EXPECT_EQ(quest->actions()[3].params().at("quest_status"), "quest_status_debug");
    // Reread replaces the list instead of appending to it, so there are still four records in the
    // same order.
    EXPECT_EQ(record_names(quest->actions()), "play,talk,enable_this_quest,set_this_quest_status");
}

TEST_F(QuestDocument, ActivatesInOneUpdateInTheFixedOrderAndRunsItsActionsOnEveryLaterOne) {
    set(kQuestNode, "enabled_at_start", "true");
    set(std::string(kQuestNode) + "/activate_actions", "actions", "talk");
    set(std::string(kQuestNode) + "/actions", "actions", "talk; play");
    set(std::string(kQuestNode) + "/sub_quests", "sub_quests", "s");
    set(std::string(kQuestNode) + "/sub_quests/s", "enabled_at_start", "true");
    const auto quest = load_quest("q");
    // Drops the lines logged by the load, so the next check sees the update alone.
    log->clear();

    quest->update();
    // One update does all of this in turn: the status changes, the activate actions run, the
    // activation hook is called, the quest's regular actions run, and only then is the sub-quest
    // updated. 'q: quest talk' appears twice because both action lists hold "talk".
    EXPECT_EQ(*log, (Log{"q: status quest_status_active", "q: quest talk", "q: activated", "q: quest talk",
                         "plain play", "q/s: status quest_status_active", "q/s: activated"}));
    log->clear();
    quest->update();
    EXPECT_EQ(*log, (Log{"q: quest talk", "plain play"})) << "activate actions run once";

    // Back to none: tested again and activated again.
    quest->set_status(QuestStatus::none);
    // Cleared after set_status, so that only lines written by the update are left to compare.
    log->clear();
    quest->update();
    // Activation is tied to the status being none, not to a remembered first time. Setting the
    // status back to none therefore runs the activate actions once more.
    EXPECT_EQ(log->at(0), "q: status quest_status_active");
    EXPECT_EQ(log->at(1), "q: quest talk");

    // Done stands still, and so does its sub-tree.
    quest->set_status(QuestStatus::done);
    log->clear();
    quest->update();
    EXPECT_TRUE(log->empty());
}

TEST_F(QuestDocument, NeverActivatesWhileDisabledOrWhileItsGameConditionsFail) {
    const auto disabled = load_quest("q");
    // Several updates, because a disabled quest has to stay at none however often it is updated.
    for (int i = 0; i < 3; ++i) disabled->update();
    EXPECT_EQ(disabled->status(), QuestStatus::none) << "not enabled at start";

    set("root/quests/quests/r", "enabled_at_start", "true");
    const auto waiting = load_quest("r");
    // 'r' is enabled and lists no conditions, so this switch of the recording quest is the only
    // thing holding it back.
    waiting->game_conditions_hold = false;
    waiting->update();
    EXPECT_EQ(waiting->status(), QuestStatus::none);
    waiting->game_conditions_hold = true;
    waiting->update();
    EXPECT_EQ(waiting->status(), QuestStatus::active) << "an empty condition list holds";

    // Debug runs like active but never activates by itself.
    set("root/quests/quests/d", "enabled_at_start", "true");
    const auto debug = load_quest("d");
    // The quest is enabled and its conditions would hold, so nothing but the debug status keeps it
    // from activating.
    debug->set_status(QuestStatus::debug);
    set("root/quests/quests/d/actions", "actions", "play");
    log->clear();
    debug->update();
    // No status line and no "activated" line: the regular actions ran without an activation before
    // them. The action list was set after the load, so this also shows that an edit of the list
    // takes effect without a reread.
    EXPECT_EQ(*log, Log{"plain play"});
    debug->select();
    EXPECT_EQ(log->back(), "d: selected");
}

TEST_F(QuestFamily, TestsEachBuiltInConditionKindAgainstTheQuestItsParentAndItsChildren) {
    const auto parent = load_family();
    pq::PropertiesBaseQuest& q = *parent->sub_quest("q");
    pq::PropertiesBaseQuest& sib = *parent->sub_quest("sib");
    pq::PropertiesBaseQuest& child = *q.sub_quest("child");

    struct Case {
        const char* kind;
        const char* name;
        const char* status;
        std::function<void()> arrange;
        bool holds;
        pq::PropertiesBaseQuest* tested = nullptr;  // q when null
    };
    // These helpers return a change to be made later. It runs at c.arrange(), just before its own
    // case is tested, so a row can reuse a quest that an earlier row left in another state.
    auto enable = [](pq::PropertiesBaseQuest& quest, bool on) { return [&quest, on] { quest.set_enabled(on); }; };
    auto status = [](pq::PropertiesBaseQuest& quest, QuestStatus s) { return [&quest, s] { quest.set_status(s); }; };
    // Rows naming "missing" hold for the enabled and the status kind alike: a sub-quest that
    // cannot be found does not block. The rows testing the parent hold for the same reason, since
    // a top-level quest has no parent through which to find siblings. The row naming "q" shows
    // that a quest finds itself among its parent's children.
    const Case cases[] = {
        {"this_quest_enabled", "", "", enable(q, true), true},
        {"this_quest_enabled", "", "", enable(q, false), false},
        {"this_quest_disabled", "", "", enable(q, false), true},
        {"this_quest_disabled", "", "", enable(q, true), false},
        {"sub_quest_enabled", "child", "", enable(child, true), true},
        {"sub_quest_enabled", "child", "", enable(child, false), false},
        {"sub_quest_enabled", "missing", "", enable(child, false), true},
        {"sub_quest_disabled", "child", "", enable(child, false), true},
        {"sub_quest_disabled", "child", "", enable(child, true), false},
        {"quest_enabled", "sib", "", enable(sib, true), true},
        {"quest_enabled", "sib", "", enable(sib, false), false},
        {"quest_enabled", "q", "", enable(q, false), false},
        {"quest_enabled", "anything", "", enable(*parent, false), true, parent.get()},
        {"quest_disabled", "sib", "", enable(sib, false), true},
        {"quest_disabled", "sib", "", enable(sib, true), false},
        {"quest_disabled", "anything", "", enable(*parent, true), true, parent.get()},
        {"this_quest_status", "", "quest_status_active", status(q, QuestStatus::active), true},
        {"this_quest_status", "", "quest_status_active", status(q, QuestStatus::debug), false},
        {"this_quest_status_not", "", "quest_status_done", status(q, QuestStatus::active), true},
        {"this_quest_status_not", "", "quest_status_done", status(q, QuestStatus::done), false},
        {"sub_quest_status", "child", "quest_status_done", status(child, QuestStatus::done), true},
        {"sub_quest_status", "child", "quest_status_done", status(child, QuestStatus::active), false},
        {"sub_quest_status", "missing", "quest_status_done", status(child, QuestStatus::active), true},
        {"sub_quest_status_not", "child", "quest_status_done", status(child, QuestStatus::active), true},
        {"sub_quest_status_not", "child", "quest_status_done", status(child, QuestStatus::done), false},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A fresh node for each case, "root/cases/0", "root/cases/1" and so on, so no parameter of
        // an earlier case remains.
        const std::string base = "root/cases/" + std::to_string(index++);
        // The suffix has to be removed to find the kind but kept to find the node:
        // "quest_enabled_3" is tested as "quest_enabled" and reads its name from the node ending
        // in "quest_enabled_3".
        const std::string entry = std::string(c.kind) + "_3";
        // An empty string in the table means that the key is not written at all.
        if (*c.name) set(base + "/" + entry, "name", c.name);
        if (*c.status) set(base + "/" + entry, "quest_status", c.status);
        Action record;
        // '12' is no built-in kind: it is left to try_condition, which holds.
        record.set_param("conditions", entry + "; 12");
        record.set_param("conditions_prop_base", base);
        record.set_param("property_manager_id", kQuestDocument);
        pq::PropertiesBaseQuest& tested = c.tested ? *c.tested : q;
        c.arrange();
        // All entries of the list must hold. "12" holds in every case, so the result rests on the
        // built-in entry. The index has already been advanced, so the first case is reported as
        // #1.
        EXPECT_EQ(tested.try_active(record, tested), c.holds) << c.kind << " #" << index;
        // Without the node's keys the record goes to try_condition alone.
        record.params().erase("property_manager_id");
        // True even for rows whose condition fails: without the document's id no entry can be read
        // as a built-in kind, and try_condition accepts the record.
        EXPECT_TRUE(tested.try_active(record, tested));
    }
}

TEST_F(QuestDocument, AConditionReadsItsNodeUnderItsFullNameAndFollowsDesignerEdits) {
    set("root/quests/quests/p/sub_quests", "sub_quests", "q; sib");
    const std::string conditions = "root/quests/quests/p/sub_quests/q/conditions";
    set(conditions, "conditions", "quest_enabled_12; 12");
    set(conditions + "/quest_enabled_12", "name", "sib");
    set("root/quests/quests/p", "enabled_at_start", "true");
    set("root/quests/quests/p/sub_quests/q", "enabled_at_start", "true");
    const auto parent = load_quest("p");
    pq::PropertiesBaseQuest& q = *parent->sub_quest("q");

    EXPECT_TRUE(has_node(conditions + "/quest_enabled_12"));
    EXPECT_FALSE(has_node(conditions + "/12")) << "'12' is a kind of its own, left to try_condition";
    // A sub-quest is updated only through its parent, which activates during this same call. 'q'
    // is then tested and held back.
    parent->update();
    EXPECT_EQ(q.status(), QuestStatus::none) << "the sibling 'sib' is disabled";
    set(conditions + "/quest_enabled_12", "name", "q");
    parent->update();
    // The condition now names 'q' itself, which is enabled at start, so it holds. No reread was
    // called between the edit and the update.
    EXPECT_EQ(q.status(), QuestStatus::active) << "the cached parameter follows the edit at once";
}

TEST_F(QuestDocument, DispatchSendsQuestRecordsFirstAndPlainRecordsAfter) {
    // Never loaded, so its name is empty and its log lines start with ": ".
    auto quest = boost::make_shared<RecordingQuest>(log);
    Action with_quest("talk");
    // The presence of the key marks a quest record, not its value: an empty name is enough to
    // route the action to the quest.
    with_quest.set_param("quest_name", "");
    const Action plain("play");
    dispatcher->dispatch({plain, Action("sing")}, *quest);
    // Plain records go out together in one call, which is why the log holds the single line "plain
    // play,sing" and not two lines.
    EXPECT_EQ(*log, Log{"plain play,sing"});
    log->clear();
    dispatcher->dispatch({plain, with_quest}, *quest);
    // The quest record comes second in the list but runs first. Actions of the two sorts therefore
    // cannot rely on their order in one list.
    EXPECT_EQ(*log, (Log{": quest talk", "plain play"}));
    log->clear();
    dispatcher->dispatch({}, *quest);
    EXPECT_TRUE(log->empty());
}

TEST_F(QuestFamily, TheBuiltInActionHandlerActsOnTheMessagesQuestItsParentAndItsChildren) {
    const auto parent = load_family();
    pq::PropertiesBaseQuest& q = *parent->sub_quest("q");
    pq::PropertiesBaseQuest& sib = *parent->sub_quest("sib");
    pq::PropertiesBaseQuest& child = *q.sub_quest("child");

    // Sends one action straight to the handler, with no dispatcher between. A null name or status
    // leaves that parameter out, which differs from passing an empty one.
    auto send = [](pq::PropertiesBaseQuest& quest, const char* kind, const char* name, const char* status) {
        Action action(kind);
        if (name) action.set_param("name", name);
        if (status) action.set_param("quest_status", status);
        pq::handle_quest_action(pq::PropertiesQuestActionMessage(action, quest));
    };
    send(q, "enable_sub_quest", "child", nullptr);
    EXPECT_TRUE(child.is_enabled());
    send(q, "disable_sub_quest", "child", nullptr);
    EXPECT_FALSE(child.is_enabled());
    send(q, "enable_this_quest", nullptr, nullptr);
    EXPECT_TRUE(q.is_enabled());
    send(q, "disable_this_quest", nullptr, nullptr);
    EXPECT_FALSE(q.is_enabled());
    // 'sib' is found through the parent of 'q', whereas the sub_quest kinds look among the
    // children of 'q'.
    send(q, "enable_quest", "sib", nullptr);
    EXPECT_TRUE(sib.is_enabled());
    send(q, "disable_quest", "sib", nullptr);
    EXPECT_FALSE(sib.is_enabled());
    send(q, "set_sub_quest_status", "child", "quest_status_done");
    EXPECT_EQ(child.status(), QuestStatus::done);
    send(q, "set_this_quest_status", nullptr, "quest_status_debug");
    EXPECT_EQ(q.status(), QuestStatus::debug);
    send(q, "set_quest_status", "sib", "quest_status_active");
    EXPECT_EQ(sib.status(), QuestStatus::active);

    // What does nothing: a top-level quest's siblings, missing parameters and quests, other kinds.
    send(*parent, "set_quest_status", "p", "quest_status_done");
    send(*parent, "enable_quest", "p", nullptr);
    send(q, "set_sub_quest_status", "child", nullptr);
    send(q, "set_this_quest_status", nullptr, nullptr);
    send(q, "enable_sub_quest", nullptr, nullptr);
    send(q, "enable_sub_quest", "nobody", nullptr);
    // The name and the status are both usable, so it is the unknown kind alone that stops this
    // action.
    send(q, "start_dialog", "child", "quest_status_none");
    EXPECT_EQ(parent->status(), QuestStatus::none);
    EXPECT_FALSE(parent->is_enabled());
    // The values expected here are those left by the calls above: 'child' done and disabled, 'q'
    // debug. None of the ignored calls may have reset them.
    EXPECT_EQ(child.status(), QuestStatus::done);
    EXPECT_EQ(q.status(), QuestStatus::debug);
    EXPECT_FALSE(child.is_enabled());
    // A plain message carries no quest. The handler must tell the two message types apart before
    // it reaches for one; this call passes by returning normally.
    pq::handle_quest_action(quill::kestrel_game::logic::ActionMessage(Action("set_this_quest_status")));
}

TEST_F(QuestDocument, AMessageForAQuestThatIsGoneFindsNothing) {
    Action enable("enable_this_quest");
    auto quest = load_quest("q");
    // The message is built while the quest is alive and outlives it, as happens when an action is
    // handled after its quest has been destroyed. It must not keep the quest alive.
    const pq::PropertiesQuestActionMessage late(enable, *quest);
    quest.reset();
    pq::handle_quest_action(late);  // the quest's memory is gone: nothing is touched

    // An object on the stack has no shared owner, so a weak reference taken from it is empty from
    // the start. The handler treats it like a quest that is gone, although the object still
    // exists.
    RecordingQuest unowned(log);  // not owned by a shared pointer: never reachable from a message
    pq::handle_quest_action(pq::PropertiesQuestActionMessage(enable, unowned));
    EXPECT_FALSE(unowned.is_enabled());
}

TEST_F(QuestDocument, TheDebugGateKeepsStatusAndFlagUntilDIsHeld) {
    set(kQuestNode, "enabled_at_start", "true");
    set(std::string(kQuestNode) + "/activate_actions", "actions", "talk");
    set(std::string(kQuestNode) + "/actions", "actions", "play");
    const auto quest = load_quest("q");
    DKeyHost host;
    set_switch("properties_quests_debug/@debug_dont_skip_dialog", true);
    log->clear();

    // The host reports D as released here, so both updates run gated.
    quest->update();
    quest->update();
    // Noted, kept: debug only. The activation reruns until D is held.
    const Log gated_update{"q: quest talk", "q: activated", "plain play"};
    // The status is never stored, so the second update again finds none and goes through the same
    // three steps. The status line is missing because no change took place.
    EXPECT_EQ(*log, (Log{gated_update[0], gated_update[1], gated_update[2], gated_update[0], gated_update[1],
                         gated_update[2]}));
    EXPECT_EQ(quest->status(), QuestStatus::none);
    // The gate covers set_enabled as well: the call is dropped, not delayed, so the flag has to be
    // set again once D is held.
    quest->set_enabled(false);
    EXPECT_TRUE(quest->is_enabled());

    host.d_held = true;
    log->clear();
    quest->update();
    EXPECT_EQ(quest->status(), QuestStatus::active);
    EXPECT_EQ(log->front(), "q: status quest_status_active");
    quest->set_enabled(false);
    EXPECT_FALSE(quest->is_enabled());
}

TEST_F(QuestDocument, TheDebugMirrorShowsAndEditsTheLiveStatusAndFlagWithoutSavingThem) {
    // Switched on before the load, because the mirror keys are checked right after it, before any
    // update.
    set_switch("properties_quests_debug/@debug_quests", true);
    set(kQuestNode, "enabled_at_start", "true");
    set(std::string(kQuestNode) + "/sub_quests", "sub_quests", "s");
    const auto quest = load_quest("q");
    const std::string sub = std::string(kQuestNode) + "/sub_quests/s";
    EXPECT_EQ(text(kQuestNode, "debug_enabled"), "true");
    EXPECT_EQ(text(kQuestNode, "debug_quest_status"), "quest_status_none");
    EXPECT_EQ(text(sub, "debug_quest_path"), "q/s");
    // The flag belongs to each property, not to its node, so the three mirror keys are checked one
    // by one.
    const quill::properties::Properties* node = quill::kestrel::manager(kQuestDocument)->find_node(kQuestNode);
    for (const char* key : {"debug_enabled", "debug_quest_status", "debug_quest_path"})
        EXPECT_TRUE(node->own_property(key)->flag()) << key << " is never saved";

    quest->update();
    EXPECT_EQ(text(kQuestNode, "debug_quest_status"), "quest_status_active") << "refreshed by the update";

    log->clear();
    set(kQuestNode, "debug_quest_status", "quest_status_done");
    EXPECT_EQ(quest->status(), QuestStatus::done);
    // An edit of the mirror goes through the normal status change, hook included, and does not
    // just overwrite the field.
    EXPECT_EQ(*log, Log{"q: status quest_status_done"});
    set(kQuestNode, "debug_quest_status", "quest_status_done");
    // Writing the value that is already there causes no second change, so the log stays at one
    // line.
    EXPECT_EQ(log->size(), 1u);

    pq::PropertiesBaseQuest& s = *quest->sub_quest("s");
    set(sub, "debug_enabled", "true");
    EXPECT_TRUE(s.is_enabled());
    // The edit above left 'q' done, and a done quest does not update its sub-tree. It has to be
    // active again before 's' can activate and refresh its mirror.
    quest->set_status(QuestStatus::active);
    quest->update();
    EXPECT_EQ(s.status(), QuestStatus::active);
    EXPECT_EQ(text(sub, "debug_quest_status"), "quest_status_active");
    // Here the change starts in the code: the field is set first, and the next update carries it
    // into the document.
    s.set_enabled(false);
    quest->update();
    EXPECT_EQ(text(sub, "debug_enabled"), "false");
    // The refreshed mirror's updaters still reach the quest.
    set(sub, "debug_enabled", "true");
    EXPECT_TRUE(s.is_enabled());
}

TEST_F(QuestDocument, ASavedRecordRestoresStatusAndFlagAndSkipsSubQuestsTheDocumentLost) {
    set(std::string(kQuestNode) + "/sub_quests", "sub_quests", "a; b");
    // Each quest gets a different status, so a record restored to the wrong quest would show up.
    // 'b' also gets a field of the game's own, so that the record to be skipped is not a bare one.
    auto saved = load_quest("q");
    saved->set_enabled(true);
    saved->set_status(QuestStatus::active);
    saved->sub_quest("a")->set_status(QuestStatus::done);
    saved->sub_quest("b")->set_status(QuestStatus::debug);
    recording(saved->sub_quest("b")).saved_field = 5;
    saved->saved_field = 9;
    const std::string bytes = saved_bytes([&](quill::io::OStream& out) { pq::write_quest(out, *saved); });
    // The quest is released before its document is erased and built again.
    saved.reset();

    // The document now lists only 'a', and the node of 'b' is gone.
    documents_.erase(kQuestDocument);
    documents_.create_manager(kQuestDocument, "");
    set(std::string(kQuestNode) + "/sub_quests", "sub_quests", "a");
    // Not loaded from the document: it only receives its parts, and even its name comes from the
    // record.
    auto restored = boost::make_shared<RecordingQuest>(log);
    give_parts(*restored);
    log->clear();
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    pq::read_quest(in, *restored);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(restored->name(), "q");
    EXPECT_EQ(restored->status(), QuestStatus::active);
    EXPECT_TRUE(restored->is_enabled());
    EXPECT_EQ(restored->saved_field, 9);
    EXPECT_EQ(restored->sub_quests().size(), 1u);
    EXPECT_EQ(restored->sub_quest("a")->status(), QuestStatus::done);
    // The saved record cannot hold a pointer, so the parent link has to be set again while
    // reading.
    EXPECT_EQ(restored->sub_quest("a")->parent(), restored.get());
    EXPECT_FALSE(has_node(std::string(kQuestNode) + "/sub_quests/b")) << "the lost quest is read, not loaded";
    // Restoring writes the status directly. Going through the status hook would make the game
    // react again to changes from before the save.
    for (const std::string& line : *log) EXPECT_EQ(line.find("status"), std::string::npos) << "no hook: " << line;

    // Every cut of the record fails the stream cleanly.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 3) {
        // A new quest for each cut, since a failed read may leave its target half filled. Cut 0 is
        // the empty stream, which must fail as well.
        auto cut_quest = boost::make_shared<RecordingQuest>(log);
        give_parts(*cut_quest);
        std::stringbuf cut_buffer(bytes.substr(0, cut));
        quill::io::IStream cut_in(&cut_buffer);
        pq::read_quest(cut_in, *cut_quest);
        EXPECT_FALSE(cut_in.good()) << cut;
    }
}

TEST_F(QuestDocument, SubQuestRecordsNestedBeyondAnyDocumentFailTheStreamNotTheStack) {
    // Records of a quest the document never listed, each holding the next one.
    const int levels = 100000;
    const std::string bytes = saved_bytes([&](quill::io::OStream& out) {
        for (int level = 0; level < levels; ++level) {
            // Each pass writes the head of one record. It ends with a count of one sub-quest and
            // that sub-quest's name, so the next pass is nested inside it.
            out.write_int(std::int32_t{0});
            for (const char* text : {"lost", kQuestDocument, "root/quests/quests"}) out.write_std_string(text);
            out.write_int(std::int32_t{0});
            out.write_bool(false);
            out.write_int(std::int32_t{1});
            out.write_std_string("lost");
        }
    });
    const auto quest = load_quest("q");
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    // The skipping path is called directly. 'q' is a normally loaded quest that knows no "lost",
    // and nothing about it has to match the record.
    pq::skip_quest(in, *quest);
    EXPECT_FALSE(in.good());
}
