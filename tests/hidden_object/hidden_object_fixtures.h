// What the hidden-object tests share: the default 640 x 480 application host, animations of a
// given play time written into a test's own data folder, and the adventure scene "hall" running
// in a game whose resources are that folder's.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <vector>

#include "a3d_writer.h"
#include "adventure/core/adventure_game_fixture.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/scene_fixtures.h"
#include "framework/host/image_host.h"
#include "game_base/resources/game_resources.h"
#include "game_base/resources/resources_walker.h"
#include "hidden_object/mosaic_hunt3_game.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/data_folder.h"

namespace hidden_object_test {

// The default application host for the test's duration.
class ScreenHost {
public:
    ScreenHost() : previous_(Brio::ImageHost::GetProcessHost()) { Brio::ImageHost::SetProcessHost(&host_); }
    ~ScreenHost() { Brio::ImageHost::SetProcessHost(previous_); }
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

private:
    Brio::ImageHost host_;
    Brio::ImageHost* previous_;
};

// A 4 x 4 square that moves over `play_time` seconds, so it plays that long.
inline std::string timed_animation_file(float play_time) {
    quill::kestrel::a3d::Animation animation;
    auto square = a3d_test::quad_object(-2, -2, 4, 4);
    quill::SharedRef<quill::g::LinearVector3Track> track(new quill::g::LinearVector3Track);
    track->add_key({quill::math::Vector3f(0, 0, 0), 0.0f});
    track->add_key({quill::math::Vector3f(1, 0, 0), play_time});
    square->transformation().set_position_track(track);
    square->transformation().set_range_from_tracks();
    square->transformation().set_mode(quill::g::Controller::clamp);
    animation.objects().push_back(square);
    return a3d_writer::animation_file(animation);
}

// The game's resources: the animations "game/<name>" of the given play times under "data/gui".
class GameData {
public:
    void add_animation(const std::string& name, float play_time) {
        data.write("data/gui/game/" + name + ".a3d", timed_animation_file(play_time));
    }
    // The hint's three animations: the star 1 s, the hint 2 s, the trail 0.22 s.
    void add_hint_animations(bool trail = true) {
        add_animation("hint_anim", 2.0f);
        add_animation("hint_anim_star", 1.0f);
        if (trail) add_animation("hint_anim_track", 0.22f);
    }
    boost::shared_ptr<quill::kestrel_game::GameResources> load() {
        resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        resources->build_lists();
        resources->load_all();
        return resources;
    }

    kestrel_test::DataFolder data;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
};

}  // namespace hidden_object_test

namespace hidden_object_test {

// The scene "hall" with pictures of the given sizes, in a game with the hidden-object hint and
// the game data's animations.
class HintHall : public ::testing::Test {
protected:
    using Images = scene_test::SceneWorld::Images;

    explicit HintHall(const Images& images = {}, bool trail = true) : world(files_of(images), {}, true, images) {
        game_data.add_hint_animations(trail);
        world.session.set_resources(game_data.load());
    }
    ~HintHall() override {
        if (hint) world.game->remove_object(hint.get());
        world.session.set_resources({});
    }
    // Adds the hint object to the game, which makes its button.
    template <class Hint>
    void add_hint(const boost::shared_ptr<Hint>& made) {
        hint = made;
        world.game->add_object(hint);
    }
    void run(const quill::kestrel_game::logic::Action& action) {
        world.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
    }
    static std::vector<std::string> files_of(const Images& images) {
        std::vector<std::string> out;
        for (const auto& entry : images) out.push_back(entry.first + ".png");
        return out;
    }

    ScreenHost screen;
    GameData game_data;
    scene_test::SceneWorld world;
    boost::shared_ptr<quill::wander_trail::HintGameObject> hint;
};

}  // namespace hidden_object_test

namespace hidden_object_test {

constexpr const char* kScenarioRoot = "root/wander_trail/scenario";

// The adventure world running a hidden-object game, with the renderables the game adds.
class HiddenObjectWorld : public adventure_test::AdventureGameWorld {
public:
    explicit HiddenObjectWorld(const std::vector<std::pair<std::string, std::string>>& scenes = {{"hall", ""},
                                                                                                 {"cellar", ""}})
        : AdventureGameWorld(scenes) {
        session->detach_game();
        hidden_object_game = boost::make_shared<quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Game>();
        game = hidden_object_game;
        session->set_game(game, true);
        added_connection =
            std::make_unique<quill::kestrel_game::logic::ActionConnections>(&session->action_dispatcher());
        added_connection->connect(
            quill::kestrel_game::logic::action_names::add_renderable,
            [this](const quill::kestrel_game::logic::BaseAction& m) {
                added.push_back(static_cast<const quill::kestrel_game::logic::AddRenderableAction&>(m).renderable);
            });
    }
    ~HiddenObjectWorld() { added_connection.reset(); }

    // The hall started, then a change to the loaded cellar asked for with the effect.
    void change_to_loaded_cellar(const std::string& effect) {
        EXPECT_TRUE(game->set_scenario(kScenarioRoot));
        EXPECT_TRUE(game->start_scene(0));
        step(2);
        quill::kestrel_game::logic::Action change("change_scene");
        change.set_param("name", "cellar");
        change.set_param("effect", effect);
        session->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(change));
        put("pictures/a.png", "");
        auto loader = boost::make_shared<scene_test::MemoryResourcesLoader>();
        quill::kestrel_game::ResourcesWalker walker(at("pictures"));
        walker.walk("", "", "*");
        loader->load_list(walker);
        game->next_scene()->resources()->set_loader(loader);
        game->next_scene()->resources()->load_all();
    }

    boost::shared_ptr<quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Game> hidden_object_game;
    std::vector<boost::shared_ptr<quill::kestrel_game::BaseRenderable>> added;
    std::unique_ptr<quill::kestrel_game::logic::ActionConnections> added_connection;
};

}  // namespace hidden_object_test
