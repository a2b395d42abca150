// The hover contour of a material object: a 300 x 300 picture (a disc with a soft rim) outlined
// 10 pixels wide outside, as the default contour look asks, each time the cursor enters it. The
// leave that follows is timed too, since a hover always ends with one.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/wiring.h"
#include "adventure_bench_documents.h"
#include "framework/graphics/memory_image.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;

// Makes one object with a picture drawn in memory, gives it a contour property and times pairs of
// mouse enter and leave on it. The picture reaches the object by way of the loader, the resources
// object and the scene, so the resources are loaded and added before the vase is made. One untimed
// scene update comes between the set-up and the first hover.
constexpr int kContourSide = 300;

// Every picture is the disc: opaque inside, its alpha falling to 0 over the outer 12 pixels.
class ContourBenchLoader : public quill::kestrel_game::ResourcesLoader {
protected:
    void load_image(ResourceData& record) override {
        auto image = boost::make_shared<Brio::MemoryImage>();
        image->Create(kContourSide, kContourSide);
        std::uint32_t* bits = image->GetBits();
        // The centre is 150 and the radius 148, so the disc stops short of the picture's edges and
        // the outermost pixels are transparent on all four sides.
        const float centre = kContourSide / 2.0f, radius = centre - 2;
        for (int y = 0; y < kContourSide; ++y)
            for (int x = 0; x < kContourSide; ++x) {
                const float dx = x - centre, dy = y - centre;
                // rim is the depth inside the disc in units of 12 pixels. At x = 292, y = 150 the
                // distance is 142, so rim is 6 / 12 = 0.5 and alpha is 127; at a distance of 136
                // or less alpha is 255, and from 148 outwards it is 0.
                const float rim = (radius - std::sqrt(dx * dx + dy * dy)) / 12.0f;
                const std::uint32_t alpha = rim <= 0 ? 0u : rim >= 1 ? 255u : std::uint32_t(rim * 255);
                bits[y * kContourSide + x] = (alpha << 24) | 0x00A07050u;
            }
        image->MarkBitsChanged();
        record.image = image;
    }
};

void bm_hover_contour(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    quill::kestrel::PropertyManagers documents;
    bench_adventure::open_empty_documents(documents, "bench_hall");

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sunvale_bench_contour";
    std::filesystem::create_directories(folder);
    // An empty file is enough, because load_image draws the disc without opening it. The temporary
    // stream closes at the end of the statement, so the file exists before the folder is listed.
    std::ofstream(folder / "vase.png");
    auto loader = boost::make_shared<ContourBenchLoader>();
    const auto resources = bench_adventure::load_folder_resources(loader, folder);
    quill::kestrel::KestrelPropertyHolder("root/scenes/bench_hall/objects/vase", "bench_hall")
        .get_string("contour", "default");

    {
        quill::kestrel_game::logic::BaseGameSession session;
        auto game = boost::make_shared<wt::WanderTrailGame>();
        session.set_game(game, true);
        auto scene = boost::make_shared<wt::WanderTrailScene>("bench_hall");
        scene->add_object(resources);
        auto vase = boost::make_shared<wt::MaterialSceneObject>("vase", 4);
        scene->add_object(vase);
        game->add_object(scene);
        game->set_current_scene(scene);
        scene->update(0.0f);

        // Each pass ends with the leave, so the next enter starts from an object that is not
        // hovered.
        for (auto _ : state) {
            vase->on_mouse_enter();
            benchmark::DoNotOptimize(vase->contour_renderable());
            vase->on_mouse_leave();
        }
        state.counters["side"] = kContourSide;
        session.detach_game();
    }
    // The documents object is local to this function, so the global pointer to it must be cleared
    // before it is destroyed.
    quill::kestrel::set_property_managers(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(bm_hover_contour)->Unit(benchmark::kMillisecond);

}  // namespace
