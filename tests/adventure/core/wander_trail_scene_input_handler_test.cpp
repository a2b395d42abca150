// The scene input handler: hover and cursors, presses on exits and objects with the miss rules,
// the object in hand, the item in hand with its target search, use, hint and fly-back, and the
// input locks with their record.
#include "adventure/core/wander_trail_scene_input_handler.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "../scene_fixtures.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/fly_back_renderables.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/inventory_item_in_hand_renderable.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/object_in_hand_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/data_folder.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using Point = quill::math::Point2<int>;
using scene_test::SceneWorld;

// Counts its miss clicks.
class MissCountingHandler : public wt::WanderTrailSceneInputHandler {
public:
    // Replaces the base class's reaction to a miss without calling it, so a test sees how many
    // misses were judged and none of their consequences.
    void on_miss_click() override { ++misses; }
    int misses = 0;
};

// Fixture with real resource files and a scene whose own input handler is swapped for the counting
// one. Tests drive the handler directly with moves and presses, then read the actions and messages
// it sent.
class InputHandler : public ::testing::Test {
protected:
    InputHandler() {
        // The pictures are written before build_lists and load_all run below, so that they are on
        // disk when the resources are listed and loaded.
        data.png("data/gui/inventory/cup.png", 20, 20, 0xFF2040A0u);
        data.png("data/gui/game/item_in_hand_target_hint.png", 8, 8, 0xFFFFFFFFu);
        resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        resources->build_lists();
        resources->load_all();
        world.session.set_resources(resources);
        // The scene comes with a handler of its own, which has to go first, or two handlers would
        // answer the same input and messages.
        world.scene->remove_object(world.scene->input_handler().get());
        world.scene->add_object(handler);
        connections.connect(logic::action_names::lb_down, [this](const logic::BaseAction& m) {
            const auto& object = static_cast<const logic::ObjectAction&>(m).object;
            // A press on nothing sends a null object, recorded as "(none)". The cast is unchecked,
            // so whatever a test lets the cursor press must be a MaterialSceneObject.
            lb_downs.push_back(object ? static_cast<wt::MaterialSceneObject&>(*object).name() : "(none)");
        });
    }
    ~InputHandler() override {
        // The lambda writes to lb_downs, which is declared last and so destroyed first.
        // Disconnecting here, before any member goes, rules out a late call into a dead vector.
        connections.disconnect_all();
        world.session.set_resources({});
    }

    template <class T = wt::MaterialSceneObject>
    boost::shared_ptr<T> add(const std::string& name, std::int32_t deep_level, const std::string& position) {
        // The position is stored before the object is made, so it is there whenever the object
        // reads its properties, and the update lets the scene take the object in before the test
        // goes on.
        SceneWorld::put_property(SceneWorld::object_path(name), "position", position);
        auto object = boost::make_shared<T>(name, deep_level);
        world.scene->add_object(object);
        world.scene->update(0.01f);
        return object;
    }
    // A list of one set_mark under the object's node.
    static void mark_list(const std::string& object, const std::string& list, const std::string& mark) {
        // A list keeps its action names in "actions" and each action's parameters in a child node
        // of that name. When it runs, the log shows "set_mark" with the given mark, which tells
        // the tests which list it was.
        SceneWorld::put_property(SceneWorld::object_path(object) + list + "/set_mark", "name", mark);
        SceneWorld::put_property(SceneWorld::object_path(object) + list, "actions", "set_mark");
    }
    static void exit_rect(const std::string& name, const std::string& position, const std::string& size) {
        const std::string exits = "root/scenes/hall/params/exit_rects";
        SceneWorld::put_property(exits + "/" + name, "position", position);
        SceneWorld::put_property(exits + "/" + name, "dimensions", size);
        SceneWorld::put_property(exits, "rects", name);
    }
    void move(int x, int y, bool over_interface = false) { handler->mouse_move(Point(x, y), over_interface); }
    void press(int x, int y) {
        // lb_down takes no position and acts where the cursor was last moved, so the move has to
        // come first.
        move(x, y);
        handler->lb_down(false);
    }
    void click(int x, int y) {
        press(x, y);
        handler->lb_up(false);
    }
    // The "name" of every action sent since the last call, in order.
    std::vector<std::string> sent() {
        // Emptying the record on each call lets a test call this just to discard earlier actions.
        // An action without a "name" parameter is given by its kind alone.
        std::vector<std::string> out;
        for (const auto& action : world.log->actions) {
            const auto name = action.params().find("name");
            out.push_back(action.name() + (name == action.params().end() ? "" : " " + name->second));
        }
        world.log->actions.clear();
        return out;
    }
    boost::shared_ptr<wt::InventoryItemGameObject> cup_in_hand() {
        auto inventory = boost::make_shared<wt::InventoryGameObject>();
        // The inventory joins the game before the cup is taken out of it. The message then puts
        // the cup in hand without any button press, which the drag test relies on.
        world.game->add_object(inventory);
        auto cup = scene_test::inventory_item("hall", "cup");
        inventory->take_item(cup);
        world.session.action_dispatcher().dispatch(
            logic::ObjectAction(logic::action_names::take_item_from_inventory, cup));
        return cup;
    }
    static std::string cup_node(const std::string& rest) { return SceneWorld::object_path("cup") + rest; }

