// Action lists read into records: kinds and their defaults, the common keys, the extension
// callbacks, the chooser of kinds and the designer's bookkeeping.
#include "adventure/core/action_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "adventure/core/actions_property_value_selecter.h"
#include "kestrel/config/config.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_view_holder.h"
#include "support/property_documents.h"

using quill::kestrel::KestrelPropertyHolder;
using quill::kestrel_game::logic::Action;
using quill::wander_trail::read_actions;
using quill::wander_trail::read_scene_actions;

namespace {

// Checks the action reader against small property documents: tests put texts into nodes of the
// scene "hall", read a list of action names, then compare the records' parameters or the texts
// that reading left in the nodes. The base fixture creates the document and takes it away again
// together with the extension callback; a derived one adds design mode and the designer's
// registries. Hooks, documents and configuration are shared by the whole program, so whatever a
// test sets has to be undone before the next one runs.
const std::string hall_on_start = "root/scenes/hall/stored_actions/on_start";

// The common keys every record carries besides its kind's own.
const std::set<std::string> common_record_keys = {"action_delay",
                                                  "execute_once",
                                                  "scene_name",
                                                  "conditions",
                                                  "marked_for_hint_conditions",
                                                  "conditions_prop_base",
                                                  "marked_for_hint_conditions_prop_base",
                                                  "prop_base",
                                                  "property_manager_id"};

std::set<std::string> keys_of(const Action& action) {
    std::set<std::string> keys;
    for (const auto& entry : action.params()) keys.insert(entry.first);
    return keys;
}

std::string param_of(const Action& action, const std::string& key) {
    const auto found = action.params().find(key);
    return found == action.params().end() ? "<none>" : found->second;
}

// The common and language documents and an empty document of the scene "hall".
class ActionLists : public ::testing::Test {
protected:
    // The document starts empty, so a value found in it later was written by the test's own put or
    // by the reading under test.
    ActionLists() { documents_.create_manager("hall", ""); }
    ~ActionLists() override {
        documents_.erase("hall");
        // The callback is global. Left in place, it would go on answering for unknown kinds in
        // later tests, through captures that ended with their test.
        quill::wander_trail::set_extra_action_reader(nullptr);
    }

    // Gives a property of a document its text, as the designer would.
    static void put(const std::string& node, const std::string& name, const std::string& value,
                    const std::string& manager = "hall") {
        KestrelPropertyHolder holder(node, manager);
        // Reading with a default creates the property if the node lacks it, so own_property finds
        // one; set_value then replaces a text that was there before.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    // A property's own text, or "<none>".
    static std::string stored(const std::string& node, const std::string& name, const std::string& manager = "hall") {
        const quill::properties::Properties* found = quill::kestrel::manager(manager)->find_node(node);
        const quill::properties::Property* p = found ? found->own_property(name) : nullptr;
        return p ? p->value() : "<none>";
    }
    static std::vector<Action> read(const std::string& names) {
        std::vector<Action> records;
        // The list node and the document are fixed here, so an action's settings are expected
        // below hall_on_start under the name given in the list.
        read_scene_actions(names, hall_on_start, "hall", records);
        return records;
    }
    static Action read_one(const std::string& name) {
        const std::vector<Action> records = read(name);
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a void
        // function; the empty default record then keeps front() off an empty vector.
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? Action() : records.front();
    }

    // Destroyed after the fixture's destructor body, so erase("hall") above still has a live
    // object to work on.
    sunvale_test::PropertyDocuments documents_;
};

// The kind is the name without its trailing number, with or without an underscore before it, while
// "prop_base" keeps the full name. That is how two actions of one kind in the same list have
// separate settings.
TEST_F(ActionLists, ANumberedNameGivesItsKindReadFromItsOwnNode) {
    put(hall_on_start + "/set_mark_2", "name", "door_open");
    put(hall_on_start + "/set_mark3", "name", "lamp_lit");
    const std::vector<Action> records = read("set_mark_2; set_mark3");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name(), "set_mark");
    EXPECT_EQ(param_of(records[0], "name"), "door_open");
    EXPECT_EQ(param_of(records[0], "prop_base"), hall_on_start + "/set_mark_2");
    // The two condition nodes are children of the action's own node, so they carry the number as
    // well.
    EXPECT_EQ(param_of(records[0], "conditions_prop_base"), hall_on_start + "/set_mark_2/conditions");
    EXPECT_EQ(param_of(records[0], "marked_for_hint_conditions_prop_base"),
              hall_on_start + "/set_mark_2/marked_for_hint");
    EXPECT_EQ(param_of(records[0], "property_manager_id"), "hall");
    EXPECT_EQ(records[1].name(), "set_mark");
    EXPECT_EQ(param_of(records[1], "name"), "lamp_lit");
}

// Checks the edges of number stripping and kind lookup: "42" is all digits and stays whole,
// "hide_object_" has an underscore but no number after it, and "Show_object" differs from a known
// kind only by case. "lantern_on" is offered by the chooser but has no keys of its own.
TEST_F(ActionLists, NamesOutsideTheTableCarryOnlyTheCommonKeys) {
    std::set<std::string> expected = common_record_keys;
    for (const std::string name : {"42", "hide_object_", "lantern_on", "Show_object"}) {
        const Action action = read_one(name);
        EXPECT_EQ(action.name(), name);
        EXPECT_EQ(keys_of(action), common_record_keys) << name;
        EXPECT_EQ(param_of(action, "marked_for_hint_conditions"), "") << name;
    }
}

TEST_F(ActionLists, AnEmptyPieceIsAnActionOfTheEmptyKindOnTheListNodesSlash) {
    // The two separators in a row enclose an empty piece, which still takes a place in the list;
    // the blank before "show_object" is dropped.
    const std::vector<Action> records = read("set_mark;; show_object");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].name(), "");
    // The base is the list node, a slash and the empty name, so the slash is left at the end.
    EXPECT_EQ(param_of(records[1], "prop_base"), hall_on_start + "/");
    EXPECT_EQ(keys_of(records[1]), common_record_keys);
    EXPECT_EQ(records[2].name(), "show_object");
    // An empty list is not one empty piece: it gives no records at all.
    EXPECT_TRUE(read("").empty());
}

