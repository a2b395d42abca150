// The hidden-object hint search: random choice among the task's items, items in containers,
// an open container closed first and searched again, the pair hints of an object in hand, the
// exit marks' animations, a search that finds nothing and pays nothing, one under a close-up
// that forbids hints, and the memory game of plates.
#include <gtest/gtest.h>

#include <set>

#include "adventure/core/scene_paths.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/monolith/monolith_mini_game_scene_object.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/hint_renderables.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/object_in_hand_scene_object.h"
#include "adventure/objects/zoom_objects_manager.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "hidden_object/mosaic_hunt3_hint_game_object.h"
#include "hidden_object/mosaic_hunt3_hint_game_object_control.h"
#include "hidden_object/mosaic_hunt3_hint_renderables.h"
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"
#include "hidden_object_fixtures.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// Runs the button's hint search over scenes built from properties and checks three results: the
// actions sent to the log, the renderables shown and the charge that is left. A test first puts
// its properties, then adds the objects that read them, then calls start(), which steps the scene
// and adds the hint object. After that it calls hint_quest_scene() for the search itself, or
// on_hint_clicked() to go the player's way. A hint on an object costs 0.3, so a full charge falls
// to 0.7, while a search that finds nothing leaves it at 1.
class MosaicHunt3HintSearch : public hidden_object_test::HintHall {
protected:
    MosaicHunt3HintSearch() {
        // A fixed seed, so that the random choice among items runs the same way each time.
        platform::srand(7);
        SceneWorld::put_property(wt::hint_indicator_path(), "direct_hint_price", "0.3",
                                 quill::kestrel::kCommonPropertyManagerId);
        SceneWorld::put_property(wt::hint_indicator_path(), "charge_time", "100",
                                 quill::kestrel::kCommonPropertyManagerId);
    }
    void start() {
        // The scene takes its step before the hint object arrives, so the objects of a test should
        // be added before this call.
        world.scene->update(0.01f);
        add_hint(stars_);
    }
    ho::MosaicHunt3HintGameObjectControl& button() {
        return static_cast<ho::MosaicHunt3HintGameObjectControl&>(*stars_->control());
    }
    // Items by name side by side, 20 pixels apart, and the task that lists them.
    void add_items(const std::vector<std::string>& names) {
        // Every item has its own place: the first at x = 0, the second at x = 20.
        int x = 0;
        for (const std::string& name : names) {
            auto item = boost::make_shared<wt::ItemByNameSceneObject>(name, 1);
            world.scene->add_object(item);
            items_[name] = item;
            item->set_position({x, 0});
            x += 20;
        }
        // The task follows the items it is to list into the scene.
        world.scene->add_object(task_);
    }
    boost::shared_ptr<wt::ContainerSceneObject> add_chest(const std::string& items) {
        // The contents are put under the chest's path before the chest is made. They are names, so
        // the items themselves are added separately.
        SceneWorld::put_property(SceneWorld::object_path("chest") + "/container", "items", items);
        auto chest = boost::make_shared<wt::ContainerSceneObject>("chest", 5);
        world.scene->add_object(chest);
        chest->set_position({300, 300});
        return chest;
    }
    // The names of the "hint_object" actions sent since the last call.
    std::vector<std::string> hinted() {
        // Reads on from where the last call stopped, so a second call without a new hint returns
        // an empty list. A "hint_object" without a "name" makes at() throw.
        std::vector<std::string> names;
        for (std::size_t i = seen_; i < world.log->actions.size(); ++i)
            if (world.log->actions[i].name() == "hint_object")
                names.push_back(world.log->actions[i].params().at("name"));
        seen_ = world.log->actions.size();
        return names;
    }
    // Whether a "set_hint" with that text was sent.
    bool said(const std::string& key) const {
        // Unlike hinted(), this looks through the whole log, so a text from an earlier step of the
        // same test still counts.
        for (const auto& action : world.log->actions)
            if (action.name() == "set_hint" && action.params().count("name") && action.params().at("name") == key)
                return true;
        return false;
    }
    bool sent(const std::string& kind) const {
        // Also covers the whole log, whatever the action's parameters are.
        for (const auto& action : world.log->actions)
            if (action.name() == kind) return true;
        return false;
    }

