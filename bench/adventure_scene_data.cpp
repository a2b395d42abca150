// Scenes built from their data and the lantern's light: a 300-object scene made by the
// scene-object factory (names from the resource list, a layer record each, types from the
// property document: a third material objects, a third items by name, the rest pictures); one
// rebuild of a 256 x 256 ultraviolet picture under a 256 x 256 ray as the cursor moves; and a
// full-screen darkness frame through the software Direct3D device: the two triangles of a
// 1024 x 1024 dusk picture over a 1024 x 768 frame, with the 256 x 256 ray on the second stage
// modulating its alpha, as the darkness renderable draws them.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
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
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"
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

struct DarknessBenchVertex {
    float x, y, z, rhw;
    std::uint32_t diffuse, specular;
    float u1, v1, u2, v2;
};

void BM_DarknessFrame(benchmark::State& state) {
    namespace d3d = platform::d3d9;
    constexpr int kWidth = 1024, kHeight = 768, kDusk = 1024, kRay = 256;
    std::unique_ptr<d3d::Direct3D> direct3d = d3d::Direct3D::create(d3d::kSdkVersion);
    std::unique_ptr<d3d::Device> device;
    d3d::PresentParameters params;
    params.back_buffer_width = kWidth;
    params.back_buffer_height = kHeight;
    if (direct3d->create_device(0, d3d::kDeviceTypeHal, nullptr, 0, params, device) != d3d::kOk) {
        state.SkipWithError("no device");
        return;
    }
    auto upload = [&device](int size, auto texel) {
        std::shared_ptr<d3d::Texture> texture;
        device->create_texture(std::uint32_t(size), std::uint32_t(size), 1, d3d::kUsageNone, d3d::kFormatA8R8G8B8,
                               d3d::kPoolManaged, texture);
        d3d::LockedRect locked;
        texture->lock_rect(0, locked, nullptr, 0);
        auto* bits = static_cast<std::uint32_t*>(locked.bits);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) bits[y * size + x] = texel(x, y, size);
        texture->unlock_rect(0);
        return texture;
    };
    const auto dusk = upload(kDusk, [](int, int, int) { return 0xD0101828u; });
    const auto ray = upload(kRay, [](int x, int y, int size) {
        const int dx = 2 * x - size + 1, dy = 2 * y - size + 1, d = dx * dx + dy * dy;
        return d >= size * size ? 0u : (std::uint32_t(255 - (255 * d) / (size * size)) << 24) | 0x00FFFFFFu;
    });
    d3d::Device& dev = *device;
    dev.set_texture(0, dusk);
    dev.set_texture(1, ray);
    dev.set_texture_stage_state(0, d3d::kTssColorOp, d3d::kTopModulate);
    dev.set_texture_stage_state(0, d3d::kTssColorArg1, d3d::kTaTexture);
    dev.set_texture_stage_state(0, d3d::kTssColorArg2, d3d::kTaDiffuse);
    dev.set_texture_stage_state(0, d3d::kTssAlphaOp, d3d::kTopModulate);
    dev.set_texture_stage_state(0, d3d::kTssAlphaArg1, d3d::kTaTexture);
    dev.set_texture_stage_state(0, d3d::kTssAlphaArg2, d3d::kTaDiffuse);
    dev.set_texture_stage_state(1, d3d::kTssTexCoordIndex, 1);
    dev.set_texture_stage_state(1, d3d::kTssColorArg1, d3d::kTaTexture);
    dev.set_texture_stage_state(1, d3d::kTssColorArg2, d3d::kTaCurrent);
    dev.set_texture_stage_state(1, d3d::kTssColorOp, d3d::kTopSelectArg2);
    dev.set_texture_stage_state(1, d3d::kTssAlphaArg1, d3d::kTaCurrent);
    dev.set_texture_stage_state(1, d3d::kTssAlphaArg2, d3d::kTaTexture);
    dev.set_texture_stage_state(1, d3d::kTssAlphaOp, d3d::kTopModulate);
    for (std::uint32_t stage = 0; stage < 2; ++stage) {
        dev.set_sampler_state(stage, d3d::kSampAddressU, d3d::kAddressClamp);
        dev.set_sampler_state(stage, d3d::kSampAddressV, d3d::kAddressClamp);
    }
    dev.set_render_state(d3d::kRsAlphaTestEnable, 1);
    dev.set_render_state(d3d::kRsAlphaFunc, d3d::kCmpGreater);
    dev.set_render_state(d3d::kRsAlphaRef, 0);
    dev.set_render_state(d3d::kRsAlphaBlendEnable, 1);
    dev.set_render_state(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
    dev.set_render_state(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
    dev.set_render_state(d3d::kRsCullMode, d3d::kCullNone);
    dev.set_fvf(0x2C4);
    // The renderable's corners: the cursor at the screen's centre, the ray at its own size.
    const float w = kDusk, h = kDusk, l = kRay, u_left = -(512 - l / 2) / l, v_top = -(384 - l / 2) / l;
    const float u_right = w / l + u_left, v_bottom = h / l + v_top;
    const DarknessBenchVertex corners[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFFu, 0, 0, 0, u_left, v_top},
                                            {w - 0.5f, -0.5f, 0, 1, 0xFFFFFFFFu, 0, 1, 0, u_right, v_top},
                                            {-0.5f, h - 0.5f, 0, 1, 0xFFFFFFFFu, 0, 0, 1, u_left, v_bottom},
                                            {w - 0.5f, h - 0.5f, 0, 1, 0xFFFFFFFFu, 0, 1, 1, u_right, v_bottom}};
    const DarknessBenchVertex triangles[6] = {corners[0], corners[2], corners[3], corners[3], corners[1], corners[0]};
    for (auto _ : state) {
        dev.clear(0, nullptr, d3d::kClearTarget, 0xFF406030u, 1, 0);
        dev.begin_scene();
        dev.draw_primitive_up(d3d::kTriangleList, 2, triangles, sizeof(DarknessBenchVertex));
        dev.end_scene();
        std::shared_ptr<d3d::Surface> back;
        dev.get_back_buffer(back);
        benchmark::DoNotOptimize(back->argb()[kWidth * 384 + 512]);
    }
}
BENCHMARK(BM_DarknessFrame)->Unit(benchmark::kMillisecond);

}  // namespace
