// The circles ring: slot paths turned per slot, opening and folding with flights in the way, the
// fully opened hit test, and the fitted item pictures.
#include "adventure/objects/circles_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../scene_fixtures.h"
#include "adventure/objects/circles_position_controller.h"
#include "adventure/objects/circles_scene_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/events.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

const std::string kRingNode = "root/scenes/hall/objects/ring/circles";

// A ring of two items over the sample game resources (circle pictures, the path animation).
class CirclesRing : public ::testing::Test {
protected:
    // Only "a" is given a picture, 100 x 50, and only "a" is added to the scene, although the ring
    // lists "a" and "b". The resources are listed, then loaded, then set on the session, all
    // before the ring is attached and updated.
    CirclesRing() : world({"ring.png", "a.png", "b.png"}, {}, true, {{"a", scene_test::scene_test_image(100, 50)}}) {
        resources->build_lists();
        resources->load_all();
        world.session.set_resources(resources);
        SceneWorld::put_property(kRingNode, "items", "a; b");
        SceneWorld::put_property("root/gui/circles", "circle_image", "circles/circle",
                                 quill::kestrel::kCommonPropertyManagerId);
        world.scene->add_object(a);
        world.scene->add_object(ring);
        world.scene->update(0.01f);
    }
    // A destructor's body runs before the members are destroyed, so the session lets go of the
    // resources while everything is still alive.
    ~CirclesRing() override { world.session.set_resources({}); }
    // Dereferences without a check, so it may only be used once the ring has its control, as it
    // has by the end of the constructor.
    wt::CirclesControl& control() { return *ring->circles_control(); }
    // The ring and the flights it put on the screen, stepped together in frames of 50 ms.
    void step(float seconds, int times = 1) {
        // Adding one half rounds to the nearest frame; without it, a quotient that falls just
        // below a whole number would lose a frame. For example 0.6 s gives 12 frames, and
        // step(0.1f, 12) gives 12 times 2, or 24 frames.
        const int frames = static_cast<int>(seconds / 0.05f + 0.5f);
        for (int i = 0; i < times * frames; ++i) {
            // In each frame the flights move before the ring does. They are stepped by hand
            // because here the log only collects the renderables put on the screen.
            for (const auto& added : world.log->added) added.renderable->update(0.05f);
            control().on_update(0.05f);
        }
    }

    // Declared before the resources and the world, so the sample folder is set up before them and
    // goes away after them.
    scene_test::SampleDataFolder sample;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources =
        boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
    SceneWorld world;
    boost::shared_ptr<wt::MaterialSceneObject> a = boost::make_shared<wt::MaterialSceneObject>("a", 0);
    boost::shared_ptr<wt::CirclesSceneObject> ring = boost::make_shared<wt::CirclesSceneObject>("ring", 0);
};

TEST_F(CirclesRing, EverySlotFollowsThePathTurnedByItsOwnAngle) {
    const auto& path = control().position_controller();
    ASSERT_TRUE(path) << "the sample path animation";
    const auto first = path->final_position(0);
    const float radius = std::hypot(first.x, first.y);
    // A path that ended at the centre would pass the rotation checks below for any angle, so the
    // first slot has to lie clearly away from it.
    ASSERT_GT(radius, 1.0f);
    for (int i = 1; i <= 8; ++i) {
        const auto p = path->final_position(i);
        // The step is an eighth of a full turn, 45 degrees in radians. Slot 2 is the first slot
        // turned by 90 degrees, and slot 8 comes round to the place of slot 0, so the loop also
        // covers an index past one turn.
        const float a = static_cast<float>(i) * 0.7853982f;
        EXPECT_NEAR(p.x, std::cos(a) * first.x - std::sin(a) * first.y, 0.01f) << i;
        EXPECT_NEAR(p.y, std::cos(a) * first.y + std::sin(a) * first.x, 0.01f) << i;
    }
}

TEST_F(CirclesRing, CloseWaitsForALandingAndOpenReversesAFoldFromWhereItIs) {
    // With both times at 1 s, progress changes by exactly the seconds stepped, so the expected
    // values below can be read off the steps.
    control().set_open_time(1.0f);
    control().set_close_time(1.0f);
    ring->open();
    EXPECT_EQ(control().state(), wt::CirclesControl::opening);
    step(0.5f);
    EXPECT_NEAR(control().position_controller()->progress(), 0.5f, 0.01f);
    step(0.6f);
    EXPECT_EQ(control().state(), wt::CirclesControl::opened);

    // The false asks for a flight instead of an instant placing, so one flight is in the air when
    // close() is called.
    ring->take(a, false);
    EXPECT_EQ(control().flights(), 1);
    ring->close();
    step(0.5f);
    EXPECT_EQ(control().state(), wt::CirclesControl::opened) << "the item still flies";
    // Another 1.2 s lands the item and lets the waiting close begin, yet ends before the fold is
    // over. That leaves the ring part of the way in, which the rest of the test needs.
    step(0.1f, 12);
    EXPECT_EQ(control().flights(), 0);
    EXPECT_EQ(ring->taken_object("a"), a);
    EXPECT_EQ(control().state(), wt::CirclesControl::closing) << "folds after the landing";
    const float landed = control().position_controller()->progress();
    step(0.2f);
    const float folded = control().position_controller()->progress();
    EXPECT_NEAR(folded, landed - 0.2f, 0.01f);
    ring->open();
    EXPECT_EQ(control().state(), wt::CirclesControl::opening);
    // Opening again must not restart from 0 or jump to 1: the progress stays at the folded value
    // and then grows by the 0.1 s stepped.
    EXPECT_NEAR(control().position_controller()->progress(), folded, 0.001f) << "from the current time";
    step(0.1f);
    EXPECT_NEAR(control().position_controller()->progress(), folded + 0.1f, 0.01f);
}

