// The text button spot: property bindings, alignment about the anchor, and scaled drawing through a
// cached picture of the text.
#include "game_base/gui/text_button_spot.h"

#include <memory>
#include <utility>

#include "framework/graphics/memory_image.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/gui/text_markup_font_loader.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel_game::gui {

namespace {

// Each of the four button states has its own markup, anchor, scale and cached picture, while the
// text, the alignment and the line settings are shared. The constructor binds the node's
// properties to the setters, so property values and direct calls take the same path. A setter that
// alters how the text looks drops the cached picture, and one that may alter its size or place
// aligns it again. draw(), position() and inside() then work from the markup's corner and the
// scale of the state they are given.
constexpr int kTextSpotStates = 4;

// The index must be a valid state, 0 to 3, because the setters use the state directly as an array
// index.
ButtonWithSpots::State text_spot_state(int index) { return static_cast<ButtonWithSpots::State>(index); }

}  // namespace

// Text passed in is fixed by the caller, so "text_key" is bound only without it. The separate flag
// is needed because an empty text may also be given on purpose.
TextButtonSpot::TextButtonSpot(const std::u16string& text, const std::string& node_name, std::string manager_id,
                               const boost::shared_ptr<BaseFontLoader>& font_loader, bool text_given)
    : holder_(node_name, manager_id),
      lang_holder_(node_name, kestrel::kLangPropertyManagerId),
      font_loader_(font_loader) {
    ProfileScope profile("TextButtonSpot::ctor");
    using namespace spot_binding;
    if (text_given) {
        set_text(text);
    } else {
        bind_text(holder_, "text_key", "", [this](const std::string& key) { set_text_key(key); });
    }
    // All the markups share one loader, which wraps the spot's own font loader.
    const auto markup_loader = std::make_shared<TextMarkup_FontLoader>(font_loader_);
    for (kestrel::TextMarkup& markup : markups_) markup.set_font_loader(markup_loader);

    const std::string prefixes[kTextSpotStates] = {kStatePrefixes[0], kStatePrefixes[1], kStatePrefixes[2],
                                                   kStatePrefixes[3]};
    // Fonts and colours come from the language properties, so they can differ by language;
    // positions, scales and the rest come from the spot's own manager.
    for (int i = 0; i < kTextSpotStates; ++i) {
        bind_text(lang_holder_, prefixes[i] + "font", "",
                  [this, i](const std::string& name) { set_font(name, text_spot_state(i)); });
    }
    for (int i = 0; i < kTextSpotStates; ++i) {
        bind_color(lang_holder_, prefixes[i] + "color", Brio::Color(255, 255, 255, 255),
                   [this, i](const Brio::Color& color) { set_color(color, text_spot_state(i)); });
    }
    for (int i = 0; i < kTextSpotStates; ++i) {
        bind_point(holder_, prefixes[i] + "position", Point(0, 0),
                   [this, i](const Point& anchor) { set_position(anchor, text_spot_state(i)); });
    }
    for (int i = 0; i < kTextSpotStates; ++i) {
        bind_float(holder_, prefixes[i] + "scale", 1.0f,
                   [this, i](float scale) { set_scale(scale, text_spot_state(i)); });
    }
    bind_text(holder_, "h_align", "left", [this](const std::string& align) { set_h_align(align); });
    bind_text(holder_, "v_align", "top", [this](const std::string& align) { set_v_align(align); });
    bind_text(holder_, "lines_h_align", "left", [this](const std::string& align) { set_lines_h_align(align); });
    bind_int(holder_, "line_offset", 0, [this](int offset) { set_line_offset(offset); });
    bind_int(holder_, "max_width", 1024, [this](int width) { set_max_width(width); });
    bind_int(holder_, "deep_level", 0, [this](int order) { set_order(order); });
    // Only inside() reads this flag: a spot with input switched off is still drawn.
    bind_bool(holder_, "input_enabled", true, [this](bool enabled) { input_enabled_ = enabled; });

    register_spot_alignment_selecters(holder_.name(), true);
}

TextButtonSpot::~TextButtonSpot() = default;

boost::shared_ptr<TextButtonSpot> TextButtonSpot::create(const std::u16string& text, const std::string& node_name,
                                                         const std::string& manager_id,
                                                         const boost::shared_ptr<BaseFontLoader>& font_loader) {
    return boost::shared_ptr<TextButtonSpot>(new TextButtonSpot(text, node_name, manager_id, font_loader, true));
}

boost::shared_ptr<TextButtonSpot> TextButtonSpot::create(const std::string& node_name, const std::string& manager_id,
                                                         const boost::shared_ptr<BaseFontLoader>& font_loader) {
    // The empty text is just a filler: with the flag false the constructor takes the text from
    // "text_key" instead.
    return boost::shared_ptr<TextButtonSpot>(
        new TextButtonSpot(std::u16string(), node_name, manager_id, font_loader, false));
}

void TextButtonSpot::set_text_key(const std::string& key) { set_text(spot_skin_text(key)); }

