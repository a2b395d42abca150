// Scenes built from their data and the lantern's light: a 300-object scene made by the
// scene-object factory (names from the resource list, a layer record each, types from the
// property document: a third material objects, a third items by name, the rest pictures); one
// rebuild of a 256 x 256 ultraviolet picture under a 256 x 256 ray as the cursor moves; and a
// full-screen darkness frame through the software Direct3D device: the two triangles of a
// 1024 x 1024 dusk picture over a 1024 x 768 frame, with the 256 x 256 ray on the second stage
// modulating its alpha, as the darkness renderable draws them. Beside it Mesa's llvmpipe on one
// thread draws the same frame as its users would (context, program, textures and vertex buffer
// made before the timing, one draw a frame), after a pixel check that both drew the same picture.
#include <benchmark/benchmark.h>

#include "adventure/wiring.h"
#include "beside_peer.h"
#include "d3d9_texture_upload.h"
#include "llvmpipe_peer.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstddef>
#include <cstring>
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
    quill::wander_trail::wire_adventure();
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
    quill::wander_trail::wire_adventure();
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

constexpr int kDarknessWidth = 1024, kDarknessHeight = 768, kDusk = 1024, kRay = 256;
constexpr std::uint32_t kDarknessClear = 0xFF406030u;

std::vector<std::uint32_t> dusk_texels() { return std::vector<std::uint32_t>(std::size_t(kDusk) * kDusk, 0xD0101828u); }

// The lantern's ray: white, its alpha falling from the centre to nothing at the rim.
std::vector<std::uint32_t> ray_texels() {
    std::vector<std::uint32_t> texels(std::size_t(kRay) * kRay);
    for (int y = 0; y < kRay; ++y)
        for (int x = 0; x < kRay; ++x) {
            const int dx = 2 * x - kRay + 1, dy = 2 * y - kRay + 1, d = dx * dx + dy * dy;
            texels[std::size_t(y) * kRay + std::size_t(x)] =
                d >= kRay * kRay ? 0u : (std::uint32_t(255 - (255 * d) / (kRay * kRay)) << 24) | 0x00FFFFFFu;
        }
    return texels;
}

struct DarknessBenchVertex {
    float x, y, z, rhw;
    std::uint32_t diffuse, specular;
    float u1, v1, u2, v2;
};

// The renderable's two triangles: the cursor at the screen's centre, the ray at its own size.
std::vector<DarknessBenchVertex> darkness_triangles() {
    const float w = kDusk, h = kDusk, l = kRay, u_left = -(512 - l / 2) / l, v_top = -(384 - l / 2) / l;
    const float u_right = w / l + u_left, v_bottom = h / l + v_top;
    const DarknessBenchVertex corners[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFFu, 0, 0, 0, u_left, v_top},
                                            {w - 0.5f, -0.5f, 0, 1, 0xFFFFFFFFu, 0, 1, 0, u_right, v_top},
                                            {-0.5f, h - 0.5f, 0, 1, 0xFFFFFFFFu, 0, 0, 1, u_left, v_bottom},
                                            {w - 0.5f, h - 0.5f, 0, 1, 0xFFFFFFFFu, 0, 1, 1, u_right, v_bottom}};
    return {corners[0], corners[2], corners[3], corners[3], corners[1], corners[0]};
}

// The software Direct3D device with the darkness renderable's state, its textures uploaded.
struct DarknessFrame {
    std::unique_ptr<platform::d3d9::Direct3D> direct3d = platform::d3d9::Direct3D::create(platform::d3d9::kSdkVersion);
    std::unique_ptr<platform::d3d9::Device> device;
    std::shared_ptr<platform::d3d9::Texture> dusk, ray;
    std::vector<DarknessBenchVertex> triangles = darkness_triangles();

    DarknessFrame() {
        namespace d3d = platform::d3d9;
        d3d::PresentParameters params;
        params.back_buffer_width = kDarknessWidth;
        params.back_buffer_height = kDarknessHeight;
        if (direct3d->create_device(0, d3d::kDeviceTypeHal, nullptr, 0, params, device) != d3d::kOk) return;
        dusk = bench_d3d9::upload_texture(*device, kDusk, dusk_texels());
        ray = bench_d3d9::upload_texture(*device, kRay, ray_texels());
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
    }

    const std::uint32_t* draw() {
        namespace d3d = platform::d3d9;
        d3d::Device& dev = *device;
        dev.clear(0, nullptr, d3d::kClearTarget, kDarknessClear, 1, 0);
        dev.begin_scene();
        dev.draw_primitive_up(d3d::kTriangleList, 2, triangles.data(), sizeof(DarknessBenchVertex));
        dev.end_scene();
        std::shared_ptr<d3d::Surface> back;
        dev.get_back_buffer(back);
        return back->argb();
    }
};

void BM_DarknessFrame(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    DarknessFrame frame;
    if (!frame.device) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(frame.draw()[kDarknessWidth * 384 + 512]);
}
BENCHMARK(BM_DarknessFrame)->Unit(benchmark::kMillisecond);

// The same two stages as one program: the dusk picture modulated by the vertex colour, its alpha
// by the ray's, alpha test above 0; blending is the fixed source-alpha blend.
constexpr char kDarknessVertexShader[] = R"(#version 130
in vec2 position;
in vec4 diffuse;
in vec2 uv0;
in vec2 uv1;
out vec4 colour;
out vec2 t0;
out vec2 t1;
void main() {
    gl_Position = vec4(position.x / 512.0 - 1.0, 1.0 - position.y / 384.0, 0.0, 1.0);
    colour = diffuse;
    t0 = uv0;
    t1 = uv1;
}
)";

