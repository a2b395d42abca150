// Static mark-up text: placing the text and binding its look to properties.
#include "kestrel/gui/text/static_text_markup.h"

#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/property_mode.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel {

namespace {

// The index of text in the three names, or -1.
int markup_choice(const std::string& text, const char* first, const char* second, const char* third) {
    // The position of the matching name is the number that set_h_align and align_text work with:
    // for "left;center;right", "center" gives 1. The comparison is exact, so "Center" gives -1.
    if (text == first) return 0;
    if (text == second) return 1;
    if (text == third) return 2;
    return -1;
}

}  // namespace

// No property is bound here: only the constructors that take a path call load(), so the look comes
// from the setters.
StaticTextMarkup::StaticTextMarkup() : manager_id_(kLangPropertyManagerId) {}

StaticTextMarkup::StaticTextMarkup(Control* parent)
    : BasicStatic(parent, std::string(), kLangPropertyManagerId), manager_id_(kLangPropertyManagerId) {}

StaticTextMarkup::StaticTextMarkup(Control* parent, const std::string& path,
                                   const TextMarkup::FontLoaderPtr& font_loader,
                                   const TextMarkup::ImageLoaderPtr& image_loader, const std::string& manager_id)
    : BasicStatic(parent, path, manager_id), manager_id_(manager_id) {
    // The loaders go in before load(), because the font updater bound there asks markup_ for its
    // font loader when it runs and leaves the font alone if there is none.
    markup_.set_font_loader(font_loader);
    markup_.set_image_loader(image_loader);
    if (!path.empty()) load(path);
    // Needed even after load(): load() sets the control's size last, and with an empty path
    // nothing else has placed the text yet.
    align_text();
}

StaticTextMarkup::StaticTextMarkup(const std::string& path, const TextMarkup::FontLoaderPtr& font_loader,
                                   const TextMarkup::ImageLoaderPtr& image_loader, const std::string& manager_id)
    : BasicStatic(path, manager_id), manager_id_(manager_id) {
    markup_.set_font_loader(font_loader);
    markup_.set_image_loader(image_loader);
    if (!path.empty()) load(path);
    align_text();
}

// Defined here because the header only declares PropertyControlHolder, and deleting holder_ needs
// the complete type.
StaticTextMarkup::~StaticTextMarkup() = default;

void StaticTextMarkup::set_text(const std::u16string& text) {
    markup_.set_text(text);
    // A new text has a new size, so a centred, right or bottom position computed for the old one
    // no longer holds.
    align_text();
}

void StaticTextMarkup::set_font(Brio::Font* font) {
    markup_.set_font(font);
    // The font decides widths, wrapping and line heights, so the block has to be placed again.
    align_text();
}

void StaticTextMarkup::set_rect_alignment_hor(int alignment) {
    rect_alignment_hor_ = alignment;
    align_text();
}

void StaticTextMarkup::set_rect_alignment_ver(int alignment) {
    rect_alignment_ver_ = alignment;
    align_text();
}

// The size is taken once, from a fresh layout if one is pending; a later text or font change does
// not resize the control again.
void StaticTextMarkup::fit_to_text() { set_dimensions(markup_.dimensions()); }

// Reading the mark-up's size lays the text out if needed, while set_position keeps that layout. In
// a control 200 wide, a text 80 wide starts at 60 when centred and at 120 when right-aligned. A
// text 240 wide gets -20 when centred, so it sticks out equally on both sides.
void StaticTextMarkup::align_text() {
    const Dimensions size = dimensions();
    const TextMarkup::Dimensions text = markup_.dimensions();
    int x = 0;
    int y = 0;
    if (rect_alignment_hor_ == 1) x = (size.width - text.width) / 2;
    if (rect_alignment_hor_ == 2) x = size.width - text.width;
    if (rect_alignment_ver_ == 1) y = (size.height - text.height) / 2;
    if (rect_alignment_ver_ == 2) y = size.height - text.height;
    markup_.set_position({x, y});
}

void StaticTextMarkup::load(const std::string& path) {
    if (!use_property_holders) {
        // Without property holders just the size is taken from the skin; no updater is bound, and
        // without a skin the size stays as it was.
        if (Skin* main = skin()) set_dimensions(main->dimensions(path));
        return;
    }
    // Dropped before the new holder is built: the assignment alone would destroy the old one only
    // after the new one, made for the same control, had been constructed.
    holder_.reset();
    holder_ = std::make_unique<PropertyControlHolder>(this, name(), manager_id_);
    if (properties::property_selecters()) {
        const std::string& node = holder_->name();
        // These lists offer the same words that markup_choice accepts below; a word added to just
        // one of the two places would be selectable without effect, or the reverse.
        properties::set_selecter(node, "rect_alignment_hor",
                                 properties::make_strings_selecter("left;center;right", false, false, false));
        properties::set_selecter(node, "rect_alignment_ver",
                                 properties::make_strings_selecter("top;center;bottom", false, false, false));
        properties::set_selecter(node, "h_align",
                                 properties::make_strings_selecter("left;center;right", false, false, false));
    }
    using properties::make_property_value_updater;
    // This updater and the ones below capture this, so they are valid only as long as the control
    // lives at the same address.
    holder_->get_string("font", "", make_property_value_updater<std::string>([this](std::string name) {
                            // Without a loader the current font stays. A loader that returns null
                            // for an unknown name does replace it, and text without a font takes
                            // no width and is not drawn.
                            if (const TextMarkup::FontLoaderPtr& loader = markup_.font_loader())
                                markup_.set_font(loader->load_font(name));
                            align_text();
                        }));
    holder_->get_string("h_align", "left", make_property_value_updater<std::string>([this](std::string text) {
                            // An unknown word keeps the previous alignment. No align_text()
                            // follows, because shifting lines against the widest one leaves the
                            // block's size unchanged.
                            const int align = markup_choice(text, "left", "center", "right");
                            if (align >= 0) markup_.set_h_align(align);
                        }));
    holder_->get_color(
        "color", Brio::Color(0, 0, 0, 255),
        make_property_value_updater<Brio::Color>([this](Brio::Color color) { markup_.set_color(color); }));
    // The default of 50 replaces the mark-up's own -1, which means no wrapping. A new width can
    // change the number of lines, hence the new placement.
    holder_->get_int("max_width", 50, make_property_value_updater<int>([this](int width) {
                         markup_.set_max_width(width);
                         align_text();
                     }));
    holder_->get_string("rect_alignment_hor", "left",
                        make_property_value_updater<std::string>([this](std::string text) {
                            const int align = markup_choice(text, "left", "center", "right");
                            if (align < 0) return;
                            rect_alignment_hor_ = align;
                            align_text();
                        }));
    holder_->get_string("rect_alignment_ver", "top", make_property_value_updater<std::string>([this](std::string text) {
                            const int align = markup_choice(text, "top", "center", "bottom");
                            if (align < 0) return;
                            rect_alignment_ver_ = align;
                            align_text();
                        }));
    // The offset adds to the height between lines, so a block aligned to the centre or bottom has
    // to move.
    holder_->get_int("line_offset", 0, make_property_value_updater<int>([this](int offset) {
                         markup_.set_line_offset(offset);
                         align_text();
                     }));
    // Comes last, and the constructors call align_text() right after load(), so the final
    // placement uses this size.
    set_dimensions(holder_->dimensions());
}

}  // namespace quill::kestrel
