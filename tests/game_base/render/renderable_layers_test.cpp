// Render layers: queued additions, level order, removal, layer settings and layer-position documents.
#include "game_base/render/renderable_layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/render/layer_positions.h"
#include "kestrel/data_folder.h"

namespace quill::kestrel_game {
namespace {

// Writes "u:<name>", "d:<name>" and "r:<name>" for its updates, draws and removals.
class LoggingRenderable : public BaseRenderable {
public:
    // The level is set before the renderable is handed to the layers, so it takes its sorted place
    // at the first update.
    LoggingRenderable(std::vector<std::string>& log, std::string name, int level = 0)
        : log_(log), name_(std::move(name)) {
        set_level(level);
    }
    // Optional; a test uses it to call back into the layers while their update is still running.
    std::function<void()> on_step;

protected:
    // Logs before running the callback, so the entry of this update comes ahead of whatever the
    // callback causes.
    void on_update(float) override {
        log_.push_back("u:" + name_);
        if (on_step) on_step();
    }
    void on_remove() override { log_.push_back("r:" + name_); }
    void on_draw(Brio::Graphics&) override { log_.push_back("d:" + name_); }

private:
    // A reference to the fixture's log, which therefore has to outlive the renderable.
    std::vector<std::string>& log_;
    std::string name_;
};

using Log = std::vector<std::string>;

// Runs layers over a small canvas and checks what reached the renderables purely through the log.
class RenderableLayersTest : public ::testing::Test {
protected:
    boost::shared_ptr<LoggingRenderable> make(const std::string& name, int level = 0) {
        return boost::shared_ptr<LoggingRenderable>(new LoggingRenderable(log, name, level));
    }
    // Runs one update and one draw and returns what they logged. Earlier entries are dropped
    // first, and the swap leaves the log empty, so later checks see new entries alone.
    Log step() {
        log.clear();
        layers.update(0.1f);
        layers.draw(g);
        Log out;
        out.swap(log);
        return out;
    }
    // Declared ahead of the layers, so it is destroyed after them and after the renderables they
    // hold, which refer to it.
    Log log;
    Brio::MemoryImage canvas;
    Brio::Graphics g{&canvas};
    RenderableLayers layers;
};

TEST_F(RenderableLayersTest, AdditionsWaitAndLevelsOrderEachLayer) {
    const auto a = make("a", 3);
    const auto b = make("b", 1);
    const auto c = make("c", 3);
    // Has the lowest level of all but goes into the highest layer; it must still come last, as
    // levels count only within a layer.
    const auto top = make("top", -5);
    layers.add(a, 0);
    layers.add(b, 0);
    layers.add(c, 0);
    layers.add(top, 2);
    EXPECT_EQ(a->owner(), nullptr) << "nothing joins before the update";
    layers.draw(g);
    EXPECT_TRUE(log.empty());

    // Equal levels keep the order of add; higher layers come after lower ones.
    EXPECT_EQ(step(), (Log{"u:b", "u:a", "u:c", "u:top", "d:b", "d:a", "d:c", "d:top"}));
    EXPECT_EQ(a->owner(), &layers);
    // Nothing was added to layer 1, yet it counts: using index 2 makes three layers.
    EXPECT_EQ(layers.layer_count(), 3u);

    // A new level reorders at the next update, not at once.
    b->set_level(9);
    // The log was left empty by step(), so what follows comes from this draw alone and shows the
    // old order.
    layers.draw(g);
    EXPECT_EQ(log, (Log{"d:b", "d:a", "d:c", "d:top"}));
    EXPECT_EQ(step(), (Log{"u:a", "u:c", "u:b", "u:top", "d:a", "d:c", "d:b", "d:top"}));

    // Invisible renderables and hidden layers are updated, not drawn.
    c->hide();
    layers.hide_layer(2);
    // The invisible "c" and the renderable of hidden layer 2 still appear among the updates; both
    // are missing from the draws.
    EXPECT_EQ(step(), (Log{"u:a", "u:c", "u:b", "u:top", "d:a", "d:b"}));
}

TEST_F(RenderableLayersTest, RemovalMinimumLevelsAndPausedLayers) {
    const auto low = make("low", 4);
    const auto high = make("high", 5);
    const auto gone = make("gone", 4);
    layers.add(low, 1);
    layers.add(high, 1);
    layers.add(gone, 1);
    // Level 4 lies below this minimum and level 5 does not, so "low" will be neither updated nor
    // drawn while "high" is.
    layers.set_layer_min_level(1, 5);
    gone->remove();
    EXPECT_EQ(log, (Log{"r:gone"})) << "on_remove runs at the remove call";
    // Added and removed before the update: inserted and dropped by that same update, even
    // below the layer's minimum level.
    EXPECT_EQ(step(), (Log{"u:high", "d:high"}));
    EXPECT_EQ(gone->owner(), nullptr);
    // A level below the minimum merely skips a renderable: "low" is still held beside "high",
    // while "gone" has been dropped.
    EXPECT_EQ(layers.layer(1).renderables.size(), 2u);

    // A paused layer keeps its removed renderables (undrawn) until it runs again.
    layers.set_layer_paused(1, true);
    // The hook runs at once although the layer is paused; what waits for the layer is dropping the
    // renderable from its list.
    high->remove();
    EXPECT_EQ(log, (Log{"r:high"}));
    EXPECT_EQ(step(), Log{});
    EXPECT_EQ(layers.layer(1).renderables.size(), 2u);
    layers.resume_layer(1);
    // The first update after resuming drops "high" without updating or drawing it, leaving "low"
    // as the one entry.
    EXPECT_EQ(step(), Log{});
    EXPECT_EQ(layers.layer(1).renderables.size(), 1u);

    // A removed renderable restored may be added again.
    high->restore();
    // restore() has to come first: a renderable still marked as removed would be dropped again by
    // the update that inserts it.
    layers.add(high, 1);
    EXPECT_EQ(step(), (Log{"u:high", "d:high"}));
}

TEST_F(RenderableLayersTest, LayerSettersGrowAndClearRemovesWhatIsHeld) {
    // Setting a layer that does not exist creates it and those below it, indexes 0 to 7. The new
    // ones are visible and have no effective minimum level.
    layers.set_layer_visible(7, false);
    ASSERT_EQ(layers.layer_count(), 8u);
    for (unsigned i = 0; i < 7; ++i) EXPECT_TRUE(layers.layer(i).visible) << i;
    EXPECT_FALSE(layers.layer(7).visible);
    EXPECT_EQ(layers.layer(0).min_level, INT_MIN);

    const auto held = make("held");
    const auto hidden = make("hidden");
    const auto waiting = make("waiting");
    layers.add(held, 0);
    layers.add(hidden, 7);
    // Lets both renderables join their layers and leaves the log empty, so clear() is seen with
    // two held ones and one still waiting.
    step();
    layers.add(waiting, 0);
    layers.clear();
    EXPECT_EQ(log, (Log{"r:held", "r:hidden"})) << "once each, invisible ones too, never the waiting one";
    EXPECT_EQ(layers.layer_count(), 0u);
    EXPECT_EQ(layers.pending_count(), 0u);
    EXPECT_EQ(held->owner(), nullptr);
    // The waiting one is merely forgotten: it had not joined, so its hook did not run and it can
    // still be added elsewhere.
    EXPECT_FALSE(waiting->is_removed());
}

TEST_F(RenderableLayersTest, ARenderableThatGrowsTheLayersDuringAPassDisturbsNothing) {
    const auto grower = make("grower");
    const auto second = make("second");
    // Runs in the middle of the pass over layer 0. Growing to 41 layers may move their storage, so
    // the pass must not depend on references taken before the callback.
    grower->on_step = [this, second] {
        layers.set_layer_paused(40, false);
        // An addition made during an update waits for the next one, so the first step shows the
        // grower alone.
        layers.add(second, 0);
    };
    layers.add(grower, 0);
    EXPECT_EQ(step(), (Log{"u:grower", "d:grower"}));
    EXPECT_EQ(layers.layer_count(), 41u);
    // Otherwise the next update would add "second" once more.
    grower->on_step = nullptr;
    EXPECT_EQ(step(), (Log{"u:grower", "u:second", "d:grower", "d:second"}));
}

constexpr const char* kLayerPositions = R"(<?xml version="1.0" encoding="windows-1251"?>
<root>
  <Tree position="10; 20" scale="1"/>
  <tree_shadow position="13; 24"/>
  <rock position="5; 5"><container items="a; b"/></rock>
  <rock_shadow position="1; 2"/>
  <bush scale="2"/>
  <bush_shadow position="1; 1"/>
  <ghost_shadow position="0; 0"/>
  <ROCK position="7; 9" container_items="old"><container items="x"/></ROCK>
</root>
)";

// Loads the same document with and without folding, then two that must fail.
TEST(LayerPositionsTest, ShadowsFoldIntoTheirBaseEntries) {
    kestrel_test::DataFolder data;
    data.write("scene/layer_positions.xml", kLayerPositions);
    LayerPositions table;
    ASSERT_TRUE(load_layer_positions(table, "scene", true));
    std::vector<std::string> names;
    list_layer_positions(table, names);
    // Names are stored in lower case and listed in order. "ghost_shadow" has no base entry, so
    // folding leaves no trace of it here.
    EXPECT_EQ(names, (std::vector<std::string>{"bush", "rock", "tree"}));

    logic::Action entry;
    ASSERT_TRUE(find_layer_position(table, "tree", entry));
    EXPECT_EQ(entry.name(), "tree");
    // The offset is the shadow's position minus that of the base: 13 - 10 = 3 and 24 - 20 = 4.
    EXPECT_EQ(entry.params().at("shadow_offset"), "3; 4");
    EXPECT_EQ(entry.params().at("scale"), "1");
    EXPECT_FALSE(find_layer_position(table, "Tree", entry)) << "names are compared as given";

    // The later element of a name replaces the earlier; "container/@items" wins over an
    // attribute of that name; a negative offset keeps its sign.
    ASSERT_TRUE(find_layer_position(table, "rock", entry));
    EXPECT_EQ(entry.params().at("container_items"), "x");
    // Computed from the later element at (7, 9), not from the first at (5, 5): 1 - 7 = -6 and 2 -
    // 9 = -7.
    EXPECT_EQ(entry.params().at("shadow_offset"), "-6; -7");
    // A base without a position gets no offset.
    ASSERT_TRUE(find_layer_position(table, "bush", entry));
    EXPECT_EQ(entry.params().count("shadow_offset"), 0u);

    // Without folding the shadows remain entries of their own. The eight elements give seven
    // names, because "rock" and "ROCK" share one.
    ASSERT_TRUE(load_layer_positions(table, "scene", false));
    list_layer_positions(table, names);
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(table.at("tree_shadow").params().at("position"), "13; 24");

    // A failed load also empties the table, so entries of the previous scene cannot be mistaken
    // for those of the missing one.
    EXPECT_FALSE(load_layer_positions(table, "nowhere", true));
    EXPECT_TRUE(table.empty());
    // Well-formed XML, but with a root element other than the expected one, which counts as a
    // failure too.
    data.write("bad/layer_positions.xml", "<other/>");
    EXPECT_FALSE(load_layer_positions(table, "bad", true));
}

}  // namespace
}  // namespace quill::kestrel_game
