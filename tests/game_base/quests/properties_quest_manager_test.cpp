// The quest manager: its list, the update of the current group, path lookup, the built-in action
// handler it connects, and its saved record.
#include "game_base/quests/properties_quest_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "game_base/logic/action_dispatcher.h"
#include "quest_fixtures.h"

using namespace quests_test;
using pq::QuestStatus;

namespace {

// Node of the quest list. The managers below are loaded with its parent, "root/quests/location_9".
constexpr char kListNode[] = "root/quests/location_9/quests";

class QuestManagerDocument : public QuestDocument {
protected:
    std::unique_ptr<pq::PropertiesQuestManager> make_manager() {
        // The manager receives the fixture's builder, readers and dispatcher, so its quests write
        // to the same log as those of load_quest.
        return std::make_unique<pq::PropertiesQuestManager>(builder, read_play_actions, dispatcher, read_talk_actions);
    }
    static std::string quest_node(const std::string& name) { return std::string(kListNode) + "/" + name; }
    // Lists the quests, each enabled at start, so an update activates it and logs its status.
    static void list_enabled_quests(const std::string& list, std::initializer_list<const char*> names) {
        set(kListNode, "quests", list);
        // Written before a manager is loaded, because the flag describes the state at start.
        for (const char* name : names) set(quest_node(name), "enabled_at_start", "true");
    }
};

}  // namespace

TEST_F(QuestManagerDocument, UpdatesOnlyTheCurrentGroupsQuestsInNameOrderEachWithItsSubTree) {
    list_enabled_quests("b; a; g1; g2", {"a", "b", "g1", "g2"});
    set(quest_node("a") + "/sub_quests", "sub_quests", "s");
    set(quest_node("a") + "/sub_quests/s", "enabled_at_start", "true");
    set(quest_node("g1"), "quest_group_id", "g1");
    set(quest_node("g2"), "quest_group_id", "g2");
    const auto manager = make_manager();
    manager->load("root/quests/location_9", kQuestDocument);
    // Groups do not affect loading: all four quests exist, and the group only decides which of
    // them are updated.
    ASSERT_EQ(manager->quests().size(), 4u);
    EXPECT_EQ(manager->quest("a")->path(), "a");

    log->clear();
    manager->update();
    // The order is by name, depth first: 'a' and its sub-quest 's' are finished before 'b' starts,
    // though the list names 'b' first.
    EXPECT_EQ(*log, (Log{"a: status quest_status_active", "a: activated", "a/s: status quest_status_active",
                         "a/s: activated", "b: status quest_status_active", "b: activated"}))
        << "the empty group matches quests without a group";

    manager->set_current_group_id("g1");
    log->clear();
    manager->update();
    // 'g1' activates only now, which shows that the earlier update passed it over although it was
    // enabled.
    EXPECT_EQ(*log, (Log{"g1: status quest_status_active", "g1: activated"}));
    manager->set_current_group_id("g2");
    manager->update();
    EXPECT_EQ(manager->quest("g2")->status(), QuestStatus::active);
    EXPECT_EQ(manager->current_group_id(), "g2");
}

TEST_F(QuestManagerDocument, FindsQuestsByPathAndSeesQuestsTheDesignerAdds) {
    set(kListNode, "quests", "a");
    set(quest_node("a") + "/sub_quests", "sub_quests", "b");
    set(quest_node("a") + "/sub_quests/b/sub_quests", "sub_quests", "c");
    const auto manager = make_manager();
    manager->load("root/quests/location_9", kQuestDocument);

    pq::PropertiesBaseQuest* a = manager->quest("a");
    // One slash at the start or the end is ignored, so all three spellings give the same quest.
    for (const char* path : {"a", "/a", "a/"}) EXPECT_EQ(manager->quest_by_path(path), a) << path;
    EXPECT_EQ(manager->quest_by_path("a/b"), a->sub_quest("b"));
    EXPECT_EQ(manager->quest_by_path("/a/b/c"), a->sub_quest("b")->sub_quest("c"));
    // An empty name inside the path is not skipped: "a//b" finds nothing, although "a/b" exists. A
    // path that goes one level too deep gives null, not the last quest found.
    for (const char* path : {"", "x", "a/x", "a/b/c/d", "a//b"})
        EXPECT_EQ(manager->quest_by_path(path), nullptr) << path;

    set(quest_node("a") + "/sub_quests", "sub_quests", "b; x");
    // "a/x" was looked up and missed just above. Had that null been cached, the quest added since
    // would stay hidden.
    ASSERT_NE(manager->quest_by_path("a/x"), nullptr) << "a failed lookup is not remembered";
    EXPECT_EQ(manager->quest_by_path("a/x")->path(), "a/x");

    set(kListNode, "quests", "a; n");
    ASSERT_NE(manager->quest("n"), nullptr) << "created and loaded at once";
    EXPECT_EQ(manager->quest_by_path("n"), manager->quest("n"));
    set(kListNode, "quests", "n");
    // The list now names only 'n', but 'a' stays, so pointers handed out earlier remain usable
    // after a list edit.
    EXPECT_EQ(manager->quests().size(), 2u) << "quests never go";
}

