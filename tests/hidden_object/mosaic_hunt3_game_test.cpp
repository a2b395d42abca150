// The hidden-object game over the small adventure on the disk: its transitions by effect, the
// scene start on the main thread, the ambient fade time, its objects, its record and its session.
#include "hidden_object/mosaic_hunt3_game.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>

#include "adventure/core/adventure_game_fixture.h"
#include "adventure/interface/info_game_object.h"
#include "adventure/interface/show_scene_renderable.h"
#include "adventure/objects/tasks_game_object.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "adventure/scene_fixtures.h"
#include "game_base/logic/base_input_handler.h"
#include "game_base/logic/user.h"
#include "hidden_object/change_scene_renderables.h"
#include "hidden_object/mosaic_hunt3_game_scenario.h"
#include "hidden_object/mosaic_hunt3_game_session.h"
#include "hidden_object/mosaic_hunt3_hint_game_object.h"
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"
#include "hidden_object/mosaic_hunt3_scene.h"
#include "hidden_object_fixtures.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using adventure_test::AdventureGameWorld;

using hidden_object_test::kScenarioRoot;

using hidden_object_test::HiddenObjectWorld;

TEST(MosaicHunt3Game, TheDefaultEffectFadesOutAndInOverAQuarterSecondEachAndStartsOnTheMainThread) {
    hidden_object_test::ScreenHost host;
    HiddenObjectWorld world;
    // The cellar's pictures are loaded by this call, so from here only the effect can hold the
    // change back.
    world.change_to_loaded_cellar("default");
    // The fade-out is added when the change is asked for, before the game takes another step.
    ASSERT_EQ(world.added.size(), 1u);
    auto fade_out = boost::dynamic_pointer_cast<ho::FadeOutCurrentSceneRenderable>(world.added[0]);
    ASSERT_TRUE(fade_out);
    EXPECT_FLOAT_EQ(fade_out->remaining(), 0.25f);
    // The fade-out still has its full 0.25 s left, and the game keeps the old scene until that has
    // run out.
    world.step();
    EXPECT_EQ(world.game->current_scene()->name(), "hall") << "the hall darkens first";
    // The test moves the fade by hand, as nothing here updates the renderables the game adds.
    // Unlike the fade-in, the fade-out needs no drawn frame before its step.
    fade_out->update(0.25f);
    // Drops what starting the hall and asking for the change recorded, so that the exact
    // comparison below sees the switch alone.
    world.lines.clear();
    // This one step finds the fade-out finished, swaps the scenes and adds the fade-in as the
    // second renderable.
    world.step();
    ASSERT_EQ(world.added.size(), 2u);
    auto fade_in = boost::dynamic_pointer_cast<ho::FadeInCurrentSceneRenderable>(world.added[1]);
    ASSERT_TRUE(fade_in);
    EXPECT_FLOAT_EQ(fade_in->remaining(), 0.25f);
    // A loaded scene starts in the same step, without hiding and freezing the layers around it.
    EXPECT_EQ(world.game->current_scene()->name(), "cellar");
    EXPECT_EQ(world.lines, (std::vector<std::string>{"detach_scene hall", "attach_scene cellar"}));
}

