// Containers: delayed opening and its record, the fader handed from one container to the next,
// the show and hide lists with hidden items, conditions, closers and the actions that open,
// close and enable them; the fader's picture and record, the frame's hit test and the
// click-notify object without a callback.
#include "adventure/objects/container_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"

namespace {

namespace names = quill::kestrel_game::logic::action_names;
namespace logic = quill::kestrel_game::logic;
using quill::wander_trail::ClickNotifyMaterialSceneObject;
using quill::wander_trail::ContainerFaderSceneObject;
using quill::wander_trail::ContainerFrameSceneObject;
using quill::wander_trail::ContainerSceneObject;
using scene_test::SceneWorld;

// The custom actions by name and value of "name", and the fader messages, in order.
class ContainerLog {
public:
    // The handlers capture this, so the log has to stay where it was built.
    explicit ContainerLog(logic::ActionDispatcher& dispatcher) : connections_(&dispatcher) {
        connections_.connect(names::custom_action, [this](const logic::BaseAction& m) {
            const logic::Action& action = static_cast<const logic::ActionMessage&>(m).action;
            const auto name = action.params().find("name");
            // An action without a "name" is logged with a dash, so each line keeps the form of
            // kind, space, value.
            lines.push_back(action.name() + " " + (name == action.params().end() ? "-" : name->second));
        });
        for (const logic::ActionId* id : {&names::container_fader_attached, &names::container_fader_detached})
            connections_.connect(*id, [this](const logic::BaseAction& m) { lines.push_back(m.id.name()); });
    }
    std::vector<std::string> lines;

private:
    // Declared after the lines and so destroyed before them: no handler can write to a vector that
    // is already gone.
    logic::ActionConnections connections_;
};

// The fixture sets containers up through properties and watches them through the log. Properties a
// test adds after add_container are put before the update or click that depends on them. Actions
// go through the session's dispatcher as in the game, while clicks call the object directly.
class Containers : public ::testing::Test {
protected:
    static std::string node(const std::string& container) { return SceneWorld::object_path(container) + "/container"; }
    // A container of the two items, with an on-close list naming it.
    boost::shared_ptr<ContainerSceneObject> add_container(const std::string& name, const std::string& items,
                                                          bool need_fader) {
        SceneWorld::put_property(node(name), "items", items);
        SceneWorld::put_property(node(name), "need_fader", need_fader ? "true" : "false");
        // An action's parameters live in a child node named after the action. The mark carries the
        // container's name, so a line such as "set_mark cupboard_closed" tells whose closing list
        // ran.
        SceneWorld::put_property(node(name) + "/on_close_actions", "actions", "set_mark");
        SceneWorld::put_property(node(name) + "/on_close_actions/set_mark", "name", name + "_closed");
        auto container = boost::make_shared<ContainerSceneObject>(name, 5);
        world.scene->add_object(container);
        return container;
    }
    void add_item(const std::string& name, std::int32_t deep_level) {
        world.scene->add_object(boost::make_shared<quill::wander_trail::MaterialSceneObject>(name, deep_level));
    }
    // The name may be a list separated by semicolons, as in "plate; coin". No other parameter is
    // set, which the enabling test makes use of.
    void run(const std::string& kind, const std::string& name) {
        logic::Action action(kind);
        action.set_param("name", name);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    void update(float seconds) { world.scene->update(seconds); }

    SceneWorld world{{"cupboard.png", "chest.png", "cup.png", "plate.png", "coin.png"}};
    // Needs the world's dispatcher, so it must stay below the world.
    ContainerLog log{world.session.action_dispatcher()};
};

TEST_F(Containers, ADelayedOpeningWaitsForItsTimeIgnoresClicksAndSurvivesASave) {
    add_item("cup", 7);
    auto box = add_container("cupboard", "cup", false);
    SceneWorld::put_property(node("cupboard"), "open_delay", "0.8");
    update(0.01f);
    box->on_click({1, 1});
    // Half of the 0.8 has passed here. If the next click started the wait again, the value checked
    // below would not be 0.4.
    update(0.4f);
    box->on_click({1, 1});
    EXPECT_FLOAT_EQ(box->open_countdown(), 0.4f) << "a click while pending does nothing";
    EXPECT_FALSE(box->is_open());

    world.scene->remove_object(box.get());
    const auto back = scene_test::record_round_trip(*box);
    // The time already waited does not come back: -1 means that no wait is running. The pending
    // opening is not lost, though, as the next update shows.
    EXPECT_FLOAT_EQ(back->open_countdown(), -1.0f);
    world.scene->add_object(back);
    update(0.01f);
    EXPECT_TRUE(back->is_open()) << "the first update after loading opens it";

    update(0.01f);
    run("close_container", "cupboard");
    // After the close a click starts a full new wait: the two updates of 0.4 make up 0.8, and only
    // the second may open the container.
    back->on_click({1, 1});
    update(0.4f);
    EXPECT_FALSE(back->is_open());
    update(0.4f);
    EXPECT_TRUE(back->is_open()) << "opens on the update where the time reaches the delay";
}

TEST_F(Containers, OpeningASecondContainerWithTheFaderClosesTheFirst) {
    add_item("cup", 7);
    add_item("coin", 4);
    // Both containers ask for the fader, which is what makes them exclude each other; two
    // containers without it can be open together.
    auto first = add_container("cupboard", "cup", true);
    auto second = add_container("chest", "coin", true);
    update(0.01f);
    first->on_click({1, 1});
    // The test never adds the fader itself; it finds the scene's one after the click and keeps the
    // same pointer to the end, so the later checks prove that it is reused.
    const auto fader = quill::wander_trail::find_container_fader(*world.scene);
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader->container_name(), "cupboard");
    // The fader goes two levels under the lowest item: 7 - 2 = 5 for the cup here, and 4 - 2 = 2
    // for the coin after the hand-over.
    EXPECT_EQ(fader->deep_level(), 5) << "just below the lowest item";

