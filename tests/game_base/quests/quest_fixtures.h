// A quest document in memory and quests that write what happens to them into one log: their
// hooks, the lists their dispatcher runs, and their own saved field.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/config/config.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quests_test {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionList;
using Log = std::vector<std::string>;

// The id under which the fixture creates and erases its document; holders and lookups must use the
// same id to reach the same nodes.
constexpr char kQuestDocument[] = "quests_test";

// Names of the records of a list, joined by ",".
inline std::string record_names(const ActionList& actions) {
    // The comma is added only once the text is non-empty: "serve" and "bow" give "serve,bow", and
    // an empty list gives an empty string.
    std::string names;
    for (const Action& action : actions) names += (names.empty() ? "" : ",") + action.name();
    return names;
}

// Overrides the hooks to write log lines and answers conditions from a flag, so tests can compare
// whole sequences of events with an expected log.
class RecordingQuest : public pq::PropertiesBaseQuest {
public:
    explicit RecordingQuest(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    // Writes the single int32 that read() below takes back; a field added to one must be added to
    // the other at the same place.
    void write(quill::io::OStream& out) const override { out.write_int(saved_field); }
    void read(quill::io::IStream& in) override { in.read_int(saved_field); }
    void on_loaded() override { note("loaded"); }
    void on_activated() override { note("activated"); }
    void on_selected() override { note("selected"); }
    void on_quest_status_changed() override { note(std::string("status ") + status_word()); }
    // Neither the record nor the quest is looked at; the flag alone decides the answer.
    bool try_condition(const Action& /*conditions*/, pq::PropertiesBaseQuest& /*quest*/) override {
        return game_conditions_hold;
    }

    bool game_conditions_hold = true;
    // The state this class adds to a saved quest; set it to a non-default value before saving to
    // see that it survives.
    std::int32_t saved_field = 0;

private:
    // The path in front tells quests apart, since a parent and its sub-quests may write into the
    // same log.
    void note(const std::string& what) { log_->push_back(path() + ": " + what); }

    std::shared_ptr<Log> log_;
};

// Quests made here are of the recording kind and get the shared log; recording() below relies on
// that type when it casts back.
class RecordingBuilder : public pq::PropertiesBaseQuestBuilder {
public:
    explicit RecordingBuilder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    boost::shared_ptr<pq::PropertiesBaseQuest> create() override { return boost::make_shared<RecordingQuest>(log_); }

private:
    std::shared_ptr<Log> log_;
};

// The two calls leave different lines: a general list is logged as "plain ...", a quest's list
// starts with the path of the quest it was sent for.
class RecordingDispatcher : public pq::PropertiesQuestsActionsDispatcher {
public:
    explicit RecordingDispatcher(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void dispatch_actions(const ActionList& actions) override { log_->push_back("plain " + record_names(actions)); }
    void dispatch_quest_actions(const ActionList& actions, pq::PropertiesBaseQuest& quest) override {
        log_->push_back(quest.path() + ": quest " + record_names(actions));
    }

private:
    std::shared_ptr<Log> log_;
};

// Stand-ins for the game's readers: the generic one knows "play", the quest one "talk".
inline void read_play_actions(const std::string& text, const std::string& /*holder_path*/,
                              const std::string& /*manager_id*/, ActionList& out) {
    // Clears the list before looking for the word, so a text without "play" leaves it empty.
    // However often the word occurs, one record is added.
    out.clear();
    if (text.find("play") != std::string::npos) out.emplace_back("play");
}

inline void read_talk_actions(const std::string& text, const std::string& /*holder_path*/,
                              const std::string& /*manager_id*/, ActionList& out, const std::string& quest_path) {
    // Unlike the reader above, this one does not clear: it appends to what is already there.
    // Called after read_play_actions for "play;talk" it leaves both records; in the opposite order
    // "talk" would be lost.
    if (text.find("talk") == std::string::npos) return;
    out.emplace_back("talk");
    // Marks the record just added with the path of its quest, so a test can see for which quest
    // the text was read.
    out.back().set_param("quest_name", quest_path);
}

// The common and language documents and an empty quest document, with one shared log.
class QuestDocument : public ::testing::Test {
protected:
    // The document has to exist before set() or load_quest() is used, so derived fixtures may fill
    // it from their constructors.
    QuestDocument() { documents_.create_manager(kQuestDocument, ""); }
    // The configuration is reached through a global accessor and outlives the fixture, so both
    // debug switches are turned off here; otherwise a test that sets one would change those run
    // after it.
    ~QuestDocument() override {
        documents_.erase(kQuestDocument);
        set_switch("properties_quests_debug/@debug_quests", false);
        set_switch("properties_quests_debug/@debug_dont_skip_dialog", false);
    }