TEST(MosaicHunt3Game, FadeRevealsFromASnapshotAndOtherNamesSwitchWithoutTransition) {
    hidden_object_test::ScreenHost host;
    // An unnamed effect has to act as "none" does. Each effect gets a new world, since the change
    // leaves the cellar current.
    for (const char* effect : {"fade", "none", ""}) {
        HiddenObjectWorld world;
        world.change_to_loaded_cellar(effect);
        // None of the three delays the switch with a fade-out; the reveal of "fade" is added only
        // by the step that switches.
        EXPECT_TRUE(world.added.empty()) << effect << ": no change renderable";
        world.step();
        EXPECT_EQ(world.game->current_scene()->name(), "cellar") << effect;
        if (std::string(effect) != "fade") {
            EXPECT_TRUE(world.added.empty()) << effect;
            continue;
        }
        ASSERT_EQ(world.added.size(), 1u);
        auto reveal = boost::dynamic_pointer_cast<wt::ShowSceneRenderable>(world.added[0]);
        ASSERT_TRUE(reveal);
        EXPECT_FLOAT_EQ(reveal->picture().duration(), 0.5f);
        EXPECT_EQ(reveal->black_alpha(), 255);
        // The black runs on its own quarter second, shorter than the picture's 0.5 s: 0.125 s is
        // half of it, and half of 255 is 127.5, drawn as 128.
        reveal->update(0.125f);
        EXPECT_EQ(reveal->black_alpha(), 128) << "black fades over a quarter second";
    }
}

TEST(MosaicHunt3Game, ZoomStartsWhereTheCursorLastWasWithTheInterfaceHiddenForTheFirstSnapshot) {
    hidden_object_test::ScreenHost host;
    HiddenObjectWorld world;
    world.change_to_loaded_cellar("zoom");
    auto* handler = dynamic_cast<logic::BaseInputHandler*>(world.game->current_scene()->input_handler().get());
    ASSERT_TRUE(handler);
    // The zoom takes its focus from the old scene's input handler, so the cursor has to move while
    // the hall is still current, before the step that switches.
    handler->mouse_move({300, 200}, false);
    EXPECT_TRUE(world.added.empty()) << "no change renderable";
    world.lines.clear();
    world.step();
    ASSERT_EQ(world.added.size(), 1u);
    auto zoom = boost::dynamic_pointer_cast<wt::ShowSceneZoomInRenderable>(world.added[0]);
    ASSERT_TRUE(zoom);
    EXPECT_FLOAT_EQ(zoom->focus().x, 300.0f);
    EXPECT_FLOAT_EQ(zoom->focus().y, 200.0f);
    // The order matters: layer 1 goes off and on again, then layers 0 and 2 go off and on
    // together, and only then is the hall detached. Every layer turned off is back on before the
    // scenes change, so none stays hidden in the cellar.
    EXPECT_EQ(world.lines,
              (std::vector<std::string>{"show_control_layer 1 0", "show_control_layer 1 1", "show_control_layer 0 0",
                                        "show_control_layer 2 0", "show_control_layer 0 1", "show_control_layer 2 1",
                                        "detach_scene hall", "attach_scene cellar"}));
}

TEST(MosaicHunt3Game, AmbientsFadeOverTheCommonParameterOrOneSecond) {
    sunvale_test::PropertyDocuments documents;
    // No parameter is set yet, so this is the fallback of one second.
    EXPECT_FLOAT_EQ(ho::MosaicHunt3Game().scene_change_time(), 1.0f);
    scene_test::SceneWorld::put_property("root/common/params", "changing_scene_ambients_fade_out_time", "2.5",
                                         quill::kestrel::kCommonPropertyManagerId);
    // A new game is made for each check, so the value holds whether a game reads it when made or
    // when asked.
    EXPECT_FLOAT_EQ(ho::MosaicHunt3Game().scene_change_time(), 2.5f);
    EXPECT_FALSE(ho::MosaicHunt3Game().start_scene_in_background());
}

