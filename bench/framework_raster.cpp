// Throughput of the software triangle rasteriser: 64x64 textured, alpha-blended quads on a 1024x768 image,
// and the same sprites beside pixman, SDL2's software renderer and Mesa's llvmpipe, each at its best.
#include "beside_peer.h"
#include "framework/raster/raster_polygon.h"
#include "framework/raster/triangle_fillers.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include "llvmpipe_peer.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kRasterWidth = 1024;
constexpr int kRasterHeight = 768;
constexpr int kRasterSize = 64;

struct Scene {
    // The peers below start from this same background colour. The frame comparison in BesidePeers
    // depends on that, because blending mixes the background into the result.
    std::vector<uint32_t> dest = std::vector<uint32_t>(kRasterWidth * kRasterHeight, 0xFF204060);
    std::vector<uint16_t> dest16 = std::vector<uint16_t>(kRasterWidth * kRasterHeight, 0x2104);
    std::vector<uint32_t> texels = std::vector<uint32_t>(kRasterSize * kRasterSize);
    // Points into texels without owning it, so that vector must not be resized, and a copied Scene
    // would still refer to the original's pixels.
    Brio::RasterSourceImage texture{};

    Scene() {
        Brio::InitTriangleFillers();
        // A sprite-like texture: opaque centre, translucent ring, transparent corners.
        for (int y = 0; y < kRasterSize; ++y) {
            for (int x = 0; x < kRasterSize; ++x) {
                // 31.5 is the midpoint of indexes 0 to 63, which keeps the disc symmetric. In row
                // 31, column 0 is about 31.504 away and gets alpha 0, while column 1 is about
                // 30.504 away and gets 128.
                const double d = std::hypot(x - 31.5, y - 31.5);
                const uint32_t a = d < 24 ? 255 : d < 31 ? 128 : 0;
                // Multiplication binds tighter than the shift, and 63 * 4 = 252 still fits in a
                // byte, so no channel spills into its neighbour.
                texels[y * kRasterSize + x] = (a << 24) | (x * 4 << 16) | (y * 4 << 8) | 0x80;
            }
        }
        texture = {texels.data(), kRasterSize, kRasterSize, true, true};
    }
};

// Calls f(cx, cy) for each quad centre of the grid over the whole image.
template <class F>
int64_t EachCentre(F&& f) {
    // The grid has 13 columns (48 to 912) and 10 rows (48 to 696), so 130 calls. A 64-pixel quad
    // reaches at most 45.3 pixels from its centre, so the margin of 48 keeps it inside the image
    // at any angle. At 30 degrees neighbouring quads overlap, but the visible discs have a radius
    // of about 31 and centres 72 apart, so only transparent texels meet.
    int64_t n = 0;
    for (int cy = 48; cy < kRasterHeight - 48; cy += 72)
        for (int cx = 48; cx < kRasterWidth - 48; cx += 72, ++n) f(cx, cy);
    return n;
}

// One quad of the sprite centred on (cx, cy), turned by the angle whose cosine and sine are given.
void DrawQuad(const Scene& scene, void* bits, uint32_t pitch, int32_t format, int cx, int cy, double c, double s,
              bool filtered, uint32_t colour, bool vertexColours) {
    const Brio::RasterColor white{255, 255, 255, 255};
    Brio::PolygonVertex v[4];
    const float corners[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0], y = corners[i][1];
        // Rotates the corner about the centre, then shifts by half a pixel because pixel centres
        // lie at whole coordinates here. With cx = 48 and no rotation the quad runs from 15.5 to
        // 79.5 and covers pixels 16 to 79, which is exactly 64.
        v[i] = {static_cast<float>(cx + x * c - y * s - 0.5), static_cast<float>(cy + x * s + y * c - 0.5),
                corners[i][0] > 0 ? 1.0f : 0.0f, corners[i][1] > 0 ? 1.0f : 0.0f, colour};
    }
    Brio::RasterPolygonToBits(v, 4, &scene.texture, white, 0, 0, 0, kRasterWidth, kRasterHeight, bits, pitch, format,
                              filtered, vertexColours);
}

