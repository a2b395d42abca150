// The hidden-object input handler: the cursor of an item in hand from the item's properties, the
// contour fading in and out over the item's target, and its record.
#include "hidden_object/mosaic_hunt3_input_handler.h"

#include <gtest/gtest.h>

#include <sstream>

#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/scene_fixtures.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/config/config.h"
#include "kestrel/data_folder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "support/property_documents.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using Point = quill::math::Point2<int>;
using scene_test::SceneWorld;
using Fader = wt::AlphaFaderImageRenderable;

// Members are destroyed in reverse order of declaration, so the handler, the resources and the
// data folder must outlive what was set up after them. The cursor list is declared last and
// therefore goes first, which is why the destructor has work to do.
class ItemInHand : public ::testing::Test {
protected:
    // The order matters. The cup's picture is written before the resource lists are built and
    // loaded, and the session gets the resources before a test takes an item in hand.
    ItemInHand() {
        data.png("data/gui/inventory/cup.png", 20, 20, 0xFF2040A0u);
        resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        resources->build_lists();
        resources->load_all();
        world.session.set_resources(resources);
        // The scene arrives with an input handler of its own. It is taken out before the tested
        // one goes in, so that one handler alone answers for the item in hand and the cursors
        // recorded below come from it.
        world.scene->remove_object(world.scene->input_handler().get());
        world.scene->add_object(handler);
        // The list records each cursor message in order of arrival, so a test reads the current
        // cursor as the last element.
        connections.connect(logic::action_names::set_cursor, [this](const logic::BaseAction& m) {
            cursors.push_back(static_cast<const logic::SetCursorAction&>(m).cursor);
        });
    }
    // The callback writes into the cursor list through the captured pointer, and that list is
    // destroyed before the connections are. Disconnecting here, while both still exist, keeps a
    // message sent during teardown from reaching a dead vector. The session then lets go of the
    // resources.
    ~ItemInHand() override {
        connections.disconnect_all();
        world.session.set_resources({});
    }
    template <class T = wt::MaterialSceneObject>
    boost::shared_ptr<T> add(const std::string& name, std::int32_t deep_level, const std::string& position) {
        // The position property is written before the object is constructed, so it is already
        // there whenever the object first reads it.
        SceneWorld::put_property(SceneWorld::object_path(name), "position", position);
        auto object = boost::make_shared<T>(name, deep_level);
        world.scene->add_object(object);
        world.scene->update(0.01f);
        return object;
    }
    // The cup is used on these objects, each with a contour and its own cursor.
    static void uses(const std::string& targets, const std::vector<std::string>& contoured) {
        // The targets form one list parted by semicolons, such as "lamp; vase", while the contour
        // flag and the cursor sit in a child node per target. A target left out of the second
        // argument can still take the cup but has neither a contour nor a cursor of its own.
        SceneWorld::put_property(cup_node("/inventory_actions"), "objects", targets);
        for (const std::string& target : contoured) {
            SceneWorld::put_property(cup_node("/inventory_actions/" + target), "need_contour", "true");
            SceneWorld::put_property(cup_node("/inventory_actions/" + target), "over_object_cursor", "use_" + target);
        }
    }
    // Taking the cup into the inventory is not enough to hold it. The message dispatched
    // afterwards is what puts it in hand, and it is sent once the inventory is part of the game
    // and already owns the cup.
    boost::shared_ptr<wt::InventoryItemGameObject> cup_in_hand() {
        auto inventory = boost::make_shared<wt::InventoryGameObject>();
        world.game->add_object(inventory);
        auto cup = scene_test::inventory_item("hall", "cup");
        inventory->take_item(cup);
        world.session.action_dispatcher().dispatch(
            logic::ObjectAction(logic::action_names::take_item_from_inventory, cup));
        return cup;
    }
    static std::string cup_node(const std::string& rest) { return SceneWorld::object_path("cup") + rest; }
    void move(int x, int y, bool over_interface = false) { handler->mouse_move(Point(x, y), over_interface); }
    // Reads the newest entry of the renderable log, so something must have been added before. The
    // result is null when that entry is not a fader, which the tests use as a type check.
    boost::shared_ptr<Fader> last_added() const {
        return boost::dynamic_pointer_cast<Fader>(world.log->added.back().renderable);
    }

