// Drawing an animation: the transformed path batches pixel-space triangles of compatible chunks
// into few calls; the untransformed path hands each chunk to the device with its matrices.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/d3d/d3d_interface.h"
#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "platform/d3d9/device.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel::a3d {

namespace {

// Sets the size of the batch buffer, three vertices per triangle, so 15000 vertices. A single
// chunk above this limit is not drawn on the transformed path.
constexpr std::int32_t kMaxBatchTriangles = 5000;
// A batch that has grown past this takes no further chunk. At 900 triangles it may still accept
// 400 more; at the resulting 1300 the next chunk starts a new batch.
constexpr std::int32_t kJoinableBatchTriangles = 1000;

// The batch buffer of the transformed path (main thread only).
std::vector<Brio::TriVertex>& batch_buffer() {
    // Allocated on first use and kept. Every batch is built in this one buffer, so a batch must be
    // flushed before another drawing pass starts filling it.
    static std::vector<Brio::TriVertex> buffer(static_cast<std::size_t>(kMaxBatchTriangles) * 3);
    return buffer;
}

// A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64. Zero
// and negative sizes are refused first.
bool power_of_two(std::int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// The sixteen floats keep their order, so the row vector convention of the math code carries over
// to the device.
Brio::Matrix4 device_matrix(const math::Matrix4& m) {
    Brio::Matrix4 out;
    std::copy(m.data(), m.data() + 16, out.m);
    return out;
}

// What the drawing context holds that the paths change, put back when they are done.
struct SavedDrawState {
    // Construct this before the first change to the context, as the values are read here and
    // written back by the destructor. The colour set by apply_look is not among them.
    explicit SavedDrawState(Brio::Graphics& g)
        : g(g),
          draw_mode(g.GetDrawMode()),
          colorize(g.GetColorizeImages()),
          repeat{g.GetMeshFlagB(), g.GetMeshFlagC(), g.GetMeshFlagD(), g.GetMeshFlagE()},
          second(g.GetAuxTexture()),
          fog_enabled(g.GetAuxEnabled()),
          fog_density(g.GetAuxValue()),
          fog_color(g.GetAuxColor()) {}
    // Separate from the constructor, so that the context's own fog is already saved when the
    // animation's fog replaces it.
    void set_fog(const Fog& fog) {
        g.SetAuxEnabled(fog.enabled());
        g.SetAuxValue(fog.density());
        g.SetAuxColor(fog.color());
    }
    // Leaves the fog alone, so render_ut can call this between chunks while the animation's fog
    // stays in force until the end.
    void restore_modes() {
        g.SetDrawMode(draw_mode);
        g.SetColorizeImages(colorize);
        set_repeat(repeat);
        g.SetAuxTexture(second);
    }
    // The order is fixed by chunk_look: diffuse u, diffuse v, second u, second v.
    void set_repeat(const bool (&flags)[4]) {
        g.SetMeshFlagB(flags[0]);
        g.SetMeshFlagC(flags[1]);
        g.SetMeshFlagD(flags[2]);
        g.SetMeshFlagE(flags[3]);
    }
    ~SavedDrawState() {
        restore_modes();
        g.SetAuxTexture(nullptr);
        g.SetAuxEnabled(fog_enabled);
        g.SetAuxValue(fog_density);
        g.SetAuxColor(fog_color);
    }

    Brio::Graphics& g;
    std::int32_t draw_mode;
    bool colorize;
    bool repeat[4];
    Brio::Image* second;
    bool fog_enabled;
    float fog_density;
    Brio::Color fog_color;
};

// How one chunk is drawn: colour, mode, textures and flags.
struct ChunkLook {
    // No filled look can equal this start value, because chunk_look keeps the channels within 0 to
    // 255 and the alpha within 1 to 255.
    Brio::Color color{-1, -1, -1, -1};
    std::int32_t draw_mode = -1;
    Brio::Image* texture = nullptr;
    Brio::Image* second = nullptr;
    bool colorize = false;
    bool repeat[4] = {false, false, false, false};

    bool same_as(const ChunkLook& o) const {
        return !(color != o.color) && draw_mode == o.draw_mode && colorize == o.colorize && second == o.second &&
               texture == o.texture;
    }
};

// False when the chunk is not drawn (filtered, invisible alpha or no image).
bool chunk_look(const Material& material, float chunk_alpha, int red, int green, int blue, int alpha,
                int draw_mode_override, int draw_mode_filter, ChunkLook& look) {
    // The filter is compared with the material's own mode, not with the override, and -1 lets
    // every mode through.
    if (draw_mode_filter != -1 && material.draw_mode() != draw_mode_filter) return false;
    // Alphas and colours driven by the file's tracks may be huge or not numbers at all: the
    // packed colour takes 0 to 255 a channel, so each is held there (a larger one would spill
    // into its neighbour).
    const double exact = static_cast<double>(alpha) * (static_cast<double>(chunk_alpha) * 255) / 255;
    // Written as a negated >= so that NaN is refused too. Anything below 1 would be cut to alpha 0
    // and show nothing. With alpha 255 and a chunk alpha of 0.5, exact is 127.5 and the packed
    // alpha 127.
    if (!(exact >= 1) || !material.diffuse_map().image()) return false;
    // The limit is tested before the cast, since converting a double too large for int is
    // undefined.
    const int a = exact >= 255 ? 255 : static_cast<int>(exact);
    const Brio::Color& c = material.color();
    // Multiplies in 64 bits so that a large channel and tint can't overflow before the clamp. A
    // channel of 200 tinted by 128 gives 25600 / 255 = 100.
    auto tinted = [](std::int32_t channel, int by) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{channel} * by / 255, 0, 255));
    };
    // The drawing context's colorize switch drops the whole colour; a material without its
    // colour flag still fades with the chunk's alpha.
    if (material.color_flag()) {
        look.color = Brio::Color(tinted(c.mRed, red), tinted(c.mGreen, green), tinted(c.mBlue, blue), a);
    } else {
        look.color = Brio::Color(255, 255, 255, a);
    }
    // Always on, so that the alpha worked out above takes effect even for a material without its
    // colour flag.
    look.colorize = true;
    look.draw_mode = draw_mode_override != -1 ? draw_mode_override : material.draw_mode();
    // Plain pointers; the material's maps keep the images alive, so a look must not be kept longer
    // than they do.
    look.texture = material.diffuse_map().image().get();
    look.second = material.second_map().image().get();
    look.repeat[0] = material.diffuse_map().repeat_u();
    look.repeat[1] = material.diffuse_map().repeat_v();
    look.repeat[2] = material.second_map().repeat_u();
    look.repeat[3] = material.second_map().repeat_v();
    return true;
}

