// A static control that shows a mark-up text placed inside it by two alignments.
#pragma once

#include <memory>
#include <string>

#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/text/text_markup.h"

namespace quill::kestrel {

class PropertyControlHolder;

// In property mode the mark-up's font, colour, line alignment, width and line offset and the
// block's alignments come from a holder of the control's name; the owner sets the text. The
// control's size does not follow the text (see fit_to_text).
class StaticTextMarkup : public BasicStatic {
public:
    StaticTextMarkup();
    explicit StaticTextMarkup(Control* parent);
    StaticTextMarkup(Control* parent, const std::string& path, const TextMarkup::FontLoaderPtr& font_loader,
                     const TextMarkup::ImageLoaderPtr& image_loader, const std::string& manager_id);
    StaticTextMarkup(const std::string& path, const TextMarkup::FontLoaderPtr& font_loader,
                     const TextMarkup::ImageLoaderPtr& image_loader, const std::string& manager_id);
    ~StaticTextMarkup() override;

    bool is_solid() const override { return true; }
    void on_draw(Brio::Graphics& g) override { markup_.draw(g); }

    TextMarkup& markup() { return markup_; }
    const std::u16string& text() const { return markup_.text(); }
    void set_text(const std::u16string& text);
    void set_font(Brio::Font* font);
    void set_color(const Brio::Color& color) { markup_.set_color(color); }
    // 0 left, 1 centre, 2 right; others act as 0.
    void set_rect_alignment_hor(int alignment);
    // 0 top, 1 centre, 2 bottom; others act as 0.
    void set_rect_alignment_ver(int alignment);
    int rect_alignment_hor() const { return rect_alignment_hor_; }
    int rect_alignment_ver() const { return rect_alignment_ver_; }
    // The control takes the mark-up's size.
    void fit_to_text();
    // Places the mark-up inside the control by the alignments.
    void align_text();

private:
    void load(const std::string& path);

    TextMarkup markup_;
    std::unique_ptr<PropertyControlHolder> holder_;
    int rect_alignment_hor_ = 0;
    int rect_alignment_ver_ = 0;
    std::string manager_id_;
};

}  // namespace quill::kestrel
