// The adventure game's update on the main thread while two scene preloaders each load 300
// pictures on their workers: the game polls its preparations, its resource cache and the current
// scene of 50 objects. A preloader that has finished starts on a fresh scene, so loading never
// stops.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "adventure/core/scene_preloader.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/wiring.h"
#include "adventure_bench_documents.h"
#include "framework/graphics/memory_image.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;

// Times session.update on one loaded scene while two preloaders work through scenes of their own.
// game_bench_scene makes all three scenes with their pictures listed but not loaded: the hall is
// then loaded at once, and the other two are handed to the preloaders. The loop polls both
// preloaders after every update and, with the clock stopped, gives a finished one a new scene. The
// preloaders are reset before the game is detached and the folder removed.
constexpr int kGameBenchPictures = 300;
constexpr int kGameBenchObjects = 50;

// Each picture is decoded into memory as a 64 x 64 image would be.
class GameBenchLoader : public quill::kestrel_game::ResourcesLoader {
protected:
    // This writes only to a new image and to the record it was given, and touches no member of the
    // loader, since it may run on a worker thread.
    void load_image(ResourceData& record) override {
        auto image = boost::make_shared<Brio::MemoryImage>();
        image->Create(64, 64);
        image->Clear();
        record.image = image;
    }
};

// Each scene gets a loader of its own, so pictures loaded for one scene do not leave the next with
// less to do. Loading is left to the caller, or the preloader would have nothing to work on.
boost::shared_ptr<wt::WanderTrailScene> game_bench_scene(const std::string& name, const std::filesystem::path& folder) {
    auto loader = boost::make_shared<GameBenchLoader>();
    quill::kestrel_game::ResourcesWalker walker(folder.string());
    walker.walk("", "", "*");
    loader->load_list(walker);
    auto scene = boost::make_shared<wt::WanderTrailScene>(name);
    auto resources = boost::make_shared<wt::SceneResourcesObject>();
    scene->add_object(resources);
    resources->set_loader(loader);
    return scene;
}

void bm_game_update_while_preloading(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    quill::kestrel::PropertyManagers documents;
    bench_adventure::open_empty_documents(documents, "bench_hall");

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sunvale_bench_game";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kGameBenchPictures; ++i) std::ofstream(folder / ("picture_" + std::to_string(i) + ".png"));
    {
        quill::kestrel_game::logic::BaseGameSession session;
        auto game = boost::make_shared<wt::WanderTrailGame>();
        session.set_game(game, true);
        auto hall = game_bench_scene("bench_hall", folder);
        // The hall is loaded here in full, before any timing, so the loads that run during the
        // loop are those of the preloaders.
        hall->resources()->load_all();
        for (int i = 0; i < kGameBenchObjects; ++i)
            hall->add_object(boost::make_shared<wt::RenderableSceneObject>("object_" + std::to_string(i), i % 7));
        game->add_object(hall);
        game->set_current_scene(hall);

        boost::shared_ptr<wt::WanderTrailScene> prepared[2] = {game_bench_scene("bench_cellar", folder),
                                                               game_bench_scene("bench_attic", folder)};
        // Declared after the prepared scenes, the preloaders are destroyed before them.
        wt::ScenePreloader preloaders[2];
        std::int64_t restarts = 0;
        for (int i = 0; i < 2; ++i) preloaders[i].start_load(prepared[i]);
        for (auto _ : state) {
            session.update(1.0f / 60.0f);
            for (int i = 0; i < 2; ++i)
                if (preloaders[i].is_ready()) {
                    // A fresh scene of 300 pictures to load; its making is not the game's step.
                    state.PauseTiming();
                    // The returned scene is dropped here, and the next line replaces the pointer
                    // in prepared, so letting go of the old scene also falls in the pause.
                    preloaders[i].take_scene();
                    prepared[i] = game_bench_scene(i == 0 ? "bench_cellar" : "bench_attic", folder);
                    preloaders[i].start_load(prepared[i]);
                    ++restarts;
                    state.ResumeTiming();
                }
        }
        // A count of 0 means that neither preloader was found ready during the loop, so the first
        // two loads spanned the whole run.
        state.counters["restarts"] = static_cast<double>(restarts);
        // A load may still be under way when the loop ends, so both preloaders are reset while the
        // session, the scenes and the picture files still exist.
        for (auto& preloader : preloaders) preloader.reset();
        session.detach_game();
    }
    quill::kestrel::set_property_managers(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(bm_game_update_while_preloading)->Unit(benchmark::kMicrosecond);

}  // namespace