TEST_F(CirclesRing, HitsUseTheOpenedPlacesAndOnlyItemsWithAPicture) {
    ring->open();
    ASSERT_EQ(control().items().size(), 2u);
    // No step has been run since open(), so the circles are still at the start of their way. The
    // target is the place they will reach, and the hit test is expected to use it already.
    const Point target = control().target_position("a");
    const auto& circle = control().circle_image();
    ASSERT_TRUE(circle);
    const Point centre(target.x + circle->GetWidth() / 2 - 8, target.y + circle->GetHeight() / 2 - 8);
    const auto hit = control().item_at(centre);
    ASSERT_TRUE(hit) << "at the opened place before the ring is out";
    EXPECT_EQ(hit->name, "a");
    EXPECT_FALSE(control().item_at(Point(-500, -500)));
}

TEST_F(CirclesRing, AnOpenedRingHoversAndPassesPressesOnItsCircles) {
    SceneWorld::put_property(kRingNode + "/items/a/on_hint", "actions", "hint_a");
    ring->open();
    quill::kestrel::Input input;
    // An opening ring lets events through; it takes them only after the 1.1 s step below has
    // brought it fully out.
    EXPECT_FALSE(control().consumes_event(quill::kestrel::PositionEvent(input, {0, 0}))) << "not yet out";
    step(1.1f);
    const Point target = control().target_position("a");
    const auto& circle = control().circle_image();
    ASSERT_TRUE(circle);
    input.set_position(Point(target.x + circle->GetWidth() / 2 - 8, target.y + circle->GetHeight() / 2 - 8));
    const quill::kestrel::PositionEvent moved(input, {0, 0});
    EXPECT_TRUE(control().consumes_event(moved));
    EXPECT_TRUE(control().on_event(moved));
    EXPECT_EQ(control().hovered_name(), "a");
    // The press carries no item, so it works on the circle under the pointer. The circle of "a" is
    // still empty, so its on_hint list runs, once.
    EXPECT_TRUE(control().on_event(quill::kestrel::SelectPressEvent(input)));
    EXPECT_EQ(std::count(world.log->lines.begin(), world.log->lines.end(), "custom_action hint_a"), 1);
    // Moving off the circles has to clear the hovered name as well as leave the event to others; a
    // name left behind would keep "a" hovered.
    input.set_position(Point(-500, -500));
    EXPECT_FALSE(control().on_event(quill::kestrel::PositionEvent(input, {0, 0})));
    EXPECT_TRUE(control().hovered_name().empty());
}

TEST_F(CirclesRing, NothingShowsAtTheStartOfTheOpeningAndTheRingOnceItIsOut) {
    // Draws on a freshly cleared canvas and counts the pixels that are not zero, so 0 means that
    // nothing at all was drawn.
    const auto drawn = [this] {
        Brio::MemoryImage canvas;
        canvas.Create(1024, 768);
        canvas.Clear();
        Brio::Graphics g(&canvas);
        control().on_draw(g);
        int seen = 0;
        for (int i = 0; i < 1024 * 768; ++i) seen += canvas.GetBits()[i] != 0;
        return seen;
    };
    ring->open();
    EXPECT_EQ(drawn(), 0) << "f = 0";
    step(1.1f);
    ASSERT_EQ(control().state(), wt::CirclesControl::opened);
    EXPECT_GT(drawn(), 0);
}

TEST(CirclesItemImage, PicturesAreFittedAndAnUnknownIdGivesARedPlaceholder) {
    SceneWorld world({"wide.png"}, {}, true, {{"wide", scene_test::scene_test_image(100, 50, 0xFF00FF00u)}});
    // Fitting 100 x 50 into 50 x 50 halves it to 50 x 25. The 25 rows left over are split with
    // whole-number division, 25 / 2 = 12, so the picture covers rows 12 to 36.
    const auto fitted = wt::CirclesControl::make_item_image(world.resources.get(), "wide", 50, 50);
    ASSERT_TRUE(fitted);
    auto* bits = static_cast<Brio::MemoryImage*>(fitted.get())->GetBits();
    // The index is row * 50 + column, here column 25 in the middle, and the top eight bits are the
    // alpha. Rows 11 and 37 are the transparent neighbours of the first and last picture rows.
    EXPECT_EQ(bits[11 * 50 + 25] >> 24, 0u) << "above the fitted 50 x 25 picture";
    EXPECT_NE(bits[12 * 50 + 25] >> 24, 0u) << "its first row, at y 12";
    EXPECT_NE(bits[36 * 50 + 25] >> 24, 0u);
    EXPECT_EQ(bits[37 * 50 + 25] >> 24, 0u);

    // An unknown id must still give an image, not null. The loop below looks for pixels with high
    // red and low green, and a single one is enough.
    const auto missing = wt::CirclesControl::make_item_image(world.resources.get(), "nowhere", 50, 50);
    ASSERT_TRUE(missing);
    int red = 0;
    auto* missing_bits = static_cast<Brio::MemoryImage*>(missing.get())->GetBits();
    for (int i = 0; i < 50 * 50; ++i)
        if (((missing_bits[i] >> 16) & 255u) > 200 && ((missing_bits[i] >> 8) & 255u) < 60) ++red;
    EXPECT_GT(red, 0);
}

}  // namespace
