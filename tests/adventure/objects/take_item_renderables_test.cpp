// Take renderables: the pulse and whirl of a taken picture, its single completion, and the
// sparkles that trail a flying picture.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/objects/take_item_particles_renderable.h"
#include "adventure/objects/take_object_renderable.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"

namespace {

namespace wt = quill::wander_trail;
using Point = quill::math::Point2<int>;
using PointF = quill::math::Point2<float>;
using Size = quill::math::Dimensions2<int>;

TEST(TakeObjectRenderable, PulsesOutByTenPixelsThenWhirlsIntoTheRectangle) {
    wt::TakeObjectRenderable flight(scene_test::scene_test_image(30, 40), Point(100, 100), Point(500, 20), Size(60, 40),
                                    0);
    int completions = 0;
    flight.set_completion([&completions] { ++completions; });
    flight.update(0.1f);
    PointF corners[4];
    ASSERT_TRUE(flight.picture()->corners(corners));
    // The top-left corner lies 25 from the centre (115, 120) and is pushed to 35 along the same
    // line, (94, 92); two thirds of the first step are done.
    EXPECT_NEAR(corners[0].x, 100 - 6 * 2.0f / 3, 0.05f);
    EXPECT_NEAR(corners[0].y, 100 - 8 * 2.0f / 3, 0.05f);
    for (int i = 0; i < 120; ++i) flight.update(0.01f);
    EXPECT_FALSE(flight.finished()) << "1.3 seconds";
    for (int i = 0; i < 20; ++i) flight.update(0.01f);
    EXPECT_TRUE(flight.finished()) << "about 1.4 seconds";
    EXPECT_TRUE(flight.is_removed());
    ASSERT_TRUE(flight.picture()->corners(corners));
    // 30 x 40 fitted into 60 x 40 keeps its aspect: 30 x 40 centred at (530, 40).
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 530, 0.5f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2, 40, 0.5f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 30, 0.5f);
    EXPECT_EQ(completions, 1);
    flight.remove();
    EXPECT_EQ(completions, 1);
}

TEST(TakeObjectRenderable, RemovedEarlyItCompletesOnceAndAPictureWithoutAreaSkipsThePulse) {
    wt::TakeObjectRenderable early(scene_test::scene_test_image(10, 10), Point(0, 0), Point(50, 50), Size(10, 10), 0);
    int completions = 0;
    early.set_completion([&completions] { ++completions; });
    early.update(0.1f);
    early.remove();
    early.remove();
    early.update(2.0f);
    EXPECT_EQ(completions, 1);

    wt::TakeObjectRenderable flat(scene_test::scene_test_image(0, 0), Point(0, 0), Point(50, 50), Size(10, 10), 0);
    flat.update(0.5f);
    EXPECT_TRUE(flat.finished()) << "only the whirl";
}

TEST(TakeItemParticlesRenderable, StaysOneLevelBelowThePictureAndEndsAfterIt) {
    scene_test::SampleDataFolder sample;
    auto resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
    resources->build_lists();
    resources->load_all();
    auto picture = boost::make_shared<quill::kestrel_game::ImageRenderable>(scene_test::scene_test_image(20, 20), 5);
    wt::TakeItemParticlesRenderable sparkles(*resources, picture, wt::TakeItemParticlesRenderable::below);
    ASSERT_FALSE(sparkles.is_removed()) << "the sample's particles/sick_star_2";
    sparkles.update(0.01f);
    EXPECT_EQ(sparkles.level(), 4);
    picture->set_level(9);
    sparkles.update(0.01f);
    EXPECT_EQ(sparkles.level(), 8);
    EXPECT_GT(sparkles.emitter_count(), 0);
    picture.reset();
    sparkles.update(0.01f);
    EXPECT_FALSE(sparkles.emitting());
    for (int i = 0; i < 1000 && !sparkles.is_removed(); ++i) sparkles.update(0.1f);
    EXPECT_TRUE(sparkles.is_removed());
}

TEST(TakeItemParticlesRenderable, WithoutItsSparkleItIsRemovedAtOnce) {
    quill::kestrel_game::GameResources empty("missing_root", "none", "fonts", "gui", "none");
    auto picture = boost::make_shared<quill::kestrel_game::ImageRenderable>(scene_test::scene_test_image(20, 20), 5);
    wt::TakeItemParticlesRenderable sparkles(empty, picture, wt::TakeItemParticlesRenderable::below);
    EXPECT_TRUE(sparkles.is_removed());
}

}  // namespace