TEST_F(ActionLists, ReadingAgainReplacesTheRecordsInBothContainers) {
    std::vector<Action> vector_records;
    read_scene_actions("set_mark; show_object", hall_on_start, "hall", vector_records);
    // The second read into the same vector must leave two records, not four: the reader clears the
    // container before filling it.
    read_scene_actions("set_mark; show_object", hall_on_start, "hall", vector_records);
    EXPECT_EQ(vector_records.size(), 2u);
    std::list<Action> list_records;
    read_actions("set_mark; show_object", hall_on_start, "hall", list_records);
    read_actions("execute", hall_on_start, "hall", list_records);
    ASSERT_EQ(list_records.size(), 1u);
    EXPECT_EQ(list_records.front().name(), "execute");
    // An empty list clears the container too, so no records of an earlier read survive it.
    read_actions("", hall_on_start, "hall", list_records);
    EXPECT_TRUE(list_records.empty());
}

TEST_F(ActionLists, EmptyNodesGiveTheDefaultsOfTheirKinds) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
    };
    // "marked_for_hint_conditions" is listed for several kinds because its default depends on the
    // kind: "false" for some, empty for others.
    const Case cases[] = {
        {"set_hint", "name", "root/hints/@default_hint"},
        {"set_hint", "other_dialog_policy", "skip_current"},
        {"set_hint", "action_delay", "0.00"},
        {"set_hint", "execute_once", "false"},
        {"set_hint", "conditions", ""},
        {"set_hint", "marked_for_hint_conditions", "false"},
        {"show_object", "show_time", "0.00"},
        {"show_object", "marked_for_hint_conditions", ""},
        {"drop_object", "position", "512; 384"},
        {"drop_object", "time", "1.00"},
        {"drop_object", "y_rb", "0.00"},
        {"drop_object", "click_enabled", "false"},
        {"rotate_object", "rotation_center", "0; 0"},
        {"rotate_object", "relative", "true"},
        {"add_particles", "offset", "0; 0"},
        {"task_list_size", "size", "4"},
        {"show_inventory", "time", "3.00"},
        {"set_object_cursor", "cursor", "normal"},
        {"item_by_name_change_group", "group_name", "new_group"},
        {"change_scene", "effect", "default"},
        {"change_scene", "start_new", "false"},
        {"change_scene", "scene_name", ""},
        {"change_scene", "marked_for_hint_conditions", "false"},
        {"take_from_inventory", "marked_for_hint_conditions", "false"},
        {"remove_from_inventory", "marked_for_hint_conditions", ""},
        {"remove_from_visited", "marked_for_hint_conditions", "false"},
        {"enter_skipable_block", "time", "120.00"},
    };
    // A kind's first row reads an untouched node and writes the defaults into it; its later rows
    // read those stored texts back. The table therefore also checks that a written default gives
    // the same record text when read again.
    for (const Case& c : cases) EXPECT_EQ(param_of(read_one(c.name), c.key), c.value) << c.name << " " << c.key;
    // Reading wrote the defaults into the node, so the designer sees every parameter.
    EXPECT_EQ(stored(hall_on_start + "/drop_object", "position"), "512; 384");
    EXPECT_EQ(stored(hall_on_start + "/drop_object/marked_for_hint", "conditions"), "");
}

