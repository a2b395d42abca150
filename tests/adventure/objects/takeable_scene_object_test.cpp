// Takeable objects and the items of the three task kinds: the takeable flag and its record, the
// two click messages, the scene's take and click handlers, and the items' task settings.
#include "adventure/objects/takeable_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "quill/io/stream.h"

namespace {

namespace names = quill::kestrel_game::logic::action_names;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionMessage;
using quill::kestrel_game::logic::ObjectAction;
using quill::wander_trail::ItemByContourSceneObject;
using quill::wander_trail::ItemByNameSceneObject;
using quill::wander_trail::ItemByTypeSceneObject;
using quill::wander_trail::TakeableSceneObject;
using scene_test::SceneWorld;

// The object's record written and read into a fresh object of its class.
template <class T>
boost::shared_ptr<T> takeable_round_trip(const T& object) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        object.save(out);
    }
    quill::io::IStream in(&buffer);
    auto back = boost::make_shared<T>();
    back->load(in);
    EXPECT_TRUE(in.good());
    return back;
}

std::string key_property(const std::string& object, const std::string& name) {
    quill::kestrel::KestrelPropertyHolder holder(SceneWorld::object_path(object), "hall");
    const auto* property = holder.node() ? holder.node()->own_property(name) : nullptr;
    return property ? property->value() : "(missing)";
}

void run_scene_action(SceneWorld& world, const std::string& kind, const std::string& names_text) {
    Action action(kind);
    action.set_param("name", names_text);
    world.session.action_dispatcher().dispatch(ActionMessage(action));
}

TEST(TakeableSceneObject, AMissingTakeableIsCreatedTrueAndAResetSurvivesASave) {
    SceneWorld world({"key.png"});
    auto key = boost::make_shared<TakeableSceneObject>("key", 2);
    world.scene->add_object(key);
    EXPECT_TRUE(key->is_takeable());
    EXPECT_EQ(key_property("key", "takeable"), "true");

    run_scene_action(world, "reset_takeable", "missing; key");
    EXPECT_FALSE(key->is_takeable());
    world.scene->remove_object(key.get());
    const auto back = takeable_round_trip(*key);
    world.scene->add_object(back);
    EXPECT_FALSE(back->is_takeable()) << "the saved flag wins over the document's true";

    run_scene_action(world, "set_takeable", "key");
    EXPECT_TRUE(back->is_takeable());
}

TEST(TakeableSceneObject, AClickSendsTheMaterialThenTheTakeableMessageWithTheObject) {
    SceneWorld world({"key.png"});
    auto key = boost::make_shared<TakeableSceneObject>("key", 2);
    world.scene->add_object(key);
    key->on_click(TakeableSceneObject::Point(1, 1));
    ASSERT_EQ(world.log->objects.size(), 2u);
    EXPECT_EQ(world.log->lines[world.log->lines.size() - 2], "click_material_object");
    EXPECT_EQ(world.log->lines.back(), "click_takeable_object");
    EXPECT_EQ(world.log->objects[0], key);
    EXPECT_EQ(world.log->objects[1], key);
}

TEST(TakeableSceneObject, TheSceneRunsTheTakeListAndAcceptsEmptyHandles) {
    SceneWorld world({"key.png"});
    const std::string list = SceneWorld::object_path("key") + "/on_take_actions";
    SceneWorld::put_property(list, "actions", "set_mark");
    SceneWorld::put_property(list + "/set_mark", "name", "key_taken");
    auto key = boost::make_shared<TakeableSceneObject>("key", 2);
    world.scene->add_object(key);
    auto& dispatcher = world.session.action_dispatcher();
    dispatcher.dispatch(ObjectAction(names::take_object, key));
    ASSERT_FALSE(world.log->actions.empty());
    EXPECT_EQ(world.log->actions.back().params().at("name"), "key_taken");

    const std::size_t before = world.log->actions.size();
    dispatcher.dispatch(ObjectAction(names::take_object, nullptr));
    dispatcher.dispatch(ObjectAction(names::click_material_object, nullptr));
    dispatcher.dispatch(ObjectAction(names::click_takeable_object, nullptr));
    EXPECT_EQ(world.log->actions.size(), before);

    world.scene->remove_object(key.get());
    EXPECT_EQ(key->on_take_actions().size(), 1u) << "kept after a detach";
}

