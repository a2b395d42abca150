// The device: state keeping, vertex processing and clipping, targets, scenes, loss and presentation.
#include "platform/d3d9/device.h"

#include "platform/d3d9/device_frame.h"
#include "platform/d3d9/rasterizer.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::d3d9 {

using detail::RVertex;

std::uint32_t float_state(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

namespace {

float state_float(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Where the parts of one vertex lie in the caller's memory.
struct Layout {
    bool valid = false;
    bool pretransformed = false;
    std::uint32_t size = 0;
    int diffuse = -1;
    int tex = 0;
    int tex_count = 0;
};

// Walks the vertex parts in their fixed order, adding up the offset as it goes. A pretransformed
// position with diffuse and one texture set gives diffuse at 16, tex at 20 and size 28; adding
// specular moves tex to 24 and size to 32. A code without one of the two known position types
// returns an invalid layout.
Layout parse_fvf(std::uint32_t fvf) {
    Layout l;
    std::uint32_t at = 0;
    const std::uint32_t position = fvf & 0x00E;
    if (position == kFvfXyz) at = 12;
    else if (position == kFvfXyzRhw) {
        at = 16;
        l.pretransformed = true;
    } else {
        return l;
    }
    if (fvf & 0x010) at += 12;  // normal, not used
    if (fvf & 0x020) at += 4;   // point size, not used
    if (fvf & kFvfDiffuse) {
        l.diffuse = int(at);
        at += 4;
    }
    if (fvf & kFvfSpecular) at += 4;
    l.tex = int(at);
    l.tex_count = int((fvf & kFvfTexCountMask) >> kFvfTexCountShift);
    // Each coordinate set is counted as two floats, 8 bytes, which is also the step
    // transform_vertices uses to reach a set.
    at += std::uint32_t(l.tex_count) * 8;
    l.size = at;
    l.valid = true;
    return l;
}

// Turns a primitive count into the number of vertices the caller must supply: 4 triangles need 12
// vertices as a list but 6 as a strip or fan. Zero marks an unknown type, which draw_primitive_up
// rejects.
std::uint32_t vertex_count(PrimitiveType type, std::uint32_t count) {
    switch (type) {
    case kPointList: return count;
    case kLineList: return count * 2;
    case kLineStrip: return count + 1;
    case kTriangleList: return count * 3;
    case kTriangleStrip:
    case kTriangleFan: return count + 2;
    default: return 0;
    }
}

// Treats the vector as a row multiplied from the left, so m[12] to m[14] hold the translation. The
// input is still read while the output is written, so the two arrays must not be the same.
void transform(const Matrix& m, const double in[4], double out[4]) {
    for (int j = 0; j < 4; ++j) out[j] = in[0] * m.m[j] + in[1] * m.m[4 + j] + in[2] * m.m[8 + j] + in[3] * m.m[12 + j];
}

// With row vectors the left factor acts first: multiply(world, view) moves a vertex to world space
// and then to eye space. Swapping the arguments changes the result.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
            r.m[i * 4 + j] = s;
        }
    return r;
}

// A vertex before projection: clip-space position and its screen attributes.
struct ClipVertex {
    double x = 0, y = 0, z = 0, w = 1;
    RVertex v;
};

// Blends the four 8-bit channels separately and rounds each to the nearest value, so halfway
// between 0 and 255 gives 128. The clamp keeps a channel from spilling into its neighbour when it
// is shifted back into place.
std::uint32_t lerp_color(std::uint32_t a, std::uint32_t b, double t) {
    if (a == b) return a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 255u, cb = (b >> shift) & 255u;
        out |= std::uint32_t(std::clamp(std::lround(ca + (cb - ca) * t), 0L, 255L)) << shift;
    }
    return out;
}

// Before the divide by w, attributes vary linearly along an edge, so a plain blend is right for
// texture coordinates here. The screen position and rhw inside v are left alone because project
// fills them in afterwards.
ClipVertex lerp_clip(const ClipVertex& a, const ClipVertex& b, double t) {
    ClipVertex r;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    r.z = a.z + (b.z - a.z) * t;
    r.w = a.w + (b.w - a.w) * t;
    for (int s = 0; s < 2; ++s) {
        r.v.tu[s] = float(a.v.tu[s] + (b.v.tu[s] - a.v.tu[s]) * t);
        r.v.tv[s] = float(a.v.tv[s] + (b.v.tv[s] - a.v.tv[s]) * t);
    }
    r.v.fog = float(a.v.fog + (b.v.fog - a.v.fog) * t);
    r.v.diffuse = lerp_color(a.v.diffuse, b.v.diffuse, t);
    return r;
}

// Screen-space vertices between a and b, perspective-correct through their rhw.
RVertex lerp_screen(const RVertex& a, const RVertex& b, double t) {
    RVertex r = a;
    r.x = float(a.x + (double(b.x) - a.x) * t);
    r.y = float(a.y + (double(b.y) - a.y) * t);
    r.z = float(a.z + (double(b.z) - a.z) * t);
    const double rhw = a.rhw + (double(b.rhw) - a.rhw) * t;
    r.rhw = float(rhw);
    // Texture coordinates are blended as coordinate times rhw and divided back afterwards. With tu
    // 0 at rhw 1 and tu 1 at rhw 0.5, the midpoint has rhw 0.75 and tu 0.25 / 0.75, about 0.33
    // rather than 0.5. A zero rhw yields zero coordinates instead of a division by zero.
    const double inv = rhw != 0 ? 1.0 / rhw : 0;
    for (int s = 0; s < 2; ++s) {
        r.tu[s] = float((a.tu[s] * a.rhw + (double(b.tu[s]) * b.rhw - double(a.tu[s]) * a.rhw) * t) * inv);
        r.tv[s] = float((a.tv[s] * a.rhw + (double(b.tv[s]) * b.rhw - double(a.tv[s]) * a.rhw) * t) * inv);
    }
    r.fog = float(a.fog + (double(b.fog) - a.fog) * t);
    r.diffuse = lerp_color(a.diffuse, b.diffuse, t);
    return r;
}