    kestrel_test::DataFolder data;
    SceneWorld world{{"lamp.png", "vase.png", "box.png", "key.png", "chest.png", "inventory/cup.png"}};
    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
    boost::shared_ptr<MissCountingHandler> handler = boost::make_shared<MissCountingHandler>();
    logic::ActionConnections connections{&world.session.action_dispatcher()};
    std::vector<std::string> lb_downs;
};

TEST_F(InputHandler, TheTopmostObjectIsHoveredAndLeaveComesBeforeOver) {
    const auto lamp = add("lamp", 1, "0; 0");
    const auto vase = add("vase", 2, "5; 0");
    // Pictures are 10 pixels wide, so the lamp covers x from 0 to 9 and the vase from 5 to 14. At
    // x = 7 both are under the cursor and the level decides.
    move(7, 2);
    EXPECT_EQ(handler->hovered_object().lock(), vase) << "the higher deep level";
    const auto box = add("box", 2, "5; 0");
    move(8, 2);
    EXPECT_EQ(handler->hovered_object().lock(), box) << "equal levels: the one added later";
    EXPECT_FALSE(vase->hovered());

    mark_list("lamp", "/on_over_actions", "lamp_over");
    mark_list("lamp", "/on_leave_actions", "lamp_leave");
    mark_list("vase", "/on_over_actions", "vase_over");
    // Moved clear of the others: x = 1 now meets only the lamp and x = 102 only the vase, so one
    // move leaves the first and enters the second.
    vase->set_position(Point(100, 0));
    move(1, 1);
    sent();
    move(102, 1);
    EXPECT_EQ(sent(), (std::vector<std::string>{"set_mark lamp_leave", "set_mark vase_over"}));
    move(102, 1, true);
    EXPECT_FALSE(handler->hovered_object().lock()) << "over the interface the hovered object is dropped";
    EXPECT_EQ(handler->cursor_name(), "");
    move(500, 500);
    EXPECT_TRUE(sent().empty()) << "no leave for the object dropped over the interface";
    EXPECT_EQ(handler->cursor_name(), "normal");
}

