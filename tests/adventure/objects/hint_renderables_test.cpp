// The hint pointers: the ring's life and drawing, the scene-object ring and the mover.
#include "adventure/objects/hint_renderables.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "../scene_fixtures.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "framework/graphics/graphics.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
using Point = quill::math::Point2<int>;
using scene_test::SceneWorld;

// Runs the ring for `seconds` in steps of a tenth.
void hint_ring_run(wt::HintRenderable& ring, float seconds) {
    // Rounded and not cut off, because a float product such as 0.9f * 10 may land just below the
    // whole number and lose a step.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) ring.update(0.1f);
}

// Each pair is the further time to run and the alpha expected then. The ring fades in over 2 s,
// holds until 15 s and fades out over 5 s: at 17 s it has (20 - 17) / 5 = 0.6 left.
TEST(HintRenderable, FadesInStaysAndFadesOutOverItsTwentySeconds) {
    wt::HintRenderable ring;
    const std::vector<std::pair<float, float>> timeline = {{1, 0.5f}, {1, 1.0f}, {13, 1.0f}, {2, 0.6f}};
    for (const auto& [seconds, alpha] : timeline) {
        hint_ring_run(ring, seconds);
        EXPECT_NEAR(ring.alpha(), alpha, 1e-3f);
        EXPECT_FALSE(ring.is_removed());
    }
    // This brings the total to 20 s, where the ring reports itself removed.
    hint_ring_run(ring, 3);
    EXPECT_TRUE(ring.is_removed());
}

TEST(HintRenderable, ALoopingRingStaysUntilFinishedThenGoesWithinASecond) {
    wt::HintRenderable ring;
    ring.set_looping(true);
    hint_ring_run(ring, 100);
    EXPECT_FLOAT_EQ(ring.alpha(), 1.0f);
    EXPECT_FALSE(ring.is_removed());
    // Finishing starts a fade of one second: the ring is still there after 0.9 s and gone after
    // 1.1 s.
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
    // Past the two seconds of fading in, so the images are drawn at full alpha. The ring has also
    // turned meanwhile, which the angles below take into account.
    hint_ring_run(ring, 3);
    auto target = scene_test::scene_test_image(400, 400, 0);
    {
        // The graphics object lives in a block of its own, so drawing is over before the pixels
        // are read.
        Brio::Graphics g(target.get());
        ring.draw(g);
    }
    int lit = 0;
    for (int i = 0; i < 20; ++i) {
        // 20 images at 18 degrees make the full 360; rotation() is the ring's current turn in
        // radians.
        const double angle = i * 18.0 * M_PI / 180.0 + ring.rotation();
        // 125 is the radius at scale 1. A 2 x 2 image centred on 200 covers pixels 199 and 200, so
        // counting from 199 hits its first pixel and leaves one to spare for rounding.
        const int x = static_cast<int>(std::lround(199 + 125 * std::cos(angle)));
        const int y = static_cast<int>(std::lround(199 + 125 * std::sin(angle)));
        lit += target->GetPixel(x, y).mAlpha > 0 ? 1 : 0;
    }
    EXPECT_EQ(lit, 20);
    EXPECT_EQ(target->GetPixel(200, 200).mAlpha, 0) << "nothing at the centre";
}

// Two separate ways to end: the one-second animation is removed once it has played out, and the
// ten-second one is removed early because finish() fades it within a second.
TEST(Animation3DHintRenderable, PlaysOnceOrFadesOutOnceFinished) {
    wt::Animation3DHintRenderable played(scene_test::scene_test_animation(1.0f, false));
    played.set_position(Point(30, 40));
    EXPECT_EQ(played.animation_render()->position(), (quill::math::Point2<float>(30, 40)));
    played.update(0.5f);
    EXPECT_FALSE(played.is_removed());
    played.update(0.6f);
    EXPECT_TRUE(played.is_removed());

    wt::Animation3DHintRenderable finished(scene_test::scene_test_animation(10.0f, false));
    finished.finish();
    finished.update(0.5f);
    // Half of the one-second fade is gone, so alpha is about 255 / 2; the tolerance of 1 allows
    // either rounding.
    EXPECT_NEAR(finished.animation_render()->color().mAlpha, 128, 1);
    finished.update(0.6f);
    EXPECT_TRUE(finished.is_removed());
}

// Two objects with known places and sizes, set after the update that brings them into the scene.
// Their centres are (100 + 40 / 2, 100 + 20 / 2) = (120, 110) for the lamp and (310, 310) for the
// jug.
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
    // The ring looks at its object when it is updated, so hiding the lamp has no effect on it
    // before this call.
    ring->update(0.1f);
    EXPECT_TRUE(ring->is_finishing());
}