void TextButtonSpot::set_text(const std::u16string& text) {
    // The count of states, one past the last index, stands for all the cached pictures.
    drop_cached_image(kTextSpotStates);
    for (kestrel::TextMarkup& markup : markups_) markup.set_text(text);
    // Re-aligned at once, so a right- or centre-aligned text stays on its anchor.
    apply_alignment_to_all();
}

// Without a font loader the markup gets a null font. A new font may change the text's size, so
// this state is aligned again.
void TextButtonSpot::set_font(const std::string& name, State state) {
    drop_cached_image(state);
    Brio::Font* font = nullptr;
    // The game resources keep the font alive; the spot keeps only the plain pointer.
    if (font_loader_) font = font_loader_->load_font(name).get();
    markups_[state].set_font(font);
    apply_alignment(state);
}

// Colour is part of the cached picture but does not change the text's size, so no new alignment is
// needed.
void TextButtonSpot::set_color(const Brio::Color& color, State state) {
    drop_cached_image(state);
    markups_[state].set_color(color);
}

// Moving the anchor changes where the picture goes, not what it shows, so the cached one is kept.
void TextButtonSpot::set_position(const Point& anchor, State state) {
    anchors_[state] = anchor;
    apply_alignment(state);
}

// The scale counts twice: in the picture and in the size used for alignment. It is stored before
// aligning because dimensions() reads it.
void TextButtonSpot::set_scale(float scale, State state) {
    drop_cached_image(state);
    scales_[state] = scale;
    apply_alignment(state);
}

// Kept as text and interpreted at alignment time. All states move, but their cached pictures stay
// valid.
void TextButtonSpot::set_h_align(const std::string& align) {
    h_align_ = align;
    apply_alignment_to_all();
}

void TextButtonSpot::set_v_align(const std::string& align) {
    v_align_ = align;
    apply_alignment_to_all();
}

void TextButtonSpot::set_lines_h_align(const std::string& align) {
    drop_cached_image(kTextSpotStates);
    // "center" gives 1 and "right" 2; "left" and any unknown word fall back to 0. This places the
    // lines within the text block, not the block about its anchor.
    const int value = align == "center" ? 1 : (align == "right" ? 2 : 0);
    for (kestrel::TextMarkup& markup : markups_) markup.set_h_align(value);
}

void TextButtonSpot::set_line_offset(int offset) {
    drop_cached_image(kTextSpotStates);
    for (kestrel::TextMarkup& markup : markups_) markup.set_line_offset(offset);
    apply_alignment_to_all();
}

// A new width can break the lines differently, which changes both the picture and the size, so
// every state is redrawn and aligned again.
void TextButtonSpot::set_max_width(int width) {
    drop_cached_image(kTextSpotStates);
    for (kestrel::TextMarkup& markup : markups_) markup.set_max_width(width);
    apply_alignment_to_all();
}

// The corner is always worked out from the stored anchor and written only to the markup. Since the
// anchor is never overwritten, repeated alignment cannot make the text drift.
void TextButtonSpot::apply_alignment(State state) {
    const Point p = aligned_spot_corner(anchors_[state], dimensions(state), h_align_, v_align_);
    markups_[state].set_position(p);
}

void TextButtonSpot::apply_alignment_to_all() {
    for (int i = 0; i < kTextSpotStates; ++i) apply_alignment(text_spot_state(i));
}

// An index from 0 to 3 drops one picture, 4 or more drops all of them, and a negative one does
// nothing.
void TextButtonSpot::drop_cached_image(int index) {
    if (index >= kTextSpotStates) {
        for (auto& image : cached_images_) image.reset();
    } else if (index >= 0) {
        cached_images_[index].reset();
    }
}

// This is the size on screen, after scaling; alignment and the hit test both use it, so they agree
// on the text's box.
TextButtonSpot::Dimensions TextButtonSpot::dimensions(State state) {
    return scaled_spot_size(markups_[state].dimensions(), scales_[state]);
}

// The aligned top left corner, not the anchor given to set_position().
TextButtonSpot::Point TextButtonSpot::position(State state) {
    ProfileScope profile("TextButtonSpot::position");
    return markups_[state].position();
}

bool TextButtonSpot::inside(const Point& point, State state) {
    ProfileScope profile("TextButtonSpot::inside");
    if (!input_enabled_) return false;
    const Point corner = position(state);
    const Dimensions size = dimensions(state);
    // The right and bottom edges are outside: a corner of (10,10) and a size of 100 by 20 accept x
    // from 10 to 109 and y from 10 to 29.
    return point.x >= corner.x && point.x < corner.x + size.width && point.y >= corner.y &&
           point.y < corner.y + size.height;
}

void TextButtonSpot::draw(Brio::Graphics& g, State state) {
    ProfileScope profile("TextButtonSpot::draw");
    // The cached picture of the same state goes along with its markup, so a new setter that
    // changes the look must drop that picture first, or an old one could be drawn.
    draw_markup_scaled(markups_[state], cached_images_[state], g, scales_[state]);
}

}  // namespace quill::kestrel_game::gui