// One pass of polygon clipping against dist(v) >= 0.
template <class V, class Dist, class Lerp>
void clip_pass(const std::vector<V>& in, std::vector<V>& out, Dist dist, Lerp lerp) {
    out.clear();
    const size_t n = in.size();
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i) {
        // The index wraps, so the first vertex is paired with the last one and the closing edge is
        // clipped as well.
        const V& prev = in[(i + n - 1) % n];
        const V& cur = in[i];
        const double dp = dist(prev), dc = dist(cur);
        if (dc >= 0) {
            // The crossing lies where the blended distance is zero: distances -1 and 3 give t = -1
            // / -4 = 0.25. The two distances have different signs here, so the divisor cannot be
            // zero. The crossing goes in before the current vertex to keep the winding order.
            if (dp < 0) out.push_back(lerp(prev, cur, dp / (dp - dc)));
            out.push_back(cur);
        } else if (dp >= 0) {
            out.push_back(lerp(prev, cur, dp / (dp - dc)));
        }
    }
}

// A NaN coordinate fails both comparisons, so such a vertex counts as outside and goes on to the
// slower path, where screen_polygon drops it.
bool inside_guard(const RVertex& v) {
    return std::fabs(v.x) <= detail::kGuardBand && std::fabs(v.y) <= detail::kGuardBand;
}

bool finite(const RVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.rhw); }

// Work space of draws, kept to avoid allocating per call.
struct DrawScratch {
    std::vector<ClipVertex> clip;
    std::vector<RVertex> screen;
    std::vector<ClipVertex> poly_a, poly_b;
    std::vector<RVertex> poly_screen, spoly_a, spoly_b;
};

}  // namespace

// Wraps the file-local scratch type in the device's own nested type, so PrimitiveClipper can take
// it by its base without needing access to Device.
struct Device::Scratch : DrawScratch {};

Device::Device(const PresentParameters& params, const Caps& caps, const DisplayMode& mode)
    : params_(params),
      caps_(caps),
      mode_(mode),
      scratch_(std::make_unique<Scratch>()),
      waiting_(std::make_unique<Frame>()),
      shown_(std::make_unique<Frame>()) {
    // The order matters: set_defaults takes the viewport size from params_, and make_back_buffer
    // is what replaces zero sizes there with real ones.
    make_back_buffer();
    set_defaults();
}

Device::~Device() { let_go(*waiting_); }

// A zero width or height is filled in on its own: a request of 0 by 480 on an 800 by 600 client
// area gives 800 by 480. Without a usable window the fallback is 640 by 480, and a client area of
// zero size counts as 1 pixel.
void Device::make_back_buffer() {
    std::uint32_t w = params_.back_buffer_width, h = params_.back_buffer_height;
    if ((w == 0 || h == 0) && params_.device_window && !params_.device_window->message_only()) {
        const window::Size size = params_.device_window->client_size();
        if (w == 0) w = std::uint32_t(std::max(size.width, 1));
        if (h == 0) h = std::uint32_t(std::max(size.height, 1));
    }
    if (w == 0) w = 640;
    if (h == 0) h = 480;
    // The resolved size and format are written back, so later readers of params_ see real values.
    // The surface itself is created as X8R8G8B8 whatever format was asked for.
    params_.back_buffer_width = w;
    params_.back_buffer_height = h;
    if (params_.back_buffer_format == kFormatUnknown) params_.back_buffer_format = mode_.format;
    back_buffer_ = std::make_shared<Surface>(w, h, kFormatX8R8G8B8, kPoolDefault, kUsageRenderTarget);
    render_target_ = back_buffer_;
}

// Everything is zeroed first, so a state not listed here starts as 0, which leaves alpha test,
// blending and fog off. Both the constructor and reset go through here, and textures, matrices,
// viewport and the scene flag return to their starting values too.
void Device::set_defaults() {
    render_states_.fill(0);
    auto& rs = render_states_;
    rs[kRsFillMode] = kFillSolid;
    rs[kRsShadeMode] = 2;
    rs[kRsZWriteEnable] = 1;
    rs[kRsLastPixel] = 1;
    rs[kRsSrcBlend] = kBlendOne;
    rs[kRsDestBlend] = kBlendZero;
    rs[kRsCullMode] = kCullCcw;
    rs[kRsAlphaFunc] = kCmpAlways;
    // These states hold float bits, so they need float_state; a plain 1 would be read back as a
    // tiny number close to zero.
    rs[kRsFogEnd] = float_state(1.0f);
    rs[kRsFogDensity] = float_state(1.0f);
    rs[kRsTextureFactor] = 0xFFFFFFFFu;
    rs[kRsClipping] = 1;
    rs[kRsLighting] = 1;
    rs[kRsBlendOp] = kOpAdd;
    rs[kRsSrcBlendAlpha] = kBlendOne;
    rs[kRsDestBlendAlpha] = kBlendZero;
    rs[kRsBlendOpAlpha] = kOpAdd;
    for (int s = 0; s < kStageCount; ++s) {
        auto& ts = stage_states_[size_t(s)];
        ts.fill(0);
        // Stage 0 starts active and later stages disabled. Since set_up_draw stops at the first
        // disabled stage, a new device draws with one stage until the caller enables another.
        ts[kTssColorOp] = s == 0 ? kTopModulate : kTopDisable;
        ts[kTssColorArg1] = kTaTexture;
        ts[kTssColorArg2] = kTaCurrent;
        ts[kTssAlphaOp] = s == 0 ? kTopSelectArg1 : kTopDisable;
        ts[kTssAlphaArg1] = kTaTexture;
        ts[kTssAlphaArg2] = kTaCurrent;
        ts[kTssTexCoordIndex] = std::uint32_t(s);
        auto& ss = sampler_states_[size_t(s)];
        ss.fill(0);
        ss[kSampAddressU] = kAddressWrap;
        ss[kSampAddressV] = kAddressWrap;
        ss[kSampMagFilter] = kFilterPoint;
        ss[kSampMinFilter] = kFilterPoint;
        ss[kSampMipFilter] = kFilterNone;
        textures_[size_t(s)].reset();
        texture_matrices_[size_t(s)] = Matrix{};
    }
    world_ = view_ = projection_ = Matrix{};
    viewport_ = Viewport{0, 0, params_.back_buffer_width, params_.back_buffer_height, 0, 1};
    // No vertex format is set at the start. Zero does not parse as a valid layout, so a draw
    // before set_fvf returns kInvalidCall.
    fvf_ = 0;
    in_scene_ = false;
}

