// Effects flying along their arcs: depth, the steps of a flight, the particle sizes by name, the
// emitter's image; and the depth order of visual objects.
#include "farm/base/visuals/effects_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "farm/base/visuals/visual_object.h"
#include "kestrel/gui/particles/particle_system.h"
#include "kestrel/properties/property_managers.h"
#include "support/property_documents.h"
#include "visuals_fixtures.h"

using sun_vale::EffectsObject;
using EffectPoint = EffectsObject::Vector;

namespace {

// Gives each test its own property documents and a resource source that knows one particle image,
// so effects can be configured by name without real files.
class Effects : public ::testing::Test {
protected:
    // The key is the part_path that the tests set, "data/prizes/", joined with the particle name
    // "coin".
    Effects() { resources.add_image("data/prizes/coin", farm_test::plain_image(4, 4, 0xFFFFD700u)); }

    static void set_effect(const std::string& name, const std::string& property, const std::string& value) {
        farm_test::set_node_property(quill::kestrel::kCommonPropertyManagerId, "root/effects/" + name, property, value);
    }

    sunvale_test::PropertyDocuments documents;
    farm_test::FakeGameResources resources;
};

}  // namespace

TEST_F(Effects, TheDepthIsTheLowerPointTruncated) {
    EffectsObject effect("water");
    effect.set_points(EffectPoint(100, 300), EffectPoint(400, 200));
    // The larger y counts, since y grows downwards. Both results equal that y plus 410, truncated:
    // 300 gives 710, and 200.7 gives 610.7 and so 610.
    EXPECT_EQ(effect.draw_priority(), 710);
    EXPECT_EQ(effect.draw_key(), 0) << "cached only by an update";
    effect.update(0.1f);
    EXPECT_EQ(effect.draw_key(), 710);
    effect.set_points(EffectPoint(100, 200.7f), EffectPoint(400, 200.7f));
    EXPECT_EQ(effect.draw_priority(), 610);
}

TEST_F(Effects, AFlightStepsUntilItsTimeIsPassedAndTheEmitterFollowsThePath) {
    set_effect("water", "time", "1");
    set_effect("water", "interpolator_k", "50");
    set_effect("prizes", "part_path", "data/prizes/");
    EffectsObject effect("water");
    EXPECT_EQ(effect.time(), 1);
    EXPECT_EQ(effect.emitter(), nullptr) << "no skin entry, no emitter";
    effect.set_points(EffectPoint(0, 100), EffectPoint(200, 100));
    EXPECT_EQ(effect.path().duration(), 1);

    // Finished from the step that reaches the duration; the step after it still moves.
    const float remaining[] = {0.75f, 0.5f, 0.25f, 0, -0.25f};
    // Steps of 0.25 are exact in binary, so the exact comparisons hold. The fourth step brings the
    // elapsed time to 1 and finishes the flight, yet the fifth still runs because 1 has not been
    // passed; at 1.25 the updates stop counting.
    for (int step = 0; step < 5; ++step) {
        effect.update(0.25f);
        EXPECT_EQ(effect.remaining(), remaining[step]) << step;
        EXPECT_EQ(effect.is_finished(), step >= 3) << step;
    }
    EXPECT_EQ(effect.elapsed(), 1.25f);
    effect.update(0.25f);
    EXPECT_EQ(effect.elapsed(), 1.25f) << "a finished flight takes no step";
    // The elapsed time overshoots the duration, but the position is held at the end point.
    EXPECT_EQ(effect.position(), EffectPoint(200, 100));

    // A designer's edit of the time reaches the effect at once; its path keeps its duration.
    set_effect("water", "time", "3");
    EXPECT_EQ(effect.time(), 3);
    // The path took its duration when set_points was called, so the live property and the path can
    // differ during a flight.
    EXPECT_EQ(effect.path().duration(), 1);

    // With an emitter: it starts at the start point and moves along the raised arc, leaving
    // what it emitted behind.
    set_effect("prizes", "time", "2");
    set_effect("prizes", "interpolator_k", "50");
    EffectsObject prize("prizes");
    // The image comes before set_points because it creates the emitter, which set_points then
    // places at the start.
    prize.set_particle_image("coin");
    ASSERT_NE(prize.emitter(), nullptr);
    prize.set_points(EffectPoint(0, 100), EffectPoint(200, 100));
    EXPECT_EQ(prize.emitter()->location_x(), 0);
    // One second of two is halfway: x is 100, and y is 50, which is 50 above the straight line at
    // y = 100 because the arc is raised.
    prize.update(1);
    EXPECT_FLOAT_EQ(prize.emitter()->location_x(), 100);
    EXPECT_FLOAT_EQ(prize.emitter()->location_y(), 50);
    EXPECT_EQ(prize.position(), prize.path().point_at(1));
}

