// One frame step of an adventure scene holding 500 renderable objects with pictures (every
// fifth a clickable material object, kept in the scene's ordered list) and 50 actions waiting in
// its delayed queue. The game screen steps the current scene once a frame.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/material_scene_object.h"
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

// Fills one scene with two kinds of objects and a queue of far-off actions, then times its update.
// The pictures are loaded before the session exists, and the objects refer to them by resource
// name. Set-up ends with an update of zero time, and from there each iteration is one step of a
// sixtieth.
constexpr int kBenchObjects = 500;
constexpr int kBenchPictures = 20;
constexpr int kBenchDelayedActions = 50;

// Pictures made in memory for the names of empty files.
class BenchSceneLoader : public quill::kestrel_game::ResourcesLoader {
protected:
    void load_image(ResourceData& record) override {
        auto image = boost::make_shared<Brio::MemoryImage>();
        image->Create(32, 32);
        image->Clear();
        record.image = image;
    }
};

void bm_scene_frame_step(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    quill::kestrel::PropertyManagers documents;
    bench_adventure::open_empty_documents(documents, "bench_hall");

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sunvale_bench_scene";
    std::filesystem::create_directories(folder);
    // The files stay empty: they supply names for the loader to list, and load_image makes a blank
    // 32 x 32 image for each.
    for (int i = 0; i < kBenchPictures; ++i) std::ofstream(folder / ("picture_" + std::to_string(i) + ".png"));
    auto loader = boost::make_shared<BenchSceneLoader>();
    const auto resources = bench_adventure::load_folder_resources(loader, folder);

    {
        quill::kestrel_game::logic::BaseGameSession session;
        auto game = boost::make_shared<wt::WanderTrailGame>();
        session.set_game(game, true);
        auto scene = boost::make_shared<wt::WanderTrailScene>("bench_hall");
        scene->add_object(resources);
        for (int i = 0; i < kBenchObjects; ++i) {
            const std::string name = "object_" + std::to_string(i);
            boost::shared_ptr<wt::RenderableSceneObject> object;
            // Indices 0, 5, ... 495 become material objects, 100 in all, and the other 400 are
            // plain renderables. Both are held by the base pointer, so the two lines below treat
            // them alike.
            if (i % 5 == 0) object = boost::make_shared<wt::MaterialSceneObject>(name, i % 37);
            else object = boost::make_shared<wt::RenderableSceneObject>(name, i % 37);
            // Each picture serves 25 objects. As 20 is a multiple of 5, the material objects use
            // only pictures 0, 5, 10 and 15.
            object->set_resource_name("picture_" + std::to_string(i % kBenchPictures));
            scene->add_object(object);
        }
        game->add_object(scene);
        // The delay is so long that no run gets there: at 1/60 a step it would take 60 billion
        // updates. The queue therefore keeps its 50 entries, and every iteration does the same
        // work.
        for (int i = 0; i < kBenchDelayedActions; ++i)
            scene->add_delayed_action(quill::kestrel_game::logic::Action("later"), 1.0e9f);
        scene->update(0.0f);

        for (auto _ : state) scene->update(1.0f / 60.0f);
        state.counters["objects"] = kBenchObjects;
        // The game is detached while the session, scene and documents are all still alive; the
        // global pointer is cleared only after their block has closed.
        session.detach_game();
    }
    quill::kestrel::set_property_managers(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(bm_scene_frame_step)->Unit(benchmark::kMicrosecond);

}  // namespace
