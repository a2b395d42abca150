// The device's frames: draws into the back buffer wait for present, are compared with the frame
// before's, and only the parts where they differ are drawn again.
#include "platform/d3d9/device_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::d3d9 {

namespace {

using detail::DrawState;
using detail::RVertex;
using detail::StageSetup;

// Changed parts are gathered in tiles of this size, those in which the window compares what it
// is handed.
constexpr std::int32_t kTileWidth = 64, kTileHeight = 16;
// A program that draws without presenting has its frame drawn once it grows this large.
constexpr std::size_t kMostWaitingDraws = std::size_t(1) << 16;
// These limits are compared with what the frame already holds, so a single large draw can carry it
// past them. The byte limit, 1 << 26, is 64 MiB.
constexpr std::size_t kMostWaitingVertices = std::size_t(1) << 22;
constexpr std::size_t kMostWaitingBytes = std::size_t(1) << 26;

// Compares where the texels lie, not what they hold. A texture rewritten in place still passes
// here, and the stamps compared in Frame::same tell it apart.
bool same_stage(const StageSetup& a, const StageSetup& b) {
    return a.textured == b.textured && a.texture.texels == b.texture.texels && a.texture.width == b.texture.width &&
           a.texture.height == b.texture.height && a.texture.pitch == b.texture.pitch && a.address_u == b.address_u &&
           a.address_v == b.address_v && a.linear == b.linear && a.color_op == b.color_op &&
           a.color_arg1 == b.color_arg1 && a.color_arg2 == b.color_arg2 && a.alpha_op == b.alpha_op &&
           a.alpha_arg1 == b.alpha_arg1 && a.alpha_arg2 == b.alpha_arg2;
}

// The part rectangle is left out of the comparison, since draw_frame sets it on its own copy of
// the state. A field added to DrawState that affects pixels must be added here too, or a changed
// draw would pass as the same.
bool same_state(const DrawState& a, const DrawState& b) {
    if (a.target != b.target || a.target_pitch != b.target_pitch || a.clip_x0 != b.clip_x0 || a.clip_y0 != b.clip_y0 ||
        a.clip_x1 != b.clip_x1 || a.clip_y1 != b.clip_y1 || a.cull != b.cull || a.fill != b.fill ||
        a.stage_count != b.stage_count || a.texture_factor != b.texture_factor || a.alpha_test != b.alpha_test ||
        a.alpha_ref != b.alpha_ref || a.alpha_func != b.alpha_func || a.blend != b.blend ||
        a.src_blend != b.src_blend || a.dest_blend != b.dest_blend || a.blend_op != b.blend_op ||
        a.separate_alpha != b.separate_alpha || a.src_blend_alpha != b.src_blend_alpha ||
        a.dest_blend_alpha != b.dest_blend_alpha || a.blend_op_alpha != b.blend_op_alpha || a.fog != b.fog ||
        a.fog_color != b.fog_color)
        return false;
    // Stages from stage_count on are not compared, so what is left in them cannot make two equal
    // draws differ.
    for (int s = 0; s < a.stage_count && s < 2; ++s)
        if (!same_stage(a.stage[s], b.stage[s])) return false;
    return true;
}

// Rectangles that do not meet give an inverted result: columns 0..10 and 20..30 give left 20,
// right 10. Callers test it with empty, which takes inverted and zero-sized alike.
RectL intersection(const RectL& a, const RectL& b) {
    return RectL{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
}

bool empty(const RectL& r) { return r.left >= r.right || r.top >= r.bottom; }

// What vertices may reach: a pixel beyond their bounds on each side (lines round to the nearest
// pixel), within the clip rectangle; all of it for a vertex that is not finite.
RectL vertex_box(const RVertex* v, std::uint32_t count, const DrawState& st) {
    const RectL clip{st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1};
    // Reads the first vertex unconditionally, so count must be at least 1; add_waiting_draw
    // returns early for an empty draw.
    double x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (std::uint32_t i = 0; i < count; ++i) {
        // A NaN would slip through min and max unnoticed and leave the box too small, so the whole
        // clip rectangle is taken instead.
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) return clip;
        x0 = std::min(x0, double(v[i].x));
        x1 = std::max(x1, double(v[i].x));
        y0 = std::min(y0, double(v[i].y));
        y1 = std::max(y1, double(v[i].y));
    }
    // Converting a double outside the range of int32 is undefined, so it is clamped first; 1e9
    // also leaves room for the margin of 2.
    auto whole = [](double d) { return std::int32_t(std::clamp(d, -1e9, 1e9)); };
    // With x from -0.5 to 9.5 the bounds become -3 and 12, and a clip starting at 0 leaves 0..12.
    // A box too large only costs some redrawing, while one too small would leave old pixels on the
    // screen.
    return intersection(clip, RectL{whole(std::floor(x0)) - 2, whole(std::floor(y0)) - 2, whole(std::ceil(x1)) + 2,
                                    whole(std::ceil(y1)) + 2});
}

}  // namespace

