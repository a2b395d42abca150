// The alpha fader and the two transitions of a change of scene, with and without a scene
// loading meanwhile.
#include "adventure/interface/show_scene_renderable.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/core/wander_trail_game.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::scene_test_image;

TEST(AlphaFaderImage, RunsBetweenClampedAlphasAndCallsItsHandlerOnceBeforeLeaving) {
    // The starting alpha of -1 is cut to 0, so the fade runs from 0 to 1 in 0.5 s and stands at
    // one half after 0.25 s.
    wt::AlphaFaderImageRenderable fader(scene_test_image(2, 2), 0, -1.0f, 1.0f, 0.5f, true);
    EXPECT_EQ(fader.from_alpha(), 0.0f);
    int calls = 0;
    bool removed_when_called = true;
    fader.set_on_finished([&] {
        ++calls;
        // The state is read inside the handler, because the order is the point: the handler runs
        // first and the removal follows.
        removed_when_called = fader.is_removed();
    });
    fader.update(0.25f);
    EXPECT_NEAR(fader.alpha(), 0.5f, 0.005f);
    fader.update(0.25f);
    EXPECT_EQ(fader.alpha(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(removed_when_called);
    EXPECT_TRUE(fader.is_removed());
    fader.update(0.25f);
    EXPECT_EQ(calls, 1);

    // The last argument keeps the fader after its end. With a duration of zero even an update of 0
    // s must reach the final alpha, without dividing by the duration.
    wt::AlphaFaderImageRenderable kept(scene_test_image(2, 2), 0, 1.0f, 0.0f, 0.0f, false);
    kept.update(0.0f);
    EXPECT_EQ(kept.alpha(), 0.0f) << "no duration ends at the first update";
    EXPECT_FALSE(kept.is_removed());
}

// Counts the pauses a draw makes while loading instead of sleeping.
template <class Transition>
class CountedPauses : public Transition {
public:
    using Transition::Transition;
    int pauses = 0;

protected:
    void pause_while_loading() override { ++pauses; }
};

// The steps of 0.25 s a transition takes until it says it is finished.
template <class Transition>
float seconds_until_finished(Transition& transition, float limit = 10) {
    // The limit ends the loop for a transition that never finishes. Steps of 0.25 add up exactly
    // in a float, so the callers can compare the result for equality.
    float t = 0;
    while (!transition.is_finished() && t < limit) {
        transition.update(0.25f);
        t += 0.25f;
    }
    return t;
}

TEST(ShowSceneTransition, FadesThePictureHoldsBlackWhileLoadingThenFadesTheBlack) {
    wt::WanderTrailGame game;
    game.set_scene_loading(true);
    CountedPauses<wt::ShowSceneRenderable> show(scene_test_image(8, 6), &game, 1.0f, 0.5f);
    // Four steps make the 1 s of the picture's fade. The eight that follow reach 3 s, well past
    // the 0.5 s of the black's fade, which must not start while the scene loads.
    for (int i = 0; i < 4; ++i) show.update(0.25f);
    EXPECT_TRUE(show.picture().is_removed()) << "the picture is gone after 1 s";
    for (int i = 0; i < 8; ++i) show.update(0.25f);
    EXPECT_EQ(show.black_alpha(), 255) << "black until the load ends at 3 s";
    EXPECT_FALSE(show.is_finished());

    // The target starts white, so a black pixel proves that the transition drew it; the mask
    // leaves the alpha out of the comparison.
    auto screen = scene_test_image(8, 6, 0xFFFFFFFFu);
    {
        Brio::Graphics g(screen.get());
        show.draw(g);
    }
    EXPECT_EQ(screen->GetBits()[0] & 0x00FFFFFFu, 0u) << "drawn black";
    EXPECT_EQ(show.pauses, 1);

    game.set_scene_loading(false);
    show.update(0.25f);
    // Half of the 0.5 s fade is over: 255 / 2 = 127.5, rounded to 128.
    EXPECT_EQ(show.black_alpha(), 128);
    EXPECT_FALSE(show.is_finished());
    show.update(0.25f);
    EXPECT_TRUE(show.is_finished()) << "finished at 3.5 s";
}

TEST(ShowSceneTransition, WithoutLoadingFinishesWithTheLongerFade) {
    wt::WanderTrailGame game;
    wt::ShowSceneRenderable show(scene_test_image(8, 6), &game, 1.0f, 0.5f);
    // Without a load the two fades overlap, so the transition takes the longer one, 1 s, and not
    // the sum of 1.5 s.
    EXPECT_EQ(seconds_until_finished(show), 1.0f);
    wt::ShowSceneRenderable no_black(scene_test_image(8, 6), &game, 0.5f, 0.0f);
    // A black fade of zero length shows no black at all, even before the first update.
    EXPECT_EQ(no_black.black_alpha(), 0);
    EXPECT_EQ(seconds_until_finished(no_black), 0.5f);
}

// The default application host, 640 x 480, for the test's duration.
class ZoomScreenHost {
public:
    // The process keeps a plain pointer to the host, so this object must outlive whatever uses it;
    // the destructor puts the previous host back.
    ZoomScreenHost() : previous_(Brio::ImageHost::GetProcessHost()) { Brio::ImageHost::SetProcessHost(&host_); }
    ~ZoomScreenHost() { Brio::ImageHost::SetProcessHost(previous_); }

private:
    Brio::ImageHost host_;
    Brio::ImageHost* previous_;
};

TEST(ShowSceneZoomTransition, KeepsItsRegionOnTheScreenAndWaitsBeforeItsFadeWhileLoading) {
    ZoomScreenHost screen;
    wt::WanderTrailGame game;
    game.set_scene_loading(true);
    // A 640 x 480 screen: a region 256 wide is 192 high.
    CountedPauses<wt::ShowSceneZoomInRenderable> zoom(&game, scene_test_image(640, 480), nullptr, {10, 10}, 256, 0.75f,
                                                      0.25f);
    // The point asked for, (10, 10), is too near the corner, so the focus moves in by half the
    // region: 256 / 2 = 128 and 192 / 2 = 96.
    EXPECT_EQ(zoom.focus(), (quill::math::Point2<float>(128, 96)));
    // The updates add up to 1.5 s, but while the scene loads the time stops where the fade begins:
    // 0.75 - 0.25 = 0.5 s.
    for (int i = 0; i < 6; ++i) zoom.update(0.25f);
    EXPECT_EQ(zoom.elapsed(), 0.5f);
    EXPECT_EQ(zoom.opacity(), 1.0f);
    EXPECT_FALSE(zoom.is_finished());
    game.set_scene_loading(false);
    // Half of the 0.25 s fade, so the opacity is one half. The next step passes 0.75 s and ends
    // the transition.
    zoom.update(0.125f);
    EXPECT_NEAR(zoom.opacity(), 0.5f, 1e-5f);
    zoom.update(0.25f);
    EXPECT_TRUE(zoom.is_finished());
    // At the end the focus is at the centre and the picture 2.5 times its size.
    quill::math::Point2<float> corners[4];
    // The scale is 640 / 256 = 2.5. The left edge lands at 320 - 320 = 0, so the region fills the
    // screen exactly, and the picture's bottom lies at 240 + 960 = 1200.
    zoom.corners(corners);
    EXPECT_NEAR(corners[0].x, 320 - 128 * 2.5f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 240 + (480 - 96) * 2.5f, 1e-3f);

    wt::ShowSceneZoomInRenderable far(&game, scene_test_image(640, 480), nullptr, {630, 470}, 256, 0.75f, 0.25f);
    // The same limit at the opposite corner: 640 - 128 = 512 and 480 - 96 = 384.
    EXPECT_EQ(far.focus(), (quill::math::Point2<float>(512, 384)));
}

}  // namespace