// Records don't carry the stored text as it stands: values are parsed and written anew. Times get
// two decimals, so "0.5" becomes "0.50" and "2" becomes "2.00"; names and conditions pass through
// unchanged.
TEST_F(ActionLists, StoredValuesAreWrittenInTheRecordsTextForms) {
    put(hall_on_start + "/hide_object", "hide_time", "0.5");
    put(hall_on_start + "/hide_object", "remove_on_hide", "True");
    put(hall_on_start + "/hide_object", "execute_once", "true");
    put(hall_on_start + "/hide_object", "action_delay", "2");
    put(hall_on_start + "/hide_object", "scene_name", "cellar");
    put(hall_on_start + "/hide_object/conditions", "conditions", "have_marks_1");
    // The reader takes 10, the semicolon as separator, then 20, and writes the pair with a blank
    // after the semicolon.
    put(hall_on_start + "/drop_object", "position", "10;20");
    // Integer reading stops at the first character that is no digit, so the blank after -3 ends
    // the number and the word is ignored.
    put(hall_on_start + "/set_objects_min_deep_level", "deep_level", "-3 layers");
    const Action hide = read_one("hide_object");
    EXPECT_EQ(param_of(hide, "hide_time"), "0.50");
    EXPECT_EQ(param_of(hide, "remove_on_hide"), "false") << "only \"true\" is true";
    EXPECT_EQ(param_of(hide, "execute_once"), "true");
    EXPECT_EQ(param_of(hide, "action_delay"), "2.00");
    EXPECT_EQ(param_of(hide, "scene_name"), "cellar");
    EXPECT_EQ(param_of(hide, "conditions"), "have_marks_1");
    EXPECT_EQ(param_of(read_one("drop_object"), "position"), "10; 20");
    EXPECT_EQ(param_of(read_one("set_objects_min_deep_level"), "deep_level"), "-3");
}

// The time is looked for in the action's own node, then in the common document; with neither set,
// it is the 120.00 of the defaults table.
TEST_F(ActionLists, AnEnteredBlocksTimeComesFromTheCommonNodeWhenTheActionHasNone) {
    put("root/common/skipable_block", "time", "30", quill::kestrel::kCommonPropertyManagerId);
    EXPECT_EQ(param_of(read_one("enter_skipable_block"), "time"), "30.00");
    // A second, numbered action is used so that nothing the first read left in its node can decide
    // the result.
    put(hall_on_start + "/enter_skipable_block_2", "time", "45");
    EXPECT_EQ(param_of(read_one("enter_skipable_block_2"), "time"), "45.00") << "the action's own time wins";
    // The action's own 45 is not written back: the common time still holds the 30 put there.
    EXPECT_EQ(stored("root/common/skipable_block", "time", quill::kestrel::kCommonPropertyManagerId), "30");
}

TEST_F(ActionLists, AGameModesReaderFillsItsOwnKindsOnly) {
    std::vector<std::string> asked;
    // The callback holds the local list by reference, so it may run only while this test body
    // does; the fixture's destructor takes it away without another read.
    quill::wander_trail::set_extra_action_reader(
        [&asked](const std::string& kind, KestrelPropertyHolder& node, Action& action) {
            asked.push_back(kind);
            // The kind arrives without its number, but the node is the numbered action's own, so
            // "mark_name" comes from "set_mark_to_sv_1".
            if (kind == "set_mark_to_sv") action.params()["mark_name"] = node.get_string("mark_name", "");
        });
    put(hall_on_start + "/set_mark_to_sv_1", "mark_name", "m");
    const std::vector<Action> records = read("set_mark_to_sv_1; exit_to_sv; set_mark");
    // One call for each unknown name, in list order; "set_mark" is in the reader's own table and
    // is not passed on.
    EXPECT_EQ(asked, (std::vector<std::string>{"set_mark_to_sv", "exit_to_sv"})) << "never for a known kind";
    EXPECT_EQ(records[0].name(), "set_mark_to_sv");
    EXPECT_EQ(param_of(records[0], "mark_name"), "m");
    EXPECT_EQ(param_of(records[0], "prop_base"), hall_on_start + "/set_mark_to_sv_1");
    // The callback added nothing for "exit_to_sv", yet the record is there with its common keys.
    EXPECT_EQ(keys_of(records[1]), common_record_keys);
}

