// The loading progress: the bar drawn without an animation, and the animation shared by the live
// renderables, taken from the language's data folder first.
#include "adventure/interface/loading_progress_renderable.h"

#include <gtest/gtest.h>

#include "a3d_writer.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/game_app_fixture.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/data_folder.h"

namespace {

namespace wt = quill::wander_trail;

// The draw pause is a static setting shared by all the renderables, so the fixture sets it to zero
// for its tests and puts 50 ms back afterwards; otherwise the zero would carry over into later
// tests.
class LoadingProgressTest : public game_gui_test::GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        wt::LoadingProgressRenderable::set_draw_pause(std::chrono::milliseconds(0));
    }
    void TearDown() override {
        wt::LoadingProgressRenderable::set_draw_pause(std::chrono::milliseconds(50));
        GameAppTest::TearDown();
    }
};

TEST_F(LoadingProgressTest, WithoutAnAnimationTheBarFillsWhiteByTheProgress) {
    // The data folder has no loading file, so the renderable finds no animation and draws the bar
    // itself. It has to stand before the bar is made.
    kestrel_test::DataFolder data;
    wt::LoadingProgressRenderable bar;
    ASSERT_FALSE(wt::LoadingProgressRenderable::animation());
    // The bar is 200 pixels wide and centred on the 1024-pixel screen: (1024 - 200) / 2 = 412, so
    // it ends before x = 612.
    const struct {
        float progress;
        int white;
    } cases[] = {{0.0f, 0}, {0.5f, 100}, {1.0f, 200}};
    for (const auto& c : cases) {
        Brio::MemoryImage screen;
        screen.Create(1024, 768);
        Brio::Graphics g(&screen);
        // The drawing clears the screen with this colour; the blue of 40 is the 0x28 checked
        // below.
        g.SetColor(Brio::Color(0, 0, 40, 255));
        bar.set_progress(c.progress);
        bar.draw(g);
        const std::uint32_t* bits = screen.GetBits();
        int white = 0;
        // Counts along one row inside the bar. At half progress 99 white pixels are found, and the
        // column under the frame makes 100.
        for (int x = 412; x < 612; ++x) white += bits[380 * 1024 + x] == 0xFFFFFFFFu;
        // The frame covers the first column of the bar.
        EXPECT_EQ(white + (c.white > 0 ? 1 : 0), c.white) << c.progress;
        EXPECT_EQ(bits[374 * 1024 + 412], 0xFFFF0000u) << "the red frame's corner at (412, 374)";
        EXPECT_EQ(bits[10 * 1024 + 10], 0xFF000028u) << "the screen filled with the current colour";
    }
}

TEST_F(LoadingProgressTest, TheLanguageAnimationIsSharedAndReleasedWithTheLastRenderable) {
    kestrel_test::DataFolder data;
    // The two animations differ in their number of objects, so the count tells which file was
    // loaded.
    quill::kestrel::a3d::Animation narrow, wide;
    narrow.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
    wide.objects().push_back(a3d_test::quad_object(0, 0, 40, 4));
    wide.objects().push_back(a3d_test::quad_object(0, 8, 40, 4));
    data.write("data/loading/loading.a3d", a3d_writer::animation_file(narrow));
    data.write("data_en/loading/loading.a3d", a3d_writer::animation_file(wide));
    {
        // The local pointer to the animation lives in the same scope as the renderables, so
        // nothing the test holds outlives the last of them.
        wt::LoadingProgressRenderable first;
        const auto animation = wt::LoadingProgressRenderable::animation();
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->objects().size(), 2u) << "the language folder's file";
        {
            // A second renderable takes the animation already loaded: the pointer is the same, not
            // merely an equal copy.
            wt::LoadingProgressRenderable second;
            EXPECT_EQ(wt::LoadingProgressRenderable::animation(), animation);
            EXPECT_EQ(wt::LoadingProgressRenderable::instance_count(), 2);
        }
        EXPECT_EQ(wt::LoadingProgressRenderable::animation(), animation) << "the first still holds it";
    }
    EXPECT_FALSE(wt::LoadingProgressRenderable::animation());
}

}  // namespace