// The three states form a cycle: force_lost leads to Lost, allow_reset to NotReset, and a
// successful reset back to Operational.
Result Device::test_cooperative_level() const {
    switch (state_) {
    case State::Lost: return kDeviceLost;
    case State::NotReset: return kDeviceNotReset;
    default: return kOk;
    }
}

// Allowed from both NotReset and Operational, but refused while the device is still Lost. The
// render target and textures are unbound before the check, so a failed reset leaves them unbound
// although the parameters and the state are unchanged.
Result Device::reset(const PresentParameters& params) {
    if (state_ == State::Lost) return kDeviceLost;
    // The device lets go of what it holds; what others still hold makes the reset fail.
    render_target_ = back_buffer_;
    for (auto& t : textures_) t.reset();
    // Textures bound to the device were released just above, so a surface still alive here is held
    // by someone else. The list has weak pointers and does not keep surfaces alive by itself.
    for (const auto& held : default_pool_)
        if (!held.expired()) return kInvalidCall;
    default_pool_.clear();
    forget_frames();
    params_ = params;
    make_back_buffer();
    set_defaults();
    state_ = State::Operational;
    return kOk;
}

// A scene must be closed before presenting. finish_frame comes before the window is given the back
// buffer's pixels and the list of changed parts; a device without a visible window still finishes
// the frame and counts the present.
Result Device::present() {
    if (state_ != State::Operational) return kDeviceLost;
    if (in_scene_) return kInvalidCall;
    window::Window* w = params_.device_window;
    finish_frame();
    if (w && !w->message_only()) {
        std::vector<window::Rect> parts;
        parts.reserve(presented_parts_.size());
        // The window takes position and size instead of edges: left 10, top 20, right 30, bottom
        // 50 becomes 10, 20, 20, 30.
        for (const RectL& r : presented_parts_) parts.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
        w->present(back_buffer_->argb(), int(back_buffer_->width()), int(back_buffer_->height()),
                   back_buffer_->argb_pitch() * 4, presented_whole_ ? nullptr : &parts);
    }
    ++presents_;
    return kOk;
}

// The flag catches unbalanced calls and blocks present. Neither clear nor draw_primitive_up looks
// at it, and the device state is not checked here.
Result Device::begin_scene() {
    if (in_scene_) return kInvalidCall;
    in_scene_ = true;
    return kOk;
}

Result Device::end_scene() {
    if (!in_scene_) return kInvalidCall;
    in_scene_ = false;
    return kOk;
}

Result Device::clear(std::uint32_t count, const RectL* rects, std::uint32_t flags, std::uint32_t color, float,
                     std::uint32_t) {
    // A lost device accepts the clear and does nothing. Without the target flag there is nothing
    // to do either, since the depth and stencil values are ignored.
    if (state_ != State::Operational || !(flags & kClearTarget)) return kOk;
    Surface& target = *render_target_;
    const std::int32_t vx0 = std::int32_t(viewport_.x), vy0 = std::int32_t(viewport_.y);
    // The right and bottom edges are exclusive and cut to the target as well as the viewport, so
    // the fill below cannot run past a row or past the last line.
    const std::int32_t vx1 = std::min(std::int32_t(viewport_.x + viewport_.width), std::int32_t(target.width()));
    const std::int32_t vy1 = std::min(std::int32_t(viewport_.y + viewport_.height), std::int32_t(target.height()));
    const bool waiting = wait_for_present();
    auto fill = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        x0 = std::max(x0, vx0);
        y0 = std::max(y0, vy0);
        x1 = std::min(x1, vx1);
        y1 = std::min(y1, vy1);
        // When drawing is put off until present, the clipped box is recorded with its colour
        // instead of filled. Empty boxes are dropped, so no recorded fill has a zero or negative
        // size.
        if (waiting) {
            if (x0 < x1 && y0 < y1) add_waiting(FrameDraw::kFill, RectL{x0, y0, x1, y1}).color = color;
            return;
        }
        for (std::int32_t y = y0; y < y1; ++y) {
            std::uint32_t* row = target.argb() + std::int64_t(y) * target.argb_pitch();
            // If clipping left x1 below x0, the max turns the range into an empty one; std::fill
            // must not get an end before its start.
            std::fill(row + x0, row + std::max(x0, x1), color);
        }
    };
    if (count == 0 || !rects) fill(vx0, vy0, vx1, vy1);
    else
        for (std::uint32_t i = 0; i < count; ++i) fill(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
    // A recorded fill has changed no pixels yet, so the surface is marked as changed only when it
    // was filled right here.
    if (!waiting) target.touch();
    return kOk;
}

Result Device::set_render_state(RenderState state, std::uint32_t value) {
    // The enum is compared as an unsigned number, so a negative value cast to it becomes huge and
    // is refused too. The stage and sampler setters test their indices the same way, and the
    // getters answer 0 for a bad one.
    if (std::uint32_t(state) >= kRenderStateCount) return kInvalidCall;
    render_states_[state] = value;
    return kOk;
}

std::uint32_t Device::render_state(RenderState state) const {
    return std::uint32_t(state) < kRenderStateCount ? render_states_[state] : 0;
}

Result Device::set_texture_stage_state(std::uint32_t stage, StageState state, std::uint32_t value) {
    if (stage >= kStageCount || std::uint32_t(state) >= kStageStateCount) return kInvalidCall;
    stage_states_[stage][state] = value;
    return kOk;
}