// Overwrites the modes, repeat flags and second texture of the context, so it takes the saved
// state as a sign that they will be put back.
void apply_look(SavedDrawState& state, const ChunkLook& look) {
    Brio::Graphics& g = state.g;
    g.SetColor(look.color);
    g.SetDrawMode(look.draw_mode);
    g.SetColorizeImages(look.colorize);
    state.set_repeat(look.repeat);
    g.SetAuxTexture(look.second);
}

// Without a process host the answer is false, which sends render_ut to the transformed path.
bool host_is_3d() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host && host->Is3D();
}

}  // namespace

void Animation::render(Brio::Graphics& g, const math::Matrix4& matrix, float t, int red, int green, int blue, int alpha,
                       int draw_mode_override, int draw_mode_filter) {
    ProfileScope scope("a3d::Animation::render");
    // Both paths take the same arguments, and -1 means no override and no filter to each of them.
    if (ut_flag_) {
        render_ut(g, matrix, t, red, green, blue, alpha, draw_mode_override, draw_mode_filter);
    } else {
        render_t(g, matrix, t, red, green, blue, alpha, draw_mode_override, draw_mode_filter);
    }
}

void Animation::render_at(Brio::Graphics& g, float x, float y, float t, float scale, int red, int green, int blue,
                          int alpha, int draw_mode_override) {
    // Scales all three axes alike, so depth keeps its proportion to the size on screen; the move
    // leaves z alone. The filter is passed as -1, so materials of every mode are drawn.
    const math::Matrix4 m =
        math::translate(math::diagonal(math::Vector4f(scale, scale, scale, 1)), math::Vector3f(x, y, 0));
    render(g, m, t, red, green, blue, alpha, draw_mode_override, -1);
}

