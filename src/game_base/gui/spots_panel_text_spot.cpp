// The panel text spot: two-phase binding, alignment and drawing.
#include "game_base/gui/spots_panel_text_spot.h"

#include <memory>
#include <utility>

#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/text_markup_font_loader.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::gui {

// Shows a mark-up text placed around an anchor, with its layout settings read from one property
// holder and its colour and font from a second one. Construction only stores the names and the
// loader; create() then calls bind_properties(), so that a text can be set in between and take
// precedence over the node's key. The setters pass values on to the mark-up, which also supplies
// the size that position() aligns. draw() moves the mark-up to the result before drawing it.
SpotsPanelTextSpot::SpotsPanelTextSpot(const std::string& node_name, std::string manager_id,
                                       const FontLoaderPtr& font_loader)
    : holder_(node_name, std::move(manager_id)), font_loader_(font_loader), node_name_(node_name) {}

SpotsPanelTextSpot::~SpotsPanelTextSpot() = default;

boost::shared_ptr<SpotsPanelTextSpot> SpotsPanelTextSpot::create(const std::string& node_name, std::string manager_id,
                                                                 const FontLoaderPtr& font_loader) {
    boost::shared_ptr<SpotsPanelTextSpot> spot(new SpotsPanelTextSpot(node_name, std::move(manager_id), font_loader));
    spot->bind_properties();
    return spot;
}

boost::shared_ptr<SpotsPanelTextSpot> SpotsPanelTextSpot::create(const std::u16string& text,
                                                                 const std::string& node_name, std::string manager_id,
                                                                 const FontLoaderPtr& font_loader) {
    boost::shared_ptr<SpotsPanelTextSpot> spot(new SpotsPanelTextSpot(node_name, std::move(manager_id), font_loader));
    // Must come before the binding: it raises text_set_, which keeps "text_key" from being bound
    // and replacing this text.
    spot->set_text(text);
    spot->bind_properties();
    return spot;
}

void SpotsPanelTextSpot::set_text(const std::u16string& text) {
    text_set_ = true;
    markup_.set_text(text);
}

// bind_properties() checks the flag once, so a colour set before it keeps "color" unbound, while
// one set later does not remove the updater.
void SpotsPanelTextSpot::set_color(const Brio::Color& color) {
    color_set_ = true;
    markup_.set_color(color);
}

void SpotsPanelTextSpot::bind_properties() {
    using properties::make_property_value_updater;
    using properties::make_value_updater;
    if (!text_set_) {
        holder_.get_string("text_key", "",
                           make_property_value_updater<std::string>([this](std::string key) { set_text_key(key); }));
    }
    markup_.set_font_loader(std::make_shared<TextMarkup_FontLoader>(font_loader_));

    std::string lang_name = lang_holder_name_;
    // The second holder's name is lang_holder_name_ if set, else the first holder's name, else the
    // name given at construction.
    if (lang_name.empty()) lang_name = holder_.name().empty() ? node_name_ : holder_.name();
    lang_holder_.reset(new kestrel::KestrelPropertyHolder(lang_name, kestrel::kLangPropertyManagerId));
    if (!color_set_) {
        lang_holder_->get_color(
            "color", Brio::Color(255, 255, 255, 255),
            make_property_value_updater<Brio::Color>([this](Brio::Color color) { markup_.set_color(color); }));
    }
    lang_holder_->get_string("font", "",
                             make_property_value_updater<std::string>([this](std::string name) { set_font(name); }));

    holder_.get_point("position", Point(0, 0),
                      make_property_value_updater<Point>([this](Point anchor) { set_position(anchor); }));
    holder_.get_string("h_align", "left", make_value_updater<std::string>(&h_align_));
    holder_.get_string("v_align", "top", make_value_updater<std::string>(&v_align_));
    // Bound through a setter, unlike the two words above, because the mark-up needs a number and
    // has to be told of each change.
    holder_.get_string("lines_h_align", "left", make_property_value_updater<std::string>([this](std::string align) {
                           set_lines_h_align(align);
                       }));
    holder_.get_int("line_offset", 0,
                    make_property_value_updater<int>([this](int offset) { set_line_offset(offset); }));
    holder_.get_int("max_width", 1024, make_property_value_updater<int>([this](int width) { set_max_width(width); }));
    register_spot_alignment_selecters(holder_.name(), true);
}

// Looks the key up when called and hands over the resulting text. Without a main skin the mark-up
// keeps the text it has.
void SpotsPanelTextSpot::set_text_key(const std::string& key) {
    if (kestrel::Skin* main = kestrel::skin()) markup_.set_text(main->string_value(key));
}

// Without a loader the mark-up gets a null font.
void SpotsPanelTextSpot::set_font(const std::string& name) {
    // The game resources keep the font alive; the markup keeps only the plain pointer.
    markup_.set_font(font_loader_ ? font_loader_->load_font(name).get() : nullptr);
}

// Aligns the lines inside the text, while h_align_ places the whole box. "center" gives 1, "right"
// gives 2 and other words give 0, the same as "left".
void SpotsPanelTextSpot::set_lines_h_align(const std::string& align) {
    markup_.set_h_align(align == "center" ? 1 : align == "right" ? 2 : 0);
}

// The size comes from the mark-up, so a new text can shift the corner: with the anchor x at 100
// and "center", a width of 50 gives 75 and a width of 80 gives 60.
SpotsPanel::Point SpotsPanelTextSpot::position() {
    return aligned_spot_corner(anchor_, dimensions(), h_align_, v_align_);
}

SpotsPanel::Dimensions SpotsPanelTextSpot::dimensions() {
    ProfileScope profile("SpotsPanelTextSpot::dimensions");
    return markup_.dimensions();
}

void SpotsPanelTextSpot::draw(Brio::Graphics& g, const Point& offset) {
    ProfileScope profile("SpotsPanelTextSpot::draw");
    const Point at = position();
    // Set again at each draw, since the offset, the anchor or the size may have changed. A corner
    // of (10, 40) with an offset of (0, -30) gives (10, 10).
    markup_.set_position(Point(offset.x + at.x, offset.y + at.y));
    markup_.draw(g);
}

}  // namespace quill::kestrel_game::gui