std::uint32_t Device::texture_stage_state(std::uint32_t stage, StageState state) const {
    if (stage >= kStageCount || std::uint32_t(state) >= kStageStateCount) return 0;
    return stage_states_[stage][state];
}

Result Device::set_sampler_state(std::uint32_t sampler, SamplerState state, std::uint32_t value) {
    if (sampler >= kStageCount || std::uint32_t(state) >= kSamplerStateCount) return kInvalidCall;
    sampler_states_[sampler][state] = value;
    return kOk;
}

std::uint32_t Device::sampler_state(std::uint32_t sampler, SamplerState state) const {
    if (sampler >= kStageCount || std::uint32_t(state) >= kSamplerStateCount) return 0;
    return sampler_states_[sampler][state];
}

Result Device::set_texture(std::uint32_t stage, std::shared_ptr<Texture> texture) {
    if (stage >= kStageCount) return kInvalidCall;
    // The device shares ownership, so a bound texture lives on after the caller drops it, until
    // the stage gets another texture or the device is reset. Null unbinds the stage.
    textures_[stage] = std::move(texture);
    return kOk;
}

std::shared_ptr<Texture> Device::texture(std::uint32_t stage) const {
    return stage < kStageCount ? textures_[stage] : nullptr;
}

Result Device::set_transform(TransformKind kind, const Matrix& matrix) {
    switch (kind) {
    case kWorld: world_ = matrix; return kOk;
    case kView: view_ = matrix; return kOk;
    case kProjection: projection_ = matrix; return kOk;
    case kTexture0: texture_matrices_[0] = matrix; return kOk;
    case kTexture1: texture_matrices_[1] = matrix; return kOk;
    default: return kInvalidCall;
    }
}

Result Device::get_transform(TransformKind kind, Matrix& out) const {
    switch (kind) {
    case kWorld: out = world_; return kOk;
    case kView: out = view_; return kOk;
    case kProjection: out = projection_; return kOk;
    case kTexture0: out = texture_matrices_[0]; return kOk;
    case kTexture1: out = texture_matrices_[1]; return kOk;
    default: return kInvalidCall;
    }
}

Result Device::set_viewport(const Viewport& viewport) {
    const Surface& target = *render_target_;
    // The sums are made in 64 bits: x = 0xFFFFFFFF with width 2 would wrap to 1 in 32 bits and
    // pass. A refused viewport leaves the old one in place.
    if (std::uint64_t(viewport.x) + viewport.width > target.width() ||
        std::uint64_t(viewport.y) + viewport.height > target.height())
        return kInvalidCall;
    viewport_ = viewport;
    return kOk;
}

Result Device::get_viewport(Viewport& out) const {
    out = viewport_;
    return kOk;
}

Result Device::set_fvf(std::uint32_t fvf) {
    if (!parse_fvf(fvf).valid) return kInvalidCall;
    fvf_ = fvf;
    return kOk;
}

Result Device::create_texture(std::uint32_t width, std::uint32_t height, std::uint32_t, Usage usage, Format format,
                              Pool pool, std::shared_ptr<Texture>& out) {
    // Cleared first, so each failing return below leaves the caller with null rather than an older
    // texture.
    out.reset();
    if (width == 0 || height == 0 || bytes_per_pixel(format) == 0) return kInvalidCall;
    // A limit of 0 in the caps means no limit.
    if (width > caps_.max_texture_width && caps_.max_texture_width != 0) return kInvalidCall;
    if (height > caps_.max_texture_height && caps_.max_texture_height != 0) return kInvalidCall;
    if ((usage & kUsageRenderTarget) && (pool != kPoolDefault || format != kFormatA8R8G8B8)) return kInvalidCall;
    if (format == kFormatP8 && !caps_.p8_textures) return kInvalidCall;
    // Default-pool textures cannot be created while the device is lost or waiting for a reset;
    // textures in other pools can.
    if (state_ != State::Operational && pool == kPoolDefault) return kDeviceLost;
    auto surface = std::make_shared<Surface>(width, height, format, pool, usage);
    if (pool == kPoolDefault) track(surface);
    out = std::make_shared<Texture>(std::move(surface));
    return kOk;
}

void Device::track(const std::shared_ptr<Surface>& surface) {
    // Dropping expired entries at each insertion keeps the list near the number of living
    // surfaces, however many textures a program creates and frees between resets.
    default_pool_.erase(std::remove_if(default_pool_.begin(), default_pool_.end(),
                                       [](const std::weak_ptr<Surface>& w) { return w.expired(); }),
                        default_pool_.end());
    default_pool_.push_back(surface);
}

Result Device::get_back_buffer(std::shared_ptr<Surface>& out) {
    // The caller may read the pixels directly, so draws still waiting are carried out before the
    // surface is handed over.
    draw_waiting();
    out = back_buffer_;
    return kOk;
}

Result Device::get_render_target(std::uint32_t index, std::shared_ptr<Surface>& out) const {
    out.reset();
    if (index != 0) return kInvalidCall;
    out = render_target_;
    return kOk;
}

Result Device::set_render_target(std::uint32_t index, std::shared_ptr<Surface> surface) {
    // Null is refused because the clear, viewport and draw code dereference render_target_ without
    // testing it.
    if (index != 0 || !surface || !(surface->usage() & kUsageRenderTarget)) return kInvalidCall;
    // Drawing into a picture that waiting draws read draws them first.
    if (surface->waiting_reader() == this) draw_waiting();
    render_target_ = std::move(surface);
    // As on the real device, setting a render target resets the viewport to the whole target.
    viewport_ = Viewport{0, 0, render_target_->width(), render_target_->height(), 0, 1};
    return kOk;
}

// The device keeps no depth surface: the query succeeds with null, and the setter below accepts
// any surface and stores nothing.
Result Device::get_depth_stencil_surface(std::shared_ptr<Surface>& out) const {
    out.reset();
    return kOk;
}