// The callback throws at the third name. The two records before it stay, the unfinished one is not
// in the list, and "execute" is never reached.
TEST_F(ActionLists, AFailingReadKeepsTheRecordsCompletedBeforeIt) {
    quill::wander_trail::set_extra_action_reader(
        [](const std::string&, KestrelPropertyHolder&, Action&) { throw std::runtime_error("broken node"); });
    std::list<Action> records;
    EXPECT_THROW(read_actions("set_mark; show_object; unknown; execute", hall_on_start, "hall", records),
                 std::runtime_error);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.back().name(), "show_object");
}

// An unknown document id is no error: every setting falls back to its default, and the record
// still carries the id as it was passed in.
TEST_F(ActionLists, ADocumentThatIsNotRegisteredGivesTheDefaults) {
    std::vector<Action> records;
    read_scene_actions("drop_object", hall_on_start, "no_such_scene", records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(param_of(records[0], "position"), "512; 384");
    EXPECT_EQ(param_of(records[0], "property_manager_id"), "no_such_scene");
}

// Needs no documents, so it runs without the fixture and must clear its own hook at the end.
TEST(ActionKindChooser, ListsTheBuiltInKindsThenAGameModesOwn) {
    quill::wander_trail::ActionsPropertyValueSelecter plain;
    ASSERT_EQ(plain.count(), 88);
    EXPECT_STREQ(plain.item(0), "set_mark");
    EXPECT_STREQ(plain.item(41), "lantern_on");
    EXPECT_STREQ(plain.item(87), "survey");
    // Valid positions run from 0 to 87; the one past the end and a negative one both answer null.
    EXPECT_EQ(plain.item(88), nullptr);
    EXPECT_EQ(plain.item(-1), nullptr);

    quill::wander_trail::set_extra_action_names([](std::vector<std::string>& names) {
        names.push_back("set_mark_to_sv");
        names.push_back("exit_to_sv");
    });
    // The hook is asked while a chooser is being made, so this one holds 88 + 2 names and the game
    // mode's own start at position 88.
    quill::wander_trail::ActionsPropertyValueSelecter extended;
    EXPECT_EQ(extended.count(), 90);
    EXPECT_STREQ(extended.item(88), "set_mark_to_sv");
    EXPECT_STREQ(extended.item(89), "exit_to_sv");
    EXPECT_EQ(plain.count(), 88) << "a list once made is kept";
    // Reached even if an expectation above fails, since EXPECT does not leave the test; otherwise
    // choosers made later would list 90 names.
    quill::wander_trail::set_extra_action_names(nullptr);
}

// Design mode and the designer's registries, taken away again afterwards.
class DesignedActionLists : public ActionLists {
protected:
    // The registries exist before design mode goes on, and the destructor switches the mode off
    // before it destroys them, so no reading in design mode finds them missing. The base
    // destructor, which erases the document, runs after both.
    DesignedActionLists() {
        quill::properties::create_property_selecters();
        quill::properties::create_property_wnd_style_holder();
        set_design_mode(true);
    }
    ~DesignedActionLists() override {
        set_design_mode(false);
        quill::properties::destroy_property_wnd_style_holder();
        quill::properties::destroy_property_selecters();
    }
    static void set_design_mode(bool on) {
        quill::kestrel::app_config().set("debug/@design_mode", on);
        quill::kestrel::app_config().apply_values();
    }
};

TEST_F(DesignedActionLists, TheDesignerGetsChoosersOrderAndTheCommonBlockTime) {
    // Positions in the list count from 0, so "enter_skipable_block" stands at 2, the number
    // expected of its style below.
    read("change_scene; set_hint; enter_skipable_block");
    EXPECT_EQ(quill::properties::selecter(hall_on_start, "actions"), quill::wander_trail::actions_selecter());
    const auto effects = std::dynamic_pointer_cast<quill::properties::StringsContainerPropertyValueSelecter>(
        quill::properties::selecter(hall_on_start + "/change_scene", "effect"));
    // The cast gives null both for a missing chooser and for one of another type; stopping here
    // keeps the next lines from using it.
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->items(), (std::vector<std::string>{"default", "fade", "zoom", "none"}));
    EXPECT_FALSE(effects->first_option());

    const quill::properties::ViewInfo* style = quill::properties::holder_style(hall_on_start + "/enter_skipable_block");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->second, 2) << "the position in the list";
    EXPECT_TRUE(style->flag5);
    // In design mode the default block time is also filed in the common node, in the short form
    // "120", while a record would carry "120.00".
    EXPECT_EQ(stored("root/common/skipable_block", "time", quill::kestrel::kCommonPropertyManagerId), "120");
}

