// The inventory panel and its parts: one page of slots, cursor crossings, clicks with an item in
// hand, slots re-read from the document, the slot pictures, the show controller's requests and
// speeds, the inventory button, the interface's button and the dock-style panel.
#include "adventure/interface/inventory_control.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/interface/interface_control.h"
#include "adventure/interface/inventory_button.h"
#include "adventure/interface/inventory_show_controller.h"
#include "adventure/interface/inventory_slot_renderables.h"
#include "adventure/interface/mac_os_like_inventory_control.h"
#include "adventure/objects/circles_scene_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_items_by_type_game_object.h"
#include "adventure/objects/items_by_type.h"
#include "framework/graphics/graphics.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/data_folder.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace names = quill::kestrel_game::logic::action_names;
namespace logic = quill::kestrel_game::logic;
namespace wt = quill::wander_trail;
namespace kestrel = quill::kestrel;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// Makes a picture of one colour, used for item pictures and, with argb 0, as an empty canvas. The
// pixels are written directly, so MarkBitsChanged() has to tell the image about them.
boost::shared_ptr<Brio::MemoryImage> panel_picture(int width, int height, std::uint32_t argb) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::fill(image->GetBits(), image->GetBits() + width * height, argb);
    image->MarkBitsChanged();
    return image;
}

// Accepts nearly opaque, nearly pure red, which leaves room for the filtering of scaled pictures.
// An untouched pixel of 0 already fails on its alpha.
bool slot_red(std::uint32_t argb) {
    return (argb >> 24) > 0xF0 && ((argb >> 16) & 0xFF) > 0xF0 && (argb & 0xFFFF) < 0x1010;
}

// Writes to the common property manager, which the interface nodes in these tests use;
// put_property() without a manager id is used for the scene's own nodes.
void common(const std::string& node, const std::string& key, const std::string& value) {
    SceneWorld::put_property(node, key, value, kestrel::kCommonPropertyManagerId);
}

std::string panel_node() { return wt::screen_node_path("root/gui/interface/inventory"); }

// Three 64 x 64 slots, 100 pixels apart, on a panel of 300 x 100 at the origin.
void three_slot_panel() {
    common(panel_node(), "position", "0; 0");
    common(panel_node(), "dimensions", "300; 100");
    // Slot nodes are numbered from 1 and slot indexes from 0: slot_1 is index 0 at x 0, and slot_3
    // is index 2 at x 200.
    for (int i = 1; i <= 3; ++i) {
        common(panel_node() + "/slots/slot_" + std::to_string(i), "position", std::to_string((i - 1) * 100) + "; 0");
        common(panel_node() + "/slots/slot_" + std::to_string(i), "dimensions", "64; 64");
    }
    // The count is written last. A changed count makes an existing panel read its slots again, so
    // the slots have to be described by then.
    common(panel_node(), "slots_count", "3");
}

// Puts an inventory with a three-slot panel into a game. take() fills it, move() and press() send
// events straight to a control, and draw() renders one off screen. Results show up in the
// inventory, in the world's action log, and in lines, which collects the cursor and deactivation
// messages.
class InventoryPanel : public ::testing::Test {
public:
    InventoryPanel() {
        // The layout is in the document before the inventory joins the game, so the panel fetched
        // below starts out with three slots.
        three_slot_panel();
        world.game->add_object(inventory);
        // A plain pointer to a control that the inventory owns; it holds only as long as the
        // inventory keeps that control. It is null if the control is of another type.
        panel = dynamic_cast<wt::InventoryControl*>(inventory->inventory_control().lock().get());
        // The cast relies on the action name: a message called set_cursor is taken to be a
        // SetCursorAction, and nothing checks it at run time.
        connections.connect(names::set_cursor, [this](const logic::BaseAction& m) {
            lines.push_back("set_cursor " + static_cast<const logic::SetCursorAction&>(m).cursor);
        });
        connections.connect(names::deactivate_inventory,
                            [this](const logic::BaseAction&) { lines.push_back("deactivate_inventory"); });
    }
    // Items fill the slots in the order they are taken, so the first one lies in slot 0 at x 0 and
    // the second in slot 1 at x 100.
    boost::shared_ptr<wt::InventoryItemGameObject> take(const std::string& name) {
        auto item = scene_test::inventory_item("hall", name);
        inventory->take_item(item);
        return item;
    }
    // The cursor position comes from input, which keeps it for later events too. The event goes to
    // the given control without passing through a parent.
    void move(kestrel::Control& control, int x, int y) {
        input.set_position({x, y});
        control.on_event(kestrel::PositionEvent(input, {0, 0}));
    }
    void press(int x, int y) {
        input.set_position({x, y});
        panel->on_event(kestrel::SelectPressEvent(input));
    }
    // Drawing also brings the panel's slot pictures up to date, so tests call this before they
    // look at renderables(), even when they don't need the canvas.
    boost::shared_ptr<Brio::MemoryImage> draw(kestrel::Control& control, int width = 300, int height = 100) {
        auto canvas = panel_picture(width, height, 0);
        Brio::Graphics g(canvas.get());
        control.on_draw(g);
        return canvas;
    }