    boost::shared_ptr<ho::MosaicHunt3HintGameObject> stars_ = boost::make_shared<ho::MosaicHunt3HintGameObject>();
    boost::shared_ptr<wt::NecessaryObjectsByNameSceneObject> task_ =
        boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
    std::map<std::string, boost::shared_ptr<wt::ItemByNameSceneObject>> items_;

private:
    // The index of the first action that hinted() has not looked at yet.
    std::size_t seen_ = 0;
};

TEST_F(MosaicHunt3HintSearch, TwoEligibleItemsOfTheTaskAreChosenAtRandomAndEachHintIsPaid) {
    add_items({"coin", "jug"});
    start();
    std::set<std::string> chosen;
    // One search cannot show a random choice. Twenty are enough for both names to turn up, and the
    // set keeps each of them once.
    for (int i = 0; i < 20; ++i) {
        // Refilled every round, or the payments of 0.3 would add up and the 0.7 below would hold
        // for the first round alone.
        stars_->set_charge(1.0f);
        button().hint_quest_scene();
        const auto names = hinted();
        ASSERT_EQ(names.size(), 1u);
        chosen.insert(names.front());
        EXPECT_FLOAT_EQ(stars_->charge(), 0.7f);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"coin", "jug"}));
}

TEST_F(MosaicHunt3HintSearch, AnItemInAVisibleEnabledContainerIsHintedButNotInADisabledOneAndNothingCostsNothing) {
    add_items({"coin"});
    const auto chest = add_chest("coin");
    start();
    // Out of sight in the scene, the coin can now be found just through the chest that lists it.
    items_["coin"]->hide();
    button().hint_quest_scene();
    // The hint carries the item's name, not the chest's.
    EXPECT_EQ(hinted(), std::vector<std::string>{"coin"});

    logic::Action disable("enable_container");
    disable.set_param("name", "chest");
    disable.set_param("enable", "false");
    // Disabled by the game's own action, as a scene would do it, and confirmed before the search.
    run(disable);
    ASSERT_FALSE(chest->is_enabled());
    stars_->set_charge(1.0f);
    button().hint_quest_scene();
    EXPECT_TRUE(hinted().empty());
    EXPECT_EQ(stars_->charge(), 1.0f) << "nothing to hint pays nothing";
    // The chest was not open, so there is nothing to close and no second search to wait for.
    EXPECT_FALSE(button().rehint_after_close());
}

// A close-up that forbids hints (the tower's keypad) covers the scene: a hint beneath it would go
// unseen, so none is paid and the player is told to look elsewhere.
TEST_F(MosaicHunt3HintSearch, UnderACloseUpThatForbidsHintsNothingIsPaidAndThePlayerIsTold) {
    // The coin would be a valid hint, as the end of the test shows, so the close-up is what holds
    // it back.
    add_items({"coin"});
    auto contents = boost::make_shared<wt::ZoomedContentFactory>();
    // The close-up takes its content from this factory by the "content_type" of the zoomed object.
    // A bare control of 100 x 80 is enough for it to open.
    contents->register_creator("keypad", [](quill::kestrel::KestrelPropertyHolder&) {
        auto content = std::make_shared<quill::kestrel::Control>();
        content->set_dimensions({100, 80});
        return content;
    });
    world.game->add_object(contents);
    SceneWorld::put_property(SceneWorld::object_path("computer"), "content_type", "keypad");
    start();
    // Opened by its property path; no scene object named "computer" is needed.
    world.scene->zoom_objects().zoom_object(SceneWorld::object_path("computer"));
    // Guards the test's premise: if the close-up allowed hints, the checks below would test
    // something else.
    ASSERT_FALSE(world.scene->zoom_objects().all_allow_hint());
    button().on_hint_clicked();
    EXPECT_TRUE(hinted().empty());
    EXPECT_EQ(stars_->charge(), 1.0f);
    EXPECT_TRUE(said("root/hints/@close_the_view")) << "the things to find lie beneath it";

    world.scene->zoom_objects().hide_all_zoomed();
    // The scene has to take a step after the close-up is told to hide before the hint is asked for
    // again.
    world.scene->update(0.01f);
    button().on_hint_clicked();
    EXPECT_EQ(hinted(), std::vector<std::string>{"coin"}) << "once the close-up is gone";
    EXPECT_FLOAT_EQ(stars_->charge(), 0.7f);
}