// Older documents kept an object's blink settings on its "enable_blink" node: the designer moves
// them to the object's "/blink" node (where it lacks them) and the next save drops them there.
TEST_F(DesignedActionLists, OldBlinkKeysMoveToTheObjectsBlinkNode) {
    const std::string blink = hall_on_start + "/enable_blink";
    // The blink node names only "cup", and the object lies in a sub-scene, so the move has to find
    // its node by name below the scene.
    const std::string cup = "root/scenes/hall/sub_scenes/cupboard/objects/cup";
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{{"blink_name", "cup"},
                                                                                     {"blink_type", "hos"},
                                                                                     {"blink_delay_min", "3"},
                                                                                     {"offset", "4; 5"},
                                                                                     {"area_dim", "six"}})
        put(blink, key, value);
    put(blink, "object_name", "cup");
    // Any property will do here: it makes the object's node exist, so that there is something to
    // move the settings to.
    put(cup, "deep_level", "1");
    // The object already has an offset, which must win over the "4; 5" of the old node.
    put(cup + "/blink", "offset", "1; 1");
    read("enable_blink");
    EXPECT_EQ(stored(cup + "/blink", "blink_type"), "hos");
    EXPECT_EQ(stored(cup + "/blink", "area_dim"), "0; 0") << "a value that is no pair of numbers";
    EXPECT_EQ(stored(cup + "/blink", "offset"), "1; 1") << "the object's own setting stays";
    for (const char* key : {"blink_name", "blink_type", "blink_delay_min", "offset", "area_dim"}) {
        const quill::properties::Property* retired =
            quill::kestrel::manager("hall")->find_node(blink)->own_property(key);
        ASSERT_NE(retired, nullptr) << key;
        // All five old keys are flagged, including "offset", whose value was not taken over.
        EXPECT_TRUE(retired->flag()) << key;
    }
    // "object_name" still belongs on the action's node, so it must not be dropped with the old
    // keys.
    EXPECT_FALSE(quill::kestrel::manager("hall")->find_node(blink)->own_property("object_name")->flag());

    // A node without "blink_name" is a current one: nothing moves.
    const std::string current = hall_on_start + "/enable_blink2";
    put(current, "object_name", "vase");
    put(current, "offset", "9; 9");
    // The object exists, so a missing "/blink" offset below shows that nothing was moved, not that
    // the object could not be found.
    put("root/scenes/hall/objects/vase", "deep_level", "1");
    read("enable_blink2");
    EXPECT_EQ(stored("root/scenes/hall/objects/vase/blink", "offset"), "<none>");
    EXPECT_FALSE(quill::kestrel::manager("hall")->find_node(current)->own_property("offset")->flag());
}

TEST_F(DesignedActionLists, TheRetiredHintSwitchIsLeftOutOfTheNextSave) {
    // The old key is "mark_for_hint"; the node in use today is "marked_for_hint", so the two are
    // easily confused.
    put(hall_on_start + "/show_object", "mark_for_hint", "false");
    read("show_object");
    const quill::properties::Property* retired =
        quill::kestrel::manager("hall")->find_node(hall_on_start + "/show_object")->own_property("mark_for_hint");
    // Reading only flags the property; it remains in the node with its text until the document is
    // saved.
    ASSERT_NE(retired, nullptr);
    EXPECT_TRUE(retired->flag());
}

}  // namespace
