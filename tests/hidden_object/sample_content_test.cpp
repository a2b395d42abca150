// The sample content of the hidden-object game: the hint button's nodes and animations on both
// screen shapes, the star and exit animations, the find-by-name grid and the inventory's title.
#include <gtest/gtest.h>

#include <string>

#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"

namespace {

using quill::kestrel::KestrelPropertyHolder;

// The sample's documents, read from the data folder and never written.
class SampleHiddenObject : public ::testing::Test {
protected:
    // The old folder is remembered before the switch, since the document and resource paths below
    // are relative to the data folder. Saving is turned off before any document is opened, and the
    // managers are installed globally because the property holders in the tests are given only a
    // path and a manager id.
    SampleHiddenObject() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(std::string(SUNVALE_TEST_DATA) + "/../../data");
        managers_.disable_saving();
        quill::kestrel::set_property_managers(&managers_);
        managers_.create_manager(quill::kestrel::kCommonPropertyManagerId, "xml/properties.xml");
        managers_.create_manager(quill::kestrel::kLangPropertyManagerId, "xml/properties_en.xml");
        // The lists come first: loading works through what they have found.
        resources_.build_lists();
        resources_.load_all();
    }
    // Undoes the global state. The managers are uninstalled while they still exist, as the member
    // is destroyed right after this body, and the folder is restored so that relative paths in
    // later tests keep their meaning.
    ~SampleHiddenObject() override {
        quill::kestrel::set_property_managers(nullptr);
        platform::os::set_current_folder(previous_);
    }

    quill::kestrel_game::GameResources resources_{"data", "data_en", "fonts", "gui", "none"};

private:
    std::string previous_;
    quill::kestrel::PropertyManagers managers_;
};

// Looks up two indicators with three parts of three states each, 18 animations in all. The nodes
// are read from the common document, and the animation names found there must exist among the
// loaded resources.
TEST_F(SampleHiddenObject, TheHintButtonHasItsAnimationsAndGaugesOnBothScreenShapes) {
    const char* common = quill::kestrel::kCommonPropertyManagerId;
    for (const std::string indicator :
         {"root/gui/interface/hint/indicator", "root/gui/interface/hint/indicator_wide"}) {
        KestrelPropertyHolder node(indicator, common);
        // Only the presence of a value is checked; the empty default stands for a missing one.
        EXPECT_NE(node.get_string("hint_start_pos", ""), "") << indicator;
        for (const char* part : {"/hint", "/inactive_hint", "/skip"}) {
            KestrelPropertyHolder button(indicator + part, common);
            for (const char* state : {"animation_normal", "animation_active", "animation_disabled"}) {
                // A missing setting gives an empty name, which the lookup below then reports
                // together with its node and state.
                const std::string name = button.get_string(state, "");
                EXPECT_TRUE(resources_.animation(name)) << indicator << part << " " << state << " " << name;
            }
        }
        KestrelPropertyHolder hint(indicator + "/hint", common);
        // The gauge is the hint's disabled animation, so its length matters and not just its
        // presence.
        const auto gauge = resources_.animation(hint.get_string("animation_disabled", ""));
        ASSERT_TRUE(gauge);
        EXPECT_GT(gauge->play_time(), 0.0f) << "a gauge stands at a share of its play time";
    }
}

// A missing animation ends the whole test at once, as its play time could not be read; a zero play
// time is reported and the loop goes on.
TEST_F(SampleHiddenObject, TheStarItsTrailTheStrikeAndTheExitMarkAreThere) {
    for (const char* name : {"game/hint_anim", "game/hint_anim_star", "game/hint_anim_track", "game/name_strike_out",
                             "game/item_by_name_dissapear", "game/exit_hint_bottom"}) {
        const auto animation = resources_.animation(name);
        ASSERT_TRUE(animation) << name;
        EXPECT_GT(animation->play_time(), 0.0f) << name;
    }
}

// Each default differs from the expected value (0 against 3, an empty string against a key), so a
// setting that is absent cannot pass.
TEST_F(SampleHiddenObject, TheFindByNameGridAndTheInventoryTitleHaveTheirSettings) {
    const char* common = quill::kestrel::kCommonPropertyManagerId;
    KestrelPropertyHolder grid("root/gui/necessary_objects_by_name", common);
    EXPECT_EQ(grid.get_int("max_in_row", 0), 3);
    EXPECT_EQ(grid.get_int("col_width", 0), 150);
    EXPECT_FLOAT_EQ(grid.get_float("remove_from_list_delay", 0), 0.25f);
    KestrelPropertyHolder grid_title("root/gui/necessary_objects_by_name/title/text", common);
    // The node holds the key of the text, not the words themselves.
    EXPECT_EQ(grid_title.get_string("text_key", ""), "root/tasks/@by_name_title");
    // The same path as the grid above, but in the language document: layout is kept in the common
    // one, font and colour in this one.
    KestrelPropertyHolder looks("root/gui/necessary_objects_by_name", quill::kestrel::kLangPropertyManagerId);
    EXPECT_EQ(looks.get_string("hidden_font", ""), "small_font");
    EXPECT_EQ(looks.get_color("taked_color", {}), Brio::Color(150, 140, 120, 255));
    KestrelPropertyHolder inventory("root/gui/interface/inventory", common);
    EXPECT_EQ(inventory.get_point("opened_offset", {}), quill::math::Point2<int>(0, 80))
        << "it hangs from the top, its lower 16 rows in sight";
    KestrelPropertyHolder inventory_title("root/gui/interface/inventory/title/text", common);
    EXPECT_EQ(inventory_title.get_string("text_key", ""), "root/tasks/@inventory_title");
}

}  // namespace

namespace {

// Names taken from the documents are followed to the pictures and the font they refer to, so a
// renamed resource fails here even when the setting is still present.
TEST_F(SampleHiddenObject, TheMenuButtonsSpotsTheItemContourAndTheItemCursorsAreThere) {
    const char* common = quill::kestrel::kCommonPropertyManagerId;
    KestrelPropertyHolder back("root/gui/interface/menu/back", common);
    for (const char* state : {"normal_image", "active_image", "selected_image", "disabled_image"}) {
        const std::string name = back.get_string(state, "");
        EXPECT_TRUE(resources_.image(name)) << state << " " << name;
    }
    KestrelPropertyHolder text("root/gui/interface/menu/text", common);
    EXPECT_EQ(text.get_string("text_key", ""), "root/interface/@menu");
    // The label is split between two documents under one path: the text key is in the common one,
    // the font in the language one.
    KestrelPropertyHolder label("root/gui/interface/menu/text", quill::kestrel::kLangPropertyManagerId);
    EXPECT_TRUE(resources_.font(label.get_string("font", ""))) << "a font the sample has";
    KestrelPropertyHolder contour("root/gui/contours/item_in_hand_over_object", common);
    EXPECT_EQ(contour.get_string("contour_type", ""), "outside");
    EXPECT_EQ(contour.get_int("depth", 0), 10);
    KestrelPropertyHolder item("root/common/item_in_hand", common);
    EXPECT_EQ(item.get_string("cursor", ""), "normal");
    // The setting holds a bare name, and the picture is found under the cursors folder, so the
    // prefix is added here.
    EXPECT_TRUE(resources_.image("cursors/" + item.get_string("over_container_cursor", ""))) << "a cursor picture";
}

}  // namespace