// An object on its way somewhere (falling, turning, fading) takes no hover: the cursor passes
// over it as over the background, and the object hovered before is left.
TEST_F(InputHandler, AnObjectFallingTurningOrFadingIsNotHovered) {
    mark_list("lamp", "/on_over_actions", "lamp_over");
    mark_list("lamp", "/on_leave_actions", "lamp_leave");
    const auto lamp = add("lamp", 1, "0; 0");
    lamp->set_cursor("hand");
    // Each entry starts one kind of movement on the lamp, in the same order as the names in kinds.
    // None is advanced by an update, so it is still under way when the cursor moves.
    const std::function<void()> busy[] = {
        [&] { world.scene->drop_controller().drop_object(lamp, Point(0, 0), 5, {}, {}, {}, {}, true); },
        [&] { world.scene->rotation_controller().rotate(lamp, 1.0f, quill::math::Point2<float>(0, 0), 5); },
        [&] { world.scene->visibility_fader().hide_object(lamp, 5.0f, false); },
    };
    const char* const kinds[] = {"falling", "turning", "fading"};
    for (int kind = 0; kind < 3; ++kind) {
        move(2, 2);
        ASSERT_EQ(handler->hovered_object().lock(), lamp) << kinds[kind];
        sent();
        busy[kind]();
        // One pixel further is still inside the lamp's picture, so the leave action comes from the
        // lamp being busy and not from the cursor going past its edge.
        move(3, 2);
        EXPECT_FALSE(handler->hovered_object().lock()) << kinds[kind];
        EXPECT_EQ(handler->cursor_name(), "normal") << kinds[kind];
        EXPECT_EQ(sent(), std::vector<std::string>{"set_mark lamp_leave"}) << kinds[kind];
        // All three states are undone and the cursor taken away, so the next kind starts with a
        // lamp at rest and a new hover.
        world.scene->drop_controller().clear();
        world.scene->rotation_controller().clear();
        world.scene->visibility_fader().show_object(lamp, 0.0f);
        move(500, 500);
    }
}

TEST_F(InputHandler, ContainersAndExitsChooseTheCursor) {
    add<wt::ContainerSceneObject>("box", 1, "0; 0");
    move(2, 2);
    EXPECT_EQ(handler->cursor_name(), "open_container");
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "cursor", "hand");
    add("lamp", 1, "300; 300");
    // The exit's rectangle of 50 by 50 contains the box at the same corner, so at (3, 3) the exit
    // and the container compete for the cursor.
    exit_rect("door", "0; 0", "50; 50");
    move(3, 3);
    EXPECT_EQ(handler->cursor_name(), "exit_scene_door") << "the exit wins over the object under it";

    auto fader = boost::make_shared<wt::ContainerFaderSceneObject>();
    world.scene->add_object(fader);
    // A fader with a container's name set stands for an open container. Clearing the name below
    // brings the exits back into play.
    fader->set_container_name("box");
    move(2, 2);
    EXPECT_EQ(handler->cursor_name(), "open_container") << "with a container open the exits are off";
    fader->set_container_name("");

    world.resources->release_all();
    // The lamp here has the "hand" cursor, so "normal" shows that the loading check comes before
    // the objects are considered.
    move(302, 302);
    EXPECT_EQ(handler->cursor_name(), "normal") << "a scene still loading shows the normal cursor";
}

TEST_F(InputHandler, AnExitPressRunsItsListThenChangesSceneAndIsNoMiss) {
    // Placed under the exit on purpose: the press must go to the exit, and the lb_down message at
    // the end names no object even though the lamp is there.
    add("lamp", 1, "0; 0");
    const std::string exits = "root/scenes/hall/params/exit_rects/door";
    SceneWorld::put_property(exits, "exit_to_scene", "cellar");
    SceneWorld::put_property(exits, "actions", "set_mark");
    SceneWorld::put_property(exits + "/set_mark", "name", "left_hall");
    exit_rect("door", "0; 0", "50; 50");
    sent();
    press(5, 5);
    // Right after the press only the exit's own list has run. The scene change is held back until
    // the update, so the list is sent before the scene is left.
    EXPECT_EQ(sent(), std::vector<std::string>{"set_mark left_hall"});
    world.scene->update(0.01f);
    const auto actions = world.log->actions;
    ASSERT_EQ(actions.size(), 1u) << "the change is sent by the next frame step";
    EXPECT_EQ(actions[0].name(), "change_scene");
    EXPECT_EQ(actions[0].params().at("name"), "cellar");
    // Parameters are compared as text, so flags are spelled out and the delay has exactly two
    // decimals.
    EXPECT_EQ(actions[0].params().at("start_new"), "false");
    EXPECT_EQ(actions[0].params().at("action_delay"), "-1.00");
    EXPECT_EQ(handler->misses, 0) << "leaving through an exit is no miss";
    EXPECT_EQ(lb_downs, std::vector<std::string>{"(none)"});
}

