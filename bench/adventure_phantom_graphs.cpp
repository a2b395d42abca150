// A saved scene of phantom owners read back and stepped through its first frames, where every
// owner's properties load and its alpha and visibility reach its phantoms: 5,000 owners over one
// hub listing a lamp 40,000 times, 64 layers of 40 owners each listing the whole layer below,
// and 40 chains of 64 owners. A record the scene refuses is counted as read only.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../tests/adventure/objects/phantom_graphs.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/wiring.h"
#include "adventure_bench_documents.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;

std::string phantom_graph_record(int shape) {
    boost::shared_ptr<wt::WanderTrailScene> scene;
    if (shape == 0) scene = phantom_graphs::hub_scene(5000, 40000);
    else scene = phantom_graphs::layered_scene(64, 40, shape == 1);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, scene);
    }
    return buffer.str();
}

void phantom_graph_first_frames(benchmark::State& state) {
    wt::wire_adventure();
    quill::kestrel::PropertyManagers documents;
    bench_adventure::open_empty_documents(documents, "hall");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sunvale_bench_phantoms";
    std::filesystem::create_directories(folder);

    const std::string record = phantom_graph_record(static_cast<int>(state.range(0)));
    bool loaded = false;
    for (auto _ : state) {
        quill::kestrel_game::logic::BaseGameSession session;
        auto game = boost::make_shared<wt::WanderTrailGame>();
        session.set_game(game, true);
        std::stringbuf buffer(record);
        quill::io::IStream in(&buffer);
        boost::shared_ptr<wt::WanderTrailScene> scene;
        quill::io::read_item(in, scene);
        loaded = in.good() && scene;
        if (loaded) {
            auto loader = boost::make_shared<quill::kestrel_game::ResourcesLoader>();
            const auto resources = bench_adventure::load_folder_resources(loader, folder);
            scene->add_object(resources);
            game->add_object(scene);
            game->set_current_scene(scene);
            for (int frame = 0; frame < 2; ++frame) scene->on_update(1.0f / 60.0f);
        }
        session.detach_game();
    }
    state.SetLabel(loaded ? "loaded" : "refused");
    state.counters["bytes"] = static_cast<double>(record.size());
    quill::kestrel::set_property_managers(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(phantom_graph_first_frames)->ArgName("hub_layers_chains")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
