// Action records and ids in object streams, the custom-action message and the vocabulary.
#include "game_base/logic/action.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <sstream>

#include "game_base/logic/action_names.h"
#include "logic_fixtures.h"
#include "quill/io/container_io.h"

using namespace quill::kestrel_game::logic;
using logic_test::le32;
namespace io = quill::io;

namespace {

TEST(Action, WithoutParametersIsVersionNameAndCountZero) {
    const Action action("hide");
    std::stringbuf buffer;
    io::OStream out(&buffer);
    out << action;
    // The parts are version 0, the name behind its length of 4, and the number of parameters.
    EXPECT_EQ(buffer.str(), le32(0) + le32(4) + "hide" + le32(0));

    const Action empty;
    EXPECT_TRUE(empty.name().empty());
    EXPECT_TRUE(empty.params().empty());
}

TEST(Action, FloatParametersKeepTwoDecimalsAndAMissingOneIsNoValue) {
    Action show("show");
    show.set_param("start_time", 0.5f);
    show.set_param("alpha", 1.0f / 3.0f);
    show.set_param("name", std::string("box"));
    EXPECT_EQ(show.params().at("start_time"), "0.50");
    EXPECT_EQ(show.params().at("alpha"), "0.33");
    float value = -1.0f;
    ASSERT_TRUE(show.get_float_parameter("alpha", value));
    // The text "0.33" is what is stored, so the value read back is 0.33 and no longer a third.
    EXPECT_FLOAT_EQ(value, 0.33f);
    // Set again so that the failed lookup below can be seen to leave the caller's variable alone;
    // a caller may put its default there first.
    value = -1.0f;
    EXPECT_FALSE(show.get_float_parameter("show_time", value));
    EXPECT_EQ(value, -1.0f);
}

TEST(Action, TypedParametersStoreTextAndReadItBack) {
    Action action("probe");
    action.set_param("flag", true);
    action.set_param("off", false);
    action.set_param("count", std::int32_t{-42});
    action.set_param("radius", 12.5f);
    action.set_param("word", "true");
    // Replaces the -42 stored under the same name above, while "fresh" below makes a new entry.
    action.set_int("count", 7);
    action.set_int("fresh", 0);
    EXPECT_EQ(action.params(), (Action::Params{{"count", "7"},
                                               {"flag", "true"},
                                               {"fresh", "0"},
                                               {"off", "false"},
                                               {"radius", "12.50"},
                                               {"word", "true"}}));

    Action read("read");
    // Reading skips leading blanks, takes a sign and digits, and stops at the first other
    // character: "12.50" gives 12 and "  -3x" gives -3. Text without digits gives 0, and a number
    // too large for 32 bits gives 2147483647.
    const std::pair<const char*, std::int32_t> numbers[] = {{"12.50", 12}, {"  -3x", -3}, {"abc", 0},
                                                            {"", 0},       {"+8", 8},     {"99999999999", 2147483647}};
    for (const auto& [text, expected] : numbers) {
        read.set_param("n", std::string(text));
        std::int32_t value = 5;
        // The result is true even for "abc" and the empty text: it tells whether the parameter
        // exists, not whether its text is a number. The 5 set before is no row's answer, so the
        // getter must have written the value.
        EXPECT_TRUE(read.get_int("n", value));
        EXPECT_EQ(value, expected) << text;
    }
    // The comparison is exact, so of these texts only "true" reads as true. "True", "TRUE" and "1"
    // give false, yet the call itself still succeeds because the parameter is there.
    const std::pair<const char*, bool> flags[] = {{"true", true}, {"True", false}, {"1", false}, {"TRUE", false}};
    for (const auto& [text, expected] : flags) {
        read.set_param("b", std::string(text));
        // Starts as the opposite of the expected value, so a getter that writes nothing is caught.
        bool value = !expected;
        EXPECT_TRUE(read.get_bool_param("b", value));
        EXPECT_EQ(value, expected) << text;
    }

    // For a name that is absent, the three getters return false and must leave these defaults as
    // they are.
    std::int32_t number = 5;
    bool flag = true;
    std::string text = "kept";
    EXPECT_FALSE(read.get_int("absent", number));
    EXPECT_FALSE(read.get_bool_param("absent", flag));
    EXPECT_FALSE(read.get_string_param("absent", text));
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "kept");
    // The last turn of the loop above left "TRUE" in "b"; the string getter hands it back
    // unchanged, with no conversion to a flag.
    EXPECT_TRUE(read.get_string_param("b", text));
    EXPECT_EQ(text, "TRUE");
}