    // Only "wide" and "small" have pictures; an item of any other name has to manage without one.
    SceneWorld world{{"inventory/wide.png", "inventory/small.png"},
                     {},
                     true,
                     {{"inventory/wide", panel_picture(100, 50, 0xFFFF0000u)},
                      {"inventory/small", panel_picture(20, 20, 0xFFFF0000u)}}};
    boost::shared_ptr<wt::InventoryGameObject> inventory = boost::make_shared<wt::InventoryGameObject>();
    wt::InventoryControl* panel = nullptr;
    kestrel::Input input;
    // Holds a pointer to the dispatcher of world. Being declared after world, it is destroyed
    // first and disconnects while the dispatcher still exists.
    logic::ActionConnections connections{&world.session.action_dispatcher()};
    std::vector<std::string> lines;
};

TEST_F(InventoryPanel, APageShowsOnlyTheItemsFromTheFirstVisibleSlot) {
    ASSERT_TRUE(panel);
    for (int i = 0; i < 7; ++i) take("item_" + std::to_string(i));
    // Seven items have the indexes 0 to 6, so a page that starts at 6 has just the last one to
    // show.
    inventory->set_first_visible_slot(6);
    draw(*panel);
    EXPECT_EQ(panel->renderables().size(), 1u) << "slot 0 alone";
    // The answer counts from the first item, not from the left of the page: x 210 is in the third
    // slot, and 6 + 2 = 8. At x 80 the cursor is past slot 0, which ends at 63, and before slot 1
    // at 100.
    EXPECT_EQ(panel->slot_index_at({210, 10}), 8);
    EXPECT_EQ(panel->slot_index_at({80, 10}), -1) << "between slots";
    // Clears what taking the items may have logged, so that only the press can fill the log.
    world.log->actions.clear();
    press(210, 10);
    EXPECT_TRUE(world.log->actions.empty()) << "a click beyond the items does nothing";
    // A first slot beyond the last item is allowed and gives an empty page.
    inventory->set_first_visible_slot(9);
    draw(*panel);
    EXPECT_TRUE(panel->renderables().empty());
}

TEST_F(InventoryPanel, EachCrossingSendsOneMessage) {
    // The cursor starts and ends with moves outside the panel, and makes one inside it. Only the
    // second move (entering) and the fourth (leaving) change the side, so five moves give two
    // messages.
    move(*panel, 500, 500);
    move(*panel, 10, 10);
    move(*panel, 20, 10);
    move(*panel, 500, 500);
    move(*panel, 600, 500);
    EXPECT_EQ(lines, (std::vector<std::string>{"set_cursor normal", "deactivate_inventory"}));
}