// Draws quads on a grid over the whole image; angle in degrees. 16-bit formats draw into a 16-bit image.
void DrawQuads(benchmark::State& state, double angle, bool filtered, bool vertexAlpha,
               int32_t format = Brio::RASTER_FORMAT_8888) {
    Scene scene;
    // Chooses the buffer and the pitch together: 4 bytes a pixel give 4096 bytes a row, 2 bytes
    // give 2048. A new 32-bit format has to be added here, or it would be drawn into the 16-bit
    // buffer.
    const bool wide = format == Brio::RASTER_FORMAT_8888 || format == Brio::RASTER_FORMAT_888;
    void* bits = wide ? static_cast<void*>(scene.dest.data()) : static_cast<void*>(scene.dest16.data());
    const uint32_t pitch = wide ? kRasterWidth * 4 : kRasterWidth * 2;
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    // The vertex alpha 0xC0 is 192 of 255, about three quarters; the colour channels stay at full
    // white.
    const uint32_t colour = vertexAlpha ? 0xC0FFFFFF : 0xFFFFFFFF;
    int64_t quads = 0;
    for (auto _ : state) {
        // The image is not reset between iterations, so each pass blends over the result of the
        // one before.
        quads += EachCentre(
            [&](int cx, int cy) { DrawQuad(scene, bits, pitch, format, cx, cy, c, s, filtered, colour, vertexAlpha); });
        benchmark::ClobberMemory();
    }
    // Counts the nominal area of each quad, transparent texels included: 130 quads of 4096 pixels
    // make 532,480 for each iteration.
    state.SetItemsProcessed(quads * kRasterSize * kRasterSize);
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(quads * kRasterSize * kRasterSize), benchmark::Counter::kIsRate);
}

void BM_Rotated30Point(benchmark::State& state) { DrawQuads(state, 30, false, false); }
void BM_Rotated30PointVertexAlpha(benchmark::State& state) { DrawQuads(state, 30, false, true); }
void BM_Rotated30Bilinear(benchmark::State& state) { DrawQuads(state, 30, true, false); }
void BM_Rotated30BilinearVertexAlpha(benchmark::State& state) { DrawQuads(state, 30, true, true); }
void BM_AlignedPoint(benchmark::State& state) { DrawQuads(state, 0, false, false); }
void BM_AlignedPointVertexAlpha(benchmark::State& state) { DrawQuads(state, 0, false, true); }
void BM_AlignedBilinear(benchmark::State& state) { DrawQuads(state, 0, true, false); }
void BM_AlignedBilinearVertexAlpha(benchmark::State& state) { DrawQuads(state, 0, true, true); }
void BM_Rotated30Format(benchmark::State& state, bool filtered, int32_t format) {
    DrawQuads(state, 30, filtered, false, format);
}

BENCHMARK(BM_Rotated30Point);
BENCHMARK(BM_Rotated30PointVertexAlpha);
BENCHMARK(BM_Rotated30Bilinear);
BENCHMARK(BM_Rotated30BilinearVertexAlpha);
BENCHMARK(BM_AlignedPoint);
BENCHMARK(BM_AlignedPointVertexAlpha);
BENCHMARK(BM_AlignedBilinear);
BENCHMARK(BM_AlignedBilinearVertexAlpha);
BENCHMARK_CAPTURE(BM_Rotated30Format, point_888, false, Brio::RASTER_FORMAT_888);
BENCHMARK_CAPTURE(BM_Rotated30Format, point_565, false, Brio::RASTER_FORMAT_565);
BENCHMARK_CAPTURE(BM_Rotated30Format, point_555, false, Brio::RASTER_FORMAT_555);
BENCHMARK_CAPTURE(BM_Rotated30Format, bilinear_888, true, Brio::RASTER_FORMAT_888);
BENCHMARK_CAPTURE(BM_Rotated30Format, bilinear_565, true, Brio::RASTER_FORMAT_565);
BENCHMARK_CAPTURE(BM_Rotated30Format, bilinear_555, true, Brio::RASTER_FORMAT_555);

