// The farm's text button spot: property bindings, placement about the anchor, scaled drawing
// through a cached picture, and the designer's editable copy.
#include "farm/hud/sv_text_button_spot.h"

#include "farm/base/visuals/farm_font_loaders.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

namespace {

// Keeps one text in four versions, one per button state, with the state number indexing every
// array. Property bindings feed the setters; a setter that changes how the text looks drops the
// cached pictures, and one that changes its size or anchor places it again. Drawing and hit tests
// then use the corner stored by the last placement. In designer mode an editable copy sends its
// changed text back through on_design_text_changed into all four versions.
constexpr int kSvTextSpotStates = 4;

// Default for "max_width": a node without that property is limited to the application's width, or
// to 1024 when there is no image host.
int sv_text_spot_logical_width() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->GetAppWidth() : 1024;
}

}  // namespace

// The two holders share one node path but not one manager: text key, positions, scales and
// alignments are read from the caller's manager, fonts and colours from the language's, so a
// language can restyle the text without moving its anchor.
SVTextButtonSpot::SVTextButtonSpot(const std::u16string& text, const std::string& node_path,
                                   const std::string& manager_id,
                                   const boost::shared_ptr<quill::kestrel_game::BaseFontLoader>& font_loader,
                                   bool literal_text, quill::kestrel::Control* owner, int design_index)
    : holder_(node_path, manager_id),
      lang_holder_(node_path, quill::kestrel::kLangPropertyManagerId),
      font_loader_(font_loader) {
    quill::ProfileScope profile("SVTextButtonSpot::ctor");
    using namespace quill::kestrel_game::gui::spot_binding;
    // Designer mode is recognised by the property selecters being present; otherwise design_spot_
    // stays null, which the other methods check for.
    const bool designer = quill::properties::property_selecters() != nullptr;
    if (designer) {
        // A holder named "ok" with index 2 gives "for_remove/ok/text_fake_2"; with index -1 the
        // number is left off.
        std::string name = "for_remove/" + holder_.name() + "/text_fake";
        if (design_index > -1) name += "_" + std::to_string(design_index);
        design_spot_ = std::make_unique<quill::kestrel::TextSpotProp>(owner, quill::kestrel::kLangPropertyManagerId, "",
                                                                      name, name);
        design_spot_->text_spot()->set_on_text_changed([this] { on_design_text_changed(); });
    }
    if (literal_text) {
        // Unlike a later set_text, the designer's copy stays.
        for (quill::kestrel::TextMarkup& markup : texts_) markup.set_text(text);
    } else {
        bind_text(holder_, "text_key", "", [this](const std::string& key) { set_text_key(key); });
    }
    const auto markup_fonts = std::make_shared<SVTextMarkupFontLoader>();
    for (quill::kestrel::TextMarkup& markup : texts_) markup.set_font_loader(markup_fonts);

    for (int i = 0; i < kSvTextSpotStates; ++i) {
        // The index is captured by value so that each callback keeps its own state number after
        // the loop has ended.
        bind_text(lang_holder_, std::string(kStatePrefixes[i]) + "font", "",
                  [this, i](const std::string& name) { set_state_font(name, i); });
    }
    for (int i = 0; i < kSvTextSpotStates; ++i) {
        bind_color(lang_holder_, std::string(kStatePrefixes[i]) + "color", Brio::Color(255, 255, 255, 255),
                   [this, i](const Brio::Color& color) { set_state_color(color, i); });
    }
    for (int i = 0; i < kSvTextSpotStates; ++i) {
        bind_point(holder_, std::string(kStatePrefixes[i]) + "position", Point(0, 0),
                   [this, i](const Point& position) { set_state_position(position, i); });
    }
    for (int i = 0; i < kSvTextSpotStates; ++i) {
        bind_float(holder_, std::string(kStatePrefixes[i]) + "scale", 1.0f,
                   [this, i](float scale) { set_state_scale(scale, i); });
    }
    bind_text(holder_, "h_align", "left", [this](const std::string& align) { set_h_align(align); });
    bind_text(holder_, "v_align", "top", [this](const std::string& align) { set_v_align(align); });
    bind_text(holder_, "lines_h_align", "left", [this](const std::string& align) { set_lines_h_align(align); });
    bind_int(holder_, "line_offset", 0, [this](int offset) { set_line_offset(offset); });
    bind_int(holder_, "max_width", sv_text_spot_logical_width(), [this](int width) { set_max_width(width); });
    bind_int(holder_, "deep_level", 0, [this](int level) { set_order(level); });

    if (designer) quill::kestrel_game::gui::register_spot_alignment_selecters(holder_.name(), true);
}

SVTextButtonSpot::~SVTextButtonSpot() = default;

// Passing the text as literal means the node's "text_key" is not bound, so a later edit of that
// property does not reach this spot.
boost::shared_ptr<SVTextButtonSpot> make_text_button_spot(
    const std::u16string& text, const std::string& node_path, const std::string& manager_id,
    const boost::shared_ptr<quill::kestrel_game::BaseFontLoader>& font_loader, quill::kestrel::Control* owner) {
    return boost::shared_ptr<SVTextButtonSpot>(
        new SVTextButtonSpot(text, node_path, manager_id, font_loader, true, owner, -1));
}

// Once the designer's copy is gone, on_design_text_changed returns at once and cannot write an
// edited text over this one.
void SVTextButtonSpot::set_text(const std::u16string& text) {
    design_spot_.reset();
    drop_cached_images(kSvTextSpotStates);
    for (quill::kestrel::TextMarkup& markup : texts_) markup.set_text(text);
    update_all_layouts();
}