TEST_F(InventoryPanel, AnItemInHandIsUsedOnAnotherItemAndOnItsOwnSlotOnlyFliesBack) {
    // The key's inventory_actions node lists the items it can be used on. Below it, the node of
    // each such item has its list of actions, and every action has a node for its parameters.
    SceneWorld::put_property(SceneWorld::object_path("key") + "/inventory_actions", "objects", "cup");
    SceneWorld::put_property(SceneWorld::object_path("key") + "/inventory_actions/cup/set_mark", "name", "unlocked");
    SceneWorld::put_property(SceneWorld::object_path("key") + "/inventory_actions/cup", "actions", "set_mark");
    const auto key = take("key");
    take("cup");
    auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(world.scene->input_handler().get());
    ASSERT_TRUE(handler);
    handler->take_item_in_hand(key);
    world.log->actions.clear();
    // The cup was taken second and lies in slot 1, x 100 to 163. The key stays in slot 0 while it
    // is in hand, which is why the later press at x 10 meets its own slot.
    press(110, 10);
    ASSERT_EQ(world.log->actions.size(), 1u);
    EXPECT_EQ(world.log->actions[0].params().at("name"), "unlocked");
    // The hand is empty after the use, so the key has to be taken up again for the second half.
    EXPECT_FALSE(handler->item_in_hand());
    EXPECT_EQ(lines, std::vector<std::string>{"set_cursor normal"});

    handler->take_item_in_hand(key);
    world.log->actions.clear();
    press(10, 10);
    EXPECT_TRUE(world.log->actions.empty()) << "its own slot: no use";
    EXPECT_FALSE(handler->item_in_hand());
}

TEST_F(InventoryPanel, ANewSlotCountReReadsEverySlotAndNoSlotsAnswerZero) {
    common(panel_node(), "slots_count", "4");
    common(panel_node() + "/slots/slot_5", "position", "400; 5");
    common(panel_node() + "/slots/slot_5", "dimensions", "32; 32");
    // slot_5 was described while the count was 4, so its values can only come from a fresh reading
    // caused by this change.
    common(panel_node(), "slots_count", "5");
    ASSERT_EQ(panel->slots_count(), 5);
    EXPECT_EQ(panel->slot_position(4), Point(400, 5));
    // An index beyond the count wraps around: 9 modulo 5 is 4, the slot just added.
    EXPECT_EQ(panel->slot_dimensions(9), (quill::math::Dimensions2<int>{32, 32})) << "modulo the count";
    // With no slots there is nothing to take a modulo by, so the panel must answer without
    // dividing.
    common(panel_node(), "slots_count", "0");
    EXPECT_EQ(panel->slot_position(3), Point(0, 0));
    EXPECT_EQ(panel->slot_dimensions(3), (quill::math::Dimensions2<int>{0, 0}));
}

TEST_F(InventoryPanel, SlotPicturesAreFittedAndMissingOnesAreRed) {
    // Draws an item's slot picture on its own canvas, without the panel. Every call also puts the
    // item into the inventory, but its slot there has no influence on the picture.
    const auto fitted = [this](const std::string& name) {
        wt::InventorySlotItemRenderable slot(take(name));
        slot.set_dimensions({64, 64});
        auto canvas = panel_picture(64, 64, 0);
        Brio::Graphics g(canvas.get());
        slot.draw(g);
        return canvas;
    };
    // 100 x 50 is scaled by 0.64 to 64 x 32. The 32 rows left over are halved, so the picture
    // covers rows 16 to 47, and rows 15 and 48 stay empty.
    const auto wide = fitted("wide");
    const auto at = [](const boost::shared_ptr<Brio::MemoryImage>& c, int x, int y) {
        return c->GetBits()[y * 64 + x];
    };
    EXPECT_EQ(at(wide, 32, 15) >> 24, 0u);
    EXPECT_TRUE(slot_red(at(wide, 0, 16))) << "64 x 32, 16 pixels down";
    EXPECT_TRUE(slot_red(at(wide, 63, 47)));
    EXPECT_EQ(at(wide, 32, 48) >> 24, 0u);
    const auto small = fitted("small");
    // 20 x 20 is scaled by 3.2. Full red is asked for only 3 pixels inside the edges, because
    // filtering may thin out the outermost ones; for the corners any trace of colour will do.
    EXPECT_TRUE(slot_red(at(small, 3, 3)) && slot_red(at(small, 60, 60))) << "scaled up to 64 x 64";
    EXPECT_GT(at(small, 0, 0) >> 24, 0u) << "edge to edge";
    EXPECT_GT(at(small, 63, 63) >> 24, 0u);
    const auto missing = fitted("ghost");
    EXPECT_TRUE(slot_red(at(missing, 1, 1)) && slot_red(at(missing, 62, 62))) << "the red square";

    // An item that stands for a whole type takes its slot name and its node path from that type's
    // name. No picture exists for "vase", so drawing it has to fall back as well.
    auto type = boost::make_shared<wt::ItemsByType>("vase", 5, 5);
    auto by_type = boost::make_shared<wt::InventoryItemsByTypeGameObject>("hall", type);
    inventory->take_item(by_type);
    EXPECT_EQ(by_type->slot_name(), "vase");
    EXPECT_EQ(by_type->node_path(), "root/scenes/hall/objects/vase");
    wt::InventorySlotItemsByTypeRenderable placeholder(by_type);
    placeholder.set_dimensions({64, 64});
    auto canvas = panel_picture(64, 64, 0);
    {
        Brio::Graphics g(canvas.get());
        placeholder.draw(g);
    }
    EXPECT_TRUE(slot_red(at(canvas, 1, 1))) << "no picture: the red placeholder";
}

