// The caption of a farm button made of spots: one mark-up text per button state with its own font,
// colour, anchor and scale, laid out from the spot's node (fonts and colours from the language's
// document) and following every later edit.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/gui/button_with_spots.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace Brio {
class Font;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {
class Control;
class TextSpotProp;
}  // namespace quill::kestrel

namespace quill::kestrel_game {
class BaseFontLoader;
}

namespace sun_vale {

class SVTextButtonSpot : public quill::kestrel_game::gui::ButtonWithSpots::BaseSpot {
public:
    using State = quill::kestrel_game::gui::ButtonWithSpots::State;
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;

    // Layout from the node `node_path` in the manager `manager_id`. With `literal_text` the text is
    // shown as given, else the node's "text_key" names a skin text. In designer mode a copy the
    // designer edits is made under the owner, named after `design_index` (none below 0).
    SVTextButtonSpot(const std::u16string& text, const std::string& node_path, const std::string& manager_id,
                     const boost::shared_ptr<quill::kestrel_game::BaseFontLoader>& font_loader, bool literal_text,
                     quill::kestrel::Control* owner, int design_index);
    ~SVTextButtonSpot() override;

    void update(float /*seconds*/, State /*state*/) override {}
    // At scale 1 the text itself; at other scales a picture of it made once, stretched.
    void draw(Brio::Graphics& g, State state) override;
    // Where the state's text was last placed.
    Point position(State state) override;
    // The laid-out size times the state's scale, rounded half away from zero.
    Dimensions dimensions(State state) override;
    // Inside the scaled box; its right and bottom edges are outside.
    bool inside(const Point& point, State state) override;

    // The same text in every state; the designer's copy goes.
    void set_text(const std::u16string& text);
    // The skin text of a non-empty key in every state; an empty key changes nothing.
    void set_text_key(const std::string& key);
    void set_state_font(const std::string& name, int state);
    void set_state_color(const Brio::Color& color, int state);
    void set_state_position(const Point& position, int state);
    // Takes effect on the drawn size at once; the placement waits for the next layout change.
    void set_state_scale(float scale, int state);
    void set_h_align(const std::string& align);
    void set_v_align(const std::string& align);
    // "center" 1, "right" 2, else 0.
    void set_lines_h_align(const std::string& align);
    void set_line_offset(int offset);
    void set_max_width(int width);

    quill::kestrel::TextMarkup& markup(State state) { return texts_[state]; }
    float scale(State state) const { return scales_[state]; }
    const boost::shared_ptr<Brio::MemoryImage>& cached_image(State state) const { return cached_images_[state]; }
    quill::kestrel::TextSpotProp* design_spot() const { return design_spot_.get(); }

private:
    // Places the state's text by its anchor, the alignments and its scaled size.
    void update_layout(int state);
    void update_all_layouts();
    // 4 or more drops all four.
    void drop_cached_images(int state);
    void on_design_text_changed();

    quill::kestrel::TextMarkup texts_[4];
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    quill::kestrel::KestrelPropertyHolder holder_;
    quill::kestrel::KestrelPropertyHolder lang_holder_;
    boost::shared_ptr<quill::kestrel_game::BaseFontLoader> font_loader_;
    std::unique_ptr<quill::kestrel::TextSpotProp> design_spot_;
    Point positions_[4];
    float scales_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    boost::shared_ptr<Brio::MemoryImage> cached_images_[4];
    // The state fonts, held while the texts draw with them.
    boost::shared_ptr<Brio::Font> fonts_[4];
};

// With the text shown literally and no designer copy's index.
boost::shared_ptr<SVTextButtonSpot> make_text_button_spot(
    const std::u16string& text, const std::string& node_path, const std::string& manager_id,
    const boost::shared_ptr<quill::kestrel_game::BaseFontLoader>& font_loader, quill::kestrel::Control* owner);

}  // namespace sun_vale
