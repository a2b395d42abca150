// Animations: reading a 200-object file, and frames of 100 playing instances of a 20-object
// animation at 1024 x 768, posed and drawn on the transformed path (software) and on the
// untransformed path (the software Direct3D device).
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "../tests/framework/d3d/d3d_test_host.h"
#include "a3d_writer.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"

namespace {

namespace a3d = quill::kestrel::a3d;
using quill::math::Vector3f;

// objects textured quads of 32 x 32 pixels, each moving along its own position track.
boost::shared_ptr<a3d::Animation> make_animation(int objects, Brio::ImageHost* host) {
    auto animation = boost::make_shared<a3d::Animation>();
    // One image serves every object. The host may be null, as in the reading benchmark, which
    // never draws.
    auto image = boost::make_shared<Brio::MemoryImage>(host);
    image->Create(64, 64);
    // The product wraps at 32 bits and the shift leaves 24, so the top byte is 0xC0 in every pixel
    // while the colour varies: i = 1 gives 0xC09E3779.
    for (int i = 0; i < 64 * 64; ++i)
        image->GetBits()[i] = 0xC0000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    for (int o = 0; o < objects; ++o) {
        auto object = boost::make_shared<a3d::Object>();
        a3d::Vertex v[4];
        // Five columns 40 units apart, with rows going down in y: object 7 sits at x = 80, y =
        // -40. The quads are 32 wide, which leaves gaps of 8.
        const float x = static_cast<float>(o % 5) * 40, y = -static_cast<float>(o / 5) * 40;
        // v is 1 on the low y edge and 0 on the high one, so the image's first row lies at the
        // greater y.
        v[0].position = Vector3f(x, y, 0), v[0].u = 0, v[0].v = 1;
        v[1].position = Vector3f(x + 32, y, 0), v[1].u = 1, v[1].v = 1;
        v[2].position = Vector3f(x, y + 32, 0), v[2].u = 0, v[2].v = 0;
        v[3].position = Vector3f(x + 32, y + 32, 0), v[3].u = 1, v[3].v = 0;
        object->mesh().vertices().assign(v, v + 4);
        // Two triangles sharing the edge 1-2, both wound the same way.
        object->mesh().indices() = {0, 1, 2, 2, 1, 3};
        object->set_geometry_kind(a3d::Object::static_mesh);
        object->material().set_alpha(1);
        object->material().set_color_flag(true);
        object->material().set_color(Brio::Color(255, 255, 255, 255));
        object->material().diffuse_map().set_texture_name("tile.png");
        object->material().diffuse_map().set_image(image);
        quill::SharedRef<quill::g::LinearVector3Track> track(new quill::g::LinearVector3Track);
        // Twenty keys from 0 to 1.9 seconds. x swings within 20 units either way, with the object
        // number as phase, and y climbs to 28.5. Key 1 of object 0 is about (5.9, 1.5) at 0.1
        // seconds.
        for (int k = 0; k < 20; ++k) track->add_key({Vector3f(std::sin(k * 0.3f + o) * 20, k * 1.5f, 0), k * 0.1f});
        object->transformation().set_position_track(track);
        // Has to come after the track is set, because the range is taken from its keys.
        object->transformation().set_range_from_tracks();
        animation->objects().push_back(object);
    }
    return animation;
}

void ReadFile200Objects(benchmark::State& state) {
    // The file is built once in memory, so neither writing it nor disk access is timed.
    const std::string bytes = a3d_writer::animation_file(*make_animation(200, nullptr), a3d_writer::Versions(), false);
    for (auto _ : state) {
        // A new buffer for each pass, since reading uses up the stream. Its copy of the bytes is
        // part of the measured time, and so is destroying the animation.
        std::stringbuf buffer(bytes);
        quill::io::IStream in(&buffer);
        a3d::Animation animation;
        animation.read(in);
        benchmark::DoNotOptimize(animation.objects().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadFile200Objects)->Unit(benchmark::kMillisecond);

// 100 instances of one animation, each at its own time and place.
void DrawFrames(benchmark::State& state, bool ut) {
    Brio::test::D3DTestHost host(1024, 768);
    // Set before any image is made and cleared at the end, because the host is a local of this
    // function.
    Brio::ImageHost::SetProcessHost(&host);
    auto animation = make_animation(20, &host);
    // The flag and the target chosen for g below must agree: true goes with the device image,
    // false with the memory image.
    animation->set_ut_flag(ut);
    std::vector<std::unique_ptr<a3d::AnimationRender>> instances;
    for (int i = 0; i < 100; ++i) {
        auto instance = std::make_unique<a3d::AnimationRender>();
        instance->set_animation(animation);
        // Ten columns 100 apart and ten rows 60 apart: instance 57 is placed at (700, 450).
        instance->set_position(static_cast<float>(i % 10) * 100, 150 + static_cast<float>(i / 10) * 60);
        // Start times run from 0 to 1.683 seconds, all inside the 1.9 second track, so the
        // instances show different poses.
        instance->set_time(static_cast<float>(i) * 0.017f);
        instances.push_back(std::move(instance));
    }
    Brio::MemoryImage memory(nullptr);
    memory.Create(1024, 768);
    Brio::D3DImage screen(&host);
    screen.Create(1024, 768);
    // The cast gives both arms of the conditional one type, the base Image.
    Brio::Graphics g(ut ? static_cast<Brio::Image*>(&screen) : &memory);
    for (auto _ : state) {
        // One iteration is one frame: 100 instances of 20 quads, or 4,000 triangles. The loop
        // itself does not clear the target, so a frame is drawn over the one before.
        for (auto& instance : instances) {
            instance->update(0.016f);
            instance->render(g);
        }
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Lets go of the instances and then the animation, whose image was made with the host, while
    // that host is still registered.
    instances.clear();
    animation.reset();
    Brio::ImageHost::SetProcessHost(nullptr);
}
BENCHMARK_CAPTURE(DrawFrames, transformed_memory, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawFrames, untransformed_device, true)->Unit(benchmark::kMillisecond);

}  // namespace