TEST_F(InventoryPanel, AnItemAnOpenableCirclesObjectAcceptsFliesIntoItInsteadOfRunningItsClickList) {
    // Lists "wide" among the items the ring's circles accept, which is what lets the press hand
    // the item over.
    SceneWorld::put_property("root/scenes/hall/objects/ring/circles", "items", "wide");
    auto ring = boost::make_shared<wt::CirclesSceneObject>("ring", 0);
    world.scene->add_object(ring);
    world.scene->update(0.01f);
    // Gives the item a click list that would leave an action in the log, so an empty log shows
    // that the ring was asked first.
    SceneWorld::put_property(SceneWorld::object_path("wide") + "/states/normal", "click_actions", "play_sound");
    const auto wide = take("wide");
    draw(*panel);
    world.log->actions.clear();
    press(10, 10);
    EXPECT_FALSE(inventory->has_item("wide")) << "out of the inventory";
    EXPECT_EQ(ring->in_flight().count(wide->scene_object()), 1u) << "flying from its slot into the ring";
    EXPECT_TRUE(world.log->actions.empty()) << "no click list";
}

// ---- the show controller

class ShowController : public InventoryPanel {
protected:
    // The reference stays valid after the temporary pointer from lock() has gone, because the
    // inventory keeps the controller alive.
    wt::WTInventoryShowController& controller() {
        return dynamic_cast<wt::WTInventoryShowController&>(*inventory->show_controller().lock());
    }
};

TEST_F(ShowController, RequestsNestAndTheLargestOpeningHolds) {
    auto& shows = controller();
    EXPECT_EQ(shows.state(), 3) << "closing from the start";
    // The panel's top is at 0 and its height is 100, so its lower edge lies at 100.
    EXPECT_EQ(shows.closed_bottom(), 100);
    // The second argument is the request's duration in seconds. A duration of 0 sets no end, and
    // the request holds until release_request() takes it back.
    shows.request_show(3, 0);
    EXPECT_EQ(shows.state(), 1);
    EXPECT_EQ(shows.speed(), 500.0f) << "opening starts at 500";
    shows.update(0.032f);
    // The speed grows by 150 in 0.032 s while opening, from 500 to 650, and by the same amount
    // while closing, from 0 to 150.
    EXPECT_FLOAT_EQ(shows.speed(), 650.0f);
    // A request for fewer slots counts as one more request but doesn't narrow the opening, which
    // stays at 3.
    shows.request_show(2, 0);
    EXPECT_EQ(shows.shown_count(), 3u);
    // Two requests are open, so this first release leaves one and only the second starts the
    // closing. The third, further down, finds none left to take back.
    shows.release_request();
    EXPECT_NE(shows.state(), 3) << "one request left";
    shows.release_request();
    EXPECT_EQ(shows.state(), 3);
    EXPECT_EQ(shows.speed(), 0.0f) << "closing starts at rest";
    shows.update(0.032f);
    EXPECT_FLOAT_EQ(shows.speed(), 150.0f);
    shows.release_request();
    EXPECT_EQ(shows.requests(), 0) << "never below 0";
    shows.show_all();
    EXPECT_EQ(shows.shown_count(), 1u) << "no items open one slot";
}