    // Sets a key of a node as the designer would, creating both when missing.
    static void set(const std::string& node, const std::string& key, const std::string& value) {
        // get_string is called for its side effect of creating a missing key, and its result is
        // dropped. set_value then covers a key that already existed, which would otherwise keep
        // its old text.
        quill::kestrel::KestrelPropertyHolder holder(node, kQuestDocument);
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    // The text of a key, or "<none>".
    static std::string text(const std::string& node, const std::string& key) {
        const quill::properties::Properties* found = quill::kestrel::manager(kQuestDocument)->find_node(node);
        const quill::properties::Property* property = found ? found->own_property(key) : nullptr;
        return property ? property->value() : "<none>";
    }
    static bool has_node(const std::string& node) {
        return quill::kestrel::manager(kQuestDocument)->find_node(node) != nullptr;
    }
    // Sets the value and applies it in one go, so callers need no second step before they exercise
    // code that depends on the switch.
    static void set_switch(const char* key, bool on) {
        quill::kestrel::app_config().set(key, on);
        quill::kestrel::app_config().apply_values();
    }

    // A top-level quest of the list node "root/quests/quests", loaded with the stand-ins.
    boost::shared_ptr<RecordingQuest> load_quest(const std::string& name) {
        // The parts are given before load(), so that the readers, the builder and the dispatcher
        // are in place for whatever loading needs of them.
        auto quest = boost::make_shared<RecordingQuest>(log);
        give_parts(*quest);
        quest->load(name, "root/quests/quests", kQuestDocument);
        return quest;
    }
    // Separate from load_quest() so that a quest obtained in another way can get the same parts.
    // All quests equipped here share one builder and one dispatcher.
    void give_parts(pq::PropertiesBaseQuest& quest) {
        quest.set_builder(builder);
        quest.set_dispatcher(dispatcher);
        quest.set_generic_actions_reader(read_play_actions);
        quest.set_quest_actions_reader(read_talk_actions);
    }
    // The cast to a reference throws std::bad_cast for a quest of another class, which fails the
    // test at once. The pointer must not be null.
    static RecordingQuest& recording(pq::PropertiesBaseQuest* quest) { return dynamic_cast<RecordingQuest&>(*quest); }

    sunvale_test::PropertyDocuments documents_;
    // Must stay above the builder and the dispatcher: members are initialised in order of
    // declaration, and both of them copy this pointer.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    boost::shared_ptr<RecordingBuilder> builder = boost::make_shared<RecordingBuilder>(log);
    boost::shared_ptr<RecordingDispatcher> dispatcher = boost::make_shared<RecordingDispatcher>(log);
};

// Runs the given writer against a memory buffer and returns the raw bytes. The string may contain
// zero bytes, so use its size and not a C-string length.
inline std::string saved_bytes(const std::function<void(quill::io::OStream&)>& write) {
    std::stringbuf buffer;
    {
        // The inner scope destroys the stream before the buffer is read, so nothing the stream
        // might still hold back is missing from the result.
        quill::io::OStream out(&buffer);
        write(out);
    }
    return buffer.str();
}

}  // namespace quests_test
