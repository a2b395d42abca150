// The hidden-object find-by-name panel: the grid of cells, the slot sizes, the strike-out
// without its animation, the hidden look and the found names drawn from freed cells.
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_control.h"

#include <gtest/gtest.h>

#include "adventure/core/scene_paths.h"
#include "adventure/tasks/by_name_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_scene_object.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;
using Size = quill::math::Dimensions2<int>;

// The panel's layout comes from properties, so the fixture fixes each number that the tests
// calculate with: cells of 100 x 20, a gap of 3 and 4 between them, and a first cell at (5, 7).
class MosaicHunt3ByNamePanel : public by_name_test::ByNameHall {
protected:
    // The row length is a constructor argument because it has to be in the properties before the
    // panel is started. A derived fixture could not change it in its own body, which runs after
    // this one.
    explicit MosaicHunt3ByNamePanel(const std::string& max_in_row = "4")
        : ByNameHall({"aa", "bbbbbbbbbbbbbbb", "cc", "dd"}) {
        const std::string node = wt::screen_node_path("root/gui/necessary_objects_by_name");
        const auto common = [&node](const char* key, const std::string& value) {
            SceneWorld::put_property(node, key, value, quill::kestrel::kCommonPropertyManagerId);
        };
        common("max_in_row", max_in_row);
        common("col_width", "100");
        common("row_height", "20");
        common("first_pos_offset", "5; 7");
        common("slot_offset", "3; 4");
        SceneWorld::put_property(node, "hidden_color", "10; 20; 30", quill::kestrel::kLangPropertyManagerId);
        SceneWorld::put_property(node, "taked_color", "1; 2; 3", quill::kestrel::kLangPropertyManagerId);
        // The base fixture's task is replaced before the start, so the hall runs with the
        // hidden-object task and builds its kind of panel.
        task = hidden_task;
        start();
        // The control exists once the hall has started, so its size and font are set here and the
        // rebuild then lays it out again with them. Each letter is 10 pixels wide, which makes
        // "aa" 20 and the fifteen-letter name 150.
        font = boost::make_shared<kestrel_test::FixedFont>(10, 12, 10);
        task->control()->set_dimensions(Size(400, 60));
        task->control()->set_font(font);
        task->control()->rebuild();
    }
    ho::MosaicHunt3NecessaryObjectsByNameControl& panel() {
        return static_cast<ho::MosaicHunt3NecessaryObjectsByNameControl&>(*task->control());
    }
    ho::MosaicHunt3NecessaryObjectByNameSlot& slot_of(const std::string& name) {
        const int index = panel().index_of(item(name).get());
        EXPECT_GE(index, 0) << name;
        return static_cast<ho::MosaicHunt3NecessaryObjectByNameSlot&>(*panel().slot(static_cast<std::size_t>(index)));
    }
    void draw(Brio::MemoryImage& image) {
        // The image is cleared before drawing, so the pixel checks see what the panel drew and not
        // old memory.
        image.Create(400, 100);
        image.Clear();
        Brio::Graphics g(&image);
        panel().on_draw(g);
    }

    boost::shared_ptr<ho::MosaicHunt3NecessaryObjectsByNameSceneObject> hidden_task =
        boost::make_shared<ho::MosaicHunt3NecessaryObjectsByNameSceneObject>();
    boost::shared_ptr<kestrel_test::FixedFont> font;
};

// Cell 5 in rows of four is row 1, column 1. Its x is the column step 100 + 3, plus (100 - 60) / 2
// = 20 to centre a 60-pixel name, plus the first offset 5. Its y is 20 + 4 + 7.
TEST_F(MosaicHunt3ByNamePanel, CellsFillRowByRowAndANameIsCentredInItsCell) {
    EXPECT_EQ(panel().cell_position(5, 60), Point(100 + 3 + 20 + 5, 20 + 4 + 7)) << "second row, second column";
    for (const char* name : {"aa", "bbbbbbbbbbbbbbb", "cc", "dd"}) {
        // The cell is asked from the task, not taken from the order of the names, because the task
        // decides which cell a name gets.
        const unsigned cell = hidden_task->slot_index(slot_of(name));
        EXPECT_EQ(slot_of(name).position(), panel().cell_position(cell, slot_of(name).size().width)) << name;
    }
}

