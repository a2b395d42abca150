// The screen background: styles from the skin and the documents, the nine-piece cut, the frame
// and the decorations along the edges.
#include "farm/hud/screen_back_ground_control.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/spots/animation_spot.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Draws a frame picture stretched to the control's size, with an optional small picture repeated
// along the edges. Choosing a style creates an Impl, which reads its borders and paddings from the
// secondary skin, and then binds the frame image, which is cut into nine pieces. on_draw reads the
// pieces and borders afresh on each call. The style has to exist before a frame can be cut, and
// draw_decorations relies on on_draw having checked it.
constexpr char kBackGroundGroup[] = "common_interface";
// The order fixes the indices of border and padding: cut and on_draw take 0 to 3 as left, top,
// right and bottom.
const char* const kBackGroundSides[4] = {"left", "top", "right", "bottom"};

// Without a secondary skin the fallback is used, so the borders become 0; cut then leaves out the
// sides and corners and keeps the centre, which covers the whole frame.
int back_ground_skin_int(const std::string& path, const char* attribute, int fallback) {
    quill::kestrel::Skin* common = quill::kestrel::secondary_skin();
    return common ? common->int_value(path, attribute, fallback) : fallback;
}

void draw_back_ground_piece(Brio::Graphics& g, const std::shared_ptr<Brio::Image>& piece, int x, int y, int width,
                            int height) {
    if (piece && width > 0 && height > 0) quill::kestrel::draw_image_stretched(piece.get(), &g, x, y, width, height);
}

int piece_width(const std::shared_ptr<Brio::Image>& piece) { return piece ? piece->GetWidth() : 0; }
int piece_height(const std::shared_ptr<Brio::Image>& piece) { return piece ? piece->GetHeight() : 0; }

}  // namespace

ScreenBackGroundControl::Impl::Impl(const std::string& style_path) : path(style_path) {
    for (int side = 0; side < 4; ++side)
        border[side] = back_ground_skin_int(path + "/border", kBackGroundSides[side], 0);
    // Runs after the border loop, because each side's border is its fallback: a border of 12 with
    // no padding given makes a padding of 12.
    for (int side = 0; side < 4; ++side)
        padding[side] = back_ground_skin_int(path + "/padding", kBackGroundSides[side], border[side]);
}

void ScreenBackGroundControl::Impl::cut(const ImageHandle& frame) {
    frame_image = frame;
    const int w = frame->GetWidth(), h = frame->GetHeight();
    const int l = border[0], t = border[1], r = border[2], b = border[3];
    // Listed in the order of the Piece enum, since the loop stores rectangle i as pieces[i]. A 30
    // by 30 frame with borders of 10 gives the centre (10, 10, 10, 10) and the right side (20, 10,
    // 10, 10).
    const Brio::Rect rects[piece_count] = {
        Brio::Rect(0, t, l, h - t - b),     Brio::Rect(l, 0, w - l - r, t), Brio::Rect(w - r, t, r, h - t - b),
        Brio::Rect(l, h - b, w - l - r, b), Brio::Rect(0, 0, l, t),         Brio::Rect(w - r, 0, r, t),
        Brio::Rect(0, h - b, l, b),         Brio::Rect(w - r, h - b, r, b), Brio::Rect(l, t, w - l - r, h - t - b),
    };
    for (int i = 0; i < piece_count; ++i) {
        // Cleared before the checks, so that a piece the new frame lacks does not stay behind from
        // the frame cut before.
        pieces[i].reset();
        const Brio::Rect& rect = rects[i];
        // A frame smaller than its borders leaves pieces of no size, or ones that reach outside.
        if (rect.mWidth <= 0 || rect.mHeight <= 0 || rect.mX < 0 || rect.mY < 0 || rect.mX + rect.mWidth > w ||
            rect.mY + rect.mHeight > h)
            continue;
        auto piece = std::make_shared<Brio::Image>();
        piece->InitSubImage(frame.get(), rect);
        pieces[i] = piece;
    }
}

ScreenBackGroundControl::ScreenBackGroundControl(quill::kestrel::Control* parent, const std::string& owner_path)
    : Control(parent, owner_path + "/sv_screen_tooltip_control", quill::kestrel::kCommonPropertyManagerId),
      holder_(owner_path + "/sv_screen_tooltip_control", quill::kestrel::kCommonPropertyManagerId) {
    set_solid(true);
    using namespace quill::kestrel_game::gui::spot_binding;
    bind_text(holder_, "decoration_image", "", [this](const std::string& name) { set_decoration(name); });
    bind_text(holder_, "tooltip", "window_tooltip", [this](const std::string& name) { set_style(name); });
    const struct {
        const char* key;
        int ScreenBackGroundControl::*field;
    } offsets[] = {{"offset", &ScreenBackGroundControl::offset_},
                   {"top_x_offset", &ScreenBackGroundControl::top_x_offset_},
                   {"top_y_offset", &ScreenBackGroundControl::top_y_offset_},
                   {"right_x_offset", &ScreenBackGroundControl::right_x_offset_},
                   {"right_y_offset", &ScreenBackGroundControl::right_y_offset_},
                   {"down_x_offset", &ScreenBackGroundControl::down_x_offset_},
                   {"down_y_offset", &ScreenBackGroundControl::down_y_offset_},
                   {"left_x_offset", &ScreenBackGroundControl::left_x_offset_},
                   {"left_y_offset", &ScreenBackGroundControl::left_y_offset_}};
    for (const auto& entry : offsets) {
        // The lambda takes a copy of the member pointer, because the table ends with the
        // constructor while the binding can run later.
        int ScreenBackGroundControl::*field = entry.field;
        bind_int(holder_, entry.key, 0, [this, field](int value) { this->*field = value; });
    }
}

