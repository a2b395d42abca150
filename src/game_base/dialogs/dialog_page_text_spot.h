// The dialog spot of kind "text": a skin text laid out in a box with a font and a colour,
// rendered once into an image and drawn with the spot's opacity.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/text/placeholders.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class Control;
class PropertySpotHolder;
class TextSpotProp;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {

class DialogResources;

// Every setter drops the rendered image; the next draw or hit test renders it again.
class DialogPageTextSpot : public DialogPageSpot {
public:
    // Keys of the spot's node: "position", "dimensions" (the layout box), "die_on_page",
    // "common_resource", "deep_level", "text_key"; of the same node in the language document:
    // "font", "color". In an editable dialog the text is edited in place on a scratch node.
    DialogPageTextSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                       const std::string& path, const std::string& manager_id, bool editable);
    ~DialogPageTextSpot() override;

    void set_font(const std::string& name);
    void set_text_color(const Brio::Color& color);
    void set_text_key(const std::string& key);
    void set_box_size(const math::Dimensions2<int>& size);
    void set_placeholders(const std::shared_ptr<kestrel::PlaceholderMap>& placeholders);

    const std::string& text_key() const { return text_key_; }
    const kestrel::TextSpot& text() const { return text_; }
    kestrel::TextSpotProp* text_editor() const { return text_editor_.get(); }
    // The rendered text, or empty while stale or when the box is empty.
    const boost::shared_ptr<Brio::Image>& image() const { return image_; }

    unsigned die_on_page() const override { return die_on_page_; }
    bool contains(const Point& point) override;

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    void render();

    boost::shared_ptr<DialogResources> resources_;
    kestrel::TextSpot text_;
    std::unique_ptr<kestrel::TextSpotProp> text_editor_;
    std::shared_ptr<kestrel::PlaceholderMap> placeholders_;
    std::string text_key_;
    unsigned die_on_page_ = 1;
    bool common_resource_ = true;
    boost::shared_ptr<Brio::Font> font_;
    std::unique_ptr<kestrel::PropertySpotHolder> spot_holder_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> lang_holder_;
    boost::shared_ptr<Brio::Image> image_;
};

}  // namespace quill::kestrel_game::gui