// A puzzle that answers the hint itself (the pipes, the star sky, the scales) lies over the scene:
// its answer is the hint, paid at its price, and one that shows nothing is said so for free;
// nothing beneath is pointed at either way.
TEST_F(MosaicHunt3HintSearch, APuzzleThatAnswersTheHintIsAskedAndOneWithNothingToShowCostsNothing) {
    add_items({"coin"});
    start();
    float price = 0.5f;
    int asked = 0;
    // The handler returns the price of its answer, and 0 means that it had nothing to show. It
    // holds price and asked by reference, so the test can change the price between two searches.
    stars_->set_hint_handler([&](const boost::shared_ptr<logic::BaseObject>&) {
        ++asked;
        return price;
    });
    button().hint_quest_scene();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(hinted().empty()) << "the coin lies beneath the puzzle";
    // The puzzle's own price is taken: 1 - 0.5 = 0.5, not the 0.7 that a hint on an object would
    // leave.
    EXPECT_FLOAT_EQ(stars_->charge(), 0.5f);
    EXPECT_FALSE(said("root/hints/@close_up_no_hint"));

    price = 0.0f;
    stars_->set_charge(1.0f);
    button().hint_quest_scene();
    // The handler was asked again, so it is its answer of 0 that makes this search free.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(hinted().empty());
    EXPECT_EQ(stars_->charge(), 1.0f);
    EXPECT_TRUE(said("root/hints/@close_up_no_hint"));

    // While the puzzle's skipable block runs, the gauge over the hint button is the skip's, not
    // a full charge: the words say so instead of calling the hint charged.
    world.log->actions.clear();
    // A block of 120 s that has just begun, so the skip's gauge is still filling during the
    // search.
    world.scene->skipable_blocks().enter_skipable_block("mini_game_weights", 120.0f);
    button().hint_quest_scene();
    EXPECT_TRUE(said("root/hints/@close_up_no_hint_skip"));
    // Meaningful because the log was emptied: the same text was sent a step earlier, and said()
    // would still find it.
    EXPECT_FALSE(said("root/hints/@close_up_no_hint"));
    EXPECT_EQ(stars_->charge(), 1.0f);

    // An empty handler gives the search back to the scene. It also drops the references to this
    // test's local variables, which end before stars_ does.
    stars_->set_hint_handler({});
    button().hint_quest_scene();
    EXPECT_EQ(hinted(), std::vector<std::string>{"coin"}) << "once the puzzle has gone";
}

TEST_F(MosaicHunt3HintSearch, AtTheStonesItAsksToWatchWhileTheyLightThenPointsAtTheStoneToClickNext) {
    const std::string node = wt::scene_mini_games_path("hall") + "/stones";
    SceneWorld::put_property(node, "phases_count", "1");
    SceneWorld::put_property(node, "watch_hint", "root/hints/@stones_watch");
    // The list sets the order of the phase: plate_a has to be clicked before plate_b.
    SceneWorld::put_property(node + "/pahse_0", "plates", "plate_a; plate_b");
    for (const char* name : {"plate_a", "plate_b"})
        world.scene->add_object(boost::make_shared<wt::MaterialSceneObject>(name, 2));
    // The coin is a decoy that an ordinary search of the scene would hint.
    add_items({"coin"});
    start();
    world.scene->start_mini_game(wt::create_mini_game("monolith_plate", "stones"), "stones");
    const auto stones = scene_test::first_scene_object<wt::MonolithMiniGameSceneObject>(*world.scene);
    // The stones light up as soon as the game starts, and the first click on the hint has to come
    // in that time.
    ASSERT_TRUE(stones && stones->demonstrating());

    button().on_hint_clicked();
    EXPECT_TRUE(said("root/hints/@stones_watch"));
    EXPECT_TRUE(hinted().empty()) << "not the coin of the list, nor another puzzle's thing";
    EXPECT_EQ(stars_->charge(), 1.0f) << "words alone are free";

    while (stones->demonstrating()) world.scene->update(0.25f);
    button().on_hint_clicked();
    // With the showing over, the hint points at the first plate of the order and costs the usual
    // 0.3.
    EXPECT_EQ(hinted(), std::vector<std::string>{"plate_a"});
    EXPECT_FLOAT_EQ(stars_->charge(), 0.7f);

    // A right click moves the order on, so the next hint has to follow the player's progress and
    // not repeat the first plate.
    stones->on_click("plate_a");
    stars_->add_charge(1.0f);
    button().on_hint_clicked();
    EXPECT_EQ(hinted(), std::vector<std::string>{"plate_b"}) << "the next stone of the order";
}