Result Device::set_depth_stencil_surface(std::shared_ptr<Surface>) { return kOk; }

Result Device::get_render_target_data(const Surface& target, Surface& dest) {
    if (!(target.usage() & kUsageRenderTarget) || dest.pool() != kPoolSystemMem) return kInvalidCall;
    if (target.width() != dest.width() || target.height() != dest.height() || bytes_per_pixel(dest.format()) != 4 ||
        dest.locked())
        return kInvalidCall;
    if (state_ != State::Operational) return kDeviceLost;
    // Two cases need the waiting draws done first: the source is the back buffer, which would
    // otherwise lack them, or the destination is a picture they still read, which the copy would
    // overwrite under them.
    if (&target == back_buffer_.get() || dest.waiting_reader() == this) draw_waiting();
    std::memcpy(dest.argb(), target.argb(), size_t(target.width()) * target.height() * 4);
    dest.touch();
    return kOk;
}

// Copies 32-bit pixels into the target, cut to the viewport. A key other than 0 lets a waiting
// draw refer to the caller's memory, with owner stored beside the pointer; with key 0 the bytes
// are copied at once, so the caller may reuse its buffer on return.
Result Device::write_render_target(const void* bits, std::int32_t pitch, const RectL& rect, std::uint64_t key,
                                   std::shared_ptr<const void> owner) {
    if (!bits || !render_target_) return kInvalidCall;
    if (state_ != State::Operational) return kDeviceLost;
    Surface& target = *render_target_;
    const std::int32_t left = std::max({rect.left, std::int32_t(viewport_.x), 0});
    const std::int32_t top = std::max({rect.top, std::int32_t(viewport_.y), 0});
    const std::int32_t right =
        std::min({rect.right, std::int32_t(viewport_.x + viewport_.width), std::int32_t(target.width())});
    const std::int32_t bottom =
        std::min({rect.bottom, std::int32_t(viewport_.y + viewport_.height), std::int32_t(target.height())});
    if (left >= right || top >= bottom) return kOk;
    const auto* source = static_cast<const std::uint8_t*>(bits);
    if (wait_for_present()) {
        // Moves the source by as much as clipping cut off: a rect starting at -10 and clipped to 0
        // skips 10 pixels, 40 bytes, in each row. Signed arithmetic also allows a negative pitch.
        const auto* first = source + std::ptrdiff_t(top - rect.top) * pitch + std::ptrdiff_t(left - rect.left) * 4;
        const std::size_t row_bytes = std::size_t(right - left) * 4;
        if (key != 0 && !waiting_->draws.empty()) {
            // The next rows of the same picture, as a backdrop writes them row by row: one draw.
            FrameDraw& last = waiting_->draws.back();
            // A row joins the last draw only if it has the same key, pitch and sides, starts where
            // that box ends, and lies in memory exactly where the next row would be. Rows 0 to 1
            // and then 1 to 2 become one box 0 to 2.
            if (last.kind == FrameDraw::kWrite && last.key == key && last.pitch == pitch && last.box.left == left &&
                last.box.right == right && last.box.bottom == top &&
                last.bits + std::ptrdiff_t(top - last.box.top) * pitch == first) {
                last.box.bottom = bottom;
                return kOk;
            }
        }
        FrameDraw& draw = add_waiting(FrameDraw::kWrite, RectL{left, top, right, bottom});
        draw.key = key;
        if (key != 0) {
            draw.bits = first;
            draw.pitch = pitch;
            draw.owner = std::move(owner);
        } else {
            std::vector<std::uint8_t>& bytes = waiting_->bytes;
            // The draw keeps a byte offset rather than a pointer, because later writes may grow
            // the vector and move its storage.
            draw.first = std::uint32_t(bytes.size());
            draw.count = std::uint32_t(row_bytes * std::size_t(bottom - top));
            for (std::int32_t y = top; y < bottom; ++y) {
                const auto* row = first + std::ptrdiff_t(y - top) * pitch;
                bytes.insert(bytes.end(), row, row + row_bytes);
            }
        }
        return kOk;
    }
    std::uint32_t* out = target.argb();
    for (std::int32_t y = top; y < bottom; ++y) {
        const auto* row = source + std::ptrdiff_t(y - rect.top) * pitch + std::ptrdiff_t(left - rect.left) * 4;
        std::memcpy(out + std::ptrdiff_t(y) * target.argb_pitch() + left, row, std::size_t(right - left) * 4);
    }
    target.touch();
    return kOk;
}

Result Device::get_device_caps(Caps& out) const {
    out = caps_;
    return kOk;
}

Result Device::get_display_mode(DisplayMode& out) const {
    out = mode_;
    return kOk;
}

// Waiting draws are carried out before the state changes and before the surfaces they may read are
// cleared.
void Device::force_lost() {
    draw_waiting();
    state_ = State::Lost;
    // Default-pool contents do not survive a loss.
    for (const auto& held : default_pool_)
        if (auto s = held.lock()) s->clear_contents();
}

// Works from Lost alone, so a call on a running device, or a second call, changes nothing.
void Device::allow_reset() {
    if (state_ == State::Lost) state_ = State::NotReset;
}

// One draw's state and where each stage reads its coordinates.
struct Device::DrawSetup {
    Layout layout;
    // The state refers to the target's and textures' pixels by raw pointer, so a setup is built
    // anew for each draw.
    detail::DrawState state;
    int coord_set[kStageCount] = {0, 0};
    bool tex_transform[kStageCount] = {false, false};
};

namespace {

// Cuts the primitives of one draw to the clip volume and the guard band and hands them to the
// rasteriser, from the draw's vertices in clip space (or on the screen when pretransformed).
class PrimitiveClipper {
public:
    // With `out`, the screen primitives are appended to it (three vertices a triangle, two a
    // line) instead of drawn.
    PrimitiveClipper(const detail::DrawState& state, bool pretransformed, const Viewport& viewport,
                     DrawScratch& scratch, std::vector<RVertex>* out)
        : st_(state), pretransformed_(pretransformed), vp_(viewport), sc_(scratch), out_(out) {}