TEST_F(QuestManagerDocument, ConnectsTheBuiltInHandlerOnceAndRereadsItsQuests) {
    set(kListNode, "quests", "a");
    set(quest_node("a") + "/actions", "actions", "enable_this_quest_1");
    const auto manager = make_manager();
    manager->load("root/quests/location_9", kQuestDocument);
    quill::kestrel_game::logic::ActionDispatcher actions;
    manager->connect(actions);
    manager->connect(actions);
    // Connecting twice must leave one handler, or every action would be carried out twice. All
    // built-in kinds share this one id, and the handler tells them apart by the action's name.
    EXPECT_EQ(actions.handler_count(quill::kestrel_game::logic::ActionId("properties_quest_custom_action")), 1u);

    pq::PropertiesBaseQuest& a = *manager->quest("a");
    // Takes the whole route: a record read from the document is wrapped in a message, dispatched
    // by id, and changes the quest it came from.
    actions.dispatch(pq::PropertiesQuestActionMessage(a.actions().at(0), a));
    EXPECT_TRUE(a.is_enabled());

    set(quest_node("a") + "/actions", "actions", "enable_this_quest_1; disable_this_quest");
    // An edit of the list itself is seen at once. Only edits inside an entry's node, like the next
    // one, wait for reread_quests.
    EXPECT_EQ(record_names(a.actions()), "enable_this_quest,disable_this_quest");
    set(quest_node("a") + "/actions/enable_this_quest_1/conditions", "conditions", "this_quest_disabled");
    manager->reread_quests();
    // The reference taken before still works: rereading renews the records of a quest, not the
    // quest.
    EXPECT_EQ(a.actions().at(0).params().at("conditions"), "this_quest_disabled");
}

TEST_F(QuestManagerDocument, ASavedGameRestoresListedQuestsAndSkipsTheOthers) {
    set(kListNode, "quests", "a; b");
    set(quest_node("b") + "/sub_quests", "sub_quests", "s");
    auto saved = make_manager();
    saved->load("root/quests/location_9", kQuestDocument);
    saved->quest("a")->set_status(QuestStatus::done);
    saved->quest("a")->set_enabled(true);
    saved->quest("b")->set_status(QuestStatus::active);
    saved->set_current_group_id("g1");
    const std::string bytes = saved_bytes([&](quill::io::OStream& out) { pq::write_quest_manager(out, *saved); });
    saved.reset();

    documents_.erase(kQuestDocument);
    documents_.create_manager(kQuestDocument, "");
    set(kListNode, "quests", "a");
    const auto restored = make_manager();
    quill::kestrel_game::logic::ActionDispatcher actions;
    restored->connect(actions);
    restored->load("root/quests/location_9", kQuestDocument);
    // Taken before the restore, so it refers to the quest that is about to be replaced. It asks to
    // disable because the restored quest will be enabled, which makes a wrong delivery visible.
    const pq::PropertiesQuestActionMessage late(Action("disable_this_quest"), *restored->quest("a"));
    const boost::weak_ptr<pq::PropertiesBaseQuest> before = restored->quest("a")->weak_from_this();
    // Besides checking the lookup, this puts "a" into the path cache, so the read below has an
    // entry it must drop.
    EXPECT_EQ(restored->quest_by_path("a"), restored->quest("a"));

    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    pq::read_quest_manager(in, *restored);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(restored->base_path(), "root/quests/location_9");
    EXPECT_EQ(restored->current_group_id(), "g1");
    ASSERT_EQ(restored->quests().size(), 1u);
    pq::PropertiesBaseQuest* a = restored->quest("a");
    EXPECT_TRUE(before.expired()) << "a listed quest is replaced by a fresh one";
    EXPECT_EQ(a->status(), QuestStatus::done);
    EXPECT_TRUE(a->is_enabled());
    EXPECT_EQ(restored->quest_by_path("a"), a) << "the path cache forgot the replaced quest";
    EXPECT_FALSE(has_node(quest_node("b"))) << "b's record was read without effect";

    // A message sent late for the replaced quest touches neither its memory nor its successor.
    actions.dispatch(late);
    // The successor has the same name and path, but the message is tied to the old object and does
    // not search by name.
    EXPECT_TRUE(a->is_enabled());

    // A record that claims more quests than it holds fails the stream, not the program.
    std::string claims = bytes;
    // Offset of the quest count: a four-byte number, then two strings, each with a four-byte
    // length in front. With the 22 characters of the base path that makes 34 plus the length of
    // the document's id. A new field ahead of the count would shift it.
    const std::size_t count_at = 4 + 4 + std::string("root/quests/location_9").size() + 4 + std::strlen(kQuestDocument);
    // The first and last byte are both set, so the count is huge in either byte order: 2 becomes
    // 0x7f00007f, about 2.1 billion, and still positive. The reader must not reserve room for that
    // many before it has read them.
    claims[count_at] = '\x7f';
    claims[count_at + 3] = '\x7f';
    std::stringbuf claims_buffer(claims);
    quill::io::IStream claims_in(&claims_buffer);
    pq::read_quest_manager(claims_in, *restored);
    EXPECT_FALSE(claims_in.good());
}
