// The software Direct3D 9 device: states, transforms, targets, scenes, drawing and presentation.
#pragma once

#include "platform/d3d9/d3d9_types.h"
#include "platform/d3d9/texture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::d3d9 {

namespace detail {
struct DrawState;
}

// Bit pattern of a float render state (fog density, start and end).
std::uint32_t float_state(float value);

// Draws into 32-bit render targets with its own rasteriser, deterministically, so tests compare
// pixels exactly. Pixel centres lie on whole coordinates (a quad covering pixels 0..w-1 runs
// from -0.5 to w-0.5); rows and columns follow the top-left rule. There is no depth buffer.
//
// Drawing a whole frame is what a screen costs, though from one frame to the next mostly a few
// sprites move. So the draws into the back buffer wait for present, which compares them with
// the frame before's: a frame drawn the same is not drawn again, and otherwise only the parts
// that the differing draws reach are drawn again, each with every draw that reaches it, in order,
// and only they are handed to the window. Anything that reads the back buffer, or writes what a
// waiting draw reads, has the waiting draws drawn first, and that frame is drawn whole. Frames
// cover their picture (the game draws its screen over itself), so a part drawn the same way
// holds the same pixels.
class Device {
public:
    Device(const PresentParameters& params, const Caps& caps, const DisplayMode& mode);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // kOk, kDeviceLost while the device is lost, kDeviceNotReset once it may be reset.
    Result test_cooperative_level() const;
    // Makes the back buffer anew and restores every state to its default. Fails while lost, or
    // while default-pool resources (render targets) are still held outside the device.
    Result reset(const PresentParameters& params);
    // Shows the back buffer in the device window; nothing is shown while the device is lost.
    Result present();
    // Draws the draws that wait for present now, and the rest of the frame as it comes (which is
    // then drawn whole).
    void draw_waiting();
    // The parts of the back buffer the last present drew again and handed on (none when the
    // frame was drawn as the one before), unless it drew the whole frame.
    const std::vector<RectL>& presented_parts() const { return presented_parts_; }
    bool presented_whole() const { return presented_whole_; }

    Result begin_scene();
    Result end_scene();
    // Fills the rectangles (the whole viewport when none) of the render target with the colour.
    Result clear(std::uint32_t count, const RectL* rects, std::uint32_t flags, std::uint32_t color, float z,
                 std::uint32_t stencil);

    Result set_render_state(RenderState state, std::uint32_t value);
    std::uint32_t render_state(RenderState state) const;
    Result set_texture_stage_state(std::uint32_t stage, StageState state, std::uint32_t value);
    std::uint32_t texture_stage_state(std::uint32_t stage, StageState state) const;
    Result set_sampler_state(std::uint32_t sampler, SamplerState state, std::uint32_t value);
    std::uint32_t sampler_state(std::uint32_t sampler, SamplerState state) const;
    Result set_texture(std::uint32_t stage, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> texture(std::uint32_t stage) const;
    Result set_transform(TransformKind kind, const Matrix& matrix);
    Result get_transform(TransformKind kind, Matrix& out) const;
    Result set_viewport(const Viewport& viewport);
    Result get_viewport(Viewport& out) const;
    Result set_fvf(std::uint32_t fvf);
    std::uint32_t fvf() const { return fvf_; }

    // Draws from caller memory in the current vertex format; `count` primitives.
    Result draw_primitive_up(PrimitiveType type, std::uint32_t count, const void* vertices, std::uint32_t stride);

    // One level only (levels 0 or more than 1 are given one). Render targets are A8R8G8B8 in the
    // default pool.
    Result create_texture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, Usage usage, Format format,
                          Pool pool, std::shared_ptr<Texture>& out);
    // The back buffer with every draw so far in it.
    Result get_back_buffer(std::shared_ptr<Surface>& out);
    Result get_render_target(std::uint32_t index, std::shared_ptr<Surface>& out) const;
    Result set_render_target(std::uint32_t index, std::shared_ptr<Surface> surface);
    // There is never a depth buffer: the surface is null and the result kOk.
    Result get_depth_stencil_surface(std::shared_ptr<Surface>& out) const;
    Result set_depth_stencil_surface(std::shared_ptr<Surface> surface);
    // Copies a render target into a system-memory surface of the same size and format.
    Result get_render_target_data(const Surface& target, Surface& dest);
    // Writes ARGB rows of caller memory (`pitch` bytes apart, the first at the rectangle's
    // corner) into the current render target, unblended, inside the rectangle and the viewport:
    // what drawing an opaque picture there leaves, without the rasteriser. Rows written to the
    // back buffer are copied while they wait for present, unless `key` is not 0: then the rows at
    // that address hold the same pixels whenever written with that key, and `owner` keeps them.
    Result write_render_target(const void* bits, std::int32_t pitch, const RectL& rect, std::uint64_t key = 0,
                               std::shared_ptr<const void> owner = {});
    Result get_device_caps(Caps& out) const;
    Result get_display_mode(DisplayMode& out) const;