TEST(MosaicHunt3Game, ItsObjectsAreTheHiddenObjectOnesWithTasksAndInfoAndGoTogether) {
    HiddenObjectWorld world;
    ASSERT_TRUE(world.game->set_scenario(kScenarioRoot));
    // The probe is a null pointer that is never followed; it only carries the type to look for.
    // Objects of a derived type count too, as the test is a dynamic_cast.
    auto count = [&world](auto* probe) {
        using T = std::remove_pointer_t<decltype(probe)>;
        int found = 0;
        for (std::int32_t i = 0; i < world.game->object_count(); ++i)
            found += dynamic_cast<T*>(world.game->object_at(i).get()) ? 1 : 0;
        return found;
    };
    // Exactly one of each: a count of 2 would mean that an object was added twice, for example by
    // both the adventure game and this one.
    EXPECT_EQ(count(static_cast<ho::MosaicHunt3InventoryGameObject*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<ho::MosaicHunt3HintGameObject*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<wt::TasksGameObject*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<wt::InfoGameObject*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<wt::ZoomedContentFactory*>(nullptr)), 1);
    EXPECT_TRUE(boost::dynamic_pointer_cast<ho::MosaicHunt3GameScenario>(world.game->scenario()));
    // Shows that the extra objects leave the game itself and are not just let go by a member that
    // held them.
    world.hidden_object_game->remove_game_objects();
    EXPECT_EQ(count(static_cast<wt::InfoGameObject*>(nullptr)), 0);
    EXPECT_EQ(count(static_cast<wt::TasksGameObject*>(nullptr)), 0);
}

TEST(MosaicHunt3Game, AVersion1RecordKeepsTheInterfaceBalanceVersion0ReadsNone) {
    HiddenObjectWorld world;
    ASSERT_TRUE(world.game->set_scenario(kScenarioRoot));
    // Two decreases give -2, a value that a new game's 0 cannot be mistaken for and that shows the
    // sign is kept.
    world.hidden_object_game->decrease_interface_balance();
    world.hidden_object_game->decrease_interface_balance();
    std::stringbuf buffer;
    {
        // The writer lives in its own block, so it is gone before the buffer is read.
        quill::io::OStream out(&buffer);
        world.hidden_object_game->save(out);
        // Version 0: the adventure game's record alone.
        out.write_int(std::int32_t{0});
        // The qualified call passes by the hidden-object game's own save, so no balance follows
        // the version number. Both records now lie end to end in one buffer.
        world.hidden_object_game->WanderTrailGame::save(out);
        ASSERT_TRUE(out.good());
    }
    quill::io::IStream in(&buffer);
    ho::MosaicHunt3Game v1;
    // This load has to consume exactly its own record; a byte too many or too few would make the
    // next one start in the wrong place.
    v1.load(in);
    ho::MosaicHunt3Game v0;
    // Raises the balance to 1 first, so the 0 expected below proves that loading an old record
    // resets it; an untouched balance would still be 1.
    v0.increase_interface_balance();
    v0.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(v1.interface_balance(), -2);
    EXPECT_EQ(v1.scenario_path(), kScenarioRoot);
    EXPECT_EQ(v0.interface_balance(), 0);
    EXPECT_EQ(v0.scenario_path(), kScenarioRoot);
}

TEST(MosaicHunt3Game, TheScenarioMakesHiddenObjectScenes) {
    HiddenObjectWorld world;
    ASSERT_TRUE(world.game->set_scenario(kScenarioRoot));
    // The scene is made straight from the scenario, without starting it, so only the type chosen
    // is checked.
    EXPECT_TRUE(boost::dynamic_pointer_cast<ho::MosaicHunt3Scene>(world.game->scenario()->create_scene(0)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<ho::MosaicHunt3HiddenObjectsSceneBuilder>(
        world.game->scenario()->builders().at("hidden_objects")));
}

TEST(MosaicHunt3GameSession, ANewPlayerGetsNoTutorialProfileObject) {
    AdventureGameWorld world;
    ho::MosaicHunt3GameSession session;
    auto player = boost::make_shared<logic::User>(u"Bo", "2");
    session.set_user(player);
    EXPECT_TRUE(player->profile_objects().empty());
    auto other = boost::make_shared<logic::User>(u"Cy", "3");
    // The counterpart: an equally new player given to the adventure's own session does get a
    // profile object, so the empty list above comes from the kind of session and not from how the
    // player was made.
    world.session->set_user(other);
    EXPECT_FALSE(other->profile_objects().empty()) << "the adventure's session adds one";
}

}  // namespace