// Not a plain query: at a limit it draws the waiting frame and closes it, so this draw and the
// later ones of the frame go straight to the back buffer.
bool Device::wait_for_present() {
    if (render_target_ != back_buffer_ || !frame_open_) return false;
    const Frame& frame = *waiting_;
    if (frame.draws.size() >= kMostWaitingDraws || frame.vertices.size() >= kMostWaitingVertices ||
        frame.bytes.size() >= kMostWaitingBytes) {
        draw_waiting();
        return false;
    }
    return true;
}

// The reference holds only until the next draw is added, since the vector may move its elements.
// The kind comes as an int because device.h only declares FrameDraw and cannot name its enum.
Device::FrameDraw& Device::add_waiting(int kind, const RectL& box) {
    FrameDraw& draw = waiting_->draws.emplace_back();
    draw.kind = FrameDraw::Kind(kind);
    draw.box = box;
    return draw;
}

// Takes every vertex from `first` to the end of the frame's as this draw's, so it must be called
// before another draw appends its own.
void Device::add_waiting_draw(bool lines, const detail::DrawState& state, std::size_t first) {
    const std::size_t count = waiting_->vertices.size() - first;
    if (count == 0) return;
    FrameDraw& draw = add_waiting(lines ? FrameDraw::kLines : FrameDraw::kTriangles,
                                  vertex_box(waiting_->vertices.data() + first, std::uint32_t(count), state));
    draw.state = state;
    draw.first = std::uint32_t(first);
    draw.count = std::uint32_t(count);
    // The state holds a bare pointer to the texels, so the shared pointer keeps them alive until
    // let_go. The stamp records the contents as drawn, and the surface is told that this device
    // still has to read it. Untextured stages keep stamp 0 and so compare equal.
    for (int s = 0; s < state.stage_count && s < kStageCount; ++s) {
        if (!state.stage[s].textured) continue;
        draw.textures[s] = textures_[std::size_t(s)];
        Surface& surface = draw.textures[s]->level0();
        draw.stamps[s] = surface.stamp();
        surface.set_waiting_reader(this);
    }
}

// Offsets into the vertices and bytes are not compared: the same draw may lie elsewhere in its
// frame when an earlier one grew or shrank.
bool Device::Frame::same(std::size_t i, const Frame& other, std::size_t j) const {
    const FrameDraw& a = draws[i];
    const FrameDraw& b = other.draws[j];
    if (a.kind != b.kind || a.box.left != b.box.left || a.box.top != b.box.top || a.box.right != b.box.right ||
        a.box.bottom != b.box.bottom)
        return false;
    switch (a.kind) {
    case FrameDraw::kFill: return a.color == b.color;
    case FrameDraw::kWrite:
        // With a key, the same address and pitch are enough and the rows are not read. They could
        // not be for the shown frame, whose owner has been let go.
        if (a.key != b.key) return false;
        if (a.key != 0) return a.bits == b.bits && a.pitch == b.pitch;
        // For copied rows `count` is a length in bytes, and it is compared first so that memcmp
        // stays within both buffers.
        return a.count == b.count && std::memcmp(bytes.data() + a.first, other.bytes.data() + b.first, a.count) == 0;
    default:
        // Vertices are compared bit by bit, so 0 and -0 count as different, which costs no more
        // than a redraw.
        return a.count == b.count && a.stamps[0] == b.stamps[0] && a.stamps[1] == b.stamps[1] &&
               same_state(a.state, b.state) &&
               std::memcmp(vertices.data() + a.first, other.vertices.data() + b.first,
                           std::size_t(a.count) * sizeof(RVertex)) == 0;
    }
}

