// What the adventure's session tests share: the sample content's files, pictures of one colour,
// and a game of the adventure world started on its first scene, stepped with the game screen's
// share of the work (the renderables the game hands the screen run too) and clicked through the
// scene's input handler.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure_game_fixture.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"
#include "support/expected_dump.h"
#include "support/scratch_folder.h"

namespace adventure_test {

// A file of the sample content (data/ of the source tree) as text; empty when missing.
inline std::string sample_file(const std::string& relative) {
    return sunvale_test::file_bytes(std::string(SUNVALE_TEST_DATA) + "/../../data/" + relative);
}

// A PNG of one colour.
inline void solid_picture(const std::string& path, int width, int height, std::uint32_t argb = 0xFF806040u) {
    ImageLib::Image image;
    ASSERT_TRUE(image.Allocate(width, height));
    std::fill(image.mBits, image.mBits + width * height, argb);
    ASSERT_TRUE(ImageLib::WritePngImage(path, &image));
}

// The dump held against tests/data/adventure/<name>.txt.
inline void expect_adventure_dump(const std::string& dump, const std::string& name) {
    sunvale_test::expect_dump_file(dump, std::string(SUNVALE_TEST_DATA) + "/adventure/" + name + ".txt");
}

class AdventureSession : public ::testing::Test {
protected:
    using Scenes = std::vector<std::pair<std::string, std::string>>;
    using Point = quill::math::Point2<int>;

    // The scenes by name with their level documents' extra content, in scenario order.
    explicit AdventureSession(const Scenes& scenes) : world(scenes) {
        screen.connect(logic::action_names::add_renderable, [this](const logic::BaseAction& m) {
            renderables.push_back(static_cast<const logic::AddRenderableAction&>(m).renderable);
        });
    }

    // The scenario's first scene started and, one update later, its resources loaded, as the game
    // screen's loading worker loads a scene that arrives unloaded.
    void start_first_scene() {
        EXPECT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
        EXPECT_TRUE(world.game->start_scene(0));
        world.step(1);
        if (const auto scene = world.game->current_scene()) scene->resources()->load_all();
    }
    // Game updates, each followed by the screen's share: the renderables still shown advance,
    // then whatever the test shows itself (after_step).
    void step(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(1);
            const auto shown = renderables;
            for (const auto& renderable : shown)
                if (!renderable->is_removed()) renderable->update(0.01f);
            renderables.erase(std::remove_if(renderables.begin(), renderables.end(),
                                             [](const auto& renderable) { return renderable->is_removed(); }),
                              renderables.end());
            after_step();
        }
    }
    virtual void after_step() {}

    wt::WanderTrailSceneInputHandler& hand() {
        return dynamic_cast<wt::WanderTrailSceneInputHandler&>(*world.game->current_scene()->input_handler());
    }
    // The mouse moves to the point, then the left button goes down and up.
    void click_scene(const Point& at) {
        hand().mouse_move(at, false);
        hand().lb_down(false);
        hand().lb_up(false);
    }

    AdventureGameWorld world;
    logic::ActionConnections screen{&world.session->action_dispatcher()};
    std::vector<boost::shared_ptr<quill::kestrel_game::BaseRenderable>> renderables;
};

}  // namespace adventure_test