TEST_F(MosaicHunt3HintSearch, AnOpenContainerWithNothingToHintIsClosedForFreeAndTheSearchRunsAgainOnceShut) {
    add_items({"jug"});
    // The cup lies in the chest but is not on the task's list, so the open chest holds nothing to
    // hint.
    world.scene->add_object(boost::make_shared<wt::MaterialSceneObject>("cup", 6));
    const auto chest = add_chest("cup");
    start();
    chest->open_container();
    // Long enough for the chest to open and its fader to show, which the check below confirms.
    world.scene->update(1.0f);
    const auto fader = wt::find_container_fader(*world.scene);
    ASSERT_TRUE(fader && fader->is_visible());
    button().hint_quest_scene();
    EXPECT_TRUE(hinted().empty()) << "the jug lies outside the open chest";
    // The first search ends in closing the chest. It pays nothing and leaves a mark to search
    // again.
    EXPECT_TRUE(sent("close_container"));
    EXPECT_EQ(stars_->charge(), 1.0f);
    EXPECT_TRUE(button().rehint_after_close());
    // A click in between neither starts a second search nor clears the mark.
    button().on_hint_clicked();
    EXPECT_TRUE(hinted().empty()) << "clicks wait for the container";
    world.scene->update(1.0f);
    ASSERT_FALSE(chest->is_open());
    // The button notices on its own update that the chest is shut, clears the mark and searches
    // again. This time the jug is found, and the two searches together cost a single 0.3.
    button().on_update(0.01f);
    EXPECT_FALSE(button().rehint_after_close());
    EXPECT_EQ(hinted(), std::vector<std::string>{"jug"});
    EXPECT_FLOAT_EQ(stars_->charge(), 0.7f);
}

TEST_F(MosaicHunt3HintSearch, AnObjectInHandWithThreeVisibleTargetsShowsThreePairHintsForOnePayment) {
    // The key names its targets by a list, and each one that is visible gets a pair hint of its
    // own.
    SceneWorld::put_property(SceneWorld::object_path("key") + "/use_on_objects", "objects", "a; b; c");
    auto key = boost::make_shared<wt::ObjectInHandSceneObject>("key", 1);
    world.scene->add_object(key);
    for (const char* name : {"a", "b", "c"})
        world.scene->add_object(boost::make_shared<wt::MaterialSceneObject>(name, 1));
    start();
    button().hint_quest_scene();
    const auto shown = stars_->hint_renderables();
    EXPECT_EQ(shown.size(), 3u);
    for (const auto& pair : shown) EXPECT_TRUE(boost::dynamic_pointer_cast<ho::MosaicHunt3DoubleHintRenderable>(pair));
    // Three hints, one price: 1 - 0.3 = 0.7, not 0.1.
    EXPECT_FLOAT_EQ(stars_->charge(), 0.7f);
    // The sound is left as a single flag on the hint object, not started per pair.
    EXPECT_TRUE(stars_->hint_sound_pending());
}

TEST_F(MosaicHunt3HintSearch, APassageCountsByAChangeOfSceneInTheElseBranchOfAFailingClickAction) {
    // Both objects blink alike and have a click action whose condition fails. They differ in the
    // else branch alone, so the window shows what the search does without a change of scene there.
    for (const char* name : {"door", "window"}) {
        const std::string path = SceneWorld::object_path(name);
        SceneWorld::put_property(path, "blink_enabled", "true");
        SceneWorld::put_property(path + "/blink", "blink_type", "hos");
        SceneWorld::put_property(path + "/actions", "actions", "set_mark");
        // The condition is false, so a look at the action's main branch would find no passage in
        // either object.
        SceneWorld::put_property(path + "/actions/set_mark/conditions", "conditions", "false");
        auto object = boost::make_shared<wt::MaterialSceneObject>(name, 1);
        world.scene->add_object(object);
        object->set_position({name[0] == 'd' ? 0 : 100, 0});
    }
    // The door's else branch leads to another scene, and that is what makes it a passage.
    SceneWorld::put_property(SceneWorld::object_path("door") + "/actions/set_mark/else_actions", "actions",
                             "change_scene");
    SceneWorld::put_property(SceneWorld::object_path("door") + "/actions/set_mark/else_actions/change_scene",
                             "scene_name", "cellar");
    start();
    button().hint_quest_scene();
    EXPECT_EQ(hinted(), std::vector<std::string>{"door"});
    EXPECT_FLOAT_EQ(stars_->charge(), 0.7f);
}

