// Tooltips: a frame of nine stretched image pieces around one content control, mirrorable so one
// image serves all four sides of a point; and the text tooltip over a static text.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "framework/graphics/rect.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Image;
class SysFont;
}  // namespace Brio

namespace quill::kestrel {

class KestrelPropertyHolder;
class StaticText;

// Border and padding come from the nodes path + "/border" and path + "/padding"; the paddings are
// held as in effect, so a flip swaps them. The frame is drawn as nine pieces scaled to the size.
class Tooltip : public Control {
public:
    // The source rectangles of the pieces, in this order.
    enum Piece { kLeft, kTop, kRight, kBottom, kLeftTop, kRightTop, kLeftBottom, kRightBottom, kCenter, kPieceCount };
    struct PieceRect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    Tooltip(const std::string& path, const std::string& manager_id);
    Tooltip(const std::string& path, const std::shared_ptr<Control>& content, const std::string& manager_id);
    // Hides first.
    ~Tooltip() override;

    void on_draw(Brio::Graphics& g) override;
    // Just before the input dispatch takes the tooltip off the screen.
    virtual void on_hide() {}

    void set_content(const std::shared_ptr<Control>& content);
    Control* content() const { return content_.get(); }
    // Replaces the border image and rebuilds the pieces.
    void set_image(const std::shared_ptr<Brio::Image>& image);
    // Places the content at the paddings and sizes the tooltip around it, never below the border.
    // Run again whenever the content moves or resizes; a tooltip with a layout of its own
    // replaces it.
    virtual void update_layout();
    void flip_horizontally();
    void flip_vertically();
    bool is_flipped_horizontally() const { return flipped_h_; }
    bool is_flipped_vertically() const { return flipped_v_; }
    int padding_left() const { return padding_[0]; }
    int padding_top() const { return padding_[1]; }
    int padding_right() const { return padding_[2]; }
    int padding_bottom() const { return padding_[3]; }
    float border_left() const { return border_[0]; }
    float border_top() const { return border_[1]; }
    float border_right() const { return border_[2]; }
    float border_bottom() const { return border_[3]; }
    void set_placement_offset(const Point& offset) { placement_offset_ = offset; }
    const Point& placement_offset() const { return placement_offset_; }
    // Takes the tooltip off its manager's pop-up slot.
    void hide();
    bool is_shown() const;
    // The content's size plus the paddings (no border minimum).
    Dimensions content_size() const;
    const std::array<PieceRect, kPieceCount>& pieces() const { return pieces_; }

private:
    void build_pieces();
    void prepare_frame();
    void set_border(int side, float value);
    // side 0 left, 1 top, 2 right, 3 bottom as set; a flip sends it to the other side.
    void set_padding(int side, int value);

    Point placement_offset_;
    Point cached_content_position_;
    Dimensions cached_content_size_{0, 0};
    float border_[4] = {0, 0, 0, 0};
    int padding_[4] = {0, 0, 0, 0};
    std::shared_ptr<Brio::Image> image_;
    std::shared_ptr<Control> content_;
    std::string path_;
    bool flipped_h_ = false;
    bool flipped_v_ = false;
    std::array<PieceRect, kPieceCount> pieces_{};
    bool layout_dirty_ = true;
    bool pieces_dirty_ = true;
    bool size_dirty_ = true;
    std::unique_ptr<KestrelPropertyHolder> border_holder_;
    std::unique_ptr<KestrelPropertyHolder> padding_holder_;
};

// From an anchor point to the top-left corner that puts the pointer corner `distance` beside it,
// chosen by the flips.
Tooltip::Point anchor_offset(const Tooltip& tooltip, int distance);
// Clickable tooltips: every select press is a candidate; one that no control handled yet and that
// hits the tooltip is taken by a set action, which is called (through a copy).
VotingResult tooltip_click_vote(const events::Event& event);
HandlingResult tooltip_click(Tooltip& tooltip, const events::Event& event, const std::function<void()>& action);
void place_at_anchor(Tooltip& tooltip, const Tooltip::Point& point, int distance);

// A static text in a frame: text, font and colour from the skin, wrapped at a maximum width
// (0: a third of the application's width), with an optional click action.
class TextTooltip : public Tooltip {
public:
    TextTooltip(const std::string& path, const std::u16string& text);
    ~TextTooltip() override;
    static std::shared_ptr<TextTooltip> create(const std::string& path, const std::u16string& text);

    VotingResult consumes_event(const events::Event& event) override;
    HandlingResult on_event(const events::Event& event) override;

    void set_text(const std::u16string& text);
    std::u16string text() const;
    void set_margins(int left, int top, int right, int bottom);
    void set_max_width(int width);
    void set_click_action(std::function<void()> action) { click_action_ = std::move(action); }
    void layout();
    // The frame's re-layout keeps the margins: the text at the paddings plus the margins, the size
    // around both, never below the border sums.
    void update_layout() override;
    StaticText* static_text() const { return text_.get(); }

private:
    std::shared_ptr<StaticText> text_;
    std::unique_ptr<Brio::SysFont> fallback_font_;
    int margins_[4] = {0, 0, 0, 0};
    int max_width_ = 0;
    std::function<void()> click_action_;
};

}  // namespace quill::kestrel
