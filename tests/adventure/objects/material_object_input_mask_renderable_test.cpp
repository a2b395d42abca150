// The developer view of an input mask: the one-bit mask shown half transparent over its object,
// a level above it, while the object shows; it goes with its object.
#include "adventure/objects/material_object_input_mask_renderable.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/input_mask_image.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "framework/graphics/graphics.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// The lamp's mask is a one-bit mask, as the adventure's loader makes it: its left column set.
class InputMaskWorldLoader : public scene_test::MemoryResourcesLoader {
protected:
    // Replaces one picture by a real one-bit mask and leaves the others to the base loader. The
    // view needs a mask of this class, which the ordinary test picture is not.
    void load_image(ResourceData& record) override {
        if (record.name != "inputs/lamp_input") return MemoryResourcesLoader::load_image(record);
        auto source = scene_test::scene_test_image(4, 2, 0);
        // The source is 4 wide and 2 high, so indexes 0 and 4 are the first pixels of its two
        // rows, together the left column.
        source->GetBits()[0] = source->GetBits()[4] = 0xFFFFFFFFu;
        source->MarkBitsChanged();
        auto mask = boost::make_shared<wt::InputMaskImage>();
        mask->build(*source);
        record.image = mask;
    }
};

class InputMaskView : public ::testing::Test {
protected:
    // The hall's resources are listed into the special loader, which must be in place before
    // load_all, or the mask would be loaded as an ordinary picture. The offset is put before the
    // lamp is attached, and one scene update then settles the lamp.
    InputMaskView() : world({"lamp.png", "inputs/lamp_input.png"}, false) {
        auto loader = boost::make_shared<InputMaskWorldLoader>();
        quill::kestrel_game::ResourcesWalker walker(world.at("hall"));
        walker.walk("", "", "*");
        loader->load_list(walker);
        world.resources->set_loader(loader);
        world.resources->load_all();
        SceneWorld::put_property(SceneWorld::object_path("lamp"), "input_offset", "2; 1");
        lamp->set_position(Point(10, 20));
        world.scene->add_object(lamp);
        world.scene->update(0.01f);
    }
    // The view drawn over white.
    boost::shared_ptr<Brio::MemoryImage> drawn(wt::MaterialObjectInputMaskRenderable& view) {
        // A white ground makes the half transparent black measurable and leaves untouched pixels
        // at full white.
        auto canvas = scene_test::scene_test_image(32, 32, 0xFFFFFFFFu);
        Brio::Graphics g(canvas.get());
        view.draw(g);
        return canvas;
    }
    // The factor 32 is the width of the canvas made above; the two must change together.
    static std::uint32_t pixel(Brio::MemoryImage& image, int x, int y) { return image.GetBits()[y * 32 + x]; }

    SceneWorld world;
    boost::shared_ptr<wt::MaterialSceneObject> lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 3);
};

TEST_F(InputMaskView, TheMaskShowsHalfTransparentAboveTheObjectWhereItTestsHits) {
    ASSERT_TRUE(lamp->input_mask());
    wt::MaterialObjectInputMaskRenderable view(lamp);
    ASSERT_TRUE(view.picture()) << "the mask's visible form";
    view.update(0.01f);
    ASSERT_TRUE(lamp->renderable());
    // The level follows the object's renderable during the update, here 3 + 1, so the view is
    // drawn over the lamp.
    EXPECT_EQ(view.level(), lamp->renderable()->level() + 1);
    const auto canvas = drawn(view);
    // The mask's first pixel lands at 10 + 2 = 12 and 20 + 1 = 21. One step to the right is the
    // second column, which is clear.
    const std::uint32_t set = pixel(*canvas, 12, 21), clear = pixel(*canvas, 13, 21);
    EXPECT_EQ(clear, 0xFFFFFFFFu) << "transparent where the mask is clear";
    EXPECT_NEAR(static_cast<int>(set & 0xFF), 0x80, 2) << "black at half opacity over white, at position + offset";
    // The two mask rows cover 21 and 22, so row 23 is the first below them.
    EXPECT_EQ(pixel(*canvas, 12, 23), 0xFFFFFFFFu) << "the mask is 2 high";

    // The view is not updated again before it is drawn, so the object's visibility is asked for
    // while drawing.
    lamp->renderable()->hide();
    EXPECT_EQ(pixel(*drawn(view), 12, 21), 0xFFFFFFFFu) << "nothing while the object is hidden";
}

TEST_F(InputMaskView, TheViewRemovesItselfOnceItsObjectHasGone) {
    wt::MaterialObjectInputMaskRenderable view(lamp);
    // The scene and the test both give up the lamp, which leaves no owner. The view does not keep
    // its object alive, and finds it gone at the next update.
    world.scene->remove_object(lamp.get());
    lamp.reset();
    view.update(0.01f);
    EXPECT_TRUE(view.is_removed());
}

}  // namespace
