// Action lists in property documents: node names, the schema's parameters and defaults, the
// bookkeeping parameters and the designer's selecters.
#include "farm/rules/actions/action_list_reader.h"

#include <gtest/gtest.h>

#include "farm/rules/actions/game_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "support/property_documents.h"

namespace {

using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionList;

// The node that holds the action list. Each action's own node lies directly below it, under the
// name used in the list text.
constexpr char kList[] = "root/tutorials/t1/start_actions";

class ActionListReaderTest : public ::testing::Test {
protected:
    ActionListReaderTest() { documents_.create_manager("tutorial", ""); }
    ~ActionListReaderTest() override {
        // The selecters are reached through free functions and outlive a fixture, so they are
        // dropped here. Otherwise the test that expects none could find those of an earlier test.
        quill::properties::destroy_property_selecters();
        documents_.erase("tutorial");
    }

    static void set(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(std::string(kList) + "/" + node, "tutorial");
        // Reading with a default defines the property if it is missing, so own_property has
        // something to return. set_value is still needed for a property that already exists with a
        // different text.
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    static ActionList read(const std::string& actions) {
        // The list starts with three stale records, so each test also shows that the reader
        // replaces the old contents rather than adding to them.
        ActionList out(3, Action("stale"));
        sun_vale::read_action_list(actions, kList, "tutorial", out);
        return out;
    }

    sunvale_test::PropertyDocuments documents_;
};

TEST_F(ActionListReaderTest, NumberedNodesGiveRecordsWithTheirParametersAndBookkeeping) {
    set("set_mark_1", "name", "gate");
    set("add_items_2", "name", "seeds");
    set("add_items_2", "action_delay", "1.5");
    set("add_items_2/conditions", "conditions", "have_mark_1");
    // The number at the end only keeps node names distinct. It is dropped from the action's name
    // but stays in the node path that the record carries as prop_base.
    const ActionList out = read("set_mark_1; add_items_2");
    ASSERT_EQ(out.size(), 2u);
    const std::string mark_node = std::string(kList) + "/set_mark_1";
    const std::string items_node = std::string(kList) + "/add_items_2";
    EXPECT_EQ(out[0].name(), "set_mark");
    // The schema gives set_mark its "name"; the remaining entries are added to a record whatever
    // its action. A delay missing from the document is stored as "0.00".
    EXPECT_EQ(out[0].params(), (Action::Params{{"name", "gate"},
                                               {"action_delay", "0.00"},
                                               {"conditions", ""},
                                               {"conditions_prop_base", mark_node + "/conditions"},
                                               {"prop_base", mark_node},
                                               {"property_manager_id", "tutorial"}}));
    // "count" and "location" were not written, so their defaults "0" and "" appear. The delay 1.5
    // is stored with two decimals as "1.50".
    EXPECT_EQ(out[1].name(), "add_items");
    EXPECT_EQ(out[1].params(), (Action::Params{{"name", "seeds"},
                                               {"count", "0"},
                                               {"location", ""},
                                               {"action_delay", "1.50"},
                                               {"conditions", "have_mark_1"},
                                               {"conditions_prop_base", items_node + "/conditions"},
                                               {"prop_base", items_node},
                                               {"property_manager_id", "tutorial"}}));
    // Reading defines: the missing parameters are in the document now.
    quill::kestrel::KestrelPropertyHolder items(items_node, "tutorial");
    EXPECT_TRUE(items.node()->own_property("count"));
}

TEST_F(ActionListReaderTest, NodeNamesAndPiecesThatGiveNoRecord) {
    // Six pieces give two records: "set_mark2" counts although it has no underscore before the
    // digit, and "set_mark_3" counts as usual. The name ending in a bare underscore, the piece of
    // digits, the empty piece and the unknown action give none.
    const ActionList out = read("set_mark2;set_mark_; 123;;unknown_4;set_mark_3");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name(), "set_mark");
    EXPECT_EQ(out[0].params().at("prop_base"), std::string(kList) + "/set_mark2");
    EXPECT_EQ(out[1].params().at("prop_base"), std::string(kList) + "/set_mark_3");
    // An unknown action's node still gets its bookkeeping keys.
    quill::kestrel::KestrelPropertyHolder unknown(std::string(kList) + "/unknown_4", "tutorial");
    // The keys are defined before the action is rejected, so a node can be changed by reading even
    // when no record comes of it.
    EXPECT_TRUE(unknown.node()->own_property("action_delay"));
    EXPECT_TRUE(read("").empty()) << "an empty text empties the list";
}

TEST_F(ActionListReaderTest, KindsStoredAsTheExecutorReadsThem) {
    set("set_grab_product_mark_mode", "value", "false");
    set("set_enciting_mode_radius", "radius", "12.5");
    set("set_enciting_mode_radius", "enable", "True");
    set("win_game", "end_game", "1");
    set("start_dialog_path", "quest_path", "q1/q2");
    // Node names without a number are accepted too, and the last node has no properties written,
    // so its values come from defaults.
    const ActionList out =
        read("set_grab_product_mark_mode; set_enciting_mode_radius; win_game; start_dialog_path; play_music_playlist");
    ASSERT_EQ(out.size(), 5u);
    // The document's property is "value", but the record carries it as "enable", the key the
    // executor looks for. The old key must not remain beside it.
    EXPECT_EQ(out[0].params().at("enable"), "false");
    EXPECT_EQ(out[0].params().count("value"), 0u);
    EXPECT_EQ(out[1].params().at("radius"), "12.50");
    EXPECT_EQ(out[1].params().at("enable"), "false") << "only the text true is true";
    // A flag of "1" is read as false, just like "True" above.
    EXPECT_EQ(out[2].params().at("end_game"), "false");
    // Here too the key changes on the way, from "quest_path" in the document to "q_path" in the
    // record.
    EXPECT_EQ(out[3].params().at("q_path"), "q1/q2");
    EXPECT_EQ(out[3].params().count("quest_path"), 0u);
    EXPECT_EQ(out[4].params().at("play_type"), "random");
}

TEST_F(ActionListReaderTest, SelectersOnlyWithTheDesigner) {
    // The first read runs without the selecters and must not create them. The same text is read
    // again afterwards, so their presence is the only difference.
    read("play_music_playlist; set_quest_status_by_path");
    EXPECT_FALSE(quill::properties::property_selecters());
    quill::properties::create_property_selecters();
    read("play_music_playlist; set_quest_status_by_path");
    const std::string music = std::string(kList) + "/play_music_playlist";
    const std::string status = std::string(kList) + "/set_quest_status_by_path";
    EXPECT_TRUE(quill::properties::selecter(kList, "actions"));
    EXPECT_TRUE(quill::properties::selecter(music + "/conditions", "conditions"));
    EXPECT_TRUE(quill::properties::selecter(music, "play_type"));
    EXPECT_TRUE(quill::properties::selecter(status, "quest_status"));
    // A selecter is registered for particular parameters only: the status has one on this node,
    // the location has none.
    EXPECT_FALSE(quill::properties::selecter(status, "location"));
}

TEST_F(ActionListReaderTest, AMiniGameMarkEventCarriesItsMarkName) {
    set("to_farm", "mark_name", "cellar_done");
    quill::kestrel::KestrelPropertyHolder node(std::string(kList) + "/to_farm", "tutorial");
    Action record("set_mark_to_sv");
    // Any other event name leaves the record untouched, even though the node does hold a mark
    // name.
    sun_vale::set_mark_from_mini_game_event("exit_to_sv", node, record);
    EXPECT_TRUE(record.params().empty());
    // When the event matches, the mark's name is copied from the node into the record.
    sun_vale::set_mark_from_mini_game_event("set_mark_to_sv", node, record);
    EXPECT_EQ(record.params(), (Action::Params{{"mark_name", "cellar_done"}}));
}

}  // namespace
