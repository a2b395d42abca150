// The effects drawer: one phase at a time in name order, the take phase cut short when the
// level falls, an effect that stays on, a fresh record after the old one went, phases without
// their animation, drawing, and the record that replays the take phase.
#include "farm/plants/vegetation_effects_drawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "farm/hud/hud_fixtures.h"
#include "farm/plants/items_fixtures.h"
#include "farm/plants/vegetation.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/io/stream.h"

using sun_vale::VegetationEffectsDrawer;

namespace {

// Take and lose animations of 4 s for "defence" and "without_water"; "hydro_veg_near" has none.
class VegetationEffectsDrawerTest : public items_test::ItemsTest {
protected:
    // The plant and the drawer are built before this body runs, so the drawer exists before its
    // animations do and has to look them up later than its own construction.
    VegetationEffectsDrawerTest() {
        for (const char* name : {"defence_take", "defence_lose", "without_water_take", "without_water_lose"}) {
            give_animation(std::string("data/effects/vegetation/") + name + ".a3d",
                           hud_test::quad_animation(0, 0, 4, 4, 0xFFFF0000u, 8));
        }
    }
    std::string current() const { return drawer.current() ? drawer.current()->name : "-"; }
    // The current effect's phase: "take", "lose" or "-".
    std::string phase() const {
        const VegetationEffectsDrawer::Effect* e = drawer.current();
        if (!e) return "-";
        return e->taken ? "lose" : "take";
    }

    sun_vale::Vegetation plant{"rose", "location_1"};
    VegetationEffectsDrawer drawer{&plant};
};

}  // namespace

TEST_F(VegetationEffectsDrawerTest, EffectsPlayOneAtATimeInNameOrder) {
    plant.effects()->without_water = 0.2f;
    plant.effects()->defence = 0.5f;
    // `update` takes the levels from the plant's effects, while the tests below feed levels by
    // `set_effect` and move time by `step`. "defence" comes first by name although it was set
    // second.
    drawer.update(0.01f);
    EXPECT_EQ(current(), "defence");
    drawer.update(5.0f);  // the take animation runs out
    // Five seconds outlast the 4 s animation; this short step lets the drawer hand over to the
    // next waiting effect.
    drawer.update(0.01f);
    EXPECT_EQ(current(), "without_water") << "then the next waiting one";
    EXPECT_TRUE(drawer.effects().at("defence").taken);
    drawer.update(5.0f);
    drawer.update(0.01f);
    EXPECT_EQ(current(), "-") << "effects that stay on show nothing after their take phase";
    EXPECT_EQ(drawer.effects().size(), 2u);

    plant.effects()->defence = 0.0f;
    drawer.update(0.01f);
    EXPECT_EQ(current(), "defence");
    EXPECT_EQ(phase(), "lose");
    drawer.update(5.0f);
    drawer.update(0.01f);
    EXPECT_EQ(drawer.effects().count("defence"), 0u) << "erased once lost";

    plant.effects()->defence = 1.0f;
    drawer.update(0.01f);
    EXPECT_EQ(current(), "defence");
    EXPECT_EQ(phase(), "take") << "a fresh record after the old one went";
}

TEST_F(VegetationEffectsDrawerTest, ALevelThatFallsCutsTheTakeShortAndNoNumberChangesNothing) {
    drawer.set_effect("defence", 1.0f);
    drawer.step(0.01f);
    drawer.step(1.0f);
    // NaN is neither above nor below any number, so it counts as neither a rise nor a fall and the
    // take phase goes on.
    drawer.set_effect("defence", std::nanf(""));
    EXPECT_EQ(phase(), "take");
    drawer.set_effect("defence", 0.0f);
    drawer.step(1.0f);
    EXPECT_EQ(phase(), "lose");
    EXPECT_EQ(drawer.current()->lose_render->time(), 1.0f);
    // The first step of 0.01 s picked the effect without moving its animation, so the step of 1 s
    // leaves the take time at exactly 1.0, not 1.01.
    EXPECT_EQ(drawer.current()->take_render->time(), 1.0f) << "the take animation stopped where it was";
}

TEST_F(VegetationEffectsDrawerTest, PhasesWithoutTheirAnimationEndAtOnce) {
    drawer.set_effect("hydro_veg_near", 1.0f);
    drawer.set_effect("without_water", 1.0f);
    drawer.step(0.01f);
    EXPECT_EQ(current(), "hydro_veg_near");
    drawer.step(0.01f);
    EXPECT_EQ(current(), "without_water") << "a take phase without its animation blocks no one";
    drawer.set_effect("hydro_veg_near", 0.0f);
    // The long step runs out the take phase of "without_water"; the two short ones give the lose
    // phase of "hydro_veg_near" its turn and its end.
    drawer.step(5.0f);
    drawer.step(0.01f);
    drawer.step(0.01f);
    EXPECT_EQ(drawer.effects().count("hydro_veg_near"), 0u) << "nor a lose phase without one";
}

TEST_F(VegetationEffectsDrawerTest, TheCurrentPhaseIsDrawnAtThePoint) {
    Brio::MemoryImage image;
    image.Create(64, 64);
    Brio::Graphics g(&image);
    drawer.draw(g, {20, 30});
    // Row 31, column 21 of an image 64 pixels wide: one pixel inside the quad's corner at (20,
    // 30). The top byte is the alpha.
    EXPECT_EQ(image.GetBits()[31 * 64 + 21] >> 24, 0u) << "nothing current";
    drawer.set_effect("defence", 1.0f);
    drawer.step(0.01f);
    drawer.draw(g, {20, 30});
    const std::uint32_t drawn = image.GetBits()[31 * 64 + 21];
    EXPECT_EQ(drawn >> 24, 255u);
    EXPECT_GT((drawn >> 16) & 255u, 240u) << std::hex << drawn;
    EXPECT_EQ(drawn & 0xFFFFu, 0u);
    // Column 19 lies one pixel left of the point, so a quad drawn too far left would show here.
    EXPECT_EQ(image.GetBits()[31 * 64 + 19] >> 24, 0u);
    drawer.clear();
    EXPECT_EQ(current(), "-");
    EXPECT_TRUE(drawer.effects().empty());
}

TEST_F(VegetationEffectsDrawerTest, LoadingReplaysTheTakePhase) {
    drawer.set_effect("defence", 1.0f);
    drawer.set_effect("without_water", 1.0f);
    drawer.step(2.0f);
    // The first step picked "defence" and this one plays 2 of its 4 s, so the record is saved in
    // the middle of the phase.
    drawer.step(2.0f);
    drawer.set_vegetation(nullptr);
    std::stringbuf buffer;
    {
        // The stream ends with this block, before the buffer is read, so anything it still holds
        // back is written by then.
        quill::io::OStream out(&buffer);
        drawer.save(out);
    }
    VegetationEffectsDrawer loaded;
    std::stringbuf input(buffer.str());
    quill::io::IStream in(&input);
    loaded.load(in);
    ASSERT_TRUE(in);
    ASSERT_EQ(loaded.effects().size(), 2u);
    EXPECT_EQ(loaded.current(), nullptr);
    // Loading leaves no effect current; a step of no length is enough to pick one, and it keeps
    // the animation's time at 0.
    loaded.step(0.0f);
    ASSERT_NE(loaded.current(), nullptr);
    EXPECT_EQ(loaded.current()->name, "defence");
    EXPECT_EQ(loaded.current()->take_render->time(), 0.0f) << "from the start";
    EXPECT_EQ(loaded.effects().at("without_water").take_animation_name, "without_water_take");
}
