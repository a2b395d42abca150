// The hidden-object scene and builder: the click penalty only where something is to be found, the
// designer's command that shifts every object of the level, and the scene's record.
#include "hidden_object/mosaic_hunt3_scene.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>

#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/tasks/click_penalty_scene_object.h"
#include "hidden_object/mosaic_hunt3_input_handler.h"
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_scene_object.h"
#include "hidden_object_fixtures.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using hidden_object_test::HiddenObjectWorld;
using hidden_object_test::kScenarioRoot;

// Builds hidden-object scenes from small XML documents and checks what they contain, how they
// answer a designer's command and what they save. The builder test creates scenes through a real
// scenario and counts their objects by type. The offset tests share a fixture: it puts a scene
// with a scripted answer into the game, dispatches the command through the session's dispatcher,
// then reads the positions back from the level's document and the restart requests from a
// listener. The last test reads a saved record back piece by piece.
template <class T>
int count_of(const logic::BaseScene& scene) {
    int count = 0;
    // The cast result is compared before it is added, so an object adds 1 or 0; one of a class
    // derived from T counts too.
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        count += boost::dynamic_pointer_cast<T>(scene.object_at(i)) != nullptr;
    return count;
}

TEST(MosaicHunt3HiddenObjectsSceneBuilder, OnlyASceneWithSomethingToFindGetsAClickPenalty) {
    HiddenObjectWorld world({{"by_type", "<objects><cup object_type=\"item_by_type\" type=\"cups\"/></objects>"},
                             {"by_name", "<objects><key object_type=\"item_by_name\"/></objects>"},
                             {"plain", "<objects><lamp object_type=\"image\"/></objects>"}});
    world.put("data/objects/by_type/cup.png", "");
    world.put("data/objects/by_name/key.png", "");
    world.put("data/objects/plain/lamp.png", "");
    ASSERT_TRUE(world.game->set_scenario(kScenarioRoot));
    // Scenes are asked for by index, in the order the documents are listed above: 0 is by_type, 1
    // is by_name, 2 is plain.
    const auto by_type = world.game->scenario()->create_scene(0);
    const auto by_name = world.game->scenario()->create_scene(1);
    const auto plain = world.game->scenario()->create_scene(2);
    // Stops here if a scene is missing, because the checks below dereference all three.
    ASSERT_TRUE(by_type && by_name && plain);
    EXPECT_EQ(count_of<wt::ClickPenaltySceneObject>(*by_type), 1) << "a find-by-type task is a task";
    EXPECT_EQ(count_of<wt::ClickPenaltySceneObject>(*by_name), 1);
    EXPECT_EQ(count_of<ho::MosaicHunt3NecessaryObjectsByNameSceneObject>(*by_name), 1);
    EXPECT_EQ(count_of<wt::ClickPenaltySceneObject>(*plain), 0);
}