    // Drops the lines of the first opening, so that the list below holds the hand-over alone.
    log.lines.clear();
    run("open_container", "chest");
    // The order matters. The request is logged first, then the open container closes completely:
    // it hides its items together with the fader, runs its closing list and releases the fader.
    // Only then does the second show its own items and take the fader, so at no point do two
    // containers hold it.
    const std::vector<std::string> expected = {
        "open_container chest",     "close_container cupboard", "hide_object container/fader; cup",
        "set_mark cupboard_closed", "container_fader_detached", "show_object container/fader; coin",
        "container_fader_attached"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_FALSE(first->is_open());
    EXPECT_TRUE(second->is_open());
    EXPECT_EQ(fader->container_name(), "chest");
    EXPECT_EQ(fader->deep_level(), 2);

    // A click on the fader closes the container using it.
    update(0.01f);
    fader->on_click({1, 1});
    EXPECT_FALSE(second->is_open());
    EXPECT_EQ(fader->container_name(), "");
}

TEST_F(Containers, ShowListsLeaveHiddenItemsOutUntilAShowNamesThem) {
    add_item("cup", 7);
    add_item("plate", 7);
    // Put before the container is added, because the first attach is what fills the hidden list
    // from this property.
    SceneWorld::put_property(node("cupboard"), "initially_hidden", "plate");
    // The items are given as plate, then cup, but the messages name them as "cup; plate"; the
    // expected strings do not follow the order of the property.
    auto box = add_container("cupboard", "plate; cup", false);
    update(0.01f);
    box->on_click({1, 1});
    EXPECT_EQ(log.lines.back(), "show_object cup");
    run("close_container", "cupboard");
    // The last line is the mark from the closing list, so the hide message is the one before it.
    EXPECT_EQ(log.lines[log.lines.size() - 2], "hide_object cup; plate") << "closing names hidden items too";

    // The coin is not one of this container's items. Naming it must not add it to the container's
    // next show message.
    run("show_object", "plate; coin");
    EXPECT_FALSE(box->is_hidden("plate"));
    box->on_click({1, 1});
    EXPECT_EQ(log.lines.back(), "show_object cup; plate") << "exactly the joined items";
    run("hide_object", "cup");
    EXPECT_TRUE(box->is_hidden("cup"));

    // A later attach keeps the run-time list.
    world.scene->remove_object(box.get());
    // If this attach read "initially_hidden" again, the plate would be hidden and the cup shown,
    // the reverse of what is checked.
    world.scene->add_object(box);
    EXPECT_TRUE(box->is_hidden("cup"));
    EXPECT_FALSE(box->is_hidden("plate"));
}

TEST_F(Containers, ConditionsClosersEnablingAndTheEmptyCloseName) {
    add_item("cup", 7);
    add_item("coin", 7);
    auto box = add_container("cupboard", "cup", false);
    auto chest = add_container("chest", "coin", false);
    // A condition that fails makes the click run the "cant_open_actions" list instead of opening,
    // which the "locked" mark makes visible.
    SceneWorld::put_property(node("cupboard") + "/conditions", "conditions", "false");
    SceneWorld::put_property(node("cupboard") + "/cant_open_actions/set_mark", "name", "locked");
    SceneWorld::put_property(node("cupboard") + "/cant_open_actions", "actions", "set_mark");
    SceneWorld::put_property(node("chest"), "closers", "cup; coin");
    update(0.01f);
    box->on_click({1, 1});
    EXPECT_FALSE(box->is_open());
    EXPECT_EQ(log.lines.back(), "set_mark locked");
    // Replaces the failing condition, so that the refusals further down can come only from the
    // container being disabled.
    SceneWorld::put_property(node("cupboard") + "/conditions", "conditions", "");

    run("enable_container", "cupboard; chest");
    EXPECT_TRUE(box->is_enabled()) << "without \"enable\" nothing changes";
    logic::Action disable("enable_container");
    disable.set_param("name", "cupboard");
    disable.set_param("enable", "false");
    world.session.action_dispatcher().dispatch(logic::ActionMessage(disable));
    // Both ways in are tried, the click and the action, since a disabled container must refuse
    // each of them.
    box->on_click({1, 1});
    run("open_container", "cupboard");
    EXPECT_FALSE(box->is_open());
    // The same action is sent again with its parameter overwritten; the name stays as it was.
    disable.set_param("enable", "true");
    world.session.action_dispatcher().dispatch(logic::ActionMessage(disable));

    box->on_click({1, 1});
    run("open_container", "chest");
    // Both must be open at once here, otherwise the close below would prove nothing about closing
    // several.
    ASSERT_TRUE(box->is_open() && chest->is_open());
    run("close_container", "");
    EXPECT_FALSE(box->is_open() || chest->is_open()) << "an empty name closes every open container";

    chest->on_click({1, 1});
    // The cup belongs to the other container, and still closes the chest because "closers" names
    // it. The message is sent by hand, as a click on the item would send it.
    world.session.action_dispatcher().dispatch(
        logic::ObjectAction(names::click_material_object, world.scene->find_object("cup")));
    EXPECT_FALSE(chest->is_open()) << "a closer's click";
}

TEST_F(Containers, OldRecordsReadTheirFields) {
    // Version 4: an extra bool after "open", and no "enabled".
    ContainerSceneObject source("cupboard", 1);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{4});
        // The qualified call writes the base class's part alone, without the container's own
        // version and fields, which follow by hand in their old order.
        source.MaterialSceneObject::save(out);
        out.write_bool(true);   // open
        out.write_bool(false);  // dropped
        out.write_bool(true);   // fader used
        // The hidden items are stored as a count followed by that many names.
        out.write_int(std::int32_t{1});
        out.write_std_string("plate");
        out.write_bool(true);  // attached once
        // The record ends with a time of 0.5, yet the loaded container reports -1: a stored wait
        // is not taken up again as a running one.
        out.write_int(0.5f);
    }
    quill::io::IStream in(&buffer);
    ContainerSceneObject read;
    read.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_TRUE(read.is_open());
    // Proves that the dropped bool is skipped. If it were not, its false would be read here and
    // the fields after it would shift.
    EXPECT_TRUE(read.fader_used());
    EXPECT_TRUE(read.is_hidden("plate"));
    // The old record holds no such field, so a container loaded from it counts as enabled.
    EXPECT_TRUE(read.is_enabled());
    EXPECT_FLOAT_EQ(read.open_countdown(), -1.0f);
}

