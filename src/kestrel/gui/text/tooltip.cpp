// Tooltips: border and padding from properties, the nine-piece frame, mirroring, text tooltips.
#include "kestrel/gui/text/tooltip.h"

#include <algorithm>
#include <cmath>

#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/matrix3x3.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"
#include "quill/wide_to_narrow.h"

namespace quill::kestrel {

namespace {

int tooltip_rounded(float value) { return static_cast<int>(value + 0.5f); }

// One piece of the frame stretched into its target, mirrored as the frame is.
void draw_tooltip_piece(Brio::Graphics& g, Brio::Image* image, const Tooltip::PieceRect& source, float x, float y,
                        float width, float height, bool mirror_h, bool mirror_v) {
    const Brio::Rect src(static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                         static_cast<int>(source.height));
    // A piece of no size, or one with nowhere to go, draws nothing (and divides by nothing).
    if (src.mWidth <= 0 || src.mHeight <= 0 || width <= 0.0f || height <= 0.0f) return;
    if (!mirror_v) {
        const Brio::Rect dest(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                              static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
        g.DrawImageMirror(image, dest, src, mirror_h);
        return;
    }
    Brio::Matrix3x3 m;
    m.Scale((mirror_h ? -width : width) / static_cast<float>(src.mWidth), -height / static_cast<float>(src.mHeight));
    m.Translate(x + width / 2.0f, y + height / 2.0f);
    // Sampled like the stretched blits, so no piece bleeds into its neighbour.
    const bool smooth = g.GetSmoothBlend();
    g.SetSmoothBlend(false);
    g.DrawImageMatrix(image, m, src, 0.0f, 0.0f);
    g.SetSmoothBlend(smooth);
}

}  // namespace

Tooltip::Tooltip(const std::string& path, const std::string& manager_id) : path_(path) {
    impl()->hasAlpha = true;
    border_holder_ = std::make_unique<KestrelPropertyHolder>(path + "/border", manager_id);
    static const char* const kSides[4] = {"left", "top", "right", "bottom"};
    for (int side = 0; side < 4; ++side) {
        border_holder_->get_float(
            kSides[side], 0.0f,
            properties::make_property_value_updater<float>([this, side](float value) { set_border(side, value); }));
    }
    padding_holder_ = std::make_unique<KestrelPropertyHolder>(path + "/padding", manager_id);
    for (int side = 0; side < 4; ++side) {
        padding_holder_->get_int(
            kSides[side], tooltip_rounded(border_[side]),
            properties::make_property_value_updater<int>([this, side](int value) { set_padding(side, value); }));
    }
    if (Skin* common = secondary_skin()) {
        if (std::shared_ptr<Brio::Image> loaded = common->get_image(path)) image_ = loaded;
    }
    build_pieces();
}

Tooltip::Tooltip(const std::string& path, const std::shared_ptr<Control>& content, const std::string& manager_id)
    : Tooltip(path, manager_id) {
    set_content(content);
}

Tooltip::~Tooltip() {
    hide();
    // The content is shared: it outlives the frame as a parentless control.
    if (content_) content_->detach_from_parent();
}

void Tooltip::set_border(int side, float value) {
    border_[side] = value;
    pieces_dirty_ = true;
}

void Tooltip::set_padding(int side, int value) {
    size_dirty_ = true;
    const bool flipped = side % 2 == 0 ? flipped_h_ : flipped_v_;
    padding_[flipped ? (side + 2) % 4 : side] = value;
}

void Tooltip::set_content(const std::shared_ptr<Control>& content) {
    if (content_ && content_ != content) content_->detach_from_parent();
    content_ = content;
    if (!content_) return;
    add_child(content_.get());
    update_layout();
}

void Tooltip::set_image(const std::shared_ptr<Brio::Image>& image) {
    image_ = image;
    build_pieces();
}

void Tooltip::build_pieces() {
    if (!image_) return;
    const float w = static_cast<float>(image_->GetWidth());
    const float h = static_cast<float>(image_->GetHeight());
    const float bl = border_[0], bt = border_[1], br = border_[2], bb = border_[3];
    pieces_[kLeft] = {0, bt, bl, h - bt - bb};
    pieces_[kTop] = {bl, 0, w - bl - br, bt};
    pieces_[kRight] = {w - br, bt, br, h - bt - bb};
    pieces_[kBottom] = {bl, h - bb, w - bl - br, bb};
    pieces_[kCenter] = {bl, bt, w - bl - br, h - bt - bb};
    pieces_[kLeftTop] = {0, 0, bl, bt};
    pieces_[kRightTop] = {w - br, 0, br, bt};
    pieces_[kLeftBottom] = {0, h - bb, bl, bb};
    pieces_[kRightBottom] = {w - br, h - bb, br, bb};
    pieces_dirty_ = false;
    layout_dirty_ = true;
}

void Tooltip::update_layout() {
    if (!content_) return;
    content_->set_position(Point(padding_[0], padding_[1]));
    const Dimensions content = content_->dimensions();
    const int width = std::max(padding_[0] + padding_[2] + content.width, tooltip_rounded(border_[0] + border_[2]));
    const int height = std::max(padding_[1] + padding_[3] + content.height, tooltip_rounded(border_[1] + border_[3]));
    set_dimensions(Dimensions{width, height});
    layout_dirty_ = true;
    size_dirty_ = true;
}

void Tooltip::flip_horizontally() {
    std::swap(padding_[0], padding_[2]);
    flipped_h_ = !flipped_h_;
    layout_dirty_ = true;
    if (content_) update_layout();
}

void Tooltip::flip_vertically() {
    std::swap(padding_[1], padding_[3]);
    flipped_v_ = !flipped_v_;
    layout_dirty_ = true;
    if (content_) update_layout();
}

void Tooltip::hide() {
    Brio::WidgetManager* manager = impl()->manager;
    if (manager && manager->popupWidget == impl()) manager->RemovePopupWidget();
}

bool Tooltip::is_shown() const {
    Brio::WidgetManager* manager = impl()->manager;
    return manager && manager->popupWidget == impl();
}

Tooltip::Dimensions Tooltip::content_size() const {
    const Dimensions content = content_ ? content_->dimensions() : Dimensions{0, 0};
    return Dimensions{content.width + padding_[0] + padding_[2], content.height + padding_[1] + padding_[3]};
}

void Tooltip::prepare_frame() {
    if (pieces_dirty_) build_pieces();
    if (content_) {
        const Point position = content_->position();
        const Dimensions size = content_->dimensions();
        if (size != cached_content_size_ || position != cached_content_position_) {
            cached_content_size_ = size;
            cached_content_position_ = position;
            layout_dirty_ = true;
            size_dirty_ = true;
        }
        if (size_dirty_) {
            update_layout();
            size_dirty_ = false;
        }
    }
    layout_dirty_ = false;
}

void Tooltip::on_draw(Brio::Graphics& g) {
    ProfileScope profile("Tooltip::on_draw");
    if (!image_) return;
    prepare_frame();
    if (pieces_dirty_) return;
    const Dimensions size = dimensions();
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    const float bl = border_[0], bt = border_[1], br = border_[2], bb = border_[3];
    const PieceRect& lt = pieces_[kLeftTop];
    const PieceRect& rt = pieces_[kRightTop];
    const PieceRect& lb = pieces_[kLeftBottom];
    const PieceRect& rb = pieces_[kRightBottom];
    // Targets (x, y, width, height) in the unmirrored frame.
    const float targets[kPieceCount][4] = {
        {0, bt, bl, h - bt - bb},                            // left
        {bl, 0, w - bl - br, bt},                            // top
        {w - br, bt, br, h - bt - bb},                       // right
        {bl, h - bb, w - bl - br, bb},                       // bottom
        {0, 0, lt.width, lt.height},                         // left_top
        {w - rt.width, 0, rt.width, rt.height},              // right_top
        {0, h - lb.height, lb.width, lb.height},             // left_bottom
        {w - rt.width, h - lb.height, rb.width, rb.height},  // right_bottom
        {bl, bt, w - bl - br, h - bt - bb},                  // center
    };
    const bool saved_colorize = g.GetColorizeImages();
    g.SetColorizeImages(false);
    for (int i = 0; i < kPieceCount; ++i) {
        float x = targets[i][0];
        float y = targets[i][1];
        const float tw = targets[i][2];
        const float th = targets[i][3];
        if (flipped_h_) x = w - x - tw;
        if (flipped_v_) y = h - y - th;
        draw_tooltip_piece(g, image_.get(), pieces_[i], x, y, tw, th, flipped_h_, flipped_v_);
    }
    g.SetColorizeImages(saved_colorize);
}

Tooltip::Point anchor_offset(const Tooltip& tooltip, int distance) {
    const Tooltip::Dimensions size = tooltip.dimensions();
    const int x = tooltip.is_flipped_horizontally() ? -distance : distance - size.width;
    const int y = tooltip.is_flipped_vertically() ? 0 : -size.height;
    return Tooltip::Point(x, y);
}

void place_at_anchor(Tooltip& tooltip, const Tooltip::Point& point, int distance) {
    const Tooltip::Point offset = anchor_offset(tooltip, distance);
    tooltip.set_position(Tooltip::Point(point.x + offset.x, point.y + offset.y));
}

TextTooltip::TextTooltip(const std::string& path, const std::u16string& text)
    : Tooltip(path, kCommonPropertyManagerId), text_(std::make_shared<StaticText>()) {
    text_->set_position(Point(padding_left(), padding_top()));
    TextSpot& spot = *text_->text_spot();
    Skin* main = skin();
    if (text.empty()) {
        if (main) spot.set_text(main->string_value(path + "/text"));
    } else {
        const std::string key = wide_to_narrow(text);
        spot.set_text(main && main->string_value_exists(key) ? main->string_value(key) : text);
    }
    Brio::Font* font = nullptr;
    try {
        if (main) font = main->font(path + "/font");
    } catch (...) {
        font = nullptr;
    }
    if (!font) {
        // The system's sans-serif face stands in for a missing skin font.
        constexpr int kAnsiCharset = 0;
        fallback_font_ = std::make_unique<Brio::SysFont>(Brio::ImageHost::GetProcessHost(), "SansSerif", 14,
                                                         kAnsiCharset, false, false, false);
        font = fallback_font_.get();
    }
    spot.set_font(font);
    if (main) spot.set_color(main->color(path + "/text"));
    layout();
}

TextTooltip::~TextTooltip() = default;

std::shared_ptr<TextTooltip> TextTooltip::create(const std::string& path, const std::u16string& text) {
    return std::make_shared<TextTooltip>(path, text);
}

void TextTooltip::set_text(const std::u16string& text) {
    text_->text_spot()->set_text(text);
    layout();
}

std::u16string TextTooltip::text() const { return text_->text_spot()->text(); }

void TextTooltip::set_margins(int left, int top, int right, int bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
    layout();
}

void TextTooltip::set_max_width(int width) {
    max_width_ = width;
    layout();
}

void TextTooltip::layout() {
    int width = max_width_;
    if (width == 0) {
        Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
        width = (host ? host->GetAppWidth() : 1024) / 3;
    }
    text_->set_dimensions(Dimensions{width, 0});
    text_->fit_to_text();
    set_content(text_);
    text_->set_position(Point(padding_left() + margins_[0], padding_top() + margins_[1]));
    const Dimensions text = text_->dimensions();
    set_dimensions(Dimensions{text.width + padding_left() + margins_[0] + padding_right() + margins_[2],
                              text.height + padding_top() + margins_[1] + padding_bottom() + margins_[3]});
}

void TextTooltip::update_layout() {
    Tooltip::update_layout();
    if (!text_ || content() != text_.get()) return;
    text_->set_position(Point(padding_left() + margins_[0], padding_top() + margins_[1]));
    const Dimensions text = text_->dimensions();
    const Dimensions framed = dimensions();
    set_dimensions(Dimensions{
        std::max(framed.width, text.width + padding_left() + margins_[0] + padding_right() + margins_[2]),
        std::max(framed.height, text.height + padding_top() + margins_[1] + padding_bottom() + margins_[3])});
}

VotingResult tooltip_click_vote(const events::Event& event) {
    VotingResult result;
    result.set(dynamic_cast<const SelectPressEvent*>(&event) ? 1 : 0);
    return result;
}

HandlingResult tooltip_click(Tooltip& tooltip, const events::Event& event, const std::function<void()>& action) {
    HandlingResult result;
    const auto* press = dynamic_cast<const SelectPressEvent*>(&event);
    if (press && !event.handler() && action && tooltip.hit_test(press->position())) {
        result.set(1);
        const std::function<void()> call = action;
        call();
    }
    return result;
}

VotingResult TextTooltip::consumes_event(const events::Event& event) { return tooltip_click_vote(event); }

HandlingResult TextTooltip::on_event(const events::Event& event) { return tooltip_click(*this, event, click_action_); }

}  // namespace quill::kestrel