TEST(Action, RoundTripsInListsAndARepeatedParameterKeepsTheLaterValue) {
    std::map<std::string, std::list<Action>> lists;
    Action play("play");
    // params() gives access to the stored map itself, so this text goes in as written, without the
    // formatting that set_param does for numbers.
    play.params()["sound"] = "bell";
    play.params()["volume"] = "0.50";
    lists["on_click"] = {play, Action("hide")};
    const Action copy = play;
    EXPECT_EQ(copy.params(), play.params());

    std::stringbuf buffer;
    io::OStream out(&buffer);
    io::write_item(out, lists);
    io::IStream in(&buffer);
    std::map<std::string, std::list<Action>> back;
    io::read_item(in, back);
    ASSERT_TRUE(in.good());
    // Indexing the map makes an empty list when the key is missing. The size check then fails, and
    // ASSERT leaves the test before front() is called on an empty list.
    ASSERT_EQ(back["on_click"].size(), 2u);
    EXPECT_EQ(back["on_click"].front().name(), "play");
    EXPECT_EQ(back["on_click"].front().params(), play.params());

    // A record built by hand: version 7, name "a", and two pairs with the same key "k", whose
    // values have 5 and 6 characters. Pairs are taken in stream order, so "second" overwrites
    // "first". The version, unlike the 0 that is written, does not stop the reading.
    std::stringbuf twice(le32(7) + le32(1) + "a" + le32(2) + le32(1) + "k" + le32(5) + "first" + le32(1) + "k" +
                         le32(6) + "second");
    io::IStream twice_in(&twice);
    Action read;
    twice_in >> read;
    EXPECT_EQ(read.params(), (Action::Params{{"k", "second"}}));

    // A stream that ends inside a pair keeps the pairs read before it.
    std::stringbuf cut(le32(0) + le32(1) + "a" + le32(3) + le32(1) + "x" + le32(1) + "1" + le32(1) + "y");
    // The count promises three pairs, but the data ends right after the key "y". The read fails
    // there, and a key without its value is not entered.
    io::IStream cut_in(&cut);
    // read still holds "k" from the record before. Only "x" is expected afterwards, so reading
    // must drop the old parameters rather than add to them.
    cut_in >> read;
    EXPECT_FALSE(cut_in);
    EXPECT_EQ(read.params(), (Action::Params{{"x", "1"}}));
}

TEST(ActionMessage, FromARecordCarriesCustomActionAndACopy) {
    Action action("add_items");
    action.params()["count"] = "3";
    // A message made from a record always goes out under the id custom_action. Handlers therefore
    // connect to that one id and tell the actions apart by action.name(), here "add_items".
    const ActionMessage message(action);
    EXPECT_EQ(message.id, ActionId("custom_action"));
    EXPECT_EQ(message.action.name(), "add_items");
    EXPECT_EQ(message.action.params().at("count"), "3");
    // A message made from an id alone keeps that id and carries an empty record, so its name
    // cannot be used to tell what it is.
    const ActionMessage bare(action_names::pause);
    EXPECT_EQ(bare.id, action_names::pause);
    EXPECT_TRUE(bare.action.name().empty());
}

TEST(ActionNames, EveryNameOfTheVocabularyIsInterned) {
    const auto& names = ActionIdRegistry::instance().by_name();
    // The spelling is part of the contract, since ids are looked up by their exact text. Names
    // such as skipable_block_skipped and necessary_objects_by_name_taked must stay letter for
    // letter as they are.
    for (const char* name : {"attach_game",
                             "detach_game",
                             "attach_input_handler",
                             "detach_input_handler",
                             "set_cursor",
                             "save_game",
                             "load_game",
                             "custom_action",
                             "add_renderable",
                             "attach_control",
                             "make_app_window",
                             "app_lost_focus",
                             "app_got_focus",
                             "pause",
                             "resume",
                             "restart_current_scene",
                             "cheat_start_next_scene",
                             "user_defined",
                             "create_input_mask",
                             "attach_scene",
                             "detach_scene",
                             "game_button_open",
                             "skipable_block_skipped",
                             "lb_down",
                             "click_material_object",
                             "click_takeable_object",
                             "click_inventory_item",
                             "find_camera_mode_click_material_object",
                             "take_object",
                             "take_object_by_name",
                             "take_object_by_type",
                             "take_object_by_contour",
                             "take_inventory_item",
                             "necessary_objects_by_name_taked",
                             "necessary_objects_by_type_taked",
                             "necessary_objects_by_contour_taked",
                             "scene_complete",
                             "scenario_complete",
                             "survey",
                             "take_item_from_inventory",
                             "start_resources_loading",
                             "resources_loaded",
                             "draw_input_masks",
                             "make_psd_from_scene",
                             "glue_scene_objects",
                             "make_scene_objects_name_html",
                             "reread_layer_positions",
                             "show_control_layer",
                             "freeze_control_layer",
                             "set_sub_layer_min_priority",
                             "container_fader_attached",
                             "container_fader_detached",
                             "activate_inventory",
                             "deactivate_inventory",
                             "want_hint",
                             "want_game_menu",
                             "take_inventory_item_from_dialog",
                             "take_camera",
                             "container_hint",
                             "item_by_name_change_title",
                             "properties_quest_custom_action",
                             "dialog_page_complete_action"}) {
        // This lookup has to come before the ActionId below: making an id from a name may enter
        // that name, and the count would then prove nothing.
        ASSERT_EQ(names.count(name), 1u) << name;
        EXPECT_EQ(ActionId(name).name(), name);
    }
}

}  // namespace