TEST_F(ShowController, ATimedRequestEndsButTheCursorOnThePanelKeepsItOpen) {
    auto& shows = controller();
    // Where the panel stands once open for one slot: its top on the closed bottom line.
    move(*panel, 10, 150);
    shows.request_show(1, 1.5f);
    // 16 steps of 0.1 s make 1.6 s, enough for the request of 1.5 s to run out. The count falls to
    // 0, yet the panel stays open because the cursor is on it.
    for (int i = 0; i < 16; ++i) shows.update(0.1f);
    EXPECT_EQ(shows.requests(), 0);
    EXPECT_EQ(shows.state(), 2) << "open, held by the cursor";
    EXPECT_EQ(panel->position(), Point(0, 100));
    // The open panel reaches from y 100 to 200, so this moves the cursor off it. The new request
    // of 0.5 s then ends within the six steps below, and nothing holds the panel any more.
    move(*panel, 10, 400);
    shows.request_show(1, 0.5f);
    for (int i = 0; i < 6; ++i) shows.update(0.1f);
    EXPECT_EQ(shows.state(), 3);
}

// ---- the inventory button and the interface

TEST(InventoryButton, CallsOncePerCrossingAndIgnoresHandledEvents) {
    wt::InventoryButton button;
    button.set_dimensions({50, 50});
    int enters = 0;
    int leaves = 0;
    button.set_on_enter([&enters] { ++enters; });
    button.set_on_leave([&leaves] { ++leaves; });
    kestrel::Input input;
    // Returns what on_event() answers, which is true while the cursor is on the button. Passing a
    // handler makes the event one that another control has taken.
    const auto move = [&](int x, int y, kestrel::Control* handler = nullptr) {
        input.set_position({x, y});
        kestrel::PositionEvent event(input, {0, 0});
        event.set_handler(handler);
        return bool(button.on_event(event));
    };
    EXPECT_TRUE(move(10, 10));
    // A second move inside the button is still answered with true but must not count as another
    // entry.
    EXPECT_TRUE(move(20, 10));
    EXPECT_FALSE(move(90, 10));
    EXPECT_FALSE(move(95, 10));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    kestrel::Control other;
    // The cursor is over the button, but the event belongs to another control, so it counts
    // neither as an entry nor as handled.
    EXPECT_FALSE(move(10, 10, &other));
    EXPECT_EQ(enters, 1) << "handled elsewhere";

    const auto normal = panel_picture(4, 4, 0xFF000000u);
    const auto hover = panel_picture(4, 4, 0xFFFFFFFFu);
    button.set_normal_image(normal);
    button.set_hover_image(hover);
    // The last move of its own that the button took was outside it, so the normal picture is the
    // current one until the next entry.
    EXPECT_EQ(button.current_image(), normal);
    move(10, 10);
    EXPECT_EQ(button.current_image(), hover);
    // Replacing the normal picture during the hover must not touch what is on screen.
    button.set_normal_image(panel_picture(4, 4, 0xFF0000FFu));
    EXPECT_EQ(button.current_image(), hover) << "the hover picture stays on screen";
}