// Unlike set_text this keeps the designer's copy and hands it the key too. With an empty key the
// pictures are still dropped, but the text stays, so they can be made again from it.
void SVTextButtonSpot::set_text_key(const std::string& key) {
    drop_cached_images(kSvTextSpotStates);
    if (key.empty()) return;
    const std::u16string text = quill::kestrel_game::gui::spot_skin_text(key);
    if (design_spot_) design_spot_->set_text_key(key);
    for (quill::kestrel::TextMarkup& markup : texts_) markup.set_text(text);
    update_all_layouts();
}

void SVTextButtonSpot::on_design_text_changed() {
    if (!design_spot_) return;
    drop_cached_images(kSvTextSpotStates);
    const std::u16string& text = design_spot_->text_spot()->text();
    for (quill::kestrel::TextMarkup& markup : texts_) markup.set_text(text);
    update_all_layouts();
}

void SVTextButtonSpot::set_state_font(const std::string& name, int state) {
    drop_cached_images(state);
    // The text receives only a raw pointer, so fonts_ has to own the font for as long as the text
    // uses it. Without a loader the state's font is null.
    fonts_[state] = font_loader_ ? font_loader_->load_font(name) : boost::shared_ptr<Brio::Font>();
    texts_[state].set_font(fonts_[state].get());
    update_layout(state);
}

// Colour is part of the cached picture, so that must go, but it does not alter the size and no new
// placement is needed.
void SVTextButtonSpot::set_state_color(const Brio::Color& color, int state) {
    drop_cached_images(state);
    texts_[state].set_color(color);
}

// Stores the anchor, not the corner. The picture does not depend on where it is drawn and is kept.
void SVTextButtonSpot::set_state_position(const Point& position, int state) {
    positions_[state] = position;
    update_layout(state);
}

void SVTextButtonSpot::set_state_scale(float scale, int state) {
    drop_cached_images(state);
    scales_[state] = scale;
}

void SVTextButtonSpot::set_h_align(const std::string& align) {
    h_align_ = align;
    update_all_layouts();
}

void SVTextButtonSpot::set_v_align(const std::string& align) {
    v_align_ = align;
    update_all_layouts();
}

// Lines shift inside the text block, so the pictures are dropped while the block's own corner is
// left alone.
void SVTextButtonSpot::set_lines_h_align(const std::string& align) {
    drop_cached_images(kSvTextSpotStates);
    const int value = align == "center" ? 1 : (align == "right" ? 2 : 0);
    for (quill::kestrel::TextMarkup& markup : texts_) markup.set_h_align(value);
}

void SVTextButtonSpot::set_line_offset(int offset) {
    drop_cached_images(kSvTextSpotStates);
    for (quill::kestrel::TextMarkup& markup : texts_) markup.set_line_offset(offset);
    update_all_layouts();
}

void SVTextButtonSpot::set_max_width(int width) {
    drop_cached_images(kSvTextSpotStates);
    for (quill::kestrel::TextMarkup& markup : texts_) markup.set_max_width(width);
    update_all_layouts();
}

// Always starts from the stored anchor, so repeated calls do not add up. The alignment works on
// the scaled size: a 60 x 20 text at scale 1.5 is aligned as 90 x 30. Anything that changes the
// text's size must come through here, or the text keeps a corner computed for its old size.
void SVTextButtonSpot::update_layout(int state) {
    const State s = static_cast<State>(state);
    texts_[state].set_position(
        quill::kestrel_game::gui::aligned_spot_corner(positions_[state], dimensions(s), h_align_, v_align_));
}

void SVTextButtonSpot::update_all_layouts() {
    for (int i = 0; i < kSvTextSpotStates; ++i) update_layout(i);
}

// Index 2 drops the picture of state 2 only, kSvTextSpotStates drops them all, and a negative
// index does nothing.
void SVTextButtonSpot::drop_cached_images(int state) {
    if (state >= kSvTextSpotStates) {
        for (auto& image : cached_images_) image.reset();
    } else if (state >= 0) {
        cached_images_[state].reset();
    }
}

SVTextButtonSpot::Point SVTextButtonSpot::position(State state) { return texts_[state].position(); }

// Computed anew on each call, so it follows the scale at once: 25 x 11 at scale 0.5 gives 13 x 6.
SVTextButtonSpot::Dimensions SVTextButtonSpot::dimensions(State state) {
    return quill::kestrel_game::gui::scaled_spot_size(texts_[state].dimensions(), scales_[state]);
}

// With the corner at x 10 and a width of 30, x 10 to 39 is inside and 40 is outside. A text of
// zero width or height is never hit.
bool SVTextButtonSpot::inside(const Point& point, State state) {
    const Point corner = position(state);
    const Dimensions size = dimensions(state);
    return point.x >= corner.x && point.x < corner.x + size.width && point.y >= corner.y &&
           point.y < corner.y + size.height;
}

void SVTextButtonSpot::draw(Brio::Graphics& g, State state) {
    quill::ProfileScope profile("SVTextButtonSpot::draw");
    quill::kestrel::TextMarkup& text = texts_[state];
    if (design_spot_) {
        // The designer's copy is moved to the drawn text's corner on each draw, but gets the
        // unscaled size.
        const Dimensions size = text.dimensions();
        design_spot_->spot_holder()->set_position(text.position());
        design_spot_->spot_holder()->set_dimensions(size);
    }
    quill::kestrel_game::gui::draw_markup_scaled(text, cached_images_[state], g, scales_[state]);
}

}  // namespace sun_vale
