// What an adventure dialog asks of its scene: page conditions, the inventory item's hand-over,
// its resources, and what is left once the scene has gone.
#include "adventure/objects/dialog_page_scene_action_dispatcher.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/objects/dialog_resources.h"
#include "game_base/dialogs/dialog_control.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// The tests run a dialog's helpers against a real scene and then take the scene away. The world
// sits in a unique_ptr where its end is part of the test: the dispatcher and the resources do not
// keep the scene alive, so after the reset they must answer with false or null, and calls without
// a result must simply return. Page conditions are read from the page's property node, with their
// parameters in a child node named after the condition.
TEST(DialogPageDispatcher, APageWithoutConditionsPassesAndNothingPassesOnceTheSceneHasGone) {
    auto world = std::make_unique<SceneWorld>();
    wt::DialogPageSceneActionDispatcher dispatcher(world->scene);
    SceneWorld::put_property("root/scenes/hall/dialogs/welcome/page_1", "text", "hello");
    EXPECT_TRUE(dispatcher.try_condition("root/scenes/hall/dialogs/welcome/page_1"));
    SceneWorld::put_property("root/scenes/hall/dialogs/welcome/page_2", "conditions", "have_global_marks");
    SceneWorld::put_property("root/scenes/hall/dialogs/welcome/page_2/have_global_marks", "keys", "never");
    EXPECT_FALSE(dispatcher.try_condition("root/scenes/hall/dialogs/welcome/page_2"));
    world.reset();
    EXPECT_FALSE(dispatcher.try_condition("root/scenes/hall/dialogs/welcome/page_1"));
    dispatcher.dispatch(logic::ActionList{logic::Action("set_global_mark")});
}

TEST(DialogPageDispatcher, AnInventoryItemsDialogHandsTheItemOverOnceWhenTwoPagesAreLeft) {
    SceneWorld world;
    std::vector<std::string> handed;
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::take_inventory_item_from_dialog, [&handed](const logic::BaseAction& m) {
        handed.push_back(static_cast<const logic::NameAction&>(m).name);
    });
    // Three pages are the smallest dialog in which one step comes before the hand-over and one
    // after it.
    SceneWorld::put_property("root/scenes/hall/dialogs/key", "pages_count", "3");
    auto dispatcher = boost::make_shared<wt::DialogPageInventoryItemActionDispatcher>(world.scene, "key");
    world.scene->dialog_manager().push_dialog(boost::make_shared<wt::DialogResources>(world.resources), dispatcher,
                                              "root/scenes/hall/dialogs/key", "hall");
    // The control is fetched only after an update that follows the push.
    world.scene->update(0.01f);
    const auto control = world.scene->dialog_manager().dialog_control();
    ASSERT_TRUE(control);
    ASSERT_EQ(control->pages().size(), 3u);
    control->next_page();
    EXPECT_TRUE(handed.empty()) << "three pages were left";
    // The pages left are counted before the step: 3 at the first call, 2 at this one, which hands
    // the key over, and 1 at the next, which must not do it again.
    control->next_page();
    EXPECT_EQ(handed, std::vector<std::string>{"key"});
    control->next_page();
    EXPECT_EQ(handed.size(), 1u);

    // The record has to carry the handed-over flag; without it a loaded dialog could give the same
    // item twice.
    const auto back = scene_test::record_round_trip(*dispatcher);
    EXPECT_TRUE(back->handed_over()) << "a dialog read back does not hand the item over again";
    EXPECT_EQ(back->item_name(), "key");
}

TEST(DialogResourcesOfAScene, SceneNamesUnloadTheirFileCommonOnesStayAndNothingIsServedOnceTheSceneHasGone) {
    auto world = std::make_unique<SceneWorld>(std::vector<std::string>{"lamp.png"});
    wt::DialogResources resources(world->resources);
    // The second argument says whether the name is a common one; false asks for the scene's own
    // resource.
    ASSERT_TRUE(resources.get_image("lamp", false));
    EXPECT_FALSE(resources.get_font("lamp", false)) << "fonts are common";
    // Released as a common name, the file has to stay loaded; the same call with false below
    // unloads it.
    resources.release_resource("lamp", true);
    EXPECT_TRUE(world->resources->unloaded().empty());
    resources.release_resource("lamp", false);
    EXPECT_EQ(world->resources->unloaded(), std::set<std::string>{"lamp"});

    world.reset();
    EXPECT_FALSE(resources.resources()) << "the dialog does not keep the scene's resources";
    EXPECT_FALSE(resources.get_image("lamp", false));
    // Nothing can be checked here but that the call returns with the scene gone.
    resources.release_resource("lamp", false);
}

}  // namespace
