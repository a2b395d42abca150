// The adventure game screen's counted shows and freezes of its control layers.
#include "adventure/interface/wander_trail_game_screen.h"

#include <gtest/gtest.h>

#include "game_base/gui/game_app_fixture.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"

namespace {

namespace logic = quill::kestrel_game::logic;
namespace names = logic::action_names;

class WanderTrailGameScreenTest : public game_gui_test::GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        screen = std::make_unique<quill::wander_trail::WanderTrailGameScreen>(system());
    }
    void TearDown() override {
        screen.reset();
        GameAppTest::TearDown();
    }
    void layer(const logic::ActionId& id, std::int32_t number, std::int32_t on) {
        send(logic::ControlLayerAction(id, number, on));
    }
    std::unique_ptr<quill::wander_trail::WanderTrailGameScreen> screen;
};

TEST_F(WanderTrailGameScreenTest, HidesAndShowsNestAndSoDoFreezes) {
    layer(names::show_control_layer, 1, 0);
    layer(names::show_control_layer, 1, 0);
    layer(names::show_control_layer, 1, 1);
    EXPECT_FALSE(screen->is_control_layer_visible(1)) << "two hides need two shows";
    EXPECT_FALSE(screen->controls_0().is_visible());
    layer(names::show_control_layer, 1, 1);
    EXPECT_TRUE(screen->controls_0().is_visible());

    layer(names::show_control_layer, 0, 1);
    layer(names::show_control_layer, 0, 0);
    EXPECT_TRUE(screen->is_control_layer_visible(0)) << "a show before any hide leaves one hide to spare";

    layer(names::freeze_control_layer, 2, 1);
    EXPECT_TRUE(screen->is_control_layer_frozen(2));
    layer(names::freeze_control_layer, 2, 0);
    EXPECT_FALSE(screen->is_control_layer_frozen(2));
    layer(names::show_control_layer, 7, 0);
    EXPECT_TRUE(screen->is_control_layer_visible(7)) << "layers outside 0 to 2 are ignored";
}

}  // namespace
