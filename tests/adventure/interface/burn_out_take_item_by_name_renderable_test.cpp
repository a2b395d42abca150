// The burn-out take: fog puffs on a grid that widens with the picture, the delayed completion
// run once, and what a missing animation or an empty picture leave.
#include "adventure/interface/burn_out_take_item_by_name_renderable.h"

#include <gtest/gtest.h>

#include <map>

#include "../scene_fixtures.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/a3d/animation_render.h"
#include "platform/random.h"

namespace {

namespace wt = quill::wander_trail;
using Point = quill::math::Point2<int>;

// Serves animations from a map instead of files. An unknown name gives null, which is how a test
// plays a missing animation.
class BurnOutLoader : public quill::kestrel_game::BaseAnimationLoader {
public:
    boost::shared_ptr<quill::kestrel::a3d::Animation> load_animation(const std::string& name) override {
        const auto found = animations.find(name);
        return found == animations.end() ? nullptr : found->second;
    }
    std::map<std::string, boost::shared_ptr<quill::kestrel::a3d::Animation>> animations;
};

class BurnOut : public ::testing::Test {
protected:
    BurnOut() {
        // A fixed seed makes the effects' random values the same in every run.
        platform::effects_srand(1);
        loader_.animations["game/item_by_name_dissapear"] = scene_test::scene_test_animation(1.0f, false);
        loader_.animations["game/item_by_name_overed_fog"] = scene_test::scene_test_animation(0.5f, false);
    }
    BurnOutLoader loader_;
};

TEST_F(BurnOut, PuffsCoverTheOpaquePixelsOnAGridThatGrowsWithTheArea) {
    const struct {
        int side;
        std::size_t puffs;
    } cases[] = {{150, 225}, {300, 49}, {1, 0}};
    for (const auto& c : cases) {
        wt::BurnOutTakeItemByNameRenderable burn(loader_, scene_test::scene_test_image(c.side, c.side), Point(5, 7),
                                                 0.2f);
        EXPECT_EQ(burn.fog().size(), c.puffs) << c.side;
        ASSERT_TRUE(burn.burn());
        // The burn is scaled to the picture from a base of 256, so a side of 150 gives about 0.59
        // and a side of 300 about 1.17.
        EXPECT_FLOAT_EQ(burn.burn()->scale, static_cast<float>(c.side) / 256);
    }
    wt::BurnOutTakeItemByNameRenderable clear(loader_, scene_test::scene_test_image(150, 150, 0), Point(0, 0), 0.2f);
    EXPECT_TRUE(clear.fog().empty()) << "a transparent picture gets no fog";
}

TEST_F(BurnOut, TheCompletionRunsOnceAtTheDelayAndTheRenderableEndsAfterBurnAndFog) {
    wt::BurnOutTakeItemByNameRenderable burn(loader_, scene_test::scene_test_image(20, 20), Point(0, 0), 0.0f);
    int completions = 0;
    burn.set_completion([&completions] { ++completions; });
    burn.update(0.01f);
    EXPECT_EQ(completions, 1) << "a delay of 0 fires at once";
    // The limit of 200 steps, 2 s in all, turns a renderable that never ends into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 200 && !burn.is_removed(); ++i) burn.update(0.01f);
    EXPECT_TRUE(burn.is_removed());
    EXPECT_TRUE(burn.fog().empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(BurnOut, WithoutItsAnimationOrPictureAreaItCompletesThroughItsRemoval) {
    BurnOutLoader empty;
    for (int side : {20, 0}) {
        // Side 20 takes the empty loader, so only the animations are missing; side 0 takes the
        // filled one, so only the picture area is.
        wt::BurnOutTakeItemByNameRenderable burn(side ? empty : loader_, scene_test::scene_test_image(side, side),
                                                 Point(0, 0), 0.5f);
        int completions = 0;
        burn.set_completion([&completions] { ++completions; });
        EXPECT_FALSE(burn.burn());
        burn.update(0.01f);
        EXPECT_TRUE(burn.is_removed());
        // The first update ends the renderable long before its delay of 0.5 s. This one goes past
        // that delay, so a count of 1 shows that the completion was neither lost nor run twice.
        burn.update(1.0f);
        EXPECT_EQ(completions, 1) << side;
    }
}

}  // namespace
