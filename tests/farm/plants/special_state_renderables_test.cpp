// The looks of special plants: a by-name state that holds the plant until its animation has
// played, the caught pest's look, the storage gauge and the composite of per-node sub-states.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/plants/by_name_vegetation_state_renderable.h"
#include "farm/plants/catched_bug_state_renderable.h"
#include "farm/plants/change_capacity_state_renderable.h"
#include "farm/plants/fly_catcher_vegetation_state_renderable.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation_render.h"
#include "special_plants_fixtures.h"

namespace {

using sun_vale::ByNameVegetationStateRenderable;
using sun_vale::FlyCatcherVegetationStateRenderable;

// The tests build the states of a plant called "pot" by hand, move their animations to chosen
// times, and check when a state lets the plant go and what it draws. A state finds its animation
// by name among the files registered for the plant type, so a test registers them before it asks
// the state for them. The settings of a single look sit below the type's renderables node and may
// change between two calls. The composite keeps named sub-states per node and works with the
// current one of each.
class SpecialRenderablesTest : public special_plants_test::SpecialPlantsTest {
protected:
    SpecialRenderablesTest() {
        canvas_.Create(400, 200);
        type("pot", "functions", "normal");
        // The registered squares are 10 high, so a height of 10 keeps the zoom at 1 and pixel
        // offsets equal those of the animation.
        type("pot", "height", "10");
    }
    std::uint32_t pixel(int x, int y) { return canvas_.GetBits()[y * 400 + x]; }