std::vector<RectL> Device::changed_parts() const {
    const std::int32_t width = std::int32_t(back_buffer_->width()), height = std::int32_t(back_buffer_->height());
    // Rounded up so that a partial tile at the edge counts: a width of 800 gives 13 columns, the
    // last 32 pixels wide.
    const std::int32_t columns = (width + kTileWidth - 1) / kTileWidth;
    const std::int32_t bands = (height + kTileHeight - 1) / kTileHeight;
    std::vector<char> changed(std::size_t(columns) * std::size_t(bands), 0);
    auto mark = [&](const RectL& box) {
        const RectL r = intersection(box, RectL{0, 0, width, height});
        if (empty(r)) return;
        // Right and bottom are exclusive, hence the - 1: a box from 60 to 130 marks columns 0 to
        // 2, and one ending at 128 only 0 and 1.
        for (std::int32_t b = r.top / kTileHeight; b <= (r.bottom - 1) / kTileHeight; ++b)
            std::fill_n(changed.begin() + std::ptrdiff_t(b) * columns + r.left / kTileWidth,
                        (r.right - 1) / kTileWidth - r.left / kTileWidth + 1, char(1));
    };
    const Frame &before = *shown_, &now = *waiting_;
    const std::size_t n_before = before.draws.size(), n_now = now.draws.size();
    if (n_before == n_now) {
        // Mostly the same draws, a few of them moved: each pair is compared on its own.
        for (std::size_t i = 0; i < n_now; ++i)
            if (!before.same(i, now, i)) {
                // Both places are marked: the old one must be painted over by what lies there now,
                // the new one must show the moved draw.
                mark(before.draws[i].box);
                mark(now.draws[i].box);
            }
    } else {
        // Draws came or went: whatever lies between the same first and last ones changed.
        std::size_t head = 0, tail = 0;
        while (head < n_before && head < n_now && before.same(head, now, head)) ++head;
        // The tail stops where the head ended, so no draw counts in both. From A B C to A X B C
        // the head is 1 and the tail 2, and only the box of X is marked.
        while (tail < n_before - head && tail < n_now - head && before.same(n_before - 1 - tail, now, n_now - 1 - tail))
            ++tail;
        for (std::size_t i = head; i < n_before - tail; ++i) mark(before.draws[i].box);
        for (std::size_t i = head; i < n_now - tail; ++i) mark(now.draws[i].box);
    }
    // The changed tiles of a band joined into runs, and runs of the same columns in following
    // bands joined.
    std::vector<RectL> parts;
    // Indices into `parts` of the rectangles that reach down to the previous band. Indices stay
    // valid when push_back moves the vector; pointers would not.
    std::vector<std::size_t> open, still_open;
    for (std::int32_t b = 0; b < bands; ++b) {
        const std::int32_t top = b * kTileHeight, bottom = std::min(top + kTileHeight, height);
        still_open.clear();
        for (std::int32_t c = 0; c < columns;) {
            if (!changed[std::size_t(b) * std::size_t(columns) + std::size_t(c)]) {
                ++c;
                continue;
            }
            std::int32_t end = c;
            while (end < columns && changed[std::size_t(b) * std::size_t(columns) + std::size_t(end)]) ++end;
            // The last tile may stick out past the back buffer, so the run is cut at its width, as
            // the band is at its height.
            const std::int32_t left = c * kTileWidth, right = std::min(end * kTileWidth, width);
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t p) {
                return parts[p].left == left && parts[p].right == right;
            });
            // Columns 1 and 2 changed in bands 0 and 1 give one rectangle, 64,0 to 192,32.
            if (above != open.end()) {
                parts[*above].bottom = bottom;
                still_open.push_back(*above);
            } else {
                still_open.push_back(parts.size());
                parts.push_back(RectL{left, top, right, bottom});
            }
            c = end;
        }
        // A rectangle not extended in this band drops out here, so a later band cannot stretch it
        // across unchanged tiles.
        open.swap(still_open);
    }
    // Each changed tile lies in exactly one rectangle, so drawing them in turn does not blend a
    // pixel twice.
    return parts;
}

