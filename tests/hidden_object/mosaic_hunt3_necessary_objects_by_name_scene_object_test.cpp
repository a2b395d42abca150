// The hidden-object find-by-name task: its cells (kept, freed and refilled), their record and
// damaged records, the burn-out take and the panel's fresh layout on "show_object".
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "adventure/interface/burn_out_take_item_by_name_renderable.h"
#include "adventure/tasks/by_name_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "quill/io/stream.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using Task = ho::MosaicHunt3NecessaryObjectsByNameSceneObject;

// The title is the name widened character by character, which is right for the plain ASCII names
// used in these tests.
wt::NecessaryObjectByNameSlot name_slot(const std::string& name, const std::string& context = "") {
    return wt::NecessaryObjectByNameSlot(context, name, std::u16string(name.begin(), name.end()));
}

// The adventure task's record, as the base writes it for an empty task.
void write_base_record(quill::io::OStream& out) { wt::NecessaryObjectsByNameSceneObject().save(out); }

// Writes one cell field by field in the order the task reads them. The context belongs to the
// record from version 1 on, so for version 0 the argument is dropped and nothing is written in its
// place.
void write_cell(quill::io::OStream& out, std::int32_t version, const std::string& context, const std::string& name,
                bool occupied) {
    out.write_int(version);
    if (version >= 1) out.write_std_string(context);
    out.write_std_string(name);
    out.write_wide_block(std::u16string(name.begin(), name.end()));
    out.write_bool(occupied);
}

// The cells are 0 to 3 for a to d, and removing c and a frees 2 and 0. Then e takes 0, although 2
// was freed first, f takes 2, and g finds none free and becomes cell 4.
TEST(MosaicHunt3ByNameCells, ANameKeepsItsCellAndNewNamesTakeTheLowestFreedCell) {
    Task task;
    // The lookup also assigns: a name without a cell is given one, so the returned index can be
    // ignored here.
    for (const char* name : {"a", "b", "c", "d"}) task.slot_index(name_slot(name));
    EXPECT_EQ(task.cells_count(), 4);
    for (const char* gone : {"c", "a"}) task.on_entry_removed(boost::make_shared<wt::ItemByNameSceneObject>(gone, 0));
    EXPECT_FALSE(task.cell_at(0).occupied);
    EXPECT_EQ(task.cell_at(0).title, u"a") << "the found name stays in its cell";
    // Asking for a found name is a mere lookup. It returns the old cell without occupying it,
    // which is why e can still take cell 0 on the next line but one.
    EXPECT_EQ(task.slot_index(name_slot("a")), 0u) << "a name with a freed cell gets it back";
    EXPECT_FALSE(task.cell_at(0).occupied) << "and the cell stays free";
    EXPECT_EQ(task.slot_index(name_slot("e")), 0u);
    EXPECT_EQ(task.slot_index(name_slot("f")), 2u);
    EXPECT_EQ(task.slot_index(name_slot("g")), 4u) << "every cell taken: appended";
    EXPECT_EQ(task.cell_at(0).object_name, "e");
    EXPECT_TRUE(task.cell_at(0).occupied);
    task.on_entry_removed(boost::make_shared<wt::ItemByNameSceneObject>("unknown", 0));
    EXPECT_EQ(task.cells_count(), 5) << "no matching cell changes nothing";
}

// The count and the access by index look at the current context, while the full map shows all of
// them. An index without a cell yields an empty cell instead of reading past the end.
TEST(MosaicHunt3ByNameCells, AContextWithoutCellsHasNoneAndTheEmptyCell) {
    Task task;
    task.slot_index(name_slot("a", "cellar"));
    EXPECT_EQ(task.cells_count(), 0) << "the current context is the empty one";
    const ho::NameCell& empty = task.cell_at(0);
    EXPECT_TRUE(empty.object_name.empty());
    EXPECT_FALSE(empty.occupied);
    EXPECT_EQ(task.cells().at("cellar").size(), 1u);
}

TEST(MosaicHunt3ByNameRecord, CellsTravelInTheRecordPerContext) {
    Task task;
    for (const char* name : {"a", "b"}) task.slot_index(name_slot(name));
    task.slot_index(name_slot("x", "cellar"));
    // Frees a cell before saving, so the record has to carry the name and the free state together,
    // not just the occupied cells.
    task.on_entry_removed(boost::make_shared<wt::ItemByNameSceneObject>("b", 0));
    const auto back = scene_test::record_round_trip(task);
    EXPECT_EQ(back->cells().size(), 2u);
    ASSERT_EQ(back->cells_count(), 2);
    EXPECT_EQ(back->cell_at(1).object_name, "b");
    EXPECT_FALSE(back->cell_at(1).occupied);
    EXPECT_TRUE(back->cell_at(0).occupied);
    EXPECT_EQ(back->cells().at("cellar").at(0).task_context, "cellar");
}