    void triangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2);
    // A point is a line from a vertex to itself.
    void line(std::uint32_t i0, std::uint32_t i1);

private:
    // Needs a positive w, which the clipping in triangle and line ensures. Y is turned over
    // because clip space points up and the screen down: in a 640 by 480 viewport at the origin,
    // x/w = 0.5 and y/w = 0.5 land at 480, 120.
    RVertex project(const ClipVertex& c) const;
    // Screen polygons beyond the guard band are cut to it before they reach the rasteriser.
    void screen_polygon(std::vector<RVertex>& poly);

    void emit_triangle(const RVertex& a, const RVertex& b, const RVertex& c) {
        if (!out_) {
            detail::draw_triangle(st_, a, b, c);
            return;
        }
        out_->push_back(a);
        out_->push_back(b);
        out_->push_back(c);
    }
    void emit_line(const RVertex& a, const RVertex& b) {
        if (!out_) {
            detail::draw_line(st_, a, b);
            return;
        }
        out_->push_back(a);
        out_->push_back(b);
    }

    const detail::DrawState& st_;
    const bool pretransformed_;
    const Viewport vp_;
    DrawScratch& sc_;
    std::vector<RVertex>* out_;
};

RVertex PrimitiveClipper::project(const ClipVertex& c) const {
    RVertex r = c.v;
    const double rhw = 1.0 / c.w;
    r.x = float(vp_.x + (c.x * rhw + 1.0) * vp_.width * 0.5);
    r.y = float(vp_.y + (1.0 - c.y * rhw) * vp_.height * 0.5);
    r.z = float(vp_.min_z + c.z * rhw * (double(vp_.max_z) - vp_.min_z));
    r.rhw = float(rhw);
    return r;
}

void PrimitiveClipper::screen_polygon(std::vector<RVertex>& poly) {
    // One vertex that is not finite drops the whole polygon, since edges to it cannot be cut to a
    // meaningful place.
    for (const RVertex& v : poly)
        if (!finite(v)) return;
    bool inside = true;
    for (const RVertex& v : poly) inside = inside && inside_guard(v);
    std::vector<RVertex>* cur = &poly;
    if (!inside) {
        const double g = detail::kGuardBand;
        auto lerp = [](const RVertex& a, const RVertex& b, double t) { return lerp_screen(a, b, t); };
        // Left, right, top and bottom in turn. Each pass reads what the previous one wrote, so
        // after four passes the result is in spoly_a; adding or removing a pass changes which
        // buffer holds it.
        clip_pass(
            poly, sc_.spoly_b, [g](const RVertex& v) { return g + v.x; }, lerp);
        clip_pass(
            sc_.spoly_b, sc_.spoly_a, [g](const RVertex& v) { return g - v.x; }, lerp);
        clip_pass(
            sc_.spoly_a, sc_.spoly_b, [g](const RVertex& v) { return g + v.y; }, lerp);
        clip_pass(
            sc_.spoly_b, sc_.spoly_a, [g](const RVertex& v) { return g - v.y; }, lerp);
        cur = &sc_.spoly_a;
    }
    // The polygon is convex, so a fan from its first vertex covers it: five vertices give three
    // triangles. Fewer than three vertices emit nothing.
    for (size_t k = 2; k < cur->size(); ++k) emit_triangle((*cur)[0], (*cur)[k - 1], (*cur)[k]);
}

void PrimitiveClipper::triangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    std::vector<RVertex>& poly = sc_.poly_screen;
    if (pretransformed_) {
        const RVertex &a = sc_.screen[i0], &b = sc_.screen[i1], &c = sc_.screen[i2];
        // The common case skips all copying and clipping. Pretransformed vertices are not cut to
        // the near and far planes.
        if (inside_guard(a) && inside_guard(b) && inside_guard(c) && finite(a) && finite(b) && finite(c)) {
            emit_triangle(a, b, c);
            return;
        }
        poly.assign({a, b, c});
        screen_polygon(poly);
        return;
    }
    // Near (z >= 0), far (z <= w) and w > 0, in clip space.
    sc_.poly_a.assign({sc_.clip[i0], sc_.clip[i1], sc_.clip[i2]});
    auto lerp = [](const ClipVertex& a, const ClipVertex& b, double t) { return lerp_clip(a, b, t); };
    clip_pass(
        sc_.poly_a, sc_.poly_b, [](const ClipVertex& v) { return v.z; }, lerp);
    clip_pass(
        sc_.poly_b, sc_.poly_a, [](const ClipVertex& v) { return v.w - v.z; }, lerp);
    // The small margin keeps w above zero, so the division in project stays finite. Three passes
    // leave the result in poly_b.
    clip_pass(
        sc_.poly_a, sc_.poly_b, [](const ClipVertex& v) { return v.w - 1e-6; }, lerp);
    if (sc_.poly_b.size() < 3) return;
    poly.clear();
    for (const ClipVertex& c : sc_.poly_b) poly.push_back(project(c));
    screen_polygon(poly);
}

