// The hint pointers: the ring's life and drawing, the scene-object ring and the mover.
#include "adventure/objects/hint_renderables.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "../scene_fixtures.h"
#include "adventure/objects/material_scene_object.h"
#include "framework/graphics/graphics.h"

namespace {

namespace wt = quill::wander_trail;
using Point = quill::math::Point2<int>;

// Runs the ring for `seconds` in steps of a tenth.
void hint_ring_run(wt::HintRenderable& ring, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) ring.update(0.1f);
}

TEST(HintRenderable, FadesInStaysAndFadesOutOverItsTwentySeconds) {
    wt::HintRenderable ring;
    const std::vector<std::pair<float, float>> timeline = {{1, 0.5f}, {1, 1.0f}, {13, 1.0f}, {2, 0.6f}};
    for (const auto& [seconds, alpha] : timeline) {
        hint_ring_run(ring, seconds);
        EXPECT_NEAR(ring.alpha(), alpha, 1e-3f);
        EXPECT_FALSE(ring.is_removed());
    }
    hint_ring_run(ring, 3);
    EXPECT_TRUE(ring.is_removed());
}

TEST(HintRenderable, ALoopingRingStaysUntilFinishedThenGoesWithinASecond) {
    wt::HintRenderable ring;
    ring.set_looping(true);
    hint_ring_run(ring, 100);
    EXPECT_FLOAT_EQ(ring.alpha(), 1.0f);
    EXPECT_FALSE(ring.is_removed());
    ring.finish();
    hint_ring_run(ring, 0.9f);
    EXPECT_FALSE(ring.is_removed());
    hint_ring_run(ring, 0.2f);
    EXPECT_TRUE(ring.is_removed());
}

TEST(HintRenderable, DrawsItsImagesOnACircleEighteenDegreesApart) {
    wt::HintRenderable ring;
    ring.set_image(scene_test::scene_test_image(2, 2, 0xFFFFFFFFu));
    ring.set_scale(1.0f);
    ring.set_position(Point(200, 200));
    hint_ring_run(ring, 3);
    auto target = scene_test::scene_test_image(400, 400, 0);
    {
        Brio::Graphics g(target.get());
        ring.draw(g);
    }
    int lit = 0;
    for (int i = 0; i < 20; ++i) {
        const double angle = i * 18.0 * M_PI / 180.0 + ring.rotation();
        const int x = static_cast<int>(std::lround(199 + 125 * std::cos(angle)));
        const int y = static_cast<int>(std::lround(199 + 125 * std::sin(angle)));
        lit += target->GetPixel(x, y).mAlpha > 0 ? 1 : 0;
    }
    EXPECT_EQ(lit, 20);
    EXPECT_EQ(target->GetPixel(200, 200).mAlpha, 0) << "nothing at the centre";
}

class HintOnObject : public ::testing::Test {
protected:
    HintOnObject() {
        world.scene->add_object(lamp);
        world.scene->add_object(jug);
        world.scene->update(0.01f);
        lamp->set_position(Point(100, 100));
        lamp->set_dimensions({40, 20});
        jug->set_position(Point(300, 300));
        jug->set_dimensions({20, 20});
    }

    scene_test::SceneWorld world{{"lamp.png", "jug.png"}};
    boost::shared_ptr<wt::MaterialSceneObject> lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 1);
    boost::shared_ptr<wt::MaterialSceneObject> jug = boost::make_shared<wt::MaterialSceneObject>("jug", 1);
};

TEST_F(HintOnObject, TheRingCirclesTheObjectsCentreAndFadesOnceItHides) {
    auto ring = boost::make_shared<wt::RenderableSceneObjectHintRenderable>(lamp);
    EXPECT_EQ(ring->position(), Point(120, 110));
    ring->update(0.1f);
    EXPECT_FALSE(ring->is_finishing());
    lamp->hide();
    ring->update(0.1f);
    EXPECT_TRUE(ring->is_finishing());
}

TEST_F(HintOnObject, TheMoverGlidesInHalfASecondAndStopsWhereTheHintIsWhenItsTargetGoes) {
    auto ring = boost::make_shared<wt::RenderableSceneObjectHintRenderable>(lamp);
    ring->add_controller(boost::make_shared<wt::MoveHintRenderableToObject>(ring, jug));
    ring->update(0);  // the list takes the mover
    ring->update(0.25f);
    EXPECT_EQ(ring->position(), Point(215, 210)) << "halfway from (120, 110) to (310, 310)";
    ring->update(0.25f);
    EXPECT_EQ(ring->position(), Point(310, 310));

    auto second = boost::make_shared<wt::RenderableSceneObjectHintRenderable>(lamp);
    second->add_controller(boost::make_shared<wt::MoveHintRenderableToObject>(second, jug));
    second->update(0);
    second->update(0.1f);
    const Point stopped = second->position();
    world.scene->remove_object(jug.get());
    second->update(0.1f);
    second->update(0.1f);
    EXPECT_EQ(second->position(), stopped);
}

}  // namespace
