// Frames of an animated menu through the software Direct3D device, 1024 x 768: an opaque
// backdrop over the whole screen, seven button plates of 160 x 32 with twelve letters each, and
// a sun and a cloud that move by a fraction of a pixel a frame (once more with nothing moving).
// Ours presents each frame, so that only the parts whose draws differ from the frame before's
// are drawn again; the peer is the same device drawing every frame whole, as it did before it
// kept frames (its frame is read before present, which draws it as its draws come). The two
// sides' pictures are compared frame by frame (a checksum of each) before the timing.
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"

#include <benchmark/benchmark.h>

#include "beside_peer.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace d3d = platform::d3d9;

namespace {

constexpr int kMenuWidth = 1024, kMenuHeight = 768;

struct KeptVertex {
    float x, y, z, rhw;
    std::uint32_t diffuse;
    float u, v;
};

std::shared_ptr<d3d::Texture> kept_texture(d3d::Device& device, int w, int h, std::uint32_t seed, bool opaque) {
    std::shared_ptr<d3d::Texture> t;
    device.create_texture(std::uint32_t(w), std::uint32_t(h), 1, d3d::kUsageNone, d3d::kFormatA8R8G8B8,
                          d3d::kPoolManaged, t);
    d3d::LockedRect r;
    t->lock_rect(0, r, nullptr, 0);
    auto* texels = static_cast<std::uint32_t*>(r.bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            const std::uint32_t a = opaque || edge > 2 ? 255u : std::uint32_t(edge) * 80u;
            texels[y * w + x] = (a << 24) | ((std::uint32_t(x) * 3u + seed) & 0xFFu) << 16 |
                                ((std::uint32_t(y) * 5u + seed) & 0xFFu) << 8 | (seed & 0xFFu);
        }
    t->unlock_rect(0);
    return t;
}

struct MenuFrames {
    std::unique_ptr<d3d::Direct3D> d3d = d3d::Direct3D::create(d3d::kSdkVersion);
    std::unique_ptr<d3d::Device> device;
    std::shared_ptr<d3d::Texture> backdrop, plate, letter, sun, cloud;

    MenuFrames() {
        d3d::PresentParameters p;
        p.back_buffer_width = kMenuWidth;
        p.back_buffer_height = kMenuHeight;
        if (d3d->create_device(0, d3d::kDeviceTypeHal, nullptr, 0, p, device) != d3d::kOk) return;
        backdrop = kept_texture(*device, 256, 192, 1, true);
        plate = kept_texture(*device, 40, 16, 2, false);
        letter = kept_texture(*device, 12, 16, 3, false);
        sun = kept_texture(*device, 96, 96, 4, false);
        cloud = kept_texture(*device, 192, 80, 5, false);
        d3d::Device& dev = *device;
        dev.set_fvf(0x144);  // XYZRHW, diffuse, one texture
        dev.set_render_state(d3d::kRsCullMode, d3d::kCullNone);
        dev.set_render_state(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
        dev.set_render_state(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
        dev.set_texture_stage_state(0, d3d::kTssColorOp, d3d::kTopModulate);
        dev.set_texture_stage_state(0, d3d::kTssAlphaOp, d3d::kTopModulate);
        dev.set_texture_stage_state(0, d3d::kTssAlphaArg2, d3d::kTaDiffuse);
        dev.set_sampler_state(0, d3d::kSampAddressU, d3d::kAddressClamp);
        dev.set_sampler_state(0, d3d::kSampAddressV, d3d::kAddressClamp);
        dev.set_sampler_state(0, d3d::kSampMagFilter, d3d::kFilterLinear);
    }

    void quad(const std::shared_ptr<d3d::Texture>& t, float x, float y, float w, float h) {
        const KeptVertex q[4] = {{x - 0.5f, y - 0.5f, 0, 1, 0xFFFFFFFFu, 0, 0},
                                 {x + w - 0.5f, y - 0.5f, 0, 1, 0xFFFFFFFFu, 1, 0},
                                 {x - 0.5f, y + h - 0.5f, 0, 1, 0xFFFFFFFFu, 0, 1},
                                 {x + w - 0.5f, y + h - 0.5f, 0, 1, 0xFFFFFFFFu, 1, 1}};
        device->set_texture(0, t);
        device->draw_primitive_up(d3d::kTriangleStrip, 2, q, sizeof(KeptVertex));
    }

    void draw(int frame, bool moving) {
        const float t = moving ? float(frame) * 0.37f : 0.0f;
        device->set_render_state(d3d::kRsAlphaBlendEnable, 0);
        quad(backdrop, 0, 0, kMenuWidth, kMenuHeight);
        device->set_render_state(d3d::kRsAlphaBlendEnable, 1);
        quad(sun, 860 + t * 0.3f, 40 + t * 0.1f, 96, 96);
        quad(cloud, 60 + t, 150 + t * 0.05f, 192, 80);
        for (int b = 0; b < 7; ++b) {
            const float y = 300 + 56.0f * b;
            quad(plate, 432, y, 160, 32);
            for (int c = 0; c < 12; ++c) quad(letter, 440 + 12.0f * c, y + 8, 12, 16);
        }
    }

    // Ours: the frame waits for present, which draws only what changed.
    void kept(int frame, bool moving) {
        draw(frame, moving);
        device->present();
    }
    // The peer: the frame read before present, so drawn whole.
    void whole(int frame, bool moving) {
        draw(frame, moving);
        std::shared_ptr<d3d::Surface> back;
        device->get_back_buffer(back);
        device->present();
    }
    std::uint64_t checksum() {
        std::shared_ptr<d3d::Surface> back;
        device->get_back_buffer(back);
        std::uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < kMenuWidth * kMenuHeight; ++i) h = (h ^ back->argb()[i]) * 1099511628211ull;
        return h;
    }
};

void menu_frames_beside_whole_frames(benchmark::State& state, bool moving) {
    MenuFrames ours, theirs;
    if (!ours.device || !theirs.device) {
        state.SkipWithError("no device");
        return;
    }
    for (int frame = 0; frame < 20; ++frame) {
        ours.kept(frame, moving);
        theirs.whole(frame, moving);
        if (ours.checksum() != theirs.checksum()) {
            state.SkipWithError("the two sides drew different frames");
            return;
        }
    }
    int frame = 20;
    beside_peer::Time(
        state, "vs_whole_frames", [&] { ours.kept(frame, moving); }, [&] { theirs.whole(frame++, moving); });
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(menu_frames_beside_whole_frames, moving, true)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(menu_frames_beside_whole_frames, still, false)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
