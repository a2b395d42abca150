// The scenario "adventure_inventory", played with recorded input through the game: the player
// takes the door key from the hall's floor (it flies into the panel's first slot), picks it from
// the panel, and uses it on the door, which opens and takes the key out of the inventory. The
// hall mirrors the sample's door key and door; the renderables and controls the game puts on the
// screen are run as the game screen would. The state after each step, with the inventory's
// slots, is dumped and compared whole.
#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/interface/inventory_control.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure_session_fixture.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using Point = quill::math::Point2<int>;

const char kHall[] =
    "<objects>\n"
    "<door_key object_type=\"inventory_item\" position=\"300; 660\" deep_level=\"7\">\n"
    "  <inventory_take_actions actions=\"set_global_mark\"><set_global_mark name=\"door_key_taken\"/>"
    "</inventory_take_actions>\n"
    "  <inventory_actions objects=\"door\">\n"
    "    <door actions=\"set_global_mark\" remove_from_inventory=\"true\"><set_global_mark name=\"door_opened\"/>"
    "</door>\n"
    "  </inventory_actions>\n"
    "  <states><normal click_actions=\"take_from_inventory\"><take_from_inventory name=\"door_key\"/></normal>"
    "</states>\n"
    "</door_key>\n"
    "<door object_type=\"material\" position=\"860; 300\" deep_level=\"2\"/>\n"
    "</objects>\n";

using adventure_test::solid_picture;

void panel_property(const std::string& node, const std::string& key, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(wt::screen_node_path("root/gui/interface/inventory") + node,
                                                 quill::kestrel::kCommonPropertyManagerId);
    holder.get_string(key, value);
    holder.node()->own_property(key)->set_value(value);
}

class AdventureInventory : public adventure_test::AdventureSession {
protected:
    AdventureInventory() : AdventureSession({{"hall", kHall}, {"cellar", ""}}) {
        solid_picture(world.at("data/objects/hall/door_key.png"), 40, 16);
        solid_picture(world.at("data/objects/hall/door.png"), 96, 200);
        platform::os::create_folders(world.at("data/objects/hall/inventory"));
        solid_picture(world.at("data/objects/hall/inventory/door_key.png"), 48, 20);
        // The sample's panel: six slots of 64 x 64 on a panel hanging above the top edge.
        panel_property("", "position", "192; -97");
        panel_property("", "dimensions", "640; 96");
        for (int i = 1; i <= 6; ++i) {
            panel_property("/slots/slot_" + std::to_string(i), "position", std::to_string(24 + (i - 1) * 104) + "; 16");
            panel_property("/slots/slot_" + std::to_string(i), "dimensions", "64; 64");
        }
        panel_property("", "slots_count", "6");
        start_first_scene();
        step(2);
    }

    boost::shared_ptr<wt::InventoryGameObject> inventory() { return wt::find_inventory_game_object(*world.game); }
    wt::InventoryControl& panel() {
        return dynamic_cast<wt::InventoryControl&>(*inventory()->inventory_control().lock());
    }
    // The cursor moves over the scene: the panel hears of it as every control does.
    void move(int x, int y) {
        input.set_position({x, y});
        panel().on_event(quill::kestrel::PositionEvent(input, {0, 0}));
        hand().mouse_move(Point(x, y), false);
    }
    void click(int x, int y) {
        move(x, y);
        hand().lb_down(false);
        hand().lb_up(false);
    }
    // A click on the panel's place of a slot of the shown page.
    void click_slot(int place) {
        const Point at = panel().absolute_position();
        const Point slot = panel().slot_position(static_cast<unsigned>(place));
        input.set_position({at.x + slot.x + 32, at.y + slot.y + 32});
        panel().on_event(quill::kestrel::PositionEvent(input, {0, 0}));
        panel().on_event(quill::kestrel::SelectPressEvent(input));
        panel().on_event(quill::kestrel::SelectReleaseEvent(input));
    }
    std::string dump() {
        std::ostringstream out;
        const auto scene = world.game->current_scene();
        out << "scene=" << (scene ? scene->name() : "-") << " slots=[";
        for (std::int32_t i = 0; i < inventory()->items_count(); ++i) {
            const auto item = inventory()->item_at(i).lock();
            out << (i ? " " : "") << item->object_name() << "x" << inventory()->slot_items_count(i);
        }
        out << "] flying=" << inventory()->flying_items().size()
            << " hand=" << (hand().item_in_hand() ? hand().item_in_hand_name() : "-")
            << " key_in_scene=" << (scene && scene->find_object("door_key") ? 1 : 0)
            << " panel_open=" << (panel().position().y > -97 ? 1 : 0)
            << " taken=" << world.game->has_global_mark("door_key_taken")
            << " opened=" << world.game->has_global_mark("door_opened");
        return out.str();
    }

    quill::kestrel::Input input;
};

TEST_F(AdventureInventory, TakeTheKeyPickItFromThePanelAndUseItOnTheDoor) {
    std::vector<std::string> states;
    ASSERT_TRUE(world.game->current_scene());
    ASSERT_TRUE(inventory());
    states.push_back(dump());

    click(310, 665);
    step(1);
    states.push_back(dump());
    step(60);
    states.push_back(dump());

    click_slot(0);
    move(900, 400);
    states.push_back(dump());

    click(900, 400);
    step(2);
    states.push_back(dump());
    step(300);
    states.push_back(dump());

    EXPECT_EQ(states, (std::vector<std::string>{
                          "scene=hall slots=[] flying=0 hand=- key_in_scene=1 panel_open=0 taken=0 opened=0",
                          "scene=hall slots=[] flying=1 hand=- key_in_scene=0 panel_open=1 taken=0 opened=0",
                          "scene=hall slots=[door_keyx1] flying=0 hand=- key_in_scene=0 panel_open=1 taken=1 opened=0",
                          "scene=hall slots=[door_keyx1] flying=0 hand=door_key key_in_scene=0 panel_open=1 taken=1 "
                          "opened=0",
                          "scene=hall slots=[] flying=0 hand=- key_in_scene=0 panel_open=1 taken=1 opened=1",
                          "scene=hall slots=[] flying=0 hand=- key_in_scene=0 panel_open=0 taken=1 opened=1",
                      }));
}

}  // namespace