// Draws run in recorded order, as blending and overlaps depend on it.
void Device::draw_frame(const Frame& frame, const RectL* part) {
    Surface& back = *back_buffer_;
    std::uint32_t* pixels = back.argb();
    const std::ptrdiff_t pitch = back.argb_pitch();
    for (const FrameDraw& draw : frame.draws) {
        const RectL r = part ? intersection(draw.box, *part) : draw.box;
        if (empty(r)) continue;
        switch (draw.kind) {
        case FrameDraw::kFill:
            for (std::int32_t y = r.top; y < r.bottom; ++y)
                std::fill(pixels + y * pitch + r.left, pixels + y * pitch + r.right, draw.color);
            break;
        case FrameDraw::kWrite: {
            const std::uint8_t* rows = draw.key != 0 ? draw.bits : frame.bytes.data() + draw.first;
            // Copied rows are packed at 4 bytes a pixel. Either way the rows begin at the corner
            // of the draw's box, not of the part: a box at 100 and a part at 128 skip 28 pixels,
            // or 112 bytes, in each row.
            const std::int32_t row_pitch = draw.key != 0 ? draw.pitch : (draw.box.right - draw.box.left) * 4;
            for (std::int32_t y = r.top; y < r.bottom; ++y)
                std::memcpy(
                    pixels + y * pitch + r.left,
                    rows + std::ptrdiff_t(y - draw.box.top) * row_pitch + std::ptrdiff_t(r.left - draw.box.left) * 4,
                    std::size_t(r.right - r.left) * 4);
            break;
        }
        default: {
            // A copy, so the recorded state stays as it was for the next comparison. The part only
            // limits which pixels are written; clip rectangle and vertices are passed on
            // unchanged.
            DrawState state = draw.state;
            state.part_x0 = r.left;
            state.part_y0 = r.top;
            state.part_x1 = r.right;
            state.part_y1 = r.bottom;
            const RVertex* v = frame.vertices.data() + draw.first;
            if (draw.kind == FrameDraw::kLines) {
                for (std::uint32_t k = 0; k + 1 < draw.count; k += 2) detail::draw_line(state, v[k], v[k + 1]);
            } else {
                for (std::uint32_t k = 0; k + 2 < draw.count; k += 3)
                    detail::draw_triangle(state, v[k], v[k + 1], v[k + 2]);
            }
            break;
        }
        }
    }
}

// Must run before the frame is cleared, as it finds the textures through the draws. Stamps,
// addresses and keys remain, which is all that a later comparison needs.
void Device::let_go(Frame& frame) {
    for (FrameDraw& draw : frame.draws) {
        for (std::shared_ptr<Texture>& texture : draw.textures) {
            if (!texture) continue;
            texture->level0().set_waiting_reader(nullptr);
            texture.reset();
        }
        draw.owner.reset();
    }
}

// The rest of the frame is not recorded after this, so there would be nothing complete to compare
// the next one with; the shown frame is dropped as well.
void Device::draw_waiting() {
    // With nothing waiting the back buffer holds every draw already, and the frame stays open.
    if (!frame_open_ || waiting_->draws.empty()) return;
    draw_frame(*waiting_, nullptr);
    let_go(*waiting_);
    waiting_->clear();
    shown_->clear();
    shown_known_ = false;
    frame_open_ = false;
}

void Device::finish_frame() {
    presented_parts_.clear();
    if (frame_open_ && shown_known_) {
        // Has to come before the swap below, while shown_ is still the previous frame.
        presented_parts_ = changed_parts();
        for (const RectL& part : presented_parts_) draw_frame(*waiting_, &part);
        presented_whole_ = false;
    } else {
        // Nothing to compare with, or the frame was drawn as it came.
        draw_frame(*waiting_, nullptr);
        presented_whole_ = true;
    }
    // Textures and owners are released before the frame becomes the shown one, so a frame kept for
    // comparison does not keep them alive.
    let_go(*waiting_);
    std::swap(waiting_, shown_);
    waiting_->clear();
    // A frame closed early by draw_waiting has no full record, so the next present draws
    // everything again.
    shown_known_ = frame_open_;
    frame_open_ = true;
}

// Letting go comes first so that no surface is left naming this device as a reader of draws that
// are gone.
void Device::forget_frames() {
    let_go(*waiting_);
    waiting_->clear();
    shown_->clear();
    shown_known_ = false;
    frame_open_ = true;
}

}  // namespace platform::d3d9