TEST(WTInterfaceControl, TheInventoryButtonComesWithTheGameAndAsksForTheInventory) {
    kestrel_test::DataFolder data;
    // The pictures must be written before the resources build their lists. The normal one's 30 x
    // 20 is what the button takes as its size.
    data.png("data/gui/buttons/inventory_button_normal.png", 30, 20, [](int, int) { return 0xFF00FF00u; });
    data.png("data/gui/buttons/inventory_button_active.png", 30, 20, [](int, int) { return 0xFF0000FFu; });
    SceneWorld world;
    auto resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
    resources->build_lists();
    resources->load_all();
    world.session.set_resources(resources);
    int asked = 0;
    logic::ActionConnections connections(&world.session.action_dispatcher());
    connections.connect(names::activate_inventory, [&asked](const logic::BaseAction&) { ++asked; });

    wt::WTInterfaceControl panel;
    panel.set_dimensions({1024, 768});
    // Setting the game attaches the button to the panel and gives it its pictures, so the
    // resources have to be in the session by now.
    panel.set_game(world.game.get());
    wt::InventoryButton& button = panel.inventory_button();
    EXPECT_EQ(button.parent(), &panel);
    EXPECT_EQ(button.dimensions(), (quill::math::Dimensions2<int>{30, 20})) << "sized to its picture";
    kestrel::Input input;
    // The cursor is given in screen coordinates, so the test works from the button's absolute
    // position and not from the one relative to its parent.
    const Point at = button.absolute_position();
    // The button is 30 wide: 5 enters it, 6 stays, 100 leaves and 5 enters again, which makes two
    // entries in four moves.
    for (const int dx : {5, 6, 100, 5}) {
        input.set_position({at.x + dx, at.y + 5});
        button.on_event(kestrel::PositionEvent(input, {0, 0}));
    }
    EXPECT_EQ(asked, 2) << "once per crossing onto it";
    // Without a game the button is detached and loses its pictures. The object itself stays with
    // the panel, so the reference taken above can still be read.
    panel.set_game(nullptr);
    EXPECT_EQ(button.parent(), nullptr);
    EXPECT_FALSE(button.current_image());
    world.session.set_resources({});
}

// ---- the dock-style panel

TEST_F(InventoryPanel, TheDockAimsAnItemWithoutPlaceholderAtItsCentreAndNamesTheHoveredItem) {
    common(panel_node() + "/mac_os_like_panel", "position", "0; 0");
    common(panel_node() + "/mac_os_like_panel", "dimensions", "300; 100");
    // With false, the cursor counts as over the dock only when it is on a placeholder, not
    // anywhere in the dock's rectangle; the last move of this test relies on it.
    common(panel_node(), "inside_by_rect", "false");
    wt::MacOSLikeInventoryControl dock(inventory.get());
    for (const char* name : {"lamp", "cup", "key", "coin"}) take(name);
    // Placeholders are made during an update, one per item, and not when an item is taken.
    dock.on_update(0.01f);
    ASSERT_EQ(dock.placeholders().size(), 4u);
    take("rope");
    // The rope is counted as soon as it is taken, but there has been no update to give it a
    // placeholder. Its slot is therefore the centre of the 300 x 100 dock, (150, 50), with no
    // size.
    EXPECT_EQ(dock.slots_count(), 5);
    EXPECT_EQ(dock.slot_position(4), Point(150, 50));
    EXPECT_EQ(dock.slot_dimensions(4), (quill::math::Dimensions2<int>{0, 0}));
    dock.on_update(0.01f);
    EXPECT_EQ(dock.placeholders().size(), 5u);
    // The inner panel needs an update of its own before the placeholders are used; their width is
    // checked below for that reason.
    dock.panel().on_update(0.01f);

    const kestrel::Control& first = *dock.placeholders()[0];
    // Aims at the middle of the first placeholder, whose place depends on the dock's layout and so
    // isn't written as a fixed number.
    const Point inside(first.absolute_position().x + first.dimensions().width / 2,
                       first.absolute_position().y + first.dimensions().height / 2);
    ASSERT_GT(first.dimensions().width, 0);
    move(dock, inside.x, inside.y);
    EXPECT_TRUE(dock.is_cursor_over());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "set_cursor text(inventory, lamp, normal)");
    // This point is still inside the dock's 300 x 100 rectangle but off the placeholders, so the
    // item's name has to leave the cursor.
    move(dock, 299, 99);
    EXPECT_FALSE(dock.is_cursor_over()) << "between placeholders without inside_by_rect";
    EXPECT_EQ(lines.back(), "set_cursor normal");
}

}  // namespace