// The slot's width is the smaller of the name and the cell: 20 stays 20, while 150 becomes 100.
// The image behind the wide name keeps all of its 150 pixels.
TEST_F(MosaicHunt3ByNamePanel, ANarrowNameKeepsItsWidthAndAWideOneGetsTheCellsWithoutShrinkingItsImage) {
    EXPECT_EQ(slot_of("aa").size(), Size(20, 20));
    EXPECT_EQ(slot_of("bbbbbbbbbbbbbbb").size(), Size(100, 20));
    EXPECT_EQ(slot_of("bbbbbbbbbbbbbbb").image_size().width, 150) << "no small font and no wrapping";
}

class MosaicHunt3ByNamePanelOfNoColumns : public MosaicHunt3ByNamePanel {
protected:
    MosaicHunt3ByNamePanelOfNoColumns() : MosaicHunt3ByNamePanel("0") {}
};

// A row length of 0 would leave no column to count with, so it is read as 1. Cell 3 is then the
// fourth row, at y = 3 x (20 + 4) + 7 = 79, and a name as wide as the cell needs no centring.
TEST_F(MosaicHunt3ByNamePanelOfNoColumns, ARowOfNoCellsReadsAsOneCell) {
    EXPECT_EQ(panel().max_in_row(), 1u);
    EXPECT_EQ(panel().cell_position(3, 100), Point(5, 3 * 24 + 7));
}

// The strike takes half a second. After 0.25 seconds the progress is 0.5, the scale has gone half
// of the way from 1 to 0.5, which is 0.75, and the line covers 10 of the name's 20 pixels.
TEST_F(MosaicHunt3ByNamePanel, WithoutTheStrikeAnimationATakenNameShrinksToHalfUnderARedLine) {
    ho::MosaicHunt3NecessaryObjectByNameSlot& slot = slot_of("aa");
    ASSERT_FALSE(slot.strike_render());
    int completions = 0;
    slot.play_taken([&completions] { ++completions; });
    task->update(0.25f);
    EXPECT_FLOAT_EQ(slot.strike_progress(), 0.5f);
    EXPECT_FLOAT_EQ(slot.scale(), 0.75f);
    Brio::MemoryImage image;
    draw(image);
    const Point at = slot.position();
    const int y = at.y + 6;
    // The pixels lie row after row in an image 400 wide, hence y x 400 + x. Offsets 0 and 9 are
    // inside the 10-pixel line and 12 is past its end.
    EXPECT_EQ(image.GetBits()[y * 400 + at.x], 0xFFFF0000u) << "the line starts at the name's left edge";
    EXPECT_EQ(image.GetBits()[y * 400 + at.x + 9], 0xFFFF0000u);
    EXPECT_NE(image.GetBits()[y * 400 + at.x + 12], 0xFFFF0000u) << "half of the 20-pixel name";
    task->update(0.25f);
    // The strike is complete after the previous step. This extra one checks that the completion
    // callback is not called a second time.
    task->update(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(slot.scale(), 0.5f);
    EXPECT_EQ(slot.color(), Brio::Color(1, 2, 3, 255)) << "the taken colour";
}

TEST_F(MosaicHunt3ByNamePanel, AHiddenObjectsNameKeepsTheNameFontWithoutAHiddenFontButTakesTheHiddenColour) {
    ho::MosaicHunt3NecessaryObjectByNameSlot& slot = slot_of("cc");
    item("cc")->hide();
    // The name is kept as a finished image, so it has to be invalidated before a new colour can
    // show.
    slot.invalidate_image();
    font->calls.clear();
    // The size is not used. Asking for it makes the slot draw its image again, and that leaves the
    // font call whose colour is checked.
    slot.image_size();
    ASSERT_FALSE(font->calls.empty()) << "drawn in the name font";
    EXPECT_EQ(font->calls.back().color, Brio::Color(10, 20, 30, 255));
}

// The found name is looked up after a draw, in the panel's own list of found slots and no longer
// among the open ones. The cell number is read before the removal, so the place can be compared
// afterwards.
TEST_F(MosaicHunt3ByNamePanel, AFoundNameStaysDrawnInItsFreedCellInTheTakenColour) {
    const unsigned cell = hidden_task->slot_index(slot_of("dd"));
    hidden_task->on_entry_removed(item("dd"));
    Brio::MemoryImage image;
    draw(image);
    ASSERT_EQ(panel().found_slots().count("dd"), 1u);
    const auto& found = *panel().found_slots().at("dd");
    EXPECT_EQ(found.color(), Brio::Color(1, 2, 3, 255));
    // The 20 is the width of "dd" at 10 pixels a letter, so the found name is centred just as it
    // was before.
    EXPECT_EQ(found.position(), panel().cell_position(cell, 20));
}

}  // namespace