TEST_F(Containers, TheFaderIsBlackOverTheWindowWithoutItsResource) {
    add_item("cup", 7);
    auto box = add_container("cupboard", "cup", true);
    update(0.01f);
    box->on_click({1, 1});
    // The picture is looked at only after an update that follows the opening.
    update(0.01f);
    const auto fader = quill::wander_trail::find_container_fader(*world.scene);
    ASSERT_TRUE(fader);
    const auto picture = boost::dynamic_pointer_cast<quill::wander_trail::SceneObjectRenderable>(fader->renderable());
    ASSERT_TRUE(picture && picture->image());
    auto* image = dynamic_cast<Brio::MemoryImage*>(picture->image().get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 1024);
    EXPECT_EQ(image->GetHeight(), 768);
    EXPECT_EQ(image->GetBits()[0], 0x96000000u);
    // The first and the last pixel are checked, index 0 and 1024 * 768 - 1 = 786431, so a fill
    // that stops early would be noticed.
    EXPECT_EQ(image->GetBits()[1024 * 768 - 1], 0x96000000u);
}

TEST_F(Containers, FaderRecordsOfBothVersions) {
    ContainerFaderSceneObject fader;
    fader.set_container_name("cupboard");
    // The current version carries the container's name, so a fader saved in use still knows whom
    // to close.
    EXPECT_EQ(scene_test::record_round_trip(fader)->container_name(), "cupboard");

    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
        // Version 0 is the base part alone. Loading must stop there and not look for a name that
        // was never written.
        fader.ClickNotifyMaterialSceneObject::save(out);
    }
    quill::io::IStream in(&buffer);
    ContainerFaderSceneObject old;
    old.load(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(old.container_name(), "");
}