    // Test controls: loses the device (as when another program takes the screen), and lets a
    // lost device be reset again.
    void force_lost();
    void allow_reset();
    // Frames shown since creation, and draw calls that reached the rasteriser.
    std::uint64_t present_count() const { return presents_; }
    std::uint64_t draw_call_count() const { return draw_calls_; }
    std::uint32_t scene_depth() const { return in_scene_ ? 1 : 0; }

private:
    enum class State { Operational, Lost, NotReset };
    void set_defaults();
    void make_back_buffer();
    void track(const std::shared_ptr<Surface>& surface);
    // The parts of draw_primitive_up: the draw's state from the device's (false when the
    // viewport leaves nothing to draw), then the vertices into the scratch space.
    struct DrawSetup;
    bool set_up_draw(DrawSetup& setup) const;
    void transform_vertices(const DrawSetup& setup, const void* vertices, std::uint32_t stride, std::uint32_t n);
    // The frames of draws into the back buffer (device_frame.cpp).
    struct Frame;
    struct FrameDraw;
    // Whether a draw into the current target waits for present (else it is drawn now).
    bool wait_for_present();
    FrameDraw& add_waiting(int kind, const RectL& box);
    // The vertices from `first` on in the waiting frame's, drawn with `state`.
    void add_waiting_draw(bool lines, const detail::DrawState& state, std::size_t first);
    // The frame's draws within `part` (all of each when null) into the back buffer.
    void draw_frame(const Frame& frame, const RectL* part);
    void let_go(Frame& frame);
    void finish_frame();
    void forget_frames();
    std::vector<RectL> changed_parts() const;

    PresentParameters params_;
    Caps caps_;
    DisplayMode mode_;
    State state_ = State::Operational;
    bool in_scene_ = false;
    std::shared_ptr<Surface> back_buffer_;
    std::shared_ptr<Surface> render_target_;
    std::array<std::uint32_t, kRenderStateCount> render_states_{};
    std::array<std::array<std::uint32_t, kStageStateCount>, kStageCount> stage_states_{};
    std::array<std::array<std::uint32_t, kSamplerStateCount>, kStageCount> sampler_states_{};
    std::array<std::shared_ptr<Texture>, kStageCount> textures_;
    Matrix world_, view_, projection_;
    std::array<Matrix, kStageCount> texture_matrices_;
    Viewport viewport_;
    std::uint32_t fvf_ = 0;
    // Default-pool surfaces made by this device, to refuse a reset while any is still held.
    std::vector<std::weak_ptr<Surface>> default_pool_;
    std::uint64_t presents_ = 0;
    std::uint64_t draw_calls_ = 0;
    // Work space of draws, kept to avoid allocating per call.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    // The frame's draws waiting for present, and those the last present showed (their textures
    // no longer held: only compared). Draws wait while the frame is open: from a present to a
    // read of the back buffer (then the rest of the frame is drawn as it comes).
    std::unique_ptr<Frame> waiting_, shown_;
    bool frame_open_ = true;
    bool shown_known_ = false;
    std::vector<RectL> presented_parts_;
    bool presented_whole_ = true;
};

}  // namespace platform::d3d9