// A quad of the grid as the peers take it: corners in the order top-left, top-right, bottom-left,
// bottom-right, with pixel centres at half coordinates (ours are at whole ones).
struct PeerCorner {
    // The OpenGL peer uploads this struct as raw memory and reads position and texture coordinates
    // by offset, so a change to the fields or their order must be carried into its attribute
    // set-up.
    float x, y, u, v;
};

std::vector<std::array<PeerCorner, 4>> PeerQuads(double angle) {
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    std::vector<std::array<PeerCorner, 4>> quads;
    EachCentre([&](int cx, int cy) {
        std::array<PeerCorner, 4> q;
        const float corners[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
        for (int i = 0; i < 4; ++i) {
            const double x = corners[i][0], y = corners[i][1];
            // The same rotation as in DrawQuad without the half-pixel shift. With cx = 48 and no
            // rotation the edges are 16 and 80, which cover the same pixels 16 to 79 when centres
            // lie at halves.
            q[size_t(i)] = {float(cx + x * c - y * s), float(cy + x * s + y * c), corners[i][0] > 0 ? 1.0f : 0.0f,
                            corners[i][1] > 0 ? 1.0f : 0.0f};
        }
        quads.push_back(q);
    });
    return quads;
}

// The sprite's texels with their colour multiplied by their alpha, as pixman and a blending
// program take them.
std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& texels) {
    std::vector<uint32_t> out(texels);
    for (uint32_t& p : out) {
        const uint32_t a = p >> 24;
        // Adding 127 before the division rounds to the nearest step: 252 at alpha 128 gives 32383
        // / 255 = 126. Alpha 255 leaves a channel unchanged and alpha 0 makes it 0.
        auto pre = [a](uint32_t ch) { return (ch * a + 127) / 255; };
        p = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
    return out;
}

// The same sprites through pixman: a transformed, filtered source, OVER, with a solid mask carrying
// the vertex alpha, each quad composited over its bounding box.
struct PixmanSprites {
    // The pixman images use the memory of texels and dest directly and do not copy it, so neither
    // vector may be reallocated while the images exist.
    std::vector<uint32_t> texels;
    std::vector<uint32_t> dest = std::vector<uint32_t>(kRasterWidth * kRasterHeight, 0xFF204060);
    pixman_image_t* source;
    pixman_image_t* target;
    // Stays null at full alpha, and the composite then runs without a mask.
    pixman_image_t* mask = nullptr;
    double c, s;
    int box;

    PixmanSprites(const Scene& scene, double angle, bool filtered, uint8_t alpha)
        : texels(Premultiplied(scene.texels)) {
        source = pixman_image_create_bits(PIXMAN_a8r8g8b8, kRasterSize, kRasterSize, texels.data(), kRasterSize * 4);
        // The x8 format makes pixman ignore the top byte and treat the destination as opaque.
        target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kRasterWidth, kRasterHeight, dest.data(), kRasterWidth * 4);
        pixman_image_set_filter(source, filtered ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        if (alpha != 255) {
            // pixman colours have 16 bits a channel. Multiplying by 257 repeats the byte, so 0xC0
            // becomes 0xC0C0 and 0xFF would become 0xFFFF.
            const pixman_color_t colour{0xFFFF, 0xFFFF, 0xFFFF, uint16_t(alpha * 257)};
            mask = pixman_image_create_solid_fill(&colour);
        }
        c = std::cos(angle * M_PI / 180);
        s = std::sin(angle * M_PI / 180);
        // The side of the square that encloses the turned sprite: 64 * (0.866 + 0.5) = 87.4,
        // rounded up to 88 at 30 degrees, and 64 at 0 degrees.
        box = int(std::ceil(kRasterSize * (std::fabs(c) + std::fabs(s))));
    }
    ~PixmanSprites() {
        if (mask) pixman_image_unref(mask);
        pixman_image_unref(source);
        pixman_image_unref(target);
    }
    void Draw(int cx, int cy) {
        // Destination (X, Y) samples the texture at the inverse rotation about the quad's centre.
        pixman_transform_t t;
        const double half = kRasterSize / 2.0;
        // The last column moves the quad's centre onto the texture's centre (32, 32). Without
        // rotation and with cx = 48, the pixel centre 16.5 maps to 0.5, the middle of the first
        // texel.
        const double m[2][3] = {{c, s, half - c * cx - s * cy}, {-s, c, half + s * cx - c * cy}};
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) t.matrix[r][k] = pixman_double_to_fixed(m[r][k]);
        t.matrix[2][0] = t.matrix[2][1] = 0;
        t.matrix[2][2] = pixman_fixed_1;
        // The translation depends on the centre, so the transform is set again for every quad, and
        // its cost is part of pixman's measured time.
        pixman_image_set_transform(source, &t);
        const int x = cx - box / 2, y = cy - box / 2;
        // Source and destination origins are both (x, y) because the transform expects destination
        // coordinates. Samples outside the texture are transparent by default in pixman, so the
        // corners of the box leave the background as it is.
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, x, y, 0, 0, x, y, box, box);
    }
    void DrawAll() {
        EachCentre([&](int cx, int cy) { Draw(cx, cy); });
    }
};