TEST_F(InputHandler, MissRules) {
    const auto plain = add("lamp", 1, "0; 0");
    const auto clicky = add("vase", 1, "100; 0");
    mark_list("vase", "/actions", "vase_clicked");
    const auto listed = add<wt::ItemByNameSceneObject>("key", 1, "200; 0");
    const auto fading = add("chest", 1, "300; 0");
    // The fade is never advanced during the loop, so the chest is still fading when it is clicked.
    world.scene->visibility_fader().hide_object(fading, 1.0f, false);

    const struct {
        int x;
        bool miss;
        const char* what;
    } before_task[] = {{500, true, "nothing under the cursor"},
                       {2, true, "an object without click actions"},
                       {102, false, "an object with click actions"},
                       {202, true, "an item by name without a task"},
                       {302, true, "an object being faded"}};
    for (const auto& c : before_task) {
        // Reset for each row, so that every expected value is 0 or 1 and not a running total.
        handler->misses = 0;
        click(c.x, 2);
        EXPECT_EQ(handler->misses, c.miss ? 1 : 0) << c.what;
    }
    // Each press is reported once with what lies under it, whether or not it was a miss. The
    // fading chest is named too, although a fading object takes no hover.
    EXPECT_EQ(lb_downs, (std::vector<std::string>{"(none)", "lamp", "vase", "key", "chest"}));

    auto task = boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
    task->task_items().add(listed);
    world.scene->add_object(task);
    // The handler looks its task objects up when it joins the game, as the builder adds them first.
    world.scene->remove_object(handler.get());
    world.scene->add_object(handler);
    handler->update(0.01f);
    handler->misses = 0;
    click(202, 2);
    EXPECT_EQ(handler->misses, 0) << "an item the find-by-name task lists";
    (void)plain;
    (void)clicky;
}

TEST_F(InputHandler, AnObjectInHandIsCentredOnTheCursorAndDroppedByTheNextPress) {
    const auto key = add<wt::ObjectInHandSceneObject>("key", 1, "0; 0");
    // Kept to compare with after the drop, which must return the key to the state it had before it
    // was picked up.
    const std::string state = key->state();
    press(2, 3);
    ASSERT_EQ(handler->object_in_hand(), key);
    EXPECT_EQ(key->state(), "in_hand");
    EXPECT_EQ(key->renderable()->level(), INT_MAX);
    // The picture's corner is the cursor less half its size: (2 - 5, 3 - 4) = (-3, -1). After the
    // move to (60, 70) the same rule gives (55, 66).
    EXPECT_EQ(key->renderable()->position(), Point(2 - 5, 3 - 4)) << "centred: the picture is 10 x 8";
    handler->lb_up(false);
    EXPECT_EQ(handler->object_in_hand(), key) << "released inside its own rectangle: still carried";
    move(60, 70);
    EXPECT_EQ(key->renderable()->position(), Point(55, 66));
    handler->lb_down(false);
    EXPECT_FALSE(handler->object_in_hand()) << "the next press drops it";
    EXPECT_EQ(key->state(), state);
    ASSERT_TRUE(handler->object_fly_back_renderable()) << "placed back by default";
    EXPECT_FALSE(key->renderable()->is_visible()) << "its picture flies in its place";
    // The long step carries the picture through its flight, and the short one follows so that the
    // landing has been handled before it is checked.
    handler->object_fly_back_renderable()->update(1.0f);
    handler->object_fly_back_renderable()->update(0.01f);
    EXPECT_EQ(key->renderable()->position(), Point(0, 0));
    EXPECT_TRUE(key->renderable()->is_visible()) << "shown again on landing";
    // The handler lets go of the finished flight in its own update, not at the moment of landing.
    handler->update(0.01f);
    EXPECT_FALSE(handler->object_fly_back_renderable());
    EXPECT_EQ(handler->misses, 0);
}

