// The renderables of the lantern's light and the camera banner: the ultraviolet picture lit under
// the ray, the darkness drawn with the ray as its second texture, the banner's fades, and the
// text picture's alignment offsets.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <functional>
#include <vector>

#include "../../framework/d3d/d3d_test_host.h"
#include "../scene_fixtures.h"
#include "adventure/objects/camera_input_handler.h"
#include "adventure/objects/darkness_scene_object_renderable.h"
#include "adventure/objects/find_camera_task_renderable.h"
#include "adventure/objects/text_scene_object.h"
#include "adventure/objects/text_scene_object_renderable.h"
#include "adventure/objects/ultra_violet_scene_object_renderable.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/tri_vertex.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::scene_test_image;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// Pixels lie row by row with alpha in the top byte, so the shift by 24 leaves a value from 0 to
// 255.
std::uint32_t light_alpha_at(Brio::MemoryImage& image, int x, int y) {
    return image.GetBits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) + x] >> 24;
}

// The ultraviolet picture at (100, 100) with a 4 x 4 ray; the cursor is a camera input handler's.
class UltraVioletTest : public ::testing::Test {
protected:
    // The picture's alpha is 0xC8 = 200 and the ray's 0x80 = 128. Their product over 255 is about
    // 100, the value the test looks for.
    UltraVioletTest()
        : own(scene_test_image(10, 10, 0xC8102030u)),
          picture(boost::make_shared<wt::UltraVioletSceneObjectRenderable>(own, 3)),
          cursor(boost::make_shared<wt::CameraInputHandler>()) {
        picture->set_position(Point(100, 100));
        picture->set_light(scene_test_image(4, 4, 0x80FFFFFFu));
        picture->set_cursor_source(cursor);
        picture->set_enabled(true);
    }
    // The move only changes the handler's position; the picture reads it in its update, so both
    // calls are needed.
    void point_at(int x, int y) {
        cursor->mouse_move(Point(x, y), false);
        picture->update(0.01f);
    }
    // The cast is to a reference, so an image of another kind throws here and is not read as wrong
    // memory.
    Brio::MemoryImage& lit() { return dynamic_cast<Brio::MemoryImage&>(*picture->image()); }

    // Members are initialised in the order of declaration. own has to stand before picture, whose
    // constructor call uses it.
    boost::shared_ptr<Brio::MemoryImage> own;
    boost::shared_ptr<wt::UltraVioletSceneObjectRenderable> picture;
    boost::shared_ptr<wt::CameraInputHandler> cursor;
};

// The cursor at (102, 102) is (2, 2) within the picture at (100, 100). The 4 x 4 ray centred there
// covers 0 to 4, so (0, 0) is lit and (4, 4) is the first pixel outside.
TEST_F(UltraVioletTest, TheRayLightsOnlyTheObjectUnderItWithItsAlphaMultipliedIn) {
    point_at(102, 102);
    ASSERT_NE(picture->image(), own) << "the lit picture is drawn";
    EXPECT_TRUE(picture->is_shown());
    EXPECT_EQ(picture->lit_rect(), Brio::Rect(0, 0, 4, 4));
    EXPECT_EQ(light_alpha_at(lit(), 0, 0), 100u) << "200 under 128";
    EXPECT_EQ(lit().GetBits()[0] & 0xFFFFFFu, 0x102030u) << "the colour stays";
    EXPECT_EQ(light_alpha_at(lit(), 4, 4), 0u);

    // Moved without the cursor moving: the old lit area stays.
    picture->set_position(Point(50, 50));
    // The lit area is worked out again when the cursor moves. Moving the picture alone does not
    // trigger it, although the cursor is now far outside.
    picture->update(0.01f);
    EXPECT_EQ(picture->lit_rect(), Brio::Rect(0, 0, 4, 4));

    point_at(500, 500);
    EXPECT_FALSE(picture->is_shown());
    EXPECT_EQ(light_alpha_at(lit(), 0, 0), 0u) << "a far cursor clears the lit area";

    picture->disable();
    // The point is (2, 2) within the picture at its new place, so it would be lit if the light
    // were on. Only the switch explains the result.
    point_at(52, 52);
    EXPECT_FALSE(picture->is_shown()) << "nothing while the light is off";
}