TEST_F(MosaicHunt3HintSearch, ActiveExitRectanglesAreMarkedAtTheirCentreForFree) {
    const std::string exits = "root/scenes/hall/params/exit_rects";
    SceneWorld::put_property(exits + "/stairs", "position", "100; 100");
    SceneWorld::put_property(exits + "/stairs", "dimensions", "51; 40");
    SceneWorld::put_property(exits + "/stairs", "hint_offset", "0; -5");
    SceneWorld::put_property(exits + "/stairs", "cursor", "stairs_down");
    // The rectangle counts once its name is in this list; the properties above just describe it.
    SceneWorld::put_property(exits, "rects", "stairs");
    start();
    button().hint_quest_scene();
    const auto shown = stars_->hint_renderables();
    ASSERT_EQ(shown.size(), 1u);
    const auto mark = boost::dynamic_pointer_cast<wt::BaseHintRenderable>(shown.front());
    ASSERT_TRUE(mark);
    // x is 100 + 51 / 2 = 125 with the half dropped; y is 100 + 40 / 2 - 5 = 115.
    EXPECT_EQ(mark->position(), Point(125, 115));
    EXPECT_EQ(stars_->charge(), 1.0f);
    EXPECT_FALSE(stars_->hint_sound_pending()) << "the exits' own sound plays instead";
}

TEST_F(MosaicHunt3HintSearch, WhileAMiniGameRunsOnlyObjectsAboveTheInterfaceCountAndNoExitIsMarked) {
    // The jug is drawn above the interface and the coin is not, which is the whole difference
    // between them during the mini-game.
    SceneWorld::put_property(SceneWorld::object_path("jug"), "render_layer", "above_interface");
    const std::string exits = "root/scenes/hall/params/exit_rects";
    SceneWorld::put_property(exits + "/stairs", "position", "100; 100");
    SceneWorld::put_property(exits + "/stairs", "dimensions", "50; 40");
    SceneWorld::put_property(exits, "rects", "stairs");
    add_items({"coin", "jug"});
    start();
    world.scene->start_mini_game(wt::create_mini_game("kite_type", "kite"), "kite");
    ASSERT_TRUE(world.scene->current_mini_game());
    // Repeated because the choice is random: if the coin were eligible too, a single search could
    // still pick the jug by luck.
    for (int i = 0; i < 6; ++i) {
        stars_->set_charge(1.0f);
        button().hint_quest_scene();
        EXPECT_EQ(hinted(), std::vector<std::string>{"jug"});
    }
    // With the jug gone the coin and the exit are left, and neither may be hinted while the
    // mini-game runs.
    items_["jug"]->hide();
    stars_->set_charge(1.0f);
    button().hint_quest_scene();
    EXPECT_TRUE(hinted().empty());
    // Stars from the rounds above may still be in the list. A new exit mark would not be finishing
    // yet, so this check would catch it.
    for (const auto& shown : stars_->hint_renderables()) {
        const auto mark = boost::dynamic_pointer_cast<wt::BaseHintRenderable>(shown);
        EXPECT_TRUE(mark && mark->is_finishing()) << "only the earlier stars, fading: no exit marks";
    }
    EXPECT_EQ(stars_->charge(), 1.0f);
}

// A control of five slots in a row, each 40 x 40.
class FiveSlotPanel : public quill::kestrel::Control, public wt::InventorySlotPlaces {
public:
    int slots_count() const override { return 5; }
    // The place repeats every five slots: slot 7 stands where slot 2 does, at x = 7 % 5 * 40 = 80.
    wt::InventorySlotPlaces::Point slot_position(unsigned index) const override {
        return {static_cast<int>(index % 5) * 40, 0};
    }
    wt::InventorySlotPlaces::Dimensions slot_dimensions(unsigned) const override { return {40, 40}; }
};

// An inventory whose control is the panel above, so that its page size and slot places are known
// numbers.
class FiveSlotInventory : public ho::MosaicHunt3InventoryGameObject {
public:
    ControlPtr create_control() override { return std::make_shared<FiveSlotPanel>(); }
};