    Brio::MemoryImage canvas_;
};

TEST_F(SpecialRenderablesTest, AOneShotByNameStateHoldsUntilPlayedOrBrakedAndLeavesRewound) {
    plant_animation("pot", "pot_eat");
    const auto plant = planted("pot");
    ByNameVegetationStateRenderable eat(plant.get(), "pot_eat", false);
    const auto& render = eat.animation(std::string());
    ASSERT_TRUE(render);
    render->set_time(render->play_time());
    EXPECT_FALSE(eat.is_finished()) << "a time equal to the play time has not played past the end";
    EXPECT_FALSE(eat.can_leave());
    // The time was exactly the 4 s play time, and this small step takes it past the end. The
    // can_leave() below also changes the state: when it answers yes it sets the time back to 0.
    render->update(0.01f);
    EXPECT_TRUE(eat.can_leave());
    EXPECT_EQ(render->time(), 0.0f) << "leaving rewinds";

    type("pot", "loop", "true", "/renderables/pot_eat");
    // 10 s is well past the 4 s the animation plays, so the refusal comes from the loop setting
    // alone. That setting was made after the state was built and still counts.
    render->set_time(10.0f);
    EXPECT_FALSE(eat.can_leave()) << "a looping state is never finished";
    eat.set_force_brake(true);
    EXPECT_TRUE(eat.can_leave());
    EXPECT_FALSE(eat.force_brake()) << "the brake is used up";
    EXPECT_FALSE(eat.can_leave());
    ByNameVegetationStateRenderable idle(plant.get(), "pot_eat", true);
    EXPECT_TRUE(idle.can_leave()) << "an interruptible state may always be left";
}

TEST_F(SpecialRenderablesTest, ABrakedCaughtPestLookMayBeLeftAndStaysBraked) {
    plant_animation("pot", "pot_catch_stad_2");
    const auto plant = planted("pot");
    auto ant = pest("ant", 10.0f, 10.0f);
    sun_vale::CatchedBugStateRenderable caught(plant.get(), ant.get(), 2);
    EXPECT_EQ(caught.animation_name(), "pot_catch_stad_2");
    ASSERT_TRUE(caught.animation(std::string()));
    EXPECT_FALSE(caught.can_leave()) << "the catch plays first";
    caught.set_force_brake(true);
    // Two questions in a row: unlike the by-name state, this one does not use the brake up, so the
    // second answer and the flag stay true.
    EXPECT_TRUE(caught.can_leave());
    EXPECT_TRUE(caught.can_leave());
    EXPECT_TRUE(caught.force_brake());

    Brio::Graphics g(&canvas_);
    caught.draw(g);
    // Drawing works on the live pest, so its position has to be the same (10, 10) after the draw
    // as before it.
    EXPECT_EQ(ant->position(), sun_vale::Bug::PointF(10.0f, 10.0f)) << "the pest's place is given back";
}

TEST_F(SpecialRenderablesTest, AStorageGaugeShowsItsFillAsTheFrameOfItsPlantLayer) {
    // The gauge needs the plain name and its _bg, _fg and _pa variants; the next test registers
    // only the first and gets no layers.
    for (const char* name : {"capacity_1", "capacity_1_bg", "capacity_1_fg", "capacity_1_pa"})
        plant_animation("pot", name);
    plant_animation("pot", "pot");
    const auto plant = planted("pot");
    auto composite = boost::make_shared<FlyCatcherVegetationStateRenderable>(plant.get(), true);
    sun_vale::ChangeCapacityStateRenderable gauge(composite, plant.get(), "capacity_1");
    Brio::Graphics g(&canvas_);
    for (const float fill : {0.0f, 0.5f, 1.0f}) {
        // The fill is a share of the plant layer's 4 s: 0 shows time 0, 0.5 shows 2 s and 1 shows
        // 4 s.
        gauge.set_fill(fill);
        gauge.draw(g);
        const auto& layers = gauge.storage_layers(std::string());
        ASSERT_TRUE(layers);
        EXPECT_FLOAT_EQ(layers->plant->time(), 4.0f * fill) << fill;
    }
    const auto& layers = gauge.storage_layers(std::string());
    EXPECT_EQ(gauge.animation(std::string()), layers->plant);
    EXPECT_FALSE(gauge.can_leave());
    EXPECT_EQ(gauge.resources().size(), 4u);
}

TEST_F(SpecialRenderablesTest, AGaugeWithoutAllItsLayersDrawsNothing) {
    plant_animation("pot", "capacity_1");
    const auto plant = planted("pot");
    sun_vale::ChangeCapacityStateRenderable gauge(boost::shared_ptr<sun_vale::VegetationStateRenderable>(), plant.get(),
                                                  "capacity_1");
    Brio::Graphics g(&canvas_);
    gauge.draw(g);
    EXPECT_FALSE(gauge.storage_layers(std::string()));
    EXPECT_EQ(pixel(100, 100) >> 24, 0u);
}

TEST_F(SpecialRenderablesTest, ASubStateOfNegativePriorityDrawsUnderTheBody) {
    plant_animation("pot", "pot", 0);
    give_animation("data/vegetations_a3d/pot/pot_red.a3d", hud_test::quad_animation(0, 0, 10, 10, 0xFFFF0000u));
    const auto plant = planted("pot");
    FlyCatcherVegetationStateRenderable composite(plant.get(), true);
    composite.add_sub_renderable(0, "red",
                                 boost::make_shared<ByNameVegetationStateRenderable>(plant.get(), "pot_red", true));
    composite.set_sub_state(0, "red");
    const auto at = plant->position();
    Brio::Graphics g(&canvas_);
    type("pot", "draw_priority", "-1", "/renderables/pot_red");
    composite.draw(g);
    // White and red differ in the green byte: 0xFF for the body, 0 for the sub-state. That byte at
    // the middle of the 10 x 10 square therefore tells which was drawn last.
    EXPECT_GT((pixel(at.x + 5, at.y + 5) >> 8) & 0xFFu, 0xF0u) << "the white body over the sub-state";
    type("pot", "draw_priority", "0", "/renderables/pot_red");
    // The same canvas is drawn over again, so the sub-state has to cover the white left by the
    // first draw.
    composite.draw(g);
    EXPECT_EQ((pixel(at.x + 5, at.y + 5) >> 8) & 0xFFu, 0u) << "equal priorities keep the body first";
}

TEST_F(SpecialRenderablesTest, ANodeWhoseSubStateHasNoLookIsSkippedAndMayBeLeft) {
    plant_animation("pot", "pot_eat");
    const auto plant = planted("pot");
    FlyCatcherVegetationStateRenderable composite(plant.get(), false);
    composite.add_sub_renderable(0, "eat",
                                 boost::make_shared<ByNameVegetationStateRenderable>(plant.get(), "pot_eat", false));
    composite.add_sub_renderable(0, "catched", nullptr);
    composite.set_sub_state(0, "catched");
    // Two ways to have no look: node 0 names a state registered as null, node 1 names a state that
    // was not added at all. Update and draw have to pass over both.
    composite.set_sub_state(1, "missing");
    Brio::Graphics g(&canvas_);
    composite.update(0.1f);
    composite.draw(g);
    EXPECT_FALSE(composite.current_sub_renderable(0));
    composite.set_sub_state(0, "eat");
    EXPECT_EQ(composite.sub_state_name(0), "eat");
    EXPECT_FALSE(composite.can_leave()) << "the plant never leaves the composite";
    EXPECT_EQ(composite.resources().size(), 1u) << "the sub-states' animations, empty entries passed over";
}

TEST_F(SpecialRenderablesTest, LooksComeBackWithTheirPlant) {
    type("pot", "functions", "");
    const auto plant = planted("pot");
    auto composite = boost::make_shared<FlyCatcherVegetationStateRenderable>(plant.get(), true);
    composite->add_sub_renderable(0, "eat",
                                  boost::make_shared<ByNameVegetationStateRenderable>(plant.get(), "pot_eat", false));
    composite->add_sub_renderable(0, "catched", nullptr);
    // The gauge points back at the composite that holds it, so the saved data contains a loop that
    // loading has to close again.
    composite->add_sub_renderable(
        3, "normal", boost::make_shared<sun_vale::ChangeCapacityStateRenderable>(composite, plant.get(), "capacity_4"));
    composite->set_sub_state(0, "eat");
    composite->set_sub_state(3, "normal");
    composite->set_force_brake(true);
    plant->add_state_renderable("look", composite);

    const auto copy = items_test::loaded<sun_vale::Vegetation>(items_test::saved(plant));
    ASSERT_TRUE(copy);
    const auto* read = dynamic_cast<FlyCatcherVegetationStateRenderable*>(copy->renderables().at("look").get());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->force_brake());
    EXPECT_EQ(read->sub_states(), composite->sub_states());
    ASSERT_EQ(read->sub_renderables().at(0).size(), 2u);
    EXPECT_FALSE(read->sub_renderables().at(0).at("catched"));
    const auto* eat = dynamic_cast<ByNameVegetationStateRenderable*>(read->sub_renderables().at(0).at("eat").get());
    ASSERT_TRUE(eat);
    EXPECT_EQ(eat->animation_name(), "pot_eat");
    EXPECT_FALSE(eat->interruptible());
    // The look must refer to the loaded plant and not to the saved one, which is still alive here,
    // so only comparing addresses can tell them apart.
    EXPECT_EQ(eat->vegetation(), copy.get());
    const auto* gauge =
        dynamic_cast<sun_vale::ChangeCapacityStateRenderable*>(read->sub_renderables().at(3).at("normal").get());
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->parent().get(), read) << "the gauge hangs on the composite read with it";
    EXPECT_TRUE(read->body());
}

}  // namespace