// Records the triangles drawn onto it and the context's second texture at that moment.
class TriangleRecorder : public Brio::MemoryImage {
public:
    void BltTrianglesTex(Brio::Image* texture, const Brio::TriVertex* vertices, int32_t count, const Brio::Rect&,
                         const Brio::Color&, int32_t, float, float, bool) override {
        drawn = texture;
        // The second texture has to be read during the call, because the darkness resets it once
        // it has drawn.
        second = context ? context->GetAuxTexture() : nullptr;
        // count is in triangles, hence three vertices each. They are copied, as the caller's array
        // need not outlive the call.
        recorded.assign(vertices, vertices + 3 * count);
    }
    // Not owned, and null at first: the graphics context is made from this image and so can be set
    // only afterwards.
    Brio::Graphics* context = nullptr;
    Brio::Image* drawn = nullptr;
    Brio::Image* second = nullptr;
    std::vector<Brio::TriVertex> recorded;
};

// The darkness is drawn as two triangles. Their second texture coordinates are laid out so that 0
// to 1 falls on the ray's square around the cursor.
TEST(DarknessRenderable, TheRayIsTheSecondTextureCentredOnTheCursor) {
    auto darkness = boost::make_shared<wt::DarknessSceneObjectRenderable>(scene_test_image(2, 2, 0xFF000000u), 5);
    const auto picture = scene_test_image(1024, 768, 0xFF000000u);
    darkness->set_image(picture);
    const auto light = scene_test_image(256, 256);
    darkness->set_light(light, 1.0f);
    const auto cursor = boost::make_shared<wt::CameraInputHandler>();
    cursor->mouse_move(Point(512, 384), false);
    darkness->set_cursor_source(cursor);
    darkness->set_enabled(true);

    TriangleRecorder target;
    target.Create(1024, 768);
    Brio::Graphics g(&target);
    target.context = &g;
    darkness->draw(g);
    ASSERT_EQ(target.recorded.size(), 6u);
    // A picture given through set_image is drawn as it is, although its height of 768 is no power
    // of two.
    EXPECT_EQ(target.drawn, picture.get());
    EXPECT_EQ(target.second, darkness->shade().get()) << "the ray's shade";
    EXPECT_EQ(g.GetAuxTexture(), nullptr) << "the second texture is restored";
    const Brio::TriVertex& top_left = target.recorded[0];
    const Brio::TriVertex& bottom_right = target.recorded[2];
    // The ray is 256 wide at scale 1, so with the cursor at 512 its left edge is 384. The screen's
    // left side is then at (0 - 384) / 256 = -1.5 and its right side at (1024 - 384) / 256 = 2.5.
    // Downwards the top edge is 384 - 128 = 256, which gives -1 and 2.
    EXPECT_FLOAT_EQ(top_left.u2, -1.5f);
    EXPECT_FLOAT_EQ(top_left.v2, -1.0f);
    EXPECT_FLOAT_EQ(bottom_right.u2, 2.5f);
    EXPECT_FLOAT_EQ(bottom_right.v2, 2.0f);
    EXPECT_FLOAT_EQ(bottom_right.x, 1024.0f);
    EXPECT_FLOAT_EQ(bottom_right.y, 768.0f);
    // Opaque white leaves the texture's own colour and alpha unchanged.
    EXPECT_EQ(top_left.color, 0xFFFFFFFFu);

    // Standing elsewhere, the triangles and the ray move with the picture.
    darkness->set_position(Point(100, 50));
    // Recording assigns and does not append, so index 0 is again the first vertex of this second
    // draw.
    darkness->draw(g);
    EXPECT_FLOAT_EQ(target.recorded[0].x, 100.0f);
    // Seen from the picture at x = 100 the cursor is at 412 and the ray begins at 284, which gives
    // -284 / 256, about -1.11.
    EXPECT_FLOAT_EQ(target.recorded[0].u2, -(412.0f - 128.0f) / 256.0f);
}

// A round ray as the sample's: opaque white in the middle, fading to nothing at its rim.
boost::shared_ptr<Brio::MemoryImage> round_ray(int size) {
    auto ray = scene_test_image(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Coordinates are doubled to stay in whole numbers while the centre lies between two
            // pixels: for size 64, x = 31 gives -1 and x = 32 gives 1. The comparison with size
            // squared is then one with the true radius of 32.
            const int dx = 2 * x - size + 1, dy = 2 * y - size + 1, d = dx * dx + dy * dy, r = size * size;
            // Alpha falls with the squared distance. Next to the centre d is 2 and alpha stays
            // 255; at x = 63, y = 32, d is 3970 and alpha is 8. Corners fail the test and stay
            // transparent.
            if (d < r) ray->GetBits()[y * size + x] = static_cast<std::uint32_t>(255 - 255 * d / r) << 24 | 0xFFFFFFu;
        }
    // The pixels were written directly through GetBits, so the image has to be told that anything
    // derived from them is out of date.
    ray->MarkBitsChanged();
    return ray;
}