// The layout is version, adventure record, number of contexts, then for each context its name and
// cells. Where the count is expected, -2 is a marker and the real count, here 3, follows it.
TEST(MosaicHunt3ByNameRecord, ReadsTheMinusTwoMarkerAndCellsOfVersionZero) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
        write_base_record(out);
        out.write_int(std::int32_t{1});
        out.write_std_string("");
        out.write_int(std::int32_t{-2});
        out.write_int(std::int32_t{3});
        write_cell(out, 1, "", "a", true);
        // Each cell carries its own version, so old and new ones may stand side by side. The
        // version-1 cell after this one would be misread if the reader looked for a context here.
        write_cell(out, 0, "ignored", "b", false);
        write_cell(out, 1, "", "c", true);
    }
    quill::io::IStream in(&buffer);
    Task task;
    task.load(in);
    EXPECT_TRUE(in.good());
    ASSERT_EQ(task.cells_count(), 3);
    EXPECT_EQ(task.cell_at(1).object_name, "b");
    EXPECT_TRUE(task.cell_at(1).task_context.empty()) << "a version-0 cell has no context";
    EXPECT_FALSE(task.cell_at(1).occupied);
}

// Contexts are read one after the other, and each is kept once it is complete. The failure in
// "cellar" therefore costs that context alone, and the stream is left in a failed state for the
// caller to see.
TEST(MosaicHunt3ByNameRecord, ADamagedContextIsDroppedAndTheOnesBeforeItStay) {
    const struct {
        const char* what;
        std::int32_t count;
        int cells_written;
    } cases[] = {{"a negative count", -5, 0}, {"a count beyond the stream", 1000000, 1}};
    for (const auto& c : cases) {
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            out.write_int(std::int32_t{0});
            write_base_record(out);
            out.write_int(std::int32_t{2});
            out.write_std_string("");
            out.write_int(std::int32_t{1});
            write_cell(out, 1, "", "kept", true);
            out.write_std_string("cellar");
            // The count goes out as given, without the -2 marker, so -5 reaches the reader as a
            // plain negative count.
            out.write_int(c.count);
            for (int i = 0; i < c.cells_written; ++i) write_cell(out, 1, "cellar", "lost", true);
        }
        quill::io::IStream in(&buffer);
        Task task;
        task.load(in);
        EXPECT_FALSE(in.good()) << c.what;
        EXPECT_EQ(task.cells().size(), 1u) << c.what;
        EXPECT_EQ(task.cell_at(0).object_name, "kept") << c.what;
    }
}

class MosaicHunt3ByNameHall : public by_name_test::ByNameHall {
protected:
    // The task is put in place before the start, so the hall lists its objects through the
    // hidden-object task and creates that task's panel.
    MosaicHunt3ByNameHall() {
        task = hidden_task;
        start();
    }
    // Draws the panel once, which lays it out and clears its request.
    void draw_panel() {
        // The pixels are never looked at, so the image is not cleared. The drawing matters for its
        // side effect on the panel's request.
        Brio::MemoryImage image;
        image.Create(400, 100);
        Brio::Graphics g(&image);
        task->control()->on_draw(g);
    }
    boost::shared_ptr<Task> hidden_task = boost::make_shared<Task>();
};

TEST_F(MosaicHunt3ByNameHall, ShowingOrHidingAListedObjectAsksForAFreshLayout) {
    ASSERT_TRUE(task->control());
    ASSERT_FALSE(listed().empty());
    const std::string unlisted = is_listed("a") && is_listed("b") && is_listed("c") && is_listed("d") ? "e" : "a";
    // An empty name, a name no object has and an object that is not on the list must all be
    // ignored. The panel is drawn before each action, so a request left from an earlier round
    // cannot be mistaken for a new one.
    for (const std::string& name : {std::string(), std::string("nobody"), unlisted}) {
        draw_panel();
        run(action("show_object", "name", name));
        EXPECT_FALSE(task->control()->dirty()) << "'" << name << "'";
    }
    // Clears the panel's request once more, so the one found after the next action must come from
    // hiding a listed object.
    draw_panel();
    run(action("hide_object", "name", listed().front()));
    EXPECT_TRUE(task->control()->dirty());
}

// The delay is read twice, from the task and from the renderable it creates, to show that the
// value is passed on. The cast gives null if the task made another kind of renderable.
TEST_F(MosaicHunt3ByNameHall, ATakenObjectBurnsOutWithTheConfiguredDelay) {
    EXPECT_FLOAT_EQ(hidden_task->remove_from_list_delay(), 0.25f);
    const auto taken = item(listed().front());
    const auto burn = boost::dynamic_pointer_cast<wt::BurnOutTakeItemByNameRenderable>(
        hidden_task->create_take_renderable(taken, {0, 0}, {10, 10}));
    ASSERT_TRUE(burn);
    EXPECT_FLOAT_EQ(burn->delay(), 0.25f);
}

}  // namespace
