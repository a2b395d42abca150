// Delay-load pictures: nothing before the resources complete, the placeholder for an unknown id,
// reloading, and the shadow's offset, scale and opacity.
#include "adventure/interface/delay_load_image_renderables.h"

#include <gtest/gtest.h>

#include "adventure/scene_fixtures.h"
#include "framework/graphics/graphics.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::scene_test_image;
using scene_test::SceneWorld;

// Pixels are 0xAARRGGBB. Both colours are fully opaque and fill a single other channel, so one
// pixel is enough to tell the piece from its shadow.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// Counts the calls of the load hook. The picture pointer alone can't show a second load, because
// the same id hands out the same picture again.
class CountingImage : public wt::DelayLoadSimpleImageRenderable {
public:
    using DelayLoadSimpleImageRenderable::DelayLoadSimpleImageRenderable;
    int loads = 0;

protected:
    void on_picture_loaded() override { ++loads; }
};

// Supplies the ids and the property node that the shadowed renderable asks its subclass for. They
// must match what ShadowTest registers: the pictures "piece" and "piece_shadow", and the node that
// holds shadow_offset.
class ShadowedImage : public wt::DelayLoadImageWithShadowRenderable {
public:
    using DelayLoadImageWithShadowRenderable::DelayLoadImageWithShadowRenderable;
    std::string resource_id() const override { return "piece"; }
    std::string shadow_resource_id() const override { return "piece_shadow"; }
    std::string properties_path() const override { return "root/scenes/hall/piece"; }
};

TEST(DelayLoadImageRenderable, WaitsForTheResourcesThenLoadsOnce) {
    // With false the resources start out unloaded and the test drives them itself: one load_step()
    // leaves the set incomplete, and load_all() completes it.
    SceneWorld world({"lamp.png", "chair.png"}, false);
    CountingImage lamp("lamp", world.resources, 0);
    lamp.update(0.1f);
    EXPECT_FALSE(lamp.image()) << "nothing while the resources load";
    world.resources->load_step();
    lamp.update(0.1f);
    EXPECT_FALSE(lamp.image()) << "nor while some remain";
    world.resources->load_all();
    lamp.update(0.1f);
    ASSERT_TRUE(lamp.image());
    EXPECT_EQ(lamp.image(), world.resources->resource("lamp"));
    // One more update after the picture has arrived must not run the hook again; the count of 1
    // below depends on it.
    lamp.update(0.1f);
    EXPECT_EQ(lamp.loads, 1);

    CountingImage late("chair", world.resources, 0);
    late.update(0);
    EXPECT_EQ(late.image(), world.resources->resource("chair")) << "made after completion: the first update";

    // Setting an id drops the held picture at once, even when the id is unchanged, and leaves the
    // fetching to the next update. That makes this the second load of lamp.
    lamp.set_resource_id("lamp");
    EXPECT_FALSE(lamp.image());
    lamp.update(0);
    EXPECT_EQ(lamp.image(), world.resources->resource("lamp")) << "the same id loads the picture again";
    EXPECT_EQ(lamp.loads, 2);
}

TEST(DelayLoadImageRenderable, AnUnknownIdShowsAWhitePlaceholderOnceAnEmptyIdNothing) {
    SceneWorld world({"lamp.png"});
    CountingImage missing("no/such/picture", world.resources, 0);
    missing.update(0);
    ASSERT_TRUE(missing.image());
    // The placeholder is a picture in memory rather than a loaded resource, so the cast gives
    // access to its pixels.
    auto* placeholder = dynamic_cast<Brio::MemoryImage*>(missing.image().get());
    ASSERT_TRUE(placeholder);
    EXPECT_GT(placeholder->GetWidth(), 20) << "as wide as its text";
    EXPECT_EQ(placeholder->GetBits()[0], 0xFFFFFFFFu) << "white behind the text";
    // Comparing pointers shows that later updates keep the same placeholder instead of building
    // another. The hook also counts a placeholder as one load.
    const auto first = missing.image();
    missing.update(0);
    EXPECT_EQ(missing.image(), first);
    EXPECT_EQ(missing.loads, 1) << "no further attempts";

    CountingImage blank("", world.resources, 0);
    blank.update(0);
    blank.update(0);
    EXPECT_FALSE(blank.image()) << "an empty id is an empty picture, not a placeholder";
    EXPECT_EQ(blank.loads, 0);

    // A default-constructed weak_ptr is expired from the start, so it stands for resources
    // destroyed before the renderable's first update.
    const boost::weak_ptr<wt::SceneResourcesObject> gone;
    CountingImage orphan("lamp", gone, 0);
    orphan.update(0);
    EXPECT_FALSE(orphan.image()) << "resources gone: nothing, without failing";
}