TEST_F(InputHandler, AnItemUsedOnAContainerOpensItAndStaysInHand) {
    add<wt::ContainerSceneObject>("box", 1, "0; 0");
    const auto cup = cup_in_hand();
    ASSERT_EQ(handler->item_in_hand(), cup);
    ASSERT_TRUE(handler->item_in_hand_renderable());
    ASSERT_TRUE(handler->item_in_hand_renderable()->image());
    EXPECT_EQ(world.log->added.back().kind, 2);
    EXPECT_EQ(world.log->added.back().layer, 3);
    sent();
    click(5, 4);
    const auto opened = sent();
    ASSERT_FALSE(opened.empty());
    // Only the first action is compared, because opening the container sends more of its own after
    // it.
    EXPECT_EQ(opened[0], "open_container box") << "then the container's own opening";
    // An item is taken out of the hand in the handler's update, so only after this call does still
    // holding the cup prove anything.
    handler->update(0.01f);
    EXPECT_EQ(handler->item_in_hand(), cup);
    EXPECT_EQ(handler->misses, 0);
}

TEST_F(InputHandler, UseEntriesDecideWhetherTheItemStaysAndDefaultRunsWithoutATarget) {
    add("lamp", 1, "0; 0");
    // Each name in this list has its own child node with settings and actions. The "default" entry
    // is used when the click finds no target.
    SceneWorld::put_property(cup_node("/inventory_actions"), "objects", "lamp; default");
    // Given for the lamp but not for the default entry, which is why the cup stays after the first
    // click and flies back after the second.
    SceneWorld::put_property(cup_node("/inventory_actions/lamp"), "remove_after_use", "false");
    mark_list("cup", "/inventory_actions/lamp", "lamp_lit");
    mark_list("cup", "/inventory_actions/default", "nothing_happens");
    const auto cup = cup_in_hand();
    move(5, 4);
    ASSERT_TRUE(handler->item_target());
    EXPECT_EQ(handler->item_target()->name(), "lamp");
    sent();
    click(5, 4);
    EXPECT_EQ(sent(), std::vector<std::string>{"set_mark lamp_lit"});
    handler->update(0.01f);
    EXPECT_EQ(handler->item_in_hand(), cup) << "neither removed after use nor from the inventory";

    click(600, 600);
    EXPECT_EQ(sent(), std::vector<std::string>{"set_mark nothing_happens"});
    // The click only marks the item for return. The update below empties the hand and starts the
    // flight, and until that ends item_flying_back still refers to the cup.
    EXPECT_TRUE(handler->reset_item_pending());
    handler->update(0.01f);
    EXPECT_FALSE(handler->item_in_hand());
    EXPECT_EQ(handler->item_flying_back().lock(), cup);
    ASSERT_TRUE(handler->fly_back_renderable());
    handler->fly_back_renderable()->update(5.0f);
    handler->fly_back_renderable()->update(0.01f);
    handler->update(0.01f);
    EXPECT_FALSE(handler->item_flying_back().lock());
}