ScreenBackGroundControl::~ScreenBackGroundControl() = default;

void ScreenBackGroundControl::set_decoration(const std::string& name) {
    if (name.empty()) return;
    // An empty handle is stored as it is and takes the decoration away, unlike set_frame_image,
    // which keeps the old pieces when no image is found.
    decoration_ = SVResourceManager::instance().get_image(kBackGroundGroup, name);
}

void ScreenBackGroundControl::set_style(const std::string& name) {
    if (name.empty()) return;
    const std::string path = "root/common/tooltips/" + name;
    // The style is in place before frame_image is bound, since set_frame_image returns at once
    // without one. The new style has no pieces until its frame arrives.
    style_ = std::make_shared<Impl>(path);
    style_holder_ =
        std::make_shared<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kCommonPropertyManagerId);
    quill::kestrel_game::gui::spot_binding::bind_text(*style_holder_, "frame_image", "",
                                                      [this](const std::string& image) { set_frame_image(image); });
}

void ScreenBackGroundControl::set_frame_image(const std::string& name) {
    if (name.empty() || !style_) return;
    if (ImageHandle frame = SVResourceManager::instance().get_image(kBackGroundGroup, name)) style_->cut(frame);
}

void ScreenBackGroundControl::on_draw(Brio::Graphics& g) {
    quill::ProfileScope profile("Tooltip::on_draw");
    if (!style_) return;
    const Impl& style = *style_;
    const Dimensions size = dimensions();
    const int cw = size.width, ch = size.height;
    const int l = style.border[0], t = style.border[1], r = style.border[2], b = style.border[3];
    const int saved_mode = g.GetDrawMode();
    if (dynamic_cast<Brio::MemoryImage*>(g.mTargetImage)) g.SetDrawMode(3);
    const auto& p = style.pieces;
    const int tw = piece_width(p[Impl::top_right]);
    const int bh = piece_height(p[Impl::bottom_left]);
    quill::kestrel::draw_image_opaque(p[Impl::top_left].get(), &g, 0, 0);
    quill::kestrel::draw_image_opaque(p[Impl::top_right].get(), &g, cw - tw, 0);
    quill::kestrel::draw_image_opaque(p[Impl::bottom_left].get(), &g, 0, ch - bh);
    quill::kestrel::draw_image_opaque(p[Impl::bottom_right].get(), &g, cw - tw, ch - bh);
    // Sides stretch in one direction, the centre in both. A control of 200 by 100 with borders of
    // 10 gets a left side of 10 by 80, a top of 180 by 10 and a centre of 180 by 80.
    draw_back_ground_piece(g, p[Impl::left], 0, t, l, ch - b - t);
    draw_back_ground_piece(g, p[Impl::top], l, 0, cw - r - l, t);
    draw_back_ground_piece(g, p[Impl::right], cw - r, t, r, ch - b - t);
    draw_back_ground_piece(g, p[Impl::bottom], l, ch - b, cw - r - l, b);
    draw_back_ground_piece(g, p[Impl::centre], l, t, cw - r - l, ch - b - t);
    // Restored before the decorations, which read the mode from the graphics and pass it on.
    g.SetDrawMode(saved_mode);
    draw_decorations(g, cw, ch);
}

void ScreenBackGroundControl::draw_decorations(Brio::Graphics& g, int cw, int ch) {
    if (!decoration_) return;
    Brio::Image* image = decoration_.get();
    const int dw = image->GetWidth(), dh = image->GetHeight();
    const int step = dw + offset_;
    // An offset of -dw or less would divide by zero or walk backwards.
    if (step <= 0) return;
    const int pl = style_->padding[0], pt = style_->padding[1], pr = style_->padding[2], pb = style_->padding[3];
    const Brio::Color white(255, 255, 255, 255);
    const int mode = g.GetDrawMode();
    const float cx = static_cast<float>(dw) / 2, cy = static_cast<float>(dh) / 2;
    int x = pl + top_x_offset_;
    // The count is worked out once, from the first x, in whole steps. With a width of 200,
    // paddings of 10, a picture 20 wide and an offset of 5, the step is 25 and 180 / 25 gives 7
    // pictures, at 10 to 160. A start beyond the far padding gives none.
    for (int n = (cw - pr - x) / step; n > 0; --n, x += step) {
        quill::kestrel::draw_image_at(image, &g, static_cast<float>(x), static_cast<float>(top_y_offset_), white, mode);
        // The bottom row mirrors the top one with a half turn, so top_y_offset_ moves both rows
        // inwards: with 3, a height of 100 and a picture 20 high, they lie at 3 and 77, before
        // down_y_offset_ is added.
        quill::kestrel::draw_image_rotated(image, &g, static_cast<float>(x + down_x_offset_),
                                           static_cast<float>(down_y_offset_ + ch - dh - top_y_offset_), white, 3.14f,
                                           cx, cy, mode);
    }
    int y = pt + left_y_offset_;
    // The step still comes from the picture's width, because a quarter turn lays that width along
    // the vertical edge.
    for (int n = (ch - pb - y) / step; n > 0; --n, y += step) {
        quill::kestrel::draw_image_rotated(image, &g, static_cast<float>(left_x_offset_), static_cast<float>(y), white,
                                           1.57f, cx, cy, mode);
        quill::kestrel::draw_image_rotated(image, &g, static_cast<float>(right_x_offset_ + cw - dw - left_x_offset_),
                                           static_cast<float>(y + right_y_offset_), white, 4.71f, cx, cy, mode);
    }
}

}  // namespace sun_vale