void Animation::render_at(Brio::Graphics& g, const math::Point2<float>& at, float t, float scale, int red, int green,
                          int blue, int alpha, int draw_mode_override) {
    render_at(g, at.x, at.y, t, scale, red, green, blue, alpha, draw_mode_override);
}

void Animation::render_mirrored_at(Brio::Graphics& g, float x, float y, float t, float scale, int red, int green,
                                   int blue, int alpha) {
    // Only the x scale is negated, which swaps left and right about the animation's own origin.
    // The material's modes are neither overridden nor filtered here.
    const math::Matrix4 m =
        math::translate(math::diagonal(math::Vector4f(-scale, scale, scale, 1)), math::Vector3f(x, y, 0));
    render(g, m, t, red, green, blue, alpha, -1, -1);
}

namespace {

// Draws chunks [first, last) of the list on the transformed path, batching compatible ones.
void draw_transformed_chunks(Brio::Graphics& g, SavedDrawState& state, const Animation::ChunkList& chunks,
                             std::size_t first, std::size_t last, const math::Matrix4& matrix, int red, int green,
                             int blue, int alpha, int draw_mode_override, int draw_mode_filter) {
    std::vector<Brio::TriVertex>& buffer = batch_buffer();
    ChunkLook batch;
    std::int32_t batch_triangles = 0;
    // The bounds start inside out, so the first vertex sets all four sides. They are reset the
    // same way after each flush.
    float left = 1000000, top = 1000000, right = -1000000, bottom = -1000000;
    // The context's offset enters the bounds only. The vertices written to the buffer stay without
    // it.
    const float tx = g.mOffsetX, ty = g.mOffsetY;
    Brio::Image* target = g.mTargetImage;
    const float target_width = target ? static_cast<float>(target->GetWidth()) : 0;
    const float target_height = target ? static_cast<float>(target->GetHeight()) : 0;

    auto flush = [&] {
        // A batch that lies wholly beyond one edge of the target is dropped without a draw call;
        // touching the edge is enough to draw it. The counters are reset either way.
        if (batch_triangles > 0 && right >= 0 && bottom >= 0 && left <= target_width && top <= target_height) {
            ProfileScope draw("a3d::Animation::render.DrawTrianglesTex");
            apply_look(state, batch);
            g.DrawTrianglesTex(batch.texture, buffer.data(), batch_triangles);
            // Taken off after each draw so that the next user of the context does not inherit this
            // batch's second texture.
            g.SetAuxTexture(nullptr);
        }
        batch_triangles = 0;
        left = top = 1000000;
        right = bottom = -1000000;
    };

    // Only the flat part of the matrix is used, as the vertices are already in pixels: x and y are
    // scaled, turned and moved, while z and rhw stay as projected.
    const float m00 = matrix.m[0][0], m01 = matrix.m[0][1], m10 = matrix.m[1][0], m11 = matrix.m[1][1];
    const float m30 = matrix.m[3][0], m31 = matrix.m[3][1];
    for (std::size_t i = first; i < last; ++i) {
        const Animation::RenderChunk& chunk = *chunks[i];
        const auto n = static_cast<std::int32_t>(chunk.vertices.size() / 3);
        // Chunks are never split across batches, so one that exceeds the buffer is left out, as is
        // one without a whole triangle.
        if (n > kMaxBatchTriangles || n == 0) continue;
        ChunkLook look;
        if (!chunk_look(*chunk.material, chunk.alpha, red, green, blue, alpha, draw_mode_override, draw_mode_filter,
                        look))
            continue;
        if (batch_triangles > 0) {
            // Joining needs the same look, texture sides that are powers of two, and room left in
            // the buffer. The texture is never null here, because chunk_look turns down a material
            // without an image.
            const bool joins = power_of_two(batch.texture->GetWidth()) && power_of_two(batch.texture->GetHeight()) &&
                               look.same_as(batch) && batch_triangles <= kJoinableBatchTriangles &&
                               batch_triangles + n <= kMaxBatchTriangles;
            // Must come before the new look is stored and its vertices copied: the flush draws
            // with the old look, and the copy then starts again at the front of the buffer.
            if (!joins) flush();
        }
        batch = look;
        ProfileScope copy("a3d::Animation::render.copy_triangles");
        Brio::TriVertex* out = buffer.data() + static_cast<std::size_t>(batch_triangles) * 3;
        for (const Brio::TriVertex& v : chunk.vertices) {
            *out = v;
            const float x = v.x * m00 + v.y * m10 + m30;
            const float y = v.x * m01 + v.y * m11 + m31;
            out->x = x;
            out->y = y;
            left = std::min(left, x + tx);
            right = std::max(right, x + tx);
            top = std::min(top, y + ty);
            bottom = std::max(bottom, y + ty);
            ++out;
        }
        batch_triangles += n;
    }
    // Draws what the last chunks left in the buffer; nothing else would flush them.
    flush();
}

// FNV-1a over bytes, continued from `hash`.
std::uint64_t hash_bytes(std::uint64_t hash, const void* data, std::size_t size) {
    // Passing the previous result back in chains several pieces into one hash, so their order
    // matters. The product wraps modulo 2^64, as unsigned arithmetic allows.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    return hash;
}

constexpr std::uint64_t kHashStart = 14695981039346656037ULL;

// What decides a chunk's pixels: its look and its vertices where they land. A chunk that shows
// a video changes without either, so it never counts as still (0).
std::uint64_t chunk_print(const Animation::RenderChunk& chunk, const math::Matrix4& matrix, int red, int green,
                          int blue, int alpha) {
    if (chunk.material->diffuse_map().shows_video() || chunk.material->second_map().shows_video()) return 0;
    ChunkLook look;
    std::uint64_t hash = kHashStart;
    // Uses no override and no filter, as the draws in render_keeping_still_front do. If those
    // changed, the print would describe another look than the one drawn. A chunk that is not drawn
    // still gets a print from its matrix and vertices.
    if (chunk_look(*chunk.material, chunk.alpha, red, green, blue, alpha, -1, -1, look)) {
        const std::int32_t colour[4] = {look.color.mRed, look.color.mGreen, look.color.mBlue, look.color.mAlpha};
        hash = hash_bytes(hash, colour, sizeof colour);
        hash = hash_bytes(hash, &look.draw_mode, sizeof look.draw_mode);
        // Images count by address, not by content, which is why maps that show a video are ruled
        // out at the top.
        hash = hash_bytes(hash, &look.texture, sizeof look.texture);
        hash = hash_bytes(hash, &look.second, sizeof look.second);
        hash = hash_bytes(hash, look.repeat, sizeof look.repeat);
    }
    hash = hash_bytes(hash, matrix.data(), 16 * sizeof(float));
    if (!chunk.vertices.empty())
        hash = hash_bytes(hash, chunk.vertices.data(), chunk.vertices.size() * sizeof(Brio::TriVertex));
    // 0 is reserved for chunks that never count as still, so a real hash of 0 is moved to 1.
    return hash == 0 ? 1 : hash;
}

// The picture's covered runs written into the device's target inside the clip, as drawing the
// picture would leave them (its other pixels are empty), without the rasteriser's blend; false
// when the target is not the device's. The picture's pixels stand for its key, so a frame that
// writes them again is seen to be the same without comparing them.
bool write_runs(Brio::Graphics& g, const std::shared_ptr<Brio::MemoryImage>& picture, std::uint64_t key,
                const std::vector<Animation::StillFront::Run>& runs) {
    // Only the host's screen comes here (render_keeping_still_front); its device is the host's.
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // Any missing link, from the host to the picture's bits, ends in false, and the caller draws
    // the picture in the ordinary way.
    Brio::D3DInterface* d3d = host ? host->GetD3DInterface() : nullptr;
    platform::d3d9::Device* device = d3d ? d3d->GetDevice() : nullptr;
    const std::uint32_t* bits = picture->GetBits();
    if (!device || !bits) return false;
    const Brio::Rect& clip = g.mClipRect;
    const std::int32_t width = picture->GetWidth();
    for (const Animation::StillFront::Run& run : runs) {
        if (run.y < clip.mY || run.y >= clip.mY + clip.mHeight) continue;
        // Runs and the clip exclude their right end: a run from 10 to 50 under a clip at 20 with
        // width 20 becomes 20 to 40. A run left empty by this is skipped.
        const std::int32_t left = std::max(run.left, clip.mX);
        const std::int32_t right = std::min(run.right, clip.mX + clip.mWidth);
        if (left >= right) continue;
        const platform::d3d9::RectL rect{left, run.y, right, run.y + 1};
        // The source pointer is moved to the run's first pixel and the stride stays that of the
        // full picture, 4 bytes a pixel. If a write fails halfway, the rows already written hold
        // the picture's own pixels, so the caller can draw all of it over them.
        if (device->write_render_target(bits + std::ptrdiff_t(run.y) * width + left, width * 4, rect, key, picture) !=
            platform::d3d9::kOk)
            return false;
    }
    return true;
}

// Every pixel either opaque or empty: such a picture copies over anything as its chunks draw.
// The opaque pixels' runs along the rows go into `runs`.
bool covers_whole_or_nothing(Brio::RTImage& picture, std::vector<Animation::StillFront::Run>& runs) {
    runs.clear();
    const std::uint32_t* bits = picture.GetBits();
    if (!bits) return false;
    const std::int32_t width = picture.GetWidth(), height = picture.GetHeight();
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* row = bits + std::ptrdiff_t(y) * width;
        std::int32_t start = -1;
        // Goes one step past the row, where alpha counts as 0, so a run that touches the right
        // edge is closed as well. With width 4 and alphas 0, 255, 255, 255 the run is 1 to 4.
        for (std::int32_t x = 0; x <= width; ++x) {
            const std::uint32_t a = x < width ? row[x] >> 24 : 0;
            // A partly transparent pixel would have to be blended with what lies beneath, which a
            // plain copy can't do, so one of them refuses the whole picture.
            if (a != 0 && a != 255) return false;
            if (a == 255 && start < 0) start = x;
            if (a != 255 && start >= 0) {
                runs.push_back({y, start, x});
                start = -1;
            }
        }
    }
    return true;
}

}  // namespace