// A white scene under an opaque black darkness, drawn with the cursor at (90, 60) and then at
// (128, 128) at two scales; brightness reads the green of the scene's pixel after each draw.
void expect_the_lantern_opens_the_dark_under_the_cursor_only(Brio::Image& screen, const std::function<void()>& clear,
                                                             const std::function<std::uint32_t(int, int)>& brightness) {
    // Shared by the accelerated and the software test, so both ways of drawing answer to the same
    // limits. These are loose enough to allow for differences in filtering and rounding.
    auto darkness = boost::make_shared<wt::DarknessSceneObjectRenderable>(scene_test_image(256, 256, 0xFF000000u), 5);
    darkness->set_light(round_ray(64), 1.0f);
    const auto cursor = boost::make_shared<wt::CameraInputHandler>();
    cursor->mouse_move(Point(90, 60), false);
    darkness->set_cursor_source(cursor);
    darkness->set_enabled(true);
    Brio::Graphics g(&screen);
    // The darkness is blended over what is already there, so each draw that is measured needs a
    // fresh white scene first.
    clear();
    darkness->draw(g);
    EXPECT_GT(brightness(90, 60), 230u) << "the ray's middle lights the scene";
    // These points are about 12 and 23 pixels from the cursor, both within the radius of 32. The
    // ray's alpha there is about 0.87 and 0.47.
    EXPECT_GT(brightness(100, 66), brightness(110, 72)) << "and fades toward its rim";
    // Even the nearest of these is over 90 pixels away, where the shade must stay dark and not
    // repeat the ray.
    for (const Point far : {Point(10, 10), Point(200, 60), Point(90, 200), Point(250, 250)})
        EXPECT_LT(brightness(far.x, far.y), 10u) << "dark far from the cursor at " << far.x << ", " << far.y;

    // The scale widens the ray: 40 pixels off is lit at twice the size, dark at the first.
    clear();
    cursor->mouse_move(Point(128, 128), false);
    darkness->draw(g);
    EXPECT_LT(brightness(128 + 40, 128), 10u);
    // The same light is handed back with scale 2, which makes the radius 64. At 40 pixels the
    // ray's alpha is then about 0.61, while at scale 1 the point lay outside.
    darkness->set_light(darkness->light(), 2.0f);
    clear();
    darkness->draw(g);
    EXPECT_GT(brightness(128 + 40, 128), 40u);
}

TEST(DarknessRenderable, TheLitLanternOpensTheDarkUnderTheCursorOnly) {
    // The accelerated display: the ray's shade is the device's second texture stage.
    Brio::test::D3DTestHost host(256, 256);
    ASSERT_TRUE(host.ok);
    Brio::D3DImage screen(&host);
    screen.Create(256, 256);
    expect_the_lantern_opens_the_dark_under_the_cursor_only(
        screen, [&host] { host.ClearScreen(0xFFFFFFFFu); },
        [&host](int x, int y) { return (host.ScreenAt(x, y) >> 8) & 0xFFu; });
}

TEST(DarknessRenderable, TheLitLanternOpensTheDarkWithoutAcceleration) {
    // The software drawing of a memory image (the screen without acceleration, the scenarios'
    // shots): the shade multiplies the darkness's alpha there too.
    const auto screen = scene_test_image(256, 256, 0xFFFFFFFFu);
    // The callbacks hold the screen pointer by reference; that works because they are called only
    // before this function returns.
    expect_the_lantern_opens_the_dark_under_the_cursor_only(
        *screen,
        [&screen] {
            std::fill(screen->GetBits(), screen->GetBits() + 256 * 256, 0xFFFFFFFFu);
            // Needed after each fill as well, since the fill writes the pixels behind the image's
            // back.
            screen->MarkBitsChanged();
        },
        [&screen](int x, int y) { return (screen->GetBits()[y * 256 + x] >> 8) & 0xFFu; });
}

