// The text spot of a spots panel: one mark-up text placed at an anchor point and aligned around
// it. Text, colour, font, anchor, alignments and line settings are bound to the spot's node
// (colour and font in the language document) once bind_properties runs.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "framework/graphics/color.h"
#include "game_base/gui/spots_panel.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::kestrel_game {
class BaseFontLoader;
}

namespace quill::kestrel_game::gui {

class SpotsPanelTextSpot : public SpotsPanel::BaseSpot {
public:
    using FontLoaderPtr = boost::shared_ptr<BaseFontLoader>;

    // Reads no property: the caller may first give the text, the colour or the language node.
    SpotsPanelTextSpot(const std::string& node_name, std::string manager_id, const FontLoaderPtr& font_loader);
    ~SpotsPanelTextSpot() override;

    // The text from the node's "text_key".
    static boost::shared_ptr<SpotsPanelTextSpot> create(const std::string& node_name, std::string manager_id,
                                                        const FontLoaderPtr& font_loader);
    static boost::shared_ptr<SpotsPanelTextSpot> create(const std::u16string& text, const std::string& node_name,
                                                        std::string manager_id, const FontLoaderPtr& font_loader);

    // Given before bind_properties, these keep "text_key" and "color" from being read.
    void set_text(const std::u16string& text);
    void set_color(const Brio::Color& color);
    // The language document's node for "color" and "font"; empty means the spot's own node name.
    void set_lang_holder_name(const std::string& name) { lang_holder_name_ = name; }
    // Reads and binds every property; once per spot.
    void bind_properties();

    // The main skin's string under the key; nothing without a skin.
    void set_text_key(const std::string& key);
    // The font loader's font of the name, or none.
    void set_font(const std::string& name);
    void set_position(const Point& anchor) { anchor_ = anchor; }
    // "center" 1, "right" 2, anything else 0.
    void set_lines_h_align(const std::string& align);
    void set_line_offset(int offset) { markup_.set_line_offset(offset); }
    void set_max_width(int width) { markup_.set_max_width(width); }

    kestrel::TextMarkup& markup() { return markup_; }
    kestrel::KestrelPropertyHolder& holder() { return holder_; }
    // Null until bind_properties.
    const boost::shared_ptr<kestrel::KestrelPropertyHolder>& lang_holder() const { return lang_holder_; }

    void update(float /*seconds*/) override {}
    void draw(Brio::Graphics& g, const Point& offset) override;
    // Computed afresh at every call from the anchor, the alignments and the laid-out size.
    Point position() override;
    Dimensions dimensions() override;

private:
    kestrel::TextMarkup markup_;
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    kestrel::KestrelPropertyHolder holder_;
    boost::shared_ptr<kestrel::KestrelPropertyHolder> lang_holder_;
    FontLoaderPtr font_loader_;
    Point anchor_;
    bool text_set_ = false;
    bool color_set_ = false;
    std::string lang_holder_name_;
    // The language node's name when the layout holder has no node (its manager is missing).
    std::string node_name_;
};

}  // namespace quill::kestrel_game::gui