TEST(ItemByNameSceneObject, TheTaskListsSplitAtSemicolons) {
    struct Case {
        const char* text;
        std::set<std::string> marks;
    };
    for (const Case& c : {Case{"a; b;c", {"a", "b", "c"}}, Case{"", {}}, Case{" lit ;", {"lit"}}}) {
        SceneWorld world({"key.png"});
        SceneWorld::put_property(SceneWorld::object_path("key") + "/task", "have_marks", c.text);
        SceneWorld::put_property(SceneWorld::object_path("key") + "/task", "dependencies", c.text);
        auto key = boost::make_shared<ItemByNameSceneObject>("key", 2);
        world.scene->add_object(key);
        EXPECT_EQ(key->have_marks(), c.marks) << c.text;
        EXPECT_EQ(key->dependencies().size(), c.marks.size()) << c.text;
        EXPECT_TRUE(key->not_have_marks().empty());
        EXPECT_EQ(key->group(), "default");
    }
}

TEST(ItemByNameSceneObject, AChangedGroupIsSavedAndNoLongerFollowsTheDocument) {
    SceneWorld world({"key.png"});
    SceneWorld::put_property(SceneWorld::object_path("key"), "group", "keys");
    auto key = boost::make_shared<ItemByNameSceneObject>("key", 2);
    world.scene->add_object(key);
    EXPECT_EQ(key->group(), "keys");
    key->change_group("doors");
    SceneWorld::put_property(SceneWorld::object_path("key"), "group", "edited");
    EXPECT_EQ(key->group(), "doors");

    world.scene->remove_object(key.get());
    const auto back = takeable_round_trip(*key);
    world.scene->add_object(back);
    EXPECT_EQ(back->group(), "doors");
    EXPECT_TRUE(back->group_changed());
}

TEST(ItemByNameSceneObject, AVersion0RecordHasNoGroupFields) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
        TakeableSceneObject("key", 2).save(out);
        out.write_int(std::int32_t{4321});
    }
    quill::io::IStream in(&buffer);
    ItemByNameSceneObject key;
    key.load(in);
    std::int32_t after = 0;
    in.read_int(after);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(after, 4321);
    EXPECT_FALSE(key.group_changed());
    EXPECT_EQ(key.name(), "key");
}

TEST(ItemsByTypeAndContour, TheirSettingsComeFromTheDocument) {
    SceneWorld world({"coin.png", "ring.png"});
    SceneWorld::put_property(SceneWorld::object_path("coin"), "type_name", "coins");
    auto coin = boost::make_shared<ItemByTypeSceneObject>("coin", 2);
    auto ring = boost::make_shared<ItemByContourSceneObject>("ring", 2);
    world.scene->add_object(coin);
    world.scene->add_object(ring);
    EXPECT_EQ(coin->type_name(), "coins");
    EXPECT_EQ(ring->contour_group(), "default_contour");
    EXPECT_EQ(key_property("ring", "contour_group"), "default_contour");
    EXPECT_FALSE(ring->use_orig_image());

    SceneWorld::put_property(SceneWorld::object_path("coin"), "type_name", "medals");
    SceneWorld::put_property(SceneWorld::object_path("ring"), "use_orig_image", "true");
    EXPECT_EQ(coin->type_name(), "coins") << "read once per attach";
    EXPECT_TRUE(ring->use_orig_image()) << "followed at once";
    world.scene->remove_object(coin.get());
    const auto back = takeable_round_trip(*coin);
    world.scene->add_object(back);
    EXPECT_EQ(back->type_name(), "medals");
}

}  // namespace
