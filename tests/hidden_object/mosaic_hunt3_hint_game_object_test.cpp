// The hidden-object hint object: its record, the start of its stars, where they aim and at what
// scale.
#include "hidden_object/mosaic_hunt3_hint_game_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "adventure/core/scene_paths.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "hidden_object/mosaic_hunt3_hint_game_object_control.h"
#include "hidden_object/mosaic_hunt3_hint_renderables.h"
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"
#include "hidden_object_fixtures.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;
using PointF = quill::math::Point2<float>;

// Checks the hint object from the outside: what it writes to a stream and reads back, and which
// star renderables it makes for a scene object or an inventory item. The record test needs no
// scene, while the star tests stand a box in a hall, ask the object for a star and compare its
// start point, target and scale. A star watches the thing it marks on its own updates, so those
// tests change the box first and step the star afterwards.
TEST(MosaicHunt3HintRecord, AVersionZeroBeforeTheAdventureRecordRestoresTheCharge) {
    ho::MosaicHunt3HintGameObject hint;
    hint.set_charge(0.25f);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        hint.save(out);
    }
    quill::io::IStream peek(&buffer);
    // Starts at -1 so that a read that stores nothing cannot pass for version 0.
    std::int32_t version = -1;
    peek.read_int(version);
    EXPECT_EQ(version, 0);
    // The peek has moved the first buffer's read position past the version. str() still gives the
    // whole record, so load() starts at its beginning.
    std::stringbuf copy(buffer.str());
    quill::io::IStream in(&copy);
    ho::MosaicHunt3HintGameObject back;
    back.load(in);
    EXPECT_TRUE(in.good());
    EXPECT_FLOAT_EQ(back.charge(), 0.25f);
}

// A hall with one box whose picture is set apart from the object's own position, so that a star
// aimed at the wrong one of the two misses by 3 and 4 pixels.
class MosaicHunt3HintStars : public hidden_object_test::HintHall {
protected:
    // The picture's odd width of 41 makes the rounding of its centre show in the expected target.
    MosaicHunt3HintStars() : HintHall({{"box", scene_test::scene_test_image(41, 20)}}) {
        SceneWorld::put_property(wt::hint_indicator_path(), "hint_start_pos", "100; 50",
                                 quill::kestrel::kCommonPropertyManagerId);
        SceneWorld::put_property(SceneWorld::object_path("box"), "hint_offset", "0; -10");
        world.scene->add_object(box_);
        // The scene takes one step between the box's arrival and the use of its renderable, which
        // is dereferenced below without a check.
        world.scene->update(0.01f);
        box_->set_position({100, 200});
        // The picture stands 3 right and 4 down of the object's position.
        box_->renderable()->set_position_f(PointF(103, 204));
        add_hint(stars_);
    }

    boost::shared_ptr<wt::MaterialSceneObject> box_ = boost::make_shared<wt::MaterialSceneObject>("box", 1);
    // Built before the constructor's body, as is the box, so both exist when they are added there.
    boost::shared_ptr<ho::MosaicHunt3HintGameObject> stars_ = boost::make_shared<ho::MosaicHunt3HintGameObject>();
};

TEST_F(MosaicHunt3HintStars, AStarStartsAtTheStartPointAndAimsAtThePicturesCentreMovedByTheHintOffset) {
    // A static call: the point comes from the hint indicator's property, not from this object.
    EXPECT_EQ(ho::MosaicHunt3HintGameObject::hint_start_pos(), Point(100, 50));
    const auto star =
        boost::dynamic_pointer_cast<ho::MosaicHunt3HintRenderable>(stars_->create_object_hint_renderable(box_));
    ASSERT_TRUE(star);
    EXPECT_EQ(star->start_point(), PointF(100, 50));
    // x is 103 + 41 / 2 = 123 with the half pixel dropped; y is 204 + 20 / 2 - 10 = 204. Taken
    // from the object's position, it would be (120, 200).
    EXPECT_EQ(star->position(), Point(123, 204));
    ASSERT_TRUE(star->main_render());
    EXPECT_EQ(star->main_render()->scale, 1.0f);
    EXPECT_TRUE(std::dynamic_pointer_cast<ho::MosaicHunt3HintGameObjectControl>(stars_->control()))
        << "the hidden-object button";
}

// A star on a thing that is taken (hidden, then out of the scene) fades at once: its mark does
// not stay on the empty place for the rest of its show.
TEST_F(MosaicHunt3HintStars, AStarFadesOnceTheThingItMarksIsTaken) {
    const auto star =
        boost::dynamic_pointer_cast<ho::MosaicHunt3HintRenderable>(stars_->create_object_hint_renderable(box_));
    ASSERT_TRUE(star);
    // Longer than the 1 s flight, so the star has landed and is in its show when the box goes.
    star->update(1.5f);
    EXPECT_FALSE(star->is_finishing()) << "on its thing";
    box_->set_visible(false);
    // Hiding the box does not reach the star by itself; the star finds out on its next update.
    star->update(0.01f);
    EXPECT_TRUE(star->is_finishing());

    // Made while the box is still hidden. Showing the box again before the star's first update
    // leaves the removal as the one reason to fade.
    const auto on_removed =
        boost::dynamic_pointer_cast<ho::MosaicHunt3HintRenderable>(stars_->create_object_hint_renderable(box_));
    box_->set_visible(true);
    // box_ still owns the object after this, so the star fades because the box has left the scene,
    // not because it was destroyed.
    world.scene->remove_object(box_.get());
    on_removed->update(0.01f);
    EXPECT_TRUE(on_removed->is_finishing()) << "out of its scene";
}

TEST_F(MosaicHunt3HintStars, AStarTowardsAnInventorySlotIsHalfSizeAndWithoutTheItemKeepsItsTarget) {
    // The inventory joins the game rather than the scene, and the test takes it out again at its
    // end.
    auto inventory = boost::make_shared<ho::MosaicHunt3InventoryGameObject>();
    world.game->add_object(inventory);
    const auto cup = scene_test::inventory_item("hall", "cup");
    inventory->add_item(cup);
    const auto star =
        boost::dynamic_pointer_cast<ho::MosaicHunt3HintRenderable>(stars_->create_inventory_hint_renderable(cup));
    ASSERT_TRUE(star);
    // Half the scale of a star on a scene object, which is 1.
    EXPECT_EQ(star->main_render()->scale, 0.5f);
    EXPECT_EQ(star->start_point(), PointF(100, 50));
    EXPECT_NE(star->position(), Point(0, 0)) << "aimed at the slot";
    // The key was not added to the inventory, so there is no slot to aim at: a star is still made,
    // but its position stays at (0, 0).
    const auto elsewhere = boost::dynamic_pointer_cast<ho::MosaicHunt3HintRenderable>(
        stars_->create_inventory_hint_renderable(scene_test::inventory_item("hall", "key")));
    EXPECT_EQ(elsewhere->position(), Point(0, 0));
    world.game->remove_object(inventory.get());
}

}  // namespace