// No time property is set here, so a step as short as 0.01 s already completes the flight, and the
// emitter lands on the end point instead of somewhere along the arc.
TEST_F(Effects, WithoutATimeTheFirstUpdateEndsTheFlightAtTheEndPoint) {
    set_effect("prizes", "part_path", "data/prizes/");
    EffectsObject effect("prizes");
    effect.set_particle_image("coin");
    effect.set_points(EffectPoint(10, 10), EffectPoint(90, 40));
    effect.update(0.01f);
    EXPECT_TRUE(effect.is_finished());
    EXPECT_EQ(effect.emitter()->location_x(), 90);
    EXPECT_EQ(effect.emitter()->location_y(), 40);
}

TEST_F(Effects, ProductAndPrizeParticlesShrinkOtherEffectsLoseGravity) {
    struct Case {
        const char* name;
        float start_size, end_size, gravity;
    };
    // The expected values belong to the middle of the flight, 0.5 s of 1 s, starting from sizes 2
    // and 1 and gravity 7. Product and prizes change only the sizes; any other name, like water,
    // keeps the sizes and has its gravity changed to 0.5.
    const Case cases[] = {{"product", 1, 0.5f, 7}, {"prizes", 1.4f, 0.9f, 7}, {"water", 2, 1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_effect(c.name, "time", "1");
        set_effect(c.name, "part_path", "data/prizes/");
        EffectsObject effect(c.name);
        effect.set_particle_image("coin");
        quill::kestrel::hgeParticleSystem* emitter = effect.emitter();
        ASSERT_NE(emitter, nullptr);
        // These values go in after set_particle_image, which makes the emitter, and before the
        // update that adjusts them, so the results do not depend on the emitter's own settings.
        emitter->info().size_start = 2;
        emitter->info().size_end = 1;
        emitter->info().gravity_max = 7;
        effect.set_points(EffectPoint(0, 0), EffectPoint(100, 0));
        effect.update(0.5f);
        EXPECT_FLOAT_EQ(emitter->info().size_start, c.start_size);
        EXPECT_FLOAT_EQ(emitter->info().size_end, c.end_size);
        EXPECT_FLOAT_EQ(emitter->info().gravity_max, c.gravity);
    }
}

TEST_F(Effects, AnUnknownParticleImageKeepsTheEmitter) {
    set_effect("prizes", "part_path", "data/prizes/");
    EffectsObject effect("prizes");
    effect.set_particle_image("coin");
    quill::kestrel::hgeParticleSystem* first = effect.emitter();
    ASSERT_NE(first, nullptr);
    effect.set_particle_image("missing");
    // A failed lookup must leave the running emitter in place, so the effect goes on with its
    // previous image.
    EXPECT_EQ(effect.emitter(), first);
    effect.set_particle_image("coin");
    EXPECT_NE(effect.emitter(), first) << "a found image makes a new emitter";
}

namespace {

// A visual object whose depth can be changed from outside. The id records the order of creation,
// which tells objects with equal keys apart after sorting.
class KeyedObject : public sun_vale::VisualObject {
public:
    KeyedObject(int key, int id) : key(key), id(id) {}
    std::int32_t draw_priority() override { return key; }
    void draw(Brio::Graphics&) override {}
    int key;
    int id;
};

}  // namespace

TEST(VisualObjects, SortByTheCachedKeyAndEqualKeysKeepTheirOrder) {
    std::vector<std::shared_ptr<KeyedObject>> objects;
    const int keys[] = {5, 3, 5, 1, 3, 5};
    for (int i = 0; i < 6; ++i) objects.push_back(std::make_shared<KeyedObject>(keys[i], i));
    // The sort reads the key that update stores, not draw_priority, so each object needs an update
    // first.
    for (auto& object : objects) object->update(0.01f);
    objects[0]->key = -10;  // not updated again: its cached key still counts
    sun_vale::sort_by_draw_key(objects);
    std::vector<int> order;
    for (const auto& object : objects) order.push_back(object->id);
    // Key 1 is id 3, the two 3s are ids 1 and 4, and the three 5s are ids 0, 2 and 5, each group
    // in creation order. Reading the fresh priority of -10 would have put id 0 first.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 0, 2, 5}));
}