// Each side is raised on its own to the next power of two: 1000 to 1024, and 700 to 1024 because
// 512 is too small. The picture stays in the top left corner, so its last pixel is at 999 + 699 *
// 1024.
TEST(DarknessRenderable, PicturesArePaddedToPowersOfTwo) {
    const auto odd = scene_test_image(1000, 700, 0xFF112233u);
    wt::DarknessSceneObjectRenderable darkness(odd, 1);
    auto& padded = dynamic_cast<Brio::MemoryImage&>(*darkness.image());
    EXPECT_EQ(padded.GetWidth(), 1024);
    EXPECT_EQ(padded.GetHeight(), 1024);
    EXPECT_EQ(padded.GetBits()[0], 0xFF112233u);
    EXPECT_EQ(padded.GetBits()[999 + 699 * 1024], 0xFF112233u);
    EXPECT_EQ(padded.GetBits()[1000], 0u) << "transparent beyond the picture";
    const auto square = scene_test_image(64, 32);
    // 64 and 32 are both powers of two already, so the very same image comes back without a copy;
    // the sides need not be equal.
    EXPECT_EQ(wt::power_of_two_image(square, "unused"), square);
}

// Time spent while the scene loads does not count towards the fade, so the banner does not appear
// half faded in.
TEST(FindCameraTaskRenderable, FadesInOverTwoSecondsOnceLoadedAndOutInHalfASecond) {
    SceneWorld loading({"lamp.png"}, false);
    wt::FindCameraTaskRenderable waiting(loading.scene);
    waiting.update(1.0f);
    EXPECT_FLOAT_EQ(waiting.alpha(), 0.0f) << "the scene is still loading";

    SceneWorld world({"lamp.png"});
    wt::FindCameraTaskRenderable banner(world.scene);
    banner.update(1.0f);
    EXPECT_FLOAT_EQ(banner.alpha(), 0.5f);
    // 2.5 s have passed in all, which would give 1.25; the alpha stops at 1.
    banner.update(1.5f);
    EXPECT_FLOAT_EQ(banner.alpha(), 1.0f);
    banner.hide();
    // Half of the half second for fading out. The banner is marked as removed only when the fade
    // is over, not when hide is called.
    banner.update(0.25f);
    EXPECT_FLOAT_EQ(banner.alpha(), 0.5f);
    EXPECT_FALSE(banner.is_removed());
    banner.update(0.25f);
    EXPECT_TRUE(banner.is_removed());

    // The banner refers to its scene weakly. The block's end destroys the only shared pointer, so
    // this reference has expired before the banner is made.
    boost::weak_ptr<wt::WanderTrailScene> gone;
    {
        auto scene = boost::make_shared<wt::WanderTrailScene>("gone");
        gone = scene;
    }
    wt::FindCameraTaskRenderable orphan(gone);
    // An expired scene ends the banner at its first update, without any fade.
    orphan.update(0.1f);
    EXPECT_TRUE(orphan.is_removed()) << "its scene went away";
}

// A text object "board" whose text is a picture of the given size.
struct AlignedTextCase {
    int text_width;
    int box_width;
    Point offset;
};

TEST(TextSceneObjectRenderable, CentredTextIsOffsetByHalfTheSpareRoomTruncatedTowardZero) {
    for (const AlignedTextCase c : {AlignedTextCase{60, 100, Point(20, 10)}, AlignedTextCase{61, 50, Point(-5, 10)}}) {
        SceneWorld world({"board.png", "sign.png"}, {}, true, {{"sign", scene_test_image(c.text_width, 20)}});
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        // The skin is shared by the whole program and holds the texts. It has to exist before the
        // board joins the scene, so that its text_key can be looked up.
        quill::kestrel::create_skin(nullptr);
        // The text consists of a picture only, so its size is exactly the image's and does not
        // depend on any font.
        quill::kestrel::skin()->set_string_value("root/texts/@sign", u"#image=(sign)");
        const std::string path = SceneWorld::object_path("board");
        SceneWorld::put_property(path, "dimensions", std::to_string(c.box_width) + "; 40");
        SceneWorld::put_property(path + "/text", "text_key", "root/texts/@sign");
        SceneWorld::put_property(path + "/text", "h_align", "center");
        SceneWorld::put_property(path + "/text", "v_align", "center");
        auto board = boost::make_shared<wt::TextSceneObject>("board", 4);
        world.scene->add_object(board);
        ASSERT_TRUE(board->text_renderable());
        EXPECT_EQ(board->text_renderable()->alignment_offset(), c.offset) << c.text_width << " in " << c.box_width;
        // Each case makes its own skin, so the shared one is taken down before the next round.
        quill::kestrel::destroy_skin();
    }
}

}  // namespace