// Builds a 4 x 4 red piece with a 4 x 4 blue shadow. The tests change the piece, call drawn() for
// a fresh canvas and read single pixels from it.
class ShadowTest : public ::testing::Test {
protected:
    ShadowTest()
        : world({"piece.png", "piece_shadow.png"}, {}, true,
                {{"piece", scene_test_image(4, 4, kRed)}, {"piece_shadow", scene_test_image(4, 4, kBlue)}}) {
        SceneWorld::put_property("root/scenes/hall/piece", "shadow_offset", "10; 0");
        piece = boost::make_shared<ShadowedImage>(world.resources, 0);
        // The resources are already complete here, so a single update of no duration fetches both
        // the picture and its shadow.
        piece->update(0);
    }
    // The canvas's pixels after drawing the piece at (0, 20).
    boost::shared_ptr<Brio::MemoryImage> drawn() {
        // Transparent at first, so an untouched pixel reads 0. The width of 40 is repeated in at()
        // and the two must agree.
        auto canvas = scene_test_image(40, 40, 0);
        piece->set_position(quill::math::Point2<int>(0, 20));
        Brio::Graphics g(canvas.get());
        piece->draw(g);
        return canvas;
    }
    static std::uint32_t at(Brio::MemoryImage& canvas, int x, int y) { return canvas.GetBits()[y * 40 + x]; }
    // Opaque and of the colour's one channel, give or take a unit of blending.
    static bool is(std::uint32_t argb, std::uint32_t colour) {
        // Compares alpha, red, green and blue separately. For kRed a red value of 253 to 255
        // passes, as does a green or blue value of 0 to 2.
        for (int shift : {24, 16, 8, 0}) {
            const int got = static_cast<int>((argb >> shift) & 0xFF);
            const int want = static_cast<int>((colour >> shift) & 0xFF);
            if (got < want - 2 || got > want + 2) return false;
        }
        return true;
    }

    // Declared before piece, so it is constructed first and destroyed last; the piece is made from
    // its resources.
    SceneWorld world;
    boost::shared_ptr<ShadowedImage> piece;
};

TEST_F(ShadowTest, TheShadowLiesUnderThePictureAtItsOffset) {
    ASSERT_TRUE(piece->shadow());
    EXPECT_EQ(piece->shadow_offset(), (quill::math::Point2<int>(10, 0)));
    const auto canvas = drawn();
    // The piece covers x 0 to 3 and its shadow x 10 to 13, both on rows 20 to 23. So (13, 23) is
    // the shadow's last pixel and (14, 20) the first one beyond it.
    EXPECT_TRUE(is(at(*canvas, 0, 20), kRed));
    EXPECT_TRUE(is(at(*canvas, 10, 20), kBlue));
    EXPECT_TRUE(is(at(*canvas, 13, 23), kBlue));
    EXPECT_EQ(at(*canvas, 14, 20) >> 24, 0u) << "scale 1: drawn as it is";

    SceneWorld::put_property("root/scenes/hall/piece", "shadow_offset", "20; 0");
    EXPECT_EQ(piece->shadow_offset(), (quill::math::Point2<int>(20, 0))) << "the designer moves it live";
}

TEST_F(ShadowTest, ScaleStretchesTheShadowButNotItsOffset) {
    // The shadow becomes 8 x 8 and should cover x 10 to 17. Stretched about its centre it would
    // start at 8 and colour x 9; with a doubled offset it would start at 20 and miss x 16.
    piece->set_scale(2);
    const auto canvas = drawn();
    EXPECT_EQ(at(*canvas, 9, 22) >> 24, 0u) << "the offset stays 10";
    EXPECT_TRUE(is(at(*canvas, 16, 22), kBlue)) << "8 wide, from 10";
}

TEST_F(ShadowTest, NoShadowAtOpacityZeroOrWhenHidden) {
    piece->set_alpha(0);
    auto canvas = drawn();
    EXPECT_EQ(at(*canvas, 10, 20), 0u);
    // The opacity goes back to 1 first, so that only the visibility can account for the empty
    // pixel below.
    piece->set_alpha(1);
    piece->set_visible(false);
    canvas = drawn();
    EXPECT_EQ(at(*canvas, 10, 20), 0u);
}

}  // namespace