TEST_F(Containers, TheFrameLetsClicksInsideItsBoxThrough) {
    // The box starts at 10 and is 20 wide and high, so it covers 10 to 29 on both axes.
    auto frame = boost::make_shared<ContainerFrameSceneObject>("cupboard", "container_frame",
                                                               ContainerFrameSceneObject::Point(10, 10),
                                                               ContainerFrameSceneObject::Dimensions(20, 20));
    world.scene->add_object(frame);
    update(0.01f);
    update(0.01f);
    EXPECT_EQ(frame->name(), "container/frame/cupboard");
    EXPECT_FALSE(frame->build_pending());
    const auto picture = boost::dynamic_pointer_cast<quill::wander_trail::SceneObjectRenderable>(frame->renderable());
    ASSERT_TRUE(picture);
    EXPECT_EQ(frame->position(), ContainerFrameSceneObject::Point(10, 10))
        << "around the box without padding, outside design mode too";
    // An opaque picture over the whole area stands in for the tooltip's border.
    picture->set_image(scene_test::scene_test_image(40, 40));
    // Moves the picture but not the box: the 40 by 40 picture now covers 0 to 39, and the box
    // still starts at 10. Points on the picture hit only where the box does not cover them.
    frame->set_position({0, 0});
    EXPECT_TRUE(frame->hit_test({2, 2})) << "the border";
    // 10 + 20 = 30 is the first x past the box, while the top left corner at 10, 10 still belongs
    // to it, as the last check shows.
    EXPECT_TRUE(frame->hit_test({30, 12})) << "x at the box's right edge is outside it";
    EXPECT_FALSE(frame->hit_test({15, 15})) << "inside the box";
    EXPECT_FALSE(frame->hit_test({10, 10}));
}

TEST_F(Containers, AClickNotifyObjectWithoutCallbackRefusesTheClick) {
    auto plain = boost::make_shared<ClickNotifyMaterialSceneObject>("cup", 1);
    world.scene->add_object(plain);
    // Without a callback the click is refused before any message goes out, so the rest of the
    // scene does not hear of it.
    plain->on_click({1, 1});
    EXPECT_TRUE(world.log->objects.empty()) << "no click_material_object, no call";
    int calls = 0;
    plain->set_click_callback([&calls] { ++calls; });
    plain->on_click({1, 1});
    EXPECT_EQ(calls, 1);
    // With the callback set, one click gives both the call and one message.
    EXPECT_EQ(world.log->objects.size(), 1u);
}

}  // namespace