// SDL2's software renderer drawing every quad of the grid in one geometry call into a surface over
// the same pixels: point sampling, blending by the texture's alpha and the vertex colour.
struct SdlSprites {
    std::vector<uint32_t> dest = std::vector<uint32_t>(kRasterWidth * kRasterHeight, 0xFF204060);
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    SdlSprites(const Scene& scene, double angle, uint8_t alpha) {
        // The surface wraps dest without copying it, so the drawn pixels can be compared straight
        // from the vector, which must outlive the surface.
        surface = SDL_CreateRGBSurfaceWithFormatFrom(dest.data(), kRasterWidth, kRasterHeight, 32, kRasterWidth * 4,
                                                     SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        // An early return leaves the later pointers null, which the destructor allows for.
        // BesidePeers checks renderer before it draws.
        if (!renderer) return;
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kRasterSize, kRasterSize);
        // These texels are not premultiplied, because SDL_BLENDMODE_BLEND multiplies the source
        // colour by its alpha itself.
        SDL_UpdateTexture(texture, nullptr, scene.texels.data(), kRasterSize * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        for (const auto& q : PeerQuads(angle)) {
            const int first = int(vertices.size());
            for (const PeerCorner& corner : q)
                vertices.push_back({{corner.x, corner.y}, {255, 255, 255, alpha}, {corner.u, corner.v}});
            // Two triangles share the diagonal between corners 1 and 2. The second quad starts at
            // vertex 4 and so adds 4, 5, 6, 6, 5, 7.
            for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(first + k);
        }
    }
    ~SdlSprites() {
        // The order matters: destroying a renderer also frees its textures, so the texture goes
        // first, and the surface goes last because the renderer draws into it.
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void DrawAll() {
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        // SDL may keep geometry in a command queue. The flush makes the drawing happen inside the
        // timed call and before dest is read.
        SDL_RenderFlush(renderer);
    }
};

// llvmpipe drawing the grid in one draw call: the premultiplied sprite times the vertex alpha,
// blended over the frame, point sampled or bilinear.
constexpr char kSpriteVertexShader[] = R"(#version 130
in vec2 position;
in vec2 uv;
out vec2 t;
void main() {
    gl_Position = vec4(position.x / 512.0 - 1.0, 1.0 - position.y / 384.0, 0.0, 1.0);
    t = uv;
}
)";

// Scaling all four channels by alpha keeps the colour premultiplied, as the blend function set in
// LlvmpipeSprites needs.
constexpr char kSpriteFragmentShader[] = R"(#version 130
in vec2 t;
uniform sampler2D sprite;
uniform float alpha;
out vec4 result;
void main() {
    result = texture(sprite, t) * alpha;
}
)";