TEST_F(HintOnObject, TheMoverGlidesInHalfASecondAndStopsWhereTheHintIsWhenItsTargetGoes) {
    auto ring = boost::make_shared<wt::RenderableSceneObjectHintRenderable>(lamp);
    ring->add_controller(boost::make_shared<wt::MoveHintRenderableToObject>(ring, jug));
    // Passing no time here means the next 0.25 s count in full towards the glide.
    ring->update(0);  // the list takes the mover
    ring->update(0.25f);
    // Each coordinate is the mean of both centres: (120 + 310) / 2 = 215 and (110 + 310) / 2 =
    // 210.
    EXPECT_EQ(ring->position(), Point(215, 210)) << "halfway from (120, 110) to (310, 310)";
    ring->update(0.25f);
    EXPECT_EQ(ring->position(), Point(310, 310));

    auto second = boost::make_shared<wt::RenderableSceneObjectHintRenderable>(lamp);
    second->add_controller(boost::make_shared<wt::MoveHintRenderableToObject>(second, jug));
    second->update(0);
    second->update(0.1f);
    const Point stopped = second->position();
    // The fixture still holds the jug, so the mover must notice that its target has left the
    // scene; waiting for the object to be destroyed would not be enough. The ring then stays where
    // it was and does not jump to either end.
    world.scene->remove_object(jug.get());
    second->update(0.1f);
    second->update(0.1f);
    EXPECT_EQ(second->position(), stopped);
}

// The ring sits on the item's place on the shown page, which is the item's slot less the first
// visible slot. The item is in slot 7: with 6 first it is at place 1, with 5 at place 2.
TEST_F(HintOnObject, AnInventoryRingFollowsItsItemsSlotAndEndsWithTheItem) {
    const std::string panel = wt::screen_node_path("root/gui/interface/inventory");
    const char* common = quill::kestrel::kCommonPropertyManagerId;
    SceneWorld::put_property(panel, "slots_count", "6", common);
    // The slots are numbered from 1 in the settings but from 0 in the code, and lie 100 pixels
    // apart, so a wrong place gives a clearly different centre.
    for (int i = 1; i <= 6; ++i) {
        SceneWorld::put_property(panel + "/slots/slot_" + std::to_string(i), "position",
                                 std::to_string(i * 100) + "; 10", common);
        SceneWorld::put_property(panel + "/slots/slot_" + std::to_string(i), "dimensions", "64; 64", common);
    }
    auto inventory = boost::make_shared<wt::InventoryGameObject>();
    world.game->add_object(inventory);
    // Eight different names fill slots 0 to 7, two more than the panel shows at once.
    for (int i = 0; i < 8; ++i) inventory->take_item(scene_test::inventory_item("hall", "item_" + std::to_string(i)));
    const auto item = inventory->item_at(7).lock();
    const auto control = inventory->inventory_control().lock();
    const wt::InventorySlotPlaces* places = wt::slot_places(control.get());
    ASSERT_TRUE(places);
    // The test asks for places 1 and 2, so the panel must have at least three.
    ASSERT_GT(places->slots_count(), 2);
    // Slot positions count from the panel's corner, so the panel's absolute position is added
    // before half the slot's size.
    const auto slot_centre = [&](int place) {
        const Point panel = control->absolute_position();
        const Point slot = places->slot_position(static_cast<unsigned>(place));
        const auto size = places->slot_dimensions(static_cast<unsigned>(place));
        return Point(panel.x + slot.x + size.width / 2, panel.y + slot.y + size.height / 2);
    };
    inventory->set_first_visible_slot(6);
    wt::InventoryItemSceneObjectHintRenderable ring(item);
    EXPECT_EQ(ring.radius(), 50u);
    EXPECT_EQ(ring.position(), slot_centre(1));
    inventory->set_first_visible_slot(5);
    ring.update(0.1f);
    EXPECT_EQ(ring.position(), slot_centre(2)) << "the panel scrolled";
    // With slot 0 first, the item would be at place 7, beyond the six on the panel. The ring keeps
    // its last position instead of asking for a place that does not exist.
    inventory->set_first_visible_slot(0);
    ring.update(0.1f);
    EXPECT_EQ(ring.position(), slot_centre(2)) << "off the shown page it stays";
    // The local pointer keeps the item alive, so it is its leaving the game that ends the ring, at
    // the next update.
    world.game->remove_object(item.get());
    ring.update(0.1f);
    EXPECT_TRUE(ring.is_finishing());
    world.game->remove_object(inventory.get());
}

}  // namespace