    kestrel_test::DataFolder data;
    SceneWorld world{{"lamp.png", "vase.png", "box.png", "inventory/cup.png"}};
    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
    boost::shared_ptr<ho::MosaicHunt3InputHandler> handler = boost::make_shared<ho::MosaicHunt3InputHandler>();
    logic::ActionConnections connections{&world.session.action_dispatcher()};
    std::vector<std::string> cursors;
};

// The lamp lies at (40, 30) on level 3, so the contour is expected on level 4. Moving by one pixel
// to (46, 34) stays on the lamp and must return the very same renderable, not a restarted fade.
TEST_F(ItemInHand, AContourFadesInOneLevelAboveTheTargetAndOutFromWhereItStood) {
    add("lamp", 3, "40; 30");
    uses("lamp", {"lamp"});
    cup_in_hand();
    move(45, 34);
    const auto contour = handler->contour_renderable();
    ASSERT_TRUE(contour);
    EXPECT_EQ(last_added(), contour);
    EXPECT_EQ(world.log->added.back().kind, 0);
    EXPECT_EQ(world.log->added.back().layer, static_cast<std::int32_t>(world.scene->order()));
    EXPECT_EQ(contour->level(), 4);
    EXPECT_FLOAT_EQ(contour->from_alpha(), 0.0f);
    EXPECT_FLOAT_EQ(contour->to_alpha(), 1.0f);
    EXPECT_FLOAT_EQ(contour->duration(), 0.25f);
    EXPECT_FALSE(contour->remove_when_done());
    EXPECT_LT(contour->position().x, 40) << "an outside contour starts left of the picture";
    EXPECT_EQ(cursors.back(), "use_lamp");
    move(46, 34);
    EXPECT_EQ(handler->contour_renderable(), contour) << "the same target keeps its contour";

    // Half of the quarter second brings the contour to alpha 0.5. The fade-out must then start at
    // 0.5 and last 0.5 x 0.25 = 0.125 seconds, so a contour left early vanishes at the same speed
    // as a full one.
    contour->update(0.125f);
    // Counted after the contour itself was added, so the one extra entry expected below can be
    // nothing but the fade-out.
    const std::size_t added = world.log->added.size();
    move(300, 300);
    EXPECT_FALSE(handler->contour_renderable());
    // The fade-out is a separate renderable. The old contour is marked as removed at once, and the
    // new one copies its position and level and removes itself when done.
    EXPECT_TRUE(contour->is_removed());
    ASSERT_EQ(world.log->added.size(), added + 1);
    const auto fade = last_added();
    ASSERT_TRUE(fade);
    EXPECT_NEAR(fade->from_alpha(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(fade->to_alpha(), 0.0f);
    EXPECT_NEAR(fade->duration(), 0.125f, 0.01f) << "alpha x a quarter second";
    EXPECT_TRUE(fade->remove_when_done());
    EXPECT_EQ(fade->position(), contour->position());
    EXPECT_EQ(fade->level(), 4);
}

// The vase starts at x = 10, so going from (5, 4) to (15, 4) changes the target with no empty
// point in between. A fade-out of the first contour would show up as a second new entry in the
// log.
TEST_F(ItemInHand, MovingStraightToAnotherTargetDropsTheFirstContourWithoutFade) {
    add("lamp", 1, "0; 0");
    add("vase", 1, "10; 0");
    uses("lamp; vase", {"lamp", "vase"});
    cup_in_hand();
    move(5, 4);
    const auto first = handler->contour_renderable();
    ASSERT_TRUE(first);
    const std::size_t added = world.log->added.size();
    move(15, 4);
    ASSERT_TRUE(handler->contour_renderable());
    EXPECT_NE(handler->contour_renderable(), first);
    EXPECT_TRUE(first->is_removed());
    EXPECT_EQ(world.log->added.size(), added + 1) << "the new contour only";
    EXPECT_EQ(handler->contoured_object().lock()->name(), "vase");
}

// The cursor is looked up in steps. The item's own property wins, and the common node for an item
// in hand fills in when the item has none. Both the container cursor and the plain one are
// followed through this order.
TEST_F(ItemInHand, CursorsComeFromTheItemThenTheCommonNodeAndTheInterfaceFadesTheContour) {
    add<wt::ContainerSceneObject>("box", 1, "100; 0");
    add("lamp", 1, "0; 0");
    // The box is a valid target but gets no entry for a contour, which lets the test tell "can be
    // used here" from "shows a contour".
    uses("lamp; box", {"lamp"});
    SceneWorld::put_property("root/common/item_in_hand", "over_container_cursor", "open_hand",
                             quill::kestrel::kCommonPropertyManagerId);
    SceneWorld::put_property("root/common/item_in_hand", "cursor", "carry", quill::kestrel::kCommonPropertyManagerId);
    cup_in_hand();
    move(105, 4);
    EXPECT_EQ(cursors.back(), "open_hand");
    move(300, 300);
    EXPECT_EQ(cursors.back(), "carry");
    // Written while the cup is already in hand, and the next move over the box shows it. The
    // container cursor is thus not fixed at the moment the item is taken.
    SceneWorld::put_property(cup_node(""), "over_container_cursor", "cup_over_box");
    move(105, 4);
    EXPECT_EQ(cursors.back(), "cup_over_box") << "the item's own first";
    EXPECT_FALSE(handler->contour_renderable()) << "the box's entry asks for none";
    move(5, 4);
    ASSERT_TRUE(handler->contour_renderable());
    const std::size_t added = world.log->added.size();
    // The point is the same as in the move before and still lies over the lamp. The interface flag
    // alone has to bring back the plain cursor and end the contour, here with a fade.
    move(5, 4, true);
    EXPECT_EQ(cursors.back(), "carry");
    EXPECT_FALSE(handler->contour_renderable());
    EXPECT_EQ(world.log->added.size(), added + 1) << "faded out";
}

// Here the item goes away while the mouse stands still, so no move can notice it. The update finds
// that nothing is in hand any more and drops the contour, unlike leaving the target, which adds a
// fade-out.
TEST_F(ItemInHand, LosingTheItemDropsTheContourAtTheNextUpdateWithoutFade) {
    add("lamp", 1, "0; 0");
    uses("lamp", {"lamp"});
    cup_in_hand();
    move(5, 4);
    const auto contour = handler->contour_renderable();
    ASSERT_TRUE(contour);
    const std::size_t added = world.log->added.size();
    // The contour is checked after the following update, not right after this call, because the
    // update is the step that clears it.
    handler->reset_item_in_hand(false);
    handler->update(0.01f);
    EXPECT_FALSE(handler->contour_renderable());
    EXPECT_TRUE(contour->is_removed());
    EXPECT_EQ(world.log->added.size(), added) << "no fade-out";
}

TEST(MosaicHunt3InputHandler, ItsRecordLeadsWithAVersionBeforeTheAdventureHandlers) {
    ho::MosaicHunt3InputHandler handler;
    // Raises the lock count from 0 to 1, so the round trip has a value to carry that differs from
    // a fresh handler's.
    handler.change_input_lock(false, true);
    const auto back = scene_test::record_round_trip(handler);
    EXPECT_EQ(back->action_input_lock_count(), 1);
    // The second half reads the raw record to prove that the version is its very first value. The
    // output stream lives in an inner block and is finished before reading starts.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        handler.save(out);
    }
    quill::io::IStream in(&buffer);
    // Starts at -1 so that a failed read cannot pass for the expected version 0.
    std::int32_t version = -1;
    in.read_int(version);
    EXPECT_EQ(version, 0);
}

// The choice of names is registered while a handler is constructed in design mode. The flag
// therefore has to be set and applied before the constructor runs, and it is switched off right
// after so that later tests run without it.
TEST(MosaicHunt3InputHandler, TheDesignerChoosesTheContourKindFromThreeNames) {
    sunvale_test::PropertyDocuments documents;
    quill::properties::create_property_selecters();
    quill::kestrel::Config& app = quill::kestrel::app_config();
    app.set("debug/@design_mode", true);
    app.apply_values();
    ho::MosaicHunt3InputHandler handler;
    app.set("debug/@design_mode", false);
    app.apply_values();
    // The shared pointer is taken before the selecters are destroyed and keeps this one alive for
    // the checks. The assertions come last, because a failing ASSERT returns at once and would
    // skip the cleanup.
    const auto choice = std::dynamic_pointer_cast<quill::properties::StringsContainerPropertyValueSelecter>(
        quill::properties::selecter("root/gui/contours/item_in_hand_over_object", "contour_type"));
    quill::properties::destroy_property_selecters();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->items(), (std::vector<std::string>{"inside", "outside", "both"}));
}

}  // namespace