void Animation::render_t(Brio::Graphics& g, const math::Matrix4& matrix, float t, int red, int green, int blue,
                         int alpha, int draw_mode_override, int draw_mode_filter) {
    ProfileScope scope("a3d::Animation::render_t");
    // Lives to the end of the call, so its destructor puts the context back after the last batch
    // has been flushed.
    SavedDrawState state(g);
    const ChunkList& chunks = get_render_chunks(t);
    state.set_fog(fog_);
    draw_transformed_chunks(g, state, chunks, 0, chunks.size(), matrix, red, green, blue, alpha, draw_mode_override,
                            draw_mode_filter);
}

Animation::StillFront::StillFront() = default;
Animation::StillFront::~StillFront() = default;

// Chunks are sorted far to near, so those at the head of the list lie under the rest. As long as
// the head looks the same from frame to frame, it is drawn once into a picture and copied, and
// only the chunks after it are drawn anew. The caller holds `kept` between frames and passes the
// same one for the same animation.
void Animation::render_keeping_still_front(Brio::Graphics& g, const math::Matrix4& matrix, float t, int red, int green,
                                           int blue, int alpha, StillFront& kept) {
    ProfileScope scope("a3d::Animation::render_keeping_still_front");
    Brio::Image* target = g.mTargetImage;
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // A picture copies whole pixels only.
    const bool whole_pixels = g.mOffsetX == std::floor(g.mOffsetX) && g.mOffsetY == std::floor(g.mOffsetY);
    // In these cases the copy can't stand in for drawing, so the frame is rendered normally and
    // `kept` is left as it was.
    if (ut_flag_ || fog_.enabled() || !target || !host || !host->Is3DScreen(*target) || !whole_pixels) {
        render(g, matrix, t, red, green, blue, alpha, -1, -1);
        return;
    }
    const ChunkList& chunks = get_render_chunks(t);
    std::vector<std::uint64_t> prints(chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i)
        prints[i] = chunk_print(*chunks[i], matrix, red, green, blue, alpha);
    std::size_t still = 0;
    // Counts only from the head and stops at the first changed or moving chunk: prints 7, 9, 4
    // against kept 7, 9, 5 give 2. A still chunk behind a changed one can't be included, as it has
    // to be painted after it.
    while (still < prints.size() && still < kept.chunks.size() && prints[still] != 0 &&
           prints[still] == kept.chunks[still])
        ++still;
    // Stored after the comparison, ready for the next frame. On the first call nothing is kept, so
    // no chunk counts as still and all are drawn.
    kept.chunks = prints;

    SavedDrawState state(g);
    state.set_fog(fog_);
    std::uint64_t key = kHashStart;
    if (still > 0) {
        // The key covers the still chunks' prints plus the offset and target size, because the
        // picture is made in the target's pixels and fits no other placement.
        key = hash_bytes(key, prints.data(), still * sizeof(std::uint64_t));
        const float place[4] = {g.mOffsetX, g.mOffsetY, static_cast<float>(target->GetWidth()),
                                static_cast<float>(target->GetHeight())};
        key = hash_bytes(key, place, sizeof place);
    }
    // A front already kept or already refused is not drawn again, so a still scene pays for the
    // extra pass once, not on every frame.
    if (still > 0 && key != kept.key && key != kept.refused) {
        // Drawn alone into a picture of its own, over nothing.
        std::shared_ptr<Brio::RTImage>& drawn = kept.target;
        if (!drawn || drawn->GetWidth() != target->GetWidth() || drawn->GetHeight() != target->GetHeight()) {
            drawn = std::make_shared<Brio::RTImage>(host);
            drawn->Create(target->GetWidth(), target->GetHeight());
        }
        {
            Brio::Graphics front(drawn.get());
            front.BeginDraw();
            // The same offset makes the chunks land on the pixels they would take on the real
            // target.
            front.mOffsetX = g.mOffsetX;
            front.mOffsetY = g.mOffsetY;
            {
                // The inner scope ends first, so the modes are restored before EndDraw. Fog needs
                // no setting, as an animation with fog has already left above.
                SavedDrawState front_state(front);
                draw_transformed_chunks(front, front_state, chunks, 0, still, matrix, red, green, blue, alpha, -1, -1);
            }
            front.EndDraw();
        }
        if (covers_whole_or_nothing(*drawn, kept.runs)) {
            auto picture = std::make_shared<Brio::MemoryImage>(host);
            picture->SetBits(drawn->GetBits(), drawn->GetWidth(), drawn->GetHeight(), true);
            kept.picture = picture;
            // Tells the drawing below how many chunks the picture replaces. It belongs to the key
            // stored with it, so the two must be updated together.
            kept.count = still;
            kept.key = key;
        } else {
            // Remembers the key of a front with partly transparent pixels; until it changes, its
            // chunks are drawn directly.
            kept.refused = key;
        }
        // The device's copy is needed again only for another front.
        drawn.reset();
    }
    std::size_t first = 0;
    // After a refusal the key differs from the kept one, so `first` stays 0 and every chunk is
    // drawn.
    if (still > 0 && key == kept.key && kept.picture) {
        // DrawImage below needs its own colour and modes, and the colour is not covered by
        // SavedDrawState, so all three are held here and put back before the remaining chunks.
        const Brio::Color colour = g.GetColor();
        const bool colorize = g.GetColorizeImages();
        const std::int32_t mode = g.GetDrawMode();
        if (!write_runs(g, kept.picture, kept.key, kept.runs)) {
            // White and colourised: the device's plainest path, which keeps every texel as it is.
            g.SetColor(Brio::Color(255, 255, 255, 255));
            g.SetColorizeImages(true);
            g.SetDrawMode(0);
            // The picture already includes the offset, so it is drawn at the negated one to start
            // at the target's corner: with an offset of 30 it goes to -30. The casts lose nothing,
            // as fractional offsets were turned away above.
            g.DrawImage(kept.picture.get(), static_cast<int>(-g.mOffsetX), static_cast<int>(-g.mOffsetY));
        }
        g.SetDrawMode(mode);
        g.SetColorizeImages(colorize);
        g.SetColor(colour);
        first = kept.count;
    }
    // The chunks after the picture are nearer, so they are painted over it in the usual order.
    draw_transformed_chunks(g, state, chunks, first, chunks.size(), matrix, red, green, blue, alpha, -1, -1);
}

