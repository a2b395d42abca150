// The text spot of a button with spots: one mark-up text with a font, colour, anchor and scale per
// button state, all bound to the spot's node in the property documents.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "framework/graphics/color.h"
#include "game_base/gui/button_with_spots.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel_game {
class BaseFontLoader;
}

namespace quill::kestrel_game::gui {

class TextButtonSpot : public ButtonWithSpots::BaseSpot {
public:
    using State = ButtonWithSpots::State;
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    // Layout from the node in the manager `manager_id`, fonts and colours from the same node in
    // the language document. Without `text_given` the text comes from the node's "text_key".
    // Without a font loader every font is none.
    TextButtonSpot(const std::u16string& text, const std::string& node_name, std::string manager_id,
                   const boost::shared_ptr<BaseFontLoader>& font_loader, bool text_given);
    ~TextButtonSpot() override;

    static boost::shared_ptr<TextButtonSpot> create(const std::u16string& text, const std::string& node_name,
                                                    const std::string& manager_id,
                                                    const boost::shared_ptr<BaseFontLoader>& font_loader);
    static boost::shared_ptr<TextButtonSpot> create(const std::string& node_name, const std::string& manager_id,
                                                    const boost::shared_ptr<BaseFontLoader>& font_loader);

    void update(float /*seconds*/, State /*state*/) override {}
    // At scale 1 straight from the mark-up; otherwise a cached picture of the text, stretched
    // about its top-left corner. A scale of 0 or less draws nothing.
    void draw(Brio::Graphics& g, State state) override;
    // The aligned top-left corner.
    Point position(State state) override;
    // The laid-out size times the scale, rounded.
    Dimensions dimensions(State state) override;
    // The whole text box hits, transparent parts included.
    bool inside(const Point& point, State state) override;

    // The skin's text of the key, in every state.
    void set_text_key(const std::string& key);
    // The same text in every state.
    void set_text(const std::u16string& text);
    void set_font(const std::string& name, State state);
    void set_color(const Brio::Color& color, State state);
    // The anchor: the point of the text box that "h_align" and "v_align" name lies on it.
    void set_position(const Point& anchor, State state);
    void set_scale(float scale, State state);
    // "left", "center", "right" and "top", "center", "bottom"; other words keep the top-left.
    void set_h_align(const std::string& align);
    void set_v_align(const std::string& align);
    // How lines align against the widest: "center", "right", anything else left.
    void set_lines_h_align(const std::string& align);
    void set_line_offset(int offset);
    void set_max_width(int width);
    void set_input_enabled(bool enabled) { input_enabled_ = enabled; }

    // Places the state's text from its anchor, the alignments and its scaled size.
    void apply_alignment(State state);
    // 4 or more drops all four.
    void drop_cached_image(int index);

    kestrel::TextMarkup& markup(State state) { return markups_[state]; }
    const Point& anchor(State state) const { return anchors_[state]; }
    float scale(State state) const { return scales_[state]; }
    bool input_enabled() const { return input_enabled_; }
    const boost::shared_ptr<Brio::MemoryImage>& cached_image(State state) const { return cached_images_[state]; }

private:
    void apply_alignment_to_all();

    kestrel::TextMarkup markups_[4];
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    kestrel::KestrelPropertyHolder holder_;
    kestrel::KestrelPropertyHolder lang_holder_;
    boost::shared_ptr<BaseFontLoader> font_loader_;
    bool input_enabled_ = true;
    Point anchors_[4];
    float scales_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    boost::shared_ptr<Brio::MemoryImage> cached_images_[4];
};

}  // namespace quill::kestrel_game::gui