TEST_F(MosaicHunt3HintSearch, AnItemToUseOnAnObjectGetsAPairHintAndItsPageOfSlotsIsShown) {
    // Of the eight items, i7 alone gets an action, so the pair that the search finds can only be
    // i7 and the door.
    const std::string use = SceneWorld::object_path("i7") + "/inventory_actions";
    SceneWorld::put_property(use, "objects", "door");
    SceneWorld::put_property(use + "/door", "actions", "set_mark");
    SceneWorld::put_property(use + "/door/set_mark", "name", "opened");
    // This condition is what lets the action count for a hint.
    SceneWorld::put_property(use + "/door/set_mark/marked_for_hint", "conditions", "true");
    world.scene->add_object(boost::make_shared<wt::MaterialSceneObject>("door", 1));
    auto inventory = boost::make_shared<FiveSlotInventory>();
    world.game->add_object(inventory);
    for (int i = 0; i < 8; ++i) inventory->add_item(scene_test::inventory_item("hall", "i" + std::to_string(i)));
    // Starts from the first page, where slot 7 is out of sight, so the page seen below is the
    // hint's doing.
    inventory->set_first_visible_slot(0);
    start();
    button().hint_quest_scene();
    // Slot 7 belongs to the page that starts at 7 / 5 * 5 = 5.
    EXPECT_EQ(inventory->first_visible_slot(), 5) << "slot 7 with 5 shown";
    const auto shown = stars_->hint_renderables();
    ASSERT_EQ(shown.size(), 1u);
    const auto pair = boost::dynamic_pointer_cast<ho::MosaicHunt3DoubleHintRenderable>(shown.front());
    ASSERT_TRUE(pair);
    // The slot's corner is at x = 80 on the page shown, and half of its 40 x 40 gives the centre
    // (100, 20).
    EXPECT_EQ(pair->start_point(), (quill::math::Point2<float>(7 % 5 * 40 + 20, 20))) << "the slot's centre";
    EXPECT_EQ(stars_->inventory_hints_count(), 1u) << "it keeps the inventory open";
    EXPECT_FLOAT_EQ(stars_->charge(), 0.7f);
    world.game->remove_object(inventory.get());
}

TEST_F(MosaicHunt3HintSearch, AnExitMarkUsesTheCursorsAnimationElseThePointsDirectionElseThePlainHint) {
    // The two animations differ in length, so the play time tells which of them a mark uses.
    game_data.add_animation("exit_hint_door", 1.0f);
    game_data.add_animation("exit_hint_bottom", 2.0f);
    world.session.set_resources(game_data.load());
    start();
    // Gives -1 for a mark that is not animated, a value that matches neither animation, instead of
    // reading a render that is not there.
    const auto play_time = [](const boost::shared_ptr<wt::BaseHintRenderable>& mark) {
        const auto animated = boost::dynamic_pointer_cast<wt::Animation3DHintRenderable>(mark);
        return animated ? animated->animation_render()->play_time() : -1.0f;
    };
    EXPECT_FLOAT_EQ(play_time(button().make_exit_hint({320, 240}, "door")), 1.0f);
    // A cursor written as text(...) is reduced to its last argument, here "door", and then finds
    // the same animation.
    EXPECT_FLOAT_EQ(play_time(button().make_exit_hint({320, 240}, "text(exit, key, door)")), 1.0f);
    // No animation exists for "hall", so the point's place decides: 480 - 470 = 10 px from the
    // bottom edge.
    EXPECT_FLOAT_EQ(play_time(button().make_exit_hint({320, 470}, "hall")), 2.0f) << "within 250 px of the bottom";
    // At y = 100 the point counts as "top", for which no animation was added, so the plain hint is
    // used at that very point.
    const auto plain = button().make_exit_hint({320, 100}, "hall");
    EXPECT_TRUE(boost::dynamic_pointer_cast<wt::HintRenderable>(plain)) << "no \"top\" animation";
    EXPECT_EQ(plain->position(), Point(320, 100));

    // The bottom band begins at 480 - 250 = 230, and the points at 231 and 229 stand on its two
    // sides. Bottom goes before the sides: (10, 240) is close to the left edge and still gives
    // plain "bottom", while (10, 10) gives "left_top".
    const struct {
        Point point;
        const char* suffix;
    } cases[] = {{{320, 231}, "bottom"}, {{10, 10}, "left_top"}, {{630, 10}, "right_top"},
                 {{320, 10}, "top"},     {{320, 229}, "top"},    {{10, 240}, "bottom"}};
    // On a 640 x 480 screen the bands overlap: a point near a side edge is above the bottom band
    // only when it is in the top band too, so "left" and "right" never come.
    for (const auto& c : cases) EXPECT_EQ(ho::MosaicHunt3HintGameObjectControl::direction_suffix(c.point), c.suffix);
}

}  // namespace