void PrimitiveClipper::line(std::uint32_t i0, std::uint32_t i1) {
    RVertex a, b;
    if (pretransformed_) {
        a = sc_.screen[i0];
        b = sc_.screen[i1];
    } else {
        // Copies, because cutting moves the ends, and in a strip the next segment starts from the
        // same stored vertex.
        ClipVertex ca = sc_.clip[i0], cb = sc_.clip[i1];
        // Cut the segment to the same three planes.
        auto cut = [&](double da, double db) {
            if (da < 0 && db < 0) return false;
            if (da < 0) ca = lerp_clip(ca, cb, da / (da - db));
            else if (db < 0) cb = lerp_clip(ca, cb, da / (da - db));
            return true;
        };
        // The order of evaluation counts: each cut gets its distances from the ends as the
        // previous cut left them.
        if (!cut(ca.z, cb.z) || !cut(ca.w - ca.z, cb.w - cb.z) || !cut(ca.w - 1e-6, cb.w - 1e-6)) return;
        a = project(ca);
        b = project(cb);
    }
    if (!finite(a) || !finite(b)) return;
    const double g = detail::kGuardBand;
    // Cut to the guard band, parametrically.
    double t0 = 0, t1 = 1;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    // Narrows the range t0 to t1 in which p * t <= q holds. For a band of 100 and x running from
    // -150 to 50, the left side gives p = -200 and q = -50, so t0 = 0.25 and the line starts at x
    // = -100. With p = 0 the line runs parallel to the side, or is a point, and it is kept if it
    // lies inside.
    auto limit = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        return t0 <= t1;
    };
    if (!limit(-dx, a.x + g) || !limit(dx, g - a.x) || !limit(-dy, a.y + g) || !limit(dy, g - a.y)) return;
    // Both ends are worked out from the uncut a and b, since t0 and t1 are measured along the full
    // segment.
    const RVertex ea = t0 > 0 ? lerp_screen(a, b, t0) : a;
    const RVertex eb = t1 < 1 ? lerp_screen(a, b, t1) : b;
    emit_line(ea, eb);
}

void draw_triangles(PrimitiveClipper& clipper, PrimitiveType type, std::uint32_t count) {
    switch (type) {
    case kTriangleList:
        for (std::uint32_t k = 0; k < count; ++k) clipper.triangle(3 * k, 3 * k + 1, 3 * k + 2);
        break;
    case kTriangleStrip:
        // Every second triangle is turned round so that all keep the strip's winding.
        for (std::uint32_t k = 0; k < count; ++k) {
            // Triangle 1 of a strip becomes 2, 1, 3 instead of 1, 2, 3. Without the swap, culling
            // would remove every second triangle.
            if (k & 1) clipper.triangle(k + 1, k, k + 2);
            else clipper.triangle(k, k + 1, k + 2);
        }
        break;
    case kTriangleFan:
        for (std::uint32_t k = 0; k < count; ++k) clipper.triangle(0, k + 1, k + 2);
        break;
    default: break;
    }
}

void draw_lines(PrimitiveClipper& clipper, PrimitiveType type, std::uint32_t count) {
    switch (type) {
    case kLineList:
        for (std::uint32_t k = 0; k < count; ++k) clipper.line(2 * k, 2 * k + 1);
        break;
    case kLineStrip:
        for (std::uint32_t k = 0; k < count; ++k) clipper.line(k, k + 1);
        break;
    case kPointList:
        for (std::uint32_t k = 0; k < count; ++k) clipper.line(k, k);
        break;
    default: break;
    }
}

}  // namespace

// Gathers the states into the form the rasteriser takes. False means the viewport leaves no pixel
// of the target to draw on, and the draw is then skipped as a success.
bool Device::set_up_draw(DrawSetup& setup) const {
    detail::DrawState& st = setup.state;
    Surface& target = *render_target_;
    st.target = target.argb();
    st.target_pitch = target.argb_pitch();
    st.clip_x0 = std::int32_t(viewport_.x);
    st.clip_y0 = std::int32_t(viewport_.y);
    st.clip_x1 = std::min(std::int32_t(viewport_.x + viewport_.width), std::int32_t(target.width()));
    st.clip_y1 = std::min(std::int32_t(viewport_.y + viewport_.height), std::int32_t(target.height()));
    const auto& rs = render_states_;
    st.cull = rs[kRsCullMode];
    st.fill = rs[kRsFillMode];
    st.texture_factor = rs[kRsTextureFactor];
    st.alpha_test = rs[kRsAlphaTestEnable] != 0;
    st.alpha_ref = rs[kRsAlphaRef];
    st.alpha_func = rs[kRsAlphaFunc];
    st.blend = rs[kRsAlphaBlendEnable] != 0;
    st.src_blend = rs[kRsSrcBlend];
    st.dest_blend = rs[kRsDestBlend];
    st.blend_op = rs[kRsBlendOp];
    st.separate_alpha = rs[kRsSeparateAlphaBlendEnable] != 0;
    st.src_blend_alpha = rs[kRsSrcBlendAlpha];
    st.dest_blend_alpha = rs[kRsDestBlendAlpha];
    st.blend_op_alpha = rs[kRsBlendOpAlpha];
    st.fog = rs[kRsFogEnable] != 0;
    st.fog_color = rs[kRsFogColor];
    for (int s = 0; s < kStageCount; ++s) {
        const auto& ts = stage_states_[size_t(s)];
        // Stages form a chain that ends at the first disabled one, so a later stage is ignored
        // even if it is enabled.
        if (ts[kTssColorOp] == kTopDisable) break;
        detail::StageSetup& stage = st.stage[s];
        stage.color_op = ts[kTssColorOp];
        stage.color_arg1 = ts[kTssColorArg1];
        stage.color_arg2 = ts[kTssColorArg2];
        stage.alpha_op = ts[kTssAlphaOp];
        stage.alpha_arg1 = ts[kTssAlphaArg1];
        stage.alpha_arg2 = ts[kTssAlphaArg2];
        const Texture* tex = textures_[size_t(s)].get();
        // A texture that is the current render target is not read, since the draw would be reading
        // the pixels it is changing; its stage runs untextured.
        if (tex && &tex->level0() != render_target_.get()) {
            stage.textured = true;
            stage.texture = detail::TextureView{tex->level0().argb(), int(tex->width()), int(tex->height()),
                                                tex->level0().argb_pitch()};
        }
        const auto& ss = sampler_states_[size_t(s)];
        stage.address_u = ss[kSampAddressU];
        stage.address_v = ss[kSampAddressV];
        // One level only: the magnification filter serves both ways.
        stage.linear = ss[kSampMagFilter] == kFilterLinear || ss[kSampMinFilter] == kFilterLinear;
        // The low 16 bits select the coordinate set; the upper bits, where Direct3D keeps its
        // coordinate generation flags, are dropped.
        setup.coord_set[s] = int(ts[kTssTexCoordIndex] & 0xFFFF);
        setup.tex_transform[s] = ts[kTssTextureTransformFlags] != kTtffDisable;
        st.stage_count = s + 1;
    }
    return st.clip_x0 < st.clip_x1 && st.clip_y0 < st.clip_y1;
}

