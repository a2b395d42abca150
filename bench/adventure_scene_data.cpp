// Scenes built from their data and the ultraviolet light: a 300-object scene made by the
// scene-object factory (names from the resource list, a layer record each, types from the
// property document: a third material objects, a third items by name, the rest pictures), and
// one rebuild of a 256 x 256 ultraviolet picture under a 256 x 256 ray as the cursor moves.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adventure/core/adventure_files.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/camera_input_handler.h"
#include "adventure/objects/scene_objects_factory.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/ultra_violet_scene_object_renderable.h"
#include "framework/graphics/memory_image.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"

namespace {

namespace wt = quill::wander_trail;
constexpr int kSceneDataObjects = 300;

// Lists the files without loading them: the factory reads only the names.
class SceneDataNamesLoader : public quill::kestrel_game::ResourcesLoader {};

void BM_SceneObjectsFromData(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "sunvale_bench_scene_data";
    std::filesystem::remove_all(root);
    const std::filesystem::path folder = root / "data" / "objects" / "bench";
    std::filesystem::create_directories(folder);
    std::ofstream layers(folder / "layer_positions.xml");
    layers << "<root>\n";
    for (int i = 0; i < kSceneDataObjects; ++i) {
        const std::string name = "object_" + std::to_string(i);
        std::ofstream(folder / (name + ".png")).put('\0');
        layers << "<" << name << " position=\"" << (i * 37) % 960 << "; " << (i * 53) % 700 << "\" deep_level=\""
               << i % 10 << "\" alpha=\"0.9\"/>\n";
    }
    layers << "</root>\n";
    layers.close();
    const std::string previous = platform::os::current_folder();
    platform::os::set_current_folder(root.string());
    wt::forget_scene_folders();

    quill::kestrel::PropertyManagers managers;
    quill::kestrel::set_property_managers(&managers);
    managers.disable_saving();
    managers.create_manager("bench", "");
    for (int i = 0; i < kSceneDataObjects; ++i) {
        const char* type = i % 3 == 0 ? "material" : i % 3 == 1 ? "item_by_name" : "image";
        quill::kestrel::KestrelPropertyHolder(wt::scene_object_path("bench", "", "object_" + std::to_string(i)),
                                              "bench")
            .get_string("object_type", type);
    }
    quill::kestrel_game::ResourcesWalker walker("data/objects/bench");
    walker.walk("", "layer_positions", "*");
    auto loader = boost::make_shared<SceneDataNamesLoader>();
    loader->load_list(walker);
    wt::SceneResourcesObject resources;
    resources.set_loader(loader);

    wt::SceneObjectList made;
    for (auto _ : state) {
        wt::make_scene_objects("bench", resources, made);
        benchmark::DoNotOptimize(made.data());
    }
    state.counters["objects"] = static_cast<double>(made.size());
    made.clear();
    managers.erase("bench");
    quill::kestrel::set_property_managers(nullptr);
    platform::os::set_current_folder(previous);
    wt::forget_scene_folders();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SceneObjectsFromData)->Unit(benchmark::kMillisecond);

boost::shared_ptr<Brio::MemoryImage> scene_data_bench_picture(int size, std::uint32_t argb) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(size, size);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < size * size; ++i) bits[i] = argb - static_cast<std::uint32_t>(i % 7) * 0x01000000u;
    image->MarkBitsChanged();
    return image;
}

void BM_UltraVioletRebuild(benchmark::State& state) {
    auto picture =
        boost::make_shared<wt::UltraVioletSceneObjectRenderable>(scene_data_bench_picture(256, 0xF0A060C0u), 1);
    picture->set_light(scene_data_bench_picture(256, 0xC0FFFFFFu));
    const auto cursor = boost::make_shared<wt::CameraInputHandler>();
    picture->set_cursor_source(cursor);
    picture->set_enabled(true);
    int step = 0;
    for (auto _ : state) {
        // Each frame the cursor moves, so each update rebuilds most of the picture.
        cursor->mouse_move(quill::math::Point2<int>(100 + step % 50, 120 + step % 30), false);
        ++step;
        picture->update(1.0f / 60.0f);
        benchmark::DoNotOptimize(picture->image().get());
    }
}
BENCHMARK(BM_UltraVioletRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