constexpr char kDarknessFragmentShader[] = R"(#version 130
in vec4 colour;
in vec2 t0;
in vec2 t1;
uniform sampler2D dusk;
uniform sampler2D ray;
out vec4 result;
void main() {
    vec4 c = texture(dusk, t0) * colour;
    c.a *= texture(ray, t1).a;
    if (c.a <= 0.0) discard;
    result = c;
}
)";

struct DarknessGlVertex {
    float x, y;
    std::uint32_t diffuse;  // as bytes R, G, B, A
    float u0, v0, u1, v1;
};

// llvmpipe on one thread with the program, the textures and the two triangles made once: one draw
// a frame.
struct LlvmpipeDarkness {
    llvmpipe_peer::Context gl{kDarknessWidth, kDarknessHeight};
    GLuint buffer = 0, array = 0, textures[2] = {0, 0};

    LlvmpipeDarkness() {
        if (!gl.ok()) return;
        const GLuint program =
            gl.Program(kDarknessVertexShader, kDarknessFragmentShader, {"position", "diffuse", "uv0", "uv1"}, "result");
        if (!program) return;
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "dusk"), 0);
        glUniform1i(glGetUniformLocation(program, "ray"), 1);
        const std::vector<std::uint32_t> dusk = dusk_texels(), ray = ray_texels();
        textures[0] = llvmpipe_peer::Context::Texture(0, kDusk, kDusk, dusk.data(), false);
        textures[1] = llvmpipe_peer::Context::Texture(1, kRay, kRay, ray.data(), false);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        // The same corners, with pixel centres at half coordinates as OpenGL has them.
        std::vector<DarknessGlVertex> vertices;
        for (const DarknessBenchVertex& v : darkness_triangles()) {
            const std::uint32_t d = v.diffuse;
            const std::uint32_t rgba = ((d >> 16) & 0xFF) | (d & 0xFF00) | ((d & 0xFF) << 16) | (d & 0xFF000000u);
            vertices.push_back({v.x + 0.5f, v.y + 0.5f, rgba, v.u1, v.v1, v.u2, v.v2});
        }
        llvmpipe_peer::Context::VertexBuffer(vertices.data(), vertices.size() * sizeof(DarknessGlVertex), array,
                                             buffer);
        const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(DarknessGlVertex), at(offsetof(DarknessGlVertex, x)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DarknessGlVertex),
                              at(offsetof(DarknessGlVertex, diffuse)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DarknessGlVertex), at(offsetof(DarknessGlVertex, u0)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(DarknessGlVertex), at(offsetof(DarknessGlVertex, u1)));
        for (GLuint k = 0; k < 4; ++k) glEnableVertexAttribArray(k);
        if (glGetError() != GL_NO_ERROR) gl.error = "OpenGL set-up failed";
    }
    ~LlvmpipeDarkness() {
        if (!array) return;
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &array);
        glDeleteTextures(2, textures);
    }

    void draw() {
        glClearColor(0x40 / 255.0f, 0x60 / 255.0f, 0x30 / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glFinish();
    }
};

// llvmpipe's frame alone, once both frames were compared (a rasteriser of floats and one of bytes
// round apart by a step or two; more means they drew different pictures).
void BM_DarknessFrameLlvmpipe(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    LlvmpipeDarkness peer;
    if (!peer.gl.ok()) {
        state.SkipWithError(peer.gl.error.c_str());
        return;
    }
    peer.draw();
    DarknessFrame frame;
    int largest = 0;
    double mean = 0;
    bool dark = false;
    if (frame.device) {
        const std::vector<std::uint32_t> theirs = peer.gl.Pixels();
        const std::uint32_t* ours = frame.draw();
        llvmpipe_peer::CompareFrames(ours, theirs.data(), theirs.size(), largest, mean);
        // Darkness under the ray, the clear colour at the corner: two frames of nothing match too.
        dark = ours[kDarknessWidth * 384 + 512] != ours[0] && ours[0] == kDarknessClear;
    }
    if (!frame.device || !dark || largest > 12 || mean > 1.0) {
        state.SkipWithError("the two frames differ");
        return;
    }
    state.SetLabel(peer.gl.renderer());
    for (auto _ : state) peer.draw();
    state.counters["largest_difference"] = largest;
    state.counters["mean_difference"] = mean;
}
BENCHMARK(BM_DarknessFrameLlvmpipe)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ours and llvmpipe's frame in turn, one of each an iteration: "vs_llvmpipe" is their time over
// ours measured side by side (above 1: we are faster).
void BM_DarknessFrameBesideLlvmpipe(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    DarknessFrame frame;
    LlvmpipeDarkness peer;
    if (!frame.device || !peer.gl.ok()) {
        state.SkipWithError(frame.device ? peer.gl.error.c_str() : "no device");
        return;
    }
    beside_peer::Time(
        state, "vs_llvmpipe", [&] { benchmark::DoNotOptimize(frame.draw()[kDarknessWidth * 384 + 512]); },
        [&] { peer.draw(); });
}
BENCHMARK(BM_DarknessFrameBesideLlvmpipe)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
