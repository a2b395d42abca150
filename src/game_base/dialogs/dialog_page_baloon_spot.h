// The dialog spot of kind "baloon": a speech balloon whose skin text is wrapped between a least
// and a greatest width inside a tooltip frame, rendered once into an image and drawn so that the
// tip of its pointer sits on the centre of an anchor box.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/text/placeholders.h"

namespace Brio {
class Font;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {
class Control;
class PropertySpotHolder;
class StaticText;
class TextSpotProp;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {

class DialogResources;

// The rendered image is a cache: every change of the look drops it, and the next draw, hit test
// or point_at renders it again. Changes of the anchor or the pointer offset only move it.
class DialogPageBaloonSpot : public DialogPageSpot {
public:
    using Dimensions = math::Dimensions2<int>;
    using Vector = math::Vector2<int>;

    // Keys of the spot's node: "die_on_page" (1), "common_resource" (true), "deep_level",
    // "text_key", "dimensions" and "position" (the anchor box), "tooltip_base" (the frame's node
    // in the common document, with "frame_image"), "min_width" and "max_width" (200),
    // "pointer_offset", "flip_horizontal", "flip_vertical"; of the same node in the language
    // document: "font", "color" (black).
    DialogPageBaloonSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                         const std::string& path, const std::string& manager_id, bool editable);
    ~DialogPageBaloonSpot() override;

    void set_text_key(const std::string& key);
    const std::string& text_key() const { return text_key_; }
    void set_placeholders(const std::shared_ptr<kestrel::PlaceholderMap>& placeholders);
    const std::shared_ptr<kestrel::PlaceholderMap>& placeholders() const { return placeholders_; }
    // Centres the anchor on the point and picks the flips that keep the balloon on the screen:
    // none to a side where it would leave the screen, towards it where the other side is short.
    void point_at(const Point& point);
    // Renders again before the next use.
    void drop_image() { image_.reset(); }

    const boost::shared_ptr<DialogResources>& resources() const { return resources_; }
    const Point& text_offset() const { return text_offset_; }
    const Dimensions& balloon_size() const { return balloon_size_; }
    const kestrel::BasicSpot& anchor() const { return anchor_; }
    bool flip_horizontal() const { return flip_horizontal_; }
    bool flip_vertical() const { return flip_vertical_; }
    // Renders first when stale; empty without a frame node.
    const boost::shared_ptr<Brio::MemoryImage>& rendered_image();
    kestrel::PropertySpotHolder& spot_holder() const { return *spot_holder_; }
    kestrel::KestrelPropertyHolder& lang_holder() const { return *lang_holder_; }
    kestrel::TextSpotProp* text_editor() const { return text_editor_.get(); }
    const std::string& path() const { return path_; }

    unsigned die_on_page() const override { return die_on_page_; }
    bool contains(const Point& point) override;
    // Called by render with the laid-out text control, before the frame is sized around it.
    virtual void on_text_control_created(kestrel::StaticText& /*text*/) {}

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    // Tells the balloon that the anchor moved or changed its size.
    class Anchor : public kestrel::BasicSpot {
    public:
        explicit Anchor(DialogPageBaloonSpot& owner) : owner_(owner) {}
        void on_position_changed() override { owner_.place(); }
        void on_dimensions_changed() override { owner_.place(); }

    private:
        DialogPageBaloonSpot& owner_;
    };

    void render();
    // Puts the pointer's tip on the anchor's centre.
    void place();
    Point anchor_centre() const;
    void set_font(const std::string& name);
    void set_color(const Brio::Color& color);

    boost::shared_ptr<DialogResources> resources_;
    kestrel::Control* owner_;
    std::string path_;
    Anchor anchor_{*this};
    int min_width_ = 200;
    int max_width_ = 200;
    Vector pointer_offset_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color color_{0, 0, 0, 255};
    std::string text_key_;
    std::shared_ptr<kestrel::PlaceholderMap> placeholders_;
    Dimensions balloon_size_{0, 0};
    Point text_offset_;
    std::string tooltip_base_;
    unsigned die_on_page_ = 1;
    bool common_resource_ = true;
    boost::shared_ptr<Brio::MemoryImage> image_;
    std::unique_ptr<kestrel::TextSpotProp> text_editor_;
    std::unique_ptr<kestrel::PropertySpotHolder> spot_holder_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> lang_holder_;
};

}  // namespace quill::kestrel_game::gui