struct LlvmpipeSprites {
    llvmpipe_peer::Context gl{kRasterWidth, kRasterHeight};
    GLuint buffer = 0, array = 0, texture = 0;
    GLsizei vertexCount = 0;

    LlvmpipeSprites(const Scene& scene, double angle, bool filtered, uint8_t alpha) {
        if (!gl.ok()) return;
        // The vertex shader's 512 and 384 are half of kRasterWidth and kRasterHeight and must
        // change with them. It flips y, so row 0 is at the top.
        const GLuint program = gl.Program(kSpriteVertexShader, kSpriteFragmentShader, {"position", "uv"}, "result");
        if (!program) return;
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "sprite"), 0);
        glUniform1f(glGetUniformLocation(program, "alpha"), alpha / 255.0f);
        const std::vector<uint32_t> texels = Premultiplied(scene.texels);
        texture = llvmpipe_peer::Context::Texture(0, kRasterSize, kRasterSize, texels.data(), filtered);
        glEnable(GL_BLEND);
        // The source colour already contains its alpha, so its factor is one; GL_SRC_ALPHA would
        // apply the alpha twice and darken the translucent ring.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        std::vector<PeerCorner> vertices;
        // glDrawArrays takes no indices, so each quad is written out as six vertices, 780 for the
        // grid.
        for (const auto& q : PeerQuads(angle))
            for (int k : {0, 1, 2, 2, 1, 3}) vertices.push_back(q[size_t(k)]);
        vertexCount = GLsizei(vertices.size());
        llvmpipe_peer::Context::VertexBuffer(vertices.data(), vertices.size() * sizeof(PeerCorner), array, buffer);
        // With a buffer bound, the pointer argument is a byte offset: 0 for the position here and
        // 8 for the texture coordinates in the next call.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PeerCorner), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PeerCorner),
                              reinterpret_cast<const void*>(offsetof(PeerCorner, u)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        // The same colour as the 0xFF204060 that fills the other frames. The clear happens once,
        // so later DrawAll calls blend over earlier ones.
        glClearColor(0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (glGetError() != GL_NO_ERROR) gl.error = "OpenGL set-up failed";
    }
    ~LlvmpipeSprites() {
        // array is still 0 if the constructor returned early, and then there is nothing to delete.
        if (!array) return;
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &array);
        glDeleteTextures(1, &texture);
    }
    void DrawAll() {
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
        // Waits until the drawing is complete; otherwise the timer could stop after the commands
        // were merely submitted.
        glFinish();
    }
};

