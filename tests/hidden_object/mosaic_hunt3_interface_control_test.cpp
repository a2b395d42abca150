// The hidden-object interface panel: its slide out through the bottom of the screen and back, the
// messages that tell the other controls, and the balance a rebuilt panel replays.
#include "hidden_object/mosaic_hunt3_interface_control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "game_base/gui/button_with_spots.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "hidden_object/mosaic_hunt3_game.h"
#include "hidden_object_fixtures.h"
#include "support/property_documents.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace logic = quill::kestrel_game::logic;
using Point = quill::kestrel::Control::Point;

// A 640 x 480 screen; the panel at (0, 0) in a holder control, its game run by a session.
class SlidingPanel : public ::testing::Test {
protected:
    // The layer listener is connected before the panel gets its game, so messages sent from within
    // that call are recorded too. With a balance of zero nothing is sent, and the tests start with
    // an empty list.
    SlidingPanel() {
        session.set_game(game, true);
        layers.connect(logic::action_names::show_control_layer, [this](const logic::BaseAction& m) {
            // Each message is stored as layer and switch, so "1 0" means layer 1 off and "1 1"
            // means layer 1 on.
            const auto& layer = static_cast<const logic::ControlLayerAction&>(m);
            sent.push_back(std::to_string(layer.layer) + " " + std::to_string(layer.on));
        });
        holder.add_child(panel.get());
        panel->set_game(game.get());
    }
    // The panel and the game are declared after the holder and the session, so they would be
    // destroyed first. Both links are cut here while the two ends still exist.
    ~SlidingPanel() override {
        panel->detach_from_parent();
        session.detach_game();
    }
    // A null second argument leaves the parameter out of the action altogether, which is a
    // different case from the text "false".
    void send(const char* name, const char* instantly) {
        logic::Action action(name);
        if (instantly) action.set_param("instantly", instantly);
        session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    // A slide moves the panel's parent, not the panel, so the holder's position is the one to
    // measure.
    Point at() const { return holder.position(); }

    hidden_object_test::ScreenHost host;
    sunvale_test::PropertyDocuments documents;
    logic::BaseGameSession session;
    boost::shared_ptr<ho::MosaicHunt3Game> game = boost::make_shared<ho::MosaicHunt3Game>();
    quill::kestrel::Control holder;
    std::shared_ptr<ho::MosaicHunt3InterfaceControl> panel = std::make_shared<ho::MosaicHunt3InterfaceControl>();
    logic::ActionConnections layers{&session.action_dispatcher()};
    std::vector<std::string> sent;
};

// The way is 480 pixels in 0.75 seconds, so 0.375 seconds give 240. The next step stops at 0.749,
// still short of the end, and the last one passes it, where the position must stop at exactly 480.
// The long update afterwards checks that the message is not repeated.
TEST_F(SlidingPanel, ASlideOutTakesThreeQuartersOfASecondAndTellsTheLayerOnceAtTheEnd) {
    EXPECT_TRUE(std::dynamic_pointer_cast<quill::kestrel_game::gui::ButtonWithSpots>(panel->menu_button()));
    EXPECT_EQ(panel->hidden_position().y, 480.0f) << "below the screen";
    send("hide_interface", "false");
    EXPECT_EQ(panel->slide_state(), ho::MosaicHunt3InterfaceControl::hiding);
    panel->on_update(0.375f);
    EXPECT_EQ(at(), Point(0, 240));
    EXPECT_TRUE(sent.empty());
    panel->on_update(0.374f);
    EXPECT_EQ(panel->slide_state(), ho::MosaicHunt3InterfaceControl::hiding);
    panel->on_update(0.01f);
    EXPECT_EQ(at(), Point(0, 480));
    EXPECT_EQ(panel->slide_state(), ho::MosaicHunt3InterfaceControl::hidden);
    panel->on_update(0.5f);
    EXPECT_EQ(sent, (std::vector<std::string>{"1 0"}));
    EXPECT_EQ(game->interface_balance(), -1);
}

TEST_F(SlidingPanel, ASlideReversedHalfwayTakesTheTimeOfTheWayBack) {
    send("hide_interface", "false");
    panel->on_update(0.375f);
    send("show_interface", "false");
    EXPECT_EQ(sent, (std::vector<std::string>{"1 1"})) << "a show tells at its start";
    EXPECT_FLOAT_EQ(panel->slide_elapsed(), 0.375f) << "half the way is half the slide's time";
    panel->on_update(0.1f);
    EXPECT_EQ(at(), Point(0, 176)) << "no jump: on from 240 towards 0";
    panel->on_update(0.275f);
    EXPECT_EQ(at(), Point(0, 0));
    EXPECT_EQ(panel->slide_state(), ho::MosaicHunt3InterfaceControl::shown);
    EXPECT_EQ(game->interface_balance(), 0);
}

// An instant hide and show change the balance by -1 and +1, which makes 0. The action without the
// flag must leave this sum alone as well as the position, so the last check would read -1 if it
// were counted.
TEST_F(SlidingPanel, InstantSlidesMoveAtOnceAndSendNothingAMissingFlagDoesNothing) {
    send("hide_interface", "true");
    EXPECT_EQ(at(), Point(0, 480));
    send("show_interface", "true");
    EXPECT_EQ(at(), Point(0, 0));
    send("hide_interface", nullptr);
    panel->on_update(1.0f);
    EXPECT_EQ(at(), Point(0, 0));
    EXPECT_EQ(panel->slide_state(), ho::MosaicHunt3InterfaceControl::shown);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(game->interface_balance(), 0);
}

// The balance is a running sum, and its sign and size decide the replay. Two hides make -2 and are
// replayed as two "off" messages. Three shows then make -2 + 3 = 1, replayed as a single "on".
TEST_F(SlidingPanel, ARebuiltPanelReplaysTheBalanceAsLayerMessages) {
    send("hide_interface", "true");
    send("hide_interface", "true");
    EXPECT_TRUE(sent.empty());
    // Setting the same game again stands for a rebuilt panel. The instant slides before it sent
    // nothing, so both messages must come from the replay.
    panel->set_game(game.get());
    EXPECT_EQ(sent, (std::vector<std::string>{"1 0", "1 0"}));
    sent.clear();
    for (int i = 0; i < 3; ++i) send("show_interface", "true");
    panel->set_game(game.get());
    EXPECT_EQ(sent, (std::vector<std::string>{"1 1"}));
}

// A null game is a valid argument: the panel builds no menu button, and a full second of updates
// leaves the holder in place. The panel is detached by hand because it is destroyed before its
// holder.
TEST(MosaicHunt3InterfaceControl, WithoutAGameItNeitherListensNorSlides) {
    hidden_object_test::ScreenHost host;
    quill::kestrel::Control holder;
    ho::MosaicHunt3InterfaceControl panel;
    holder.add_child(&panel);
    panel.set_game(nullptr);
    panel.on_update(1.0f);
    EXPECT_EQ(holder.position(), Point(0, 0));
    EXPECT_FALSE(panel.menu_button());
    panel.detach_from_parent();
}

}  // namespace