// A hidden-object scene whose question is answered as the test says.
class AnsweringScene : public ho::MosaicHunt3Scene {
public:
    using MosaicHunt3Scene::MosaicHunt3Scene;
    // Stands in for the real question, so the test needs nobody to answer it; caption and text are
    // joined with a bar so that one comparison covers both.
    bool ask_developer(const std::string& text, const std::string& caption) override {
        asked.push_back(caption + "|" + text);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> asked;
};

// The hall's objects with positions, drop actions listed by an object and by a node of its own,
// and drop-like nodes under a node that lists none.
const char kOffsetLevel[] =
    "<objects><lamp position=\"10; 20\" actions=\"open; drop_object_lamp\">"
    "<drop_object_lamp position=\"1; 2\"/><other position=\"5; 5\"/></lamp>"
    "<rug position=\"7\"/></objects>"
    "<chest_actions actions=\"show_object\"><drop_object_x position=\"0; 0\"/>"
    "<inner actions=\"drop_object_y\"><drop_object_y position=\"8; 9\"/></inner></chest_actions>";

class SceneOffset : public ::testing::Test {
protected:
    // Registers the level's document, then listens for restarts, keeping the flag of each in the
    // order sent. The cast to FlagAction is unchecked and relies on this action's message being of
    // that type.
    SceneOffset() {
        wt::register_level_manager("hall");
        restarts = std::make_unique<logic::ActionConnections>(&world.session->action_dispatcher());
        restarts->connect(logic::action_names::restart_current_scene, [this](const logic::BaseAction& m) {
            sent.push_back(static_cast<const logic::FlagAction&>(m).flag);
        });
    }
    ~SceneOffset() override {
        // The listener goes first because it writes to sent, which as the last member would
        // otherwise be destroyed before it.
        restarts.reset();
        if (scene) world.game->remove_object(scene.get());
        world.documents.erase("hall");
    }
    // Puts a new scene in the game and sends it the command. The answer is set before the
    // dispatch, since the question is asked during it, and the callers check the results as soon
    // as this returns.
    void shift(const std::string& name, const std::string& offset, bool answer = true) {
        scene = boost::make_shared<AnsweringScene>(name);
        scene->answer = answer;
        world.game->add_object(scene);
        logic::Action action("set_scene_objects_offset");
        action.set_param("offset", offset);
        world.session->action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    // Reads the document itself, not the scene's objects; "none" marks a node without a position.
    static std::string position(const std::string& path) {
        return quill::kestrel::KestrelPropertyHolder("root/scenes/hall/" + path, "hall").get_string("position", "none");
    }

    HiddenObjectWorld world{{{"hall", kOffsetLevel}}};
    boost::shared_ptr<AnsweringScene> scene;
    std::unique_ptr<logic::ActionConnections> restarts;
    std::vector<std::int32_t> sent;
};

TEST_F(SceneOffset, MovesEveryObjectAndTheDropActionsListedBesideThemThenRestartsTheScene) {
    shift("hall", "3; -4");
    ASSERT_EQ(scene->asked.size(), 1u);
    EXPECT_EQ(scene->asked[0],
              "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5|\xc2\xfb \xe4\xe5\xe9\xf1\xf2\xe2\xe8\xf2\xe5"
              "\xeb\xfc\xed\xee \xf5\xee\xf2\xe8\xf2\xe5 \xf1\xec\xe5\xf1\xf2\xe8\xf2\xfc \xe2\xf1\xe5 "
              "\xee\xe1\xfa\xe5\xea\xf2\xfb?");
    // The offset is added to each number: 10 + 3 = 13 and 20 - 4 = 16.
    EXPECT_EQ(position("objects/lamp"), "13; 16");
    EXPECT_EQ(position("objects/rug"), "7") << "one number is no position";
    EXPECT_EQ(position("objects/lamp/drop_object_lamp"), "4; -2");
    EXPECT_EQ(position("objects/lamp/other"), "5; 5") << "not a drop action";
    EXPECT_EQ(position("chest_actions/drop_object_x"), "0; 0") << "its parent lists no drop action";
    EXPECT_EQ(position("chest_actions/inner/drop_object_y"), "11; 5") << "still descended into";
    // Exactly one restart was sent, with flag 0.
    EXPECT_EQ(sent, (std::vector<std::int32_t>{0}));
}

TEST_F(SceneOffset, NoAnswerAMissingLevelOrABadOffsetChangesAndSendsNothing) {
    shift("hall", "3; -4", false);
    EXPECT_EQ(scene->asked.size(), 1u);
    // The next shift replaces the scene pointer, so the old scene must leave the game first or it
    // would stay there beside the new one.
    world.game->remove_object(scene.get());
    shift("hall", "3");
    // The offset is checked before the designer is asked, so a bad one raises no question.
    EXPECT_TRUE(scene->asked.empty()) << "an offset needs two numbers";
    world.game->remove_object(scene.get());
    shift("attic", "3; -4");
    // Read after all three attempts, so a change made by any of them would show here.
    EXPECT_EQ(position("objects/lamp"), "10; 20");
    EXPECT_TRUE(sent.empty());
}

TEST(MosaicHunt3Scene, ItsRecordLeadsWithAVersionAndItsInputHandlerIsTheHiddenObjectOne) {
    ho::MosaicHunt3Scene scene("hall");
    EXPECT_TRUE(boost::dynamic_pointer_cast<ho::MosaicHunt3InputHandler>(scene.create_input_handler()));
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        scene.save(out);
    }
    quill::io::IStream in(&buffer);
    // Starts at a value other than the expected 0, so a read that leaves it untouched fails the
    // check.
    std::int32_t version = -1;
    in.read_int(version);
    EXPECT_EQ(version, 0);
    // Loading the rest as a plain adventure scene shows that the version is the only thing written
    // ahead of the base record.
    wt::WanderTrailScene plain;
    plain.load(in);
    EXPECT_TRUE(in.good()) << "the adventure scene's record follows";
    EXPECT_EQ(plain.name(), "hall");
}

}  // namespace