TEST_F(InputHandler, AnItemDraggedFromThePanelIsUsedWhereTheButtonIsReleased) {
    add("lamp", 1, "0; 0");
    SceneWorld::put_property(cup_node("/inventory_actions"), "objects", "lamp");
    SceneWorld::put_property(cup_node("/inventory_actions/lamp"), "remove_from_inventory", "true");
    mark_list("cup", "/inventory_actions/lamp", "lamp_lit");
    cup_in_hand();
    move(5, 4);
    sent();
    // There is no press in this test: the release alone uses the item, as at the end of a drag
    // begun in the panel. The entry's actions run first and the removal from the inventory follows
    // them.
    handler->lb_up(false);
    EXPECT_EQ(sent(), (std::vector<std::string>{"set_mark lamp_lit", "remove_from_inventory cup"}));
    handler->update(0.01f);
    EXPECT_FALSE(handler->item_in_hand());
}

TEST_F(InputHandler, OneTargetHintAtATimeAndOnlyForTargetsWithActions) {
    add("lamp", 1, "0; 0");
    add("vase", 1, "200; 0");
    // Both objects are valid targets, but only the lamp's entry gets an action list, so the vase
    // can be found as a target and still earn no hint.
    SceneWorld::put_property(cup_node("/inventory_actions"), "objects", "lamp; vase");
    mark_list("cup", "/inventory_actions/lamp", "lamp_lit");
    cup_in_hand();
    move(5, 4);
    const auto hint = handler->target_hint_renderable();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->level(), INT_MAX);
    EXPECT_TRUE(handler->item_in_hand_renderable()->pulse_running());
    move(6, 4);
    // Comparing pointers shows that the second move kept the running hint and did not start
    // another in its place.
    EXPECT_EQ(handler->target_hint_renderable(), hint) << "one at a time";
    // The hint lasts kTargetHintTime, and the handler drops it in its next update. Only then may
    // moving over the lamp start a new one.
    hint->update(wt::WanderTrailSceneInputHandler::kTargetHintTime);
    handler->update(0.01f);
    EXPECT_FALSE(handler->target_hint_renderable());
    move(5, 4);
    EXPECT_TRUE(handler->target_hint_renderable()) << "a new one after the last ended";
    hint->update(1);
    handler->target_hint_renderable()->update(1);
    handler->update(0.01f);
    move(205, 4);
    ASSERT_TRUE(handler->item_target());
    EXPECT_EQ(handler->item_target()->name(), "vase");
    EXPECT_FALSE(handler->target_hint_renderable()) << "the vase's entry has no actions";
}

TEST_F(InputHandler, LocksCountAndTheActionLocksAreSaved) {
    add("lamp", 1, "0; 0");
    const auto enable = [this](const char* on) {
        logic::Action action("enable_input");
        action.set_param("enable", on);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    };
    enable("true");
    // The count stops at 0. If it fell to -1, the lock that follows would merely bring it back to
    // 0 and input would stay on.
    EXPECT_EQ(handler->action_input_lock_count(), 0) << "an unlock without a lock stays at 0";
    enable("false");
    EXPECT_TRUE(handler->input_locked()) << "so the next lock still switches input off";
    click(2, 2);
    EXPECT_TRUE(lb_downs.empty());

    // One action lock is held at this moment, so the loaded copy must come back with a count of 1.
    const auto back = scene_test::record_round_trip(*handler);
    EXPECT_EQ(back->action_input_lock_count(), 1);
    // A record holding nothing but a zero must load as well and leave no lock. The inner block
    // ends the writer before the buffer is read.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
    }
    quill::io::IStream in(&buffer);
    wt::WanderTrailSceneInputHandler old;
    old.load(in);
    EXPECT_EQ(old.action_input_lock_count(), 0);

    // The first argument picks the count and the second locks or unlocks. After this the counts
    // are one action lock and one object lock, then the object lock alone, which still keeps input
    // off.
    handler->change_input_lock(true, true);
    handler->change_input_lock(false, false);
    EXPECT_TRUE(handler->input_locked()) << "an object's lock counts apart";
    handler->change_input_lock(true, false);
    click(2, 2);
    // Only the click made after the last unlock is listed: the one made while input was locked is
    // lost, not held back and delivered later.
    EXPECT_EQ(lb_downs, std::vector<std::string>{"lamp"});
}

}  // namespace