// Sprites beside the peers, each timed in turn within every iteration: "vs_<peer>" is our speed
// over the peer's (above 1: faster). Before the timing each side draws the grid once over the same
// background and the frames are compared ("<peer>_mean_difference", in steps of a channel): the
// rasterisers round and place texel centres apart by a step now and then, but draw the same picture.
void BesidePeers(benchmark::State& state, double angle, bool filtered, bool vertexAlpha) {
    Scene scene;
    // Must equal the top byte of colour below, so that the peers and our rasteriser blend with the
    // same vertex alpha.
    const uint8_t alpha = vertexAlpha ? 0xC0 : 0xFF;
    PixmanSprites pixman(scene, angle, filtered, alpha);
    LlvmpipeSprites llvmpipe(scene, angle, filtered, alpha);
    std::unique_ptr<SdlSprites> sdl;  // SDL's software geometry samples the nearest texel only
    if (!filtered) sdl = std::make_unique<SdlSprites>(scene, angle, alpha);
    if (!llvmpipe.gl.ok() || (sdl && !sdl->renderer)) {
        state.SkipWithError(llvmpipe.gl.ok() ? SDL_GetError() : llvmpipe.gl.error.c_str());
        return;
    }
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    const uint32_t colour = vertexAlpha ? 0xC0FFFFFF : 0xFFFFFFFF;
    auto ours = [&] {
        EachCentre([&](int cx, int cy) {
            DrawQuad(scene, scene.dest.data(), kRasterWidth * 4, Brio::RASTER_FORMAT_888, cx, cy, c, s, filtered,
                     colour, vertexAlpha);
        });
    };

    // Each side draws exactly once before the comparison. Every further pass blends over the last,
    // so frames with different pass counts would not match.
    ours();
    pixman.DrawAll();
    llvmpipe.DrawAll();
    if (sdl) sdl->DrawAll();
    const size_t pixels = scene.dest.size();
    int largest = 0;
    double pixmanMean = 0, llvmpipeMean = 0, sdlMean = 0;
    llvmpipe_peer::CompareFrames(scene.dest.data(), pixman.dest.data(), pixels, largest, pixmanMean);
    const std::vector<uint32_t> theirs = llvmpipe.gl.Pixels();
    llvmpipe_peer::CompareFrames(scene.dest.data(), theirs.data(), pixels, largest, llvmpipeMean);
    if (sdl) llvmpipe_peer::CompareFrames(scene.dest.data(), sdl->dest.data(), pixels, largest, sdlMean);
    // A mean above 2 channel steps for any peer marks the run as failed, and the timing loop then
    // does no iterations. sdlMean stays 0 when SDL takes no part.
    if (pixmanMean > 2 || llvmpipeMean > 2 || sdlMean > 2) state.SkipWithError("a peer drew a different picture");

    double mine = 0, pixmanTime = 0, llvmpipeTime = 0, sdlTime = 0;
    int64_t quads = 0;
    for (auto _ : state) {
        const double t = beside_peer::Seconds(ours);
        // An empty callback only counts the grid, adding 130 quads outside the timed section.
        quads += EachCentre([](int, int) {});
        // Only our own time is reported as the iteration time; the peers' times go into the ratios
        // alone.
        state.SetIterationTime(t);
        mine += t;
        pixmanTime += beside_peer::Seconds([&] { pixman.DrawAll(); });
        llvmpipeTime += beside_peer::Seconds([&] { llvmpipe.DrawAll(); });
        if (sdl) sdlTime += beside_peer::Seconds([&] { sdl->DrawAll(); });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(quads * kRasterSize * kRasterSize);
    // Both totals cover the same passes, so their ratio is the relative speed: 6 ms for pixman
    // against 2 ms for ours gives 3.
    state.counters["vs_pixman"] = pixmanTime / mine;
    state.counters["vs_llvmpipe"] = llvmpipeTime / mine;
    state.counters["pixman_mean_difference"] = pixmanMean;
    state.counters["llvmpipe_mean_difference"] = llvmpipeMean;
    if (sdl) {
        state.counters["vs_sdl2"] = sdlTime / mine;
        state.counters["sdl2_mean_difference"] = sdlMean;
    }
}

// UseManualTime makes the benchmark use the value from SetIterationTime. Without it the peers'
// drawing would count towards our time.
BENCHMARK_CAPTURE(BesidePeers, rotated_point, 30, false, false)->UseManualTime();
BENCHMARK_CAPTURE(BesidePeers, rotated_bilinear, 30, true, false)->UseManualTime();
BENCHMARK_CAPTURE(BesidePeers, rotated_point_vertex_alpha, 30, false, true)->UseManualTime();
BENCHMARK_CAPTURE(BesidePeers, rotated_bilinear_vertex_alpha, 30, true, true)->UseManualTime();
BENCHMARK_CAPTURE(BesidePeers, aligned_point_vertex_alpha, 0, false, true)->UseManualTime();
BENCHMARK_CAPTURE(BesidePeers, aligned_bilinear_vertex_alpha, 0, true, true)->UseManualTime();

}  // namespace