void Animation::render_ut(Brio::Graphics& g, const math::Matrix4& matrix, float t, int red, int green, int blue,
                          int alpha, int draw_mode_override, int draw_mode_filter) {
    ProfileScope scope("a3d::Animation::render_ut");
    // Decided before anything is saved or changed, since render_t saves and restores the context
    // itself.
    if (!host_is_3d()) {
        render_t(g, matrix, t, red, green, blue, alpha, draw_mode_override, draw_mode_filter);
        return;
    }
    SavedDrawState state(g);
    // The view decides the chunks' depths, so the camera is chosen by posing first.
    set_time(t);
    const math::Matrix4 camera_view = current_camera_ ? current_camera_->view() : math::Matrix4();
    // A copy, so that sorting does not reorder the cached list; only the pointers are duplicated,
    // not the vertices.
    ChunkListUT chunks = get_render_chunks_ut(t, camera_view);
    // Same rule as on the transformed path: far to near, with the object order deciding between
    // equal depths.
    std::stable_sort(chunks.begin(), chunks.end(),
                     [](const boost::shared_ptr<RenderChunkUT>& a, const boost::shared_ptr<RenderChunkUT>& b) {
                         return a->depth > b->depth;
                     });
    math::Matrix4 view;
    if (current_camera_) {
        // The caller's matrix is applied before the camera's view. It takes no part in the depths,
        // which were measured with the camera's view alone.
        view = math::multiply(matrix, current_camera_->view());
        g.SetMatrix1(device_matrix(current_camera_->projection()));
    } else {
        // The caller's matrix works in pixels with y downwards, the device's view with y upwards,
        // so y is flipped before the matrix and back after it. The half pixel is taken off before
        // the matrix. The eye looks at (512, -384), the flipped centre of a 1024 by 768 picture,
        // which the orthographic projection below spans.
        const math::Matrix4 flip = math::diagonal(math::Vector4f(1, -1, 1, 1));
        const math::Matrix4 eye =
            math::look_at(math::Vector3f(512, -384, -10000), math::Vector3f(512, -384, 0), math::Vector3f(0, 1, 0));
        view = math::multiply(math::multiply(flip, math::pre_translate(math::Vector3f(-0.5f, -0.5f, 0), matrix)),
                              math::multiply(flip, eye));
        g.SetMatrix1(device_matrix(math::orthographic(0, 1000000, 1024, 768)));
    }
    g.SetMatrix0(device_matrix(view));
    state.set_fog(fog_);
    for (const boost::shared_ptr<RenderChunkUT>& chunk : chunks) {
        const auto n = static_cast<std::int32_t>(chunk->vertices.size() / 3);
        // Objects whose mesh or morph was unusable arrive here as empty chunks and are passed
        // over.
        if (n == 0) continue;
        ChunkLook look;
        if (!chunk_look(*chunk->material, chunk->alpha, red, green, blue, alpha, draw_mode_override, draw_mode_filter,
                        look))
            continue;
        ProfileScope draw("a3d::Animation::render.DrawTrianglesTex");
        apply_look(state, look);
        // Vertices are still in model space and their texture coordinates untouched, so all three
        // matrices have to be handed over again for each chunk before its draw.
        g.SetMatrix2(device_matrix(chunk->world));
        g.SetMatrix3(device_matrix(*chunk->diffuse_texture_matrix));
        g.SetMatrix4(device_matrix(*chunk->second_texture_matrix));
        g.DrawMeshTriangles(look.texture, chunk->vertices.data(), n);
        // Returns the modes to the caller's after each chunk; the next apply_look sets its own.
        // The fog remains until `state` is destroyed.
        state.restore_modes();
    }
}

}  // namespace quill::kestrel::a3d