void Device::transform_vertices(const DrawSetup& setup, const void* vertices, std::uint32_t stride, std::uint32_t n) {
    const Layout& layout = setup.layout;
    const detail::DrawState& st = setup.state;
    const auto& rs = render_states_;
    // Fog: the part of the colour kept at a distance.
    const std::uint32_t fog_mode = rs[kRsFogTableMode] != kFogNone ? rs[kRsFogTableMode] : rs[kRsFogVertexMode];
    const float fog_start = state_float(rs[kRsFogStart]), fog_end = state_float(rs[kRsFogEnd]);
    const float density = state_float(rs[kRsFogDensity]);
    auto fog_factor = [&](double d) -> float {
        double f = 1;
        switch (fog_mode) {
        // With start 10 and end 30, a distance of 15 keeps (30 - 15) / 20 = 0.75 of the colour.
        // Equal start and end would divide by zero, so the colour is then kept whole.
        case kFogLinear: f = fog_end != fog_start ? (fog_end - d) / (double(fog_end) - fog_start) : 1; break;
        case kFogExp: f = std::exp(-density * d); break;
        case kFogExp2: f = std::exp(-(density * d) * (density * d)); break;
        default: f = 1; break;
        }
        return float(std::clamp(f, 0.0, 1.0));
    };

    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    Scratch& sc = *scratch_;
    // Projection stays separate because fog needs the eye-space position in between.
    const Matrix world_view = multiply(world_, view_);
    const bool range_fog = rs[kRsRangeFogEnable] != 0 && rs[kRsFogTableMode] == kFogNone;
    sc.clip.resize(n);
    sc.screen.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t* p = bytes + size_t(i) * stride;
        float pos[4] = {0, 0, 0, 1};
        // Copying instead of casting lets the caller's vertices have any alignment and stride. The
        // fourth component keeps its 1 when the format has just three.
        std::memcpy(pos, p, layout.pretransformed ? 16 : 12);
        RVertex v;
        if (layout.diffuse >= 0) std::memcpy(&v.diffuse, p + layout.diffuse, 4);
        for (int s = 0; s < st.stage_count; ++s) {
            float uv[2] = {0, 0};
            // A stage asking for a set the vertex does not have gets 0, 0 rather than bytes beyond
            // the vertex.
            if (setup.coord_set[s] < layout.tex_count) std::memcpy(uv, p + layout.tex + setup.coord_set[s] * 8, 8);
            if (setup.tex_transform[s] && !layout.pretransformed) {
                // Two coordinates enter as (u, v, 1, 0): the third row carries the translation.
                const Matrix& m = texture_matrices_[size_t(s)];
                const float u = uv[0] * m.m[0] + uv[1] * m.m[4] + m.m[8];
                const float w = uv[0] * m.m[1] + uv[1] * m.m[5] + m.m[9];
                uv[0] = u;
                uv[1] = w;
            }
            v.tu[s] = uv[0];
            v.tv[s] = uv[1];
        }
        if (layout.pretransformed) {
            v.x = pos[0];
            v.y = pos[1];
            v.z = pos[2];
            v.rhw = pos[3];
            // For pretransformed vertices, 1 / rhw gives back w, which serves as the distance.
            if (st.fog) v.fog = fog_factor(v.rhw != 0 ? 1.0 / v.rhw : 0.0);
            sc.screen[i] = v;
        } else {
            const double in[4] = {pos[0], pos[1], pos[2], 1};
            double eye[4], clip[4];
            transform(world_view, in, eye);
            transform(projection_, eye, clip);
            if (st.fog) {
                const double d = range_fog ? std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]) : eye[2];
                v.fog = fog_factor(d);
            }
            ClipVertex& c = sc.clip[i];
            c.x = clip[0];
            c.y = clip[1];
            c.z = clip[2];
            c.w = clip[3];
            c.v = v;
        }
    }
}

Result Device::draw_primitive_up(PrimitiveType type, std::uint32_t count, const void* vertices, std::uint32_t stride) {
    DrawSetup setup;
    setup.layout = parse_fvf(fvf_);
    const std::uint32_t n = vertex_count(type, count);
    // Rejects bad arguments before looking at the device state, so a lost device still reports
    // them. The stride may exceed the layout's size, with the extra bytes skipped, but a smaller
    // one would make vertices overlap.
    if (!setup.layout.valid || !vertices || count == 0 || n == 0 || stride < setup.layout.size) return kInvalidCall;
    if (state_ != State::Operational) return kOk;  // a lost device accepts draws and shows nothing
    if (!set_up_draw(setup)) return kOk;
    ++draw_calls_;
    transform_vertices(setup, vertices, stride, n);
    const bool waiting = wait_for_present();
    // The vertex count before this draw marks where its own vertices begin in the shared list.
    const std::size_t first = waiting_->vertices.size();
    PrimitiveClipper clipper(setup.state, setup.layout.pretransformed, viewport_, *scratch_,
                             waiting ? &waiting_->vertices : nullptr);
    // Both helpers are called because each ignores the types that belong to the other, so one of
    // them does the work.
    draw_triangles(clipper, type, count);
    draw_lines(clipper, type, count);
    // The flag tells whether the recorded vertices come in twos or threes; points count as lines
    // because they are emitted as two vertices. Waiting draws have not touched the target yet, so
    // it is marked as changed only when drawn at once.
    if (waiting) add_waiting_draw(type == kLineList || type == kLineStrip || type == kPointList, setup.state, first);
    else render_target_->touch();
    return kOk;
}

}  // namespace platform::d3d9
