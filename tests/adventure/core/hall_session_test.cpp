// A hall session played with recorded input through the scene's input handler: hover a lamp,
// take a jug into the inventory, take it in hand, use it on the lamp, and leave by the stairs;
// the state after each step is dumped and compared whole.
#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure_session_fixture.h"
#include "game_base/resources/game_resources.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using Point = quill::math::Point2<int>;

const char kHallObjects[] =
    "<objects>\n"
    "<lamp object_type=\"material\" position=\"0; 0\" deep_level=\"1\" cursor=\"look\"/>\n"
    "<jug object_type=\"inventory_item\" position=\"100; 0\" deep_level=\"2\">\n"
    "  <inventory_actions objects=\"lamp\">\n"
    "    <lamp actions=\"set_global_mark\"><set_global_mark name=\"lamp_filled\"/></lamp>\n"
    "  </inventory_actions>\n"
    "</jug>\n"
    "</objects>\n"
    "<params><exit_rects rects=\"stairs\">\n"
    "  <stairs position=\"500; 500\" dimensions=\"100; 100\" exit_to_scene=\"cellar\" cursor=\"stairs_down\"/>\n"
    "</exit_rects></params>\n";

using adventure_test::solid_picture;

class HallSession : public adventure_test::AdventureSession {
protected:
    HallSession() : AdventureSession({{"hall", kHallObjects}, {"cellar", ""}}) {
        solid_picture(world.at("data/objects/hall/lamp.png"), 40, 40);
        solid_picture(world.at("data/objects/hall/jug.png"), 20, 30);
        // The jug's picture in the hand and in the panel, among the scene's pictures.
        platform::os::create_folders(world.at("data/objects/hall/inventory"));
        solid_picture(world.at("data/objects/hall/inventory/jug.png"), 24, 24);
        resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        resources->build_lists();
        resources->load_all();
        world.session->set_resources(resources);
        start_first_scene();
        world.step(2);
    }
    ~HallSession() override { world.session->set_resources({}); }

    // One line of the session's state.
    std::string dump() {
        std::ostringstream out;
        const auto scene = world.game->current_scene();
        out << "scene=" << (scene ? scene->name() : "-");
        if (scene && scene->name() == "hall") {
            const auto hovered = hand().hovered_object().lock();
            out << " cursor=" << hand().cursor_name() << " hovered=" << (hovered ? hovered->name() : "-")
                << " hand=" << (hand().item_in_hand() ? hand().item_in_hand_name() : "-")
                << " jug_in_scene=" << (scene->find_object("jug") ? 1 : 0);
        }
        const auto inventory = wt::find_inventory_game_object(*world.game);
        out << " inventory=" << (inventory ? inventory->items_count() : 0)
            << " lamp_filled=" << world.game->has_global_mark("lamp_filled");
        return out.str();
    }
    void click(int x, int y) { click_scene(Point(x, y)); }

    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
};

TEST_F(HallSession, HoverTakeUseAndLeave) {
    std::vector<std::string> states;
    ASSERT_TRUE(world.game->current_scene());
    hand().mouse_move(Point(10, 10), false);
    states.push_back(dump());

    click(110, 10);
    step(50);
    states.push_back(dump());

    const auto inventory = wt::find_inventory_game_object(*world.game);
    ASSERT_TRUE(inventory);
    ASSERT_EQ(inventory->items_count(), 1);
    world.session->action_dispatcher().dispatch(
        logic::ObjectAction(logic::action_names::take_item_from_inventory, inventory->slots()[0][0]));
    hand().mouse_move(Point(20, 20), false);
    states.push_back(dump());

    click(20, 20);
    world.step(2);
    states.push_back(dump());

    hand().mouse_move(Point(550, 550), false);
    states.push_back(dump());
    click(550, 550);
    world.step(20);
    states.push_back(dump());

    // The taken jug leaves the scene, so nothing stays hovered; the cursor keeps its last name
    // while an item is in hand (the item's own picture follows the cursor). The jug belongs to
    // the hall and is not global, so the cellar's attach drops it from the inventory.
    EXPECT_EQ(states, (std::vector<std::string>{
                          "scene=hall cursor=look hovered=lamp hand=- jug_in_scene=1 inventory=0 lamp_filled=0",
                          "scene=hall cursor=active_object hovered=- hand=- jug_in_scene=0 inventory=1 lamp_filled=0",
                          "scene=hall cursor=active_object hovered=- hand=jug jug_in_scene=0 inventory=1 lamp_filled=0",
                          "scene=hall cursor=active_object hovered=- hand=- jug_in_scene=0 inventory=1 lamp_filled=1",
                          "scene=hall cursor=stairs_down hovered=- hand=- jug_in_scene=0 inventory=1 lamp_filled=1",
                          "scene=cellar inventory=0 lamp_filled=1",
                      }));
}

}  // namespace
