// The dialog spot of kind "sv_baloon": the game's say-balloon, a tooltip frame around the page's
// text with the game's placeholders filled in, pointing at the speaking person's anchor, and
// able to hop to another person with a cross-fade ("next_person").
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace Brio {
class Font;
class Graphics;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
class TextSpotProp;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {
class DialogControl;
class DialogResources;
}  // namespace quill::kestrel_game::gui

namespace sun_vale {

class Game;
class SVBaloonPropertySpotHolder;
class SVDialogPageBaloonSpot;

// The font loader of the say-balloon's in-place text editor (design mode): common fonts from the
// dialog's resources, and a fresh render of the balloon whenever the designer picks one.
class SVDialogPageBaloonSpotFontLoader : public quill::kestrel::TextSpotProp::FontLoader {
public:
    SVDialogPageBaloonSpotFontLoader(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                                     SVDialogPageBaloonSpot* balloon)
        : resources_(resources), balloon_(balloon) {}

    Brio::Font* load_font(const std::string& name) override;

private:
    boost::shared_ptr<quill::kestrel_game::gui::DialogResources> resources_;
    SVDialogPageBaloonSpot* balloon_;
    boost::shared_ptr<Brio::Font> font_;
};

// The balloon is rendered once into an image and drawn from it; every change of its look drops
// the image and the next draw or hit test renders it again.
class SVDialogPageBaloonSpot : public quill::kestrel_game::gui::DialogPageSpot {
public:
    using Dimensions = quill::math::Dimensions2<int>;
    using Vector = quill::math::Vector2<int>;

    // A fade that waits for its delay.
    struct ShowHideEvent {
        bool previous_image = false;  // else the balloon
        float delay = 0;
        float fade_time = 0;
        float target = 0;
    };
    struct PreviousFade {
        float total = 0;
        float remaining = 0;
        float from = 0;
        float to = 0;
    };

    // Keys of the spot's node: "common_resource" (true), "deep_level", "text_key" (the page's
    // "@text"), "default_text_base" (true), "person" (a placement name; empty: the spot's own
    // node is the placement), "tooltip_base" (the language document's
    // "root/common/default_tooltip_base" "path"), "die_on_page" (1); of the placement node:
    // "min_width", "max_width" (the min width), "dimensions", "position", "flip_horizontal",
    // "flip_vertical", "pointer_offset"; of the language document: "common_font" (true: font
    // and colour from "root/common/sv_baloon_common", else from the spot's node), "font"
    // ("dialog_text"), "color" (black). `owner` is the dialog control; `game` may be null. In
    // design mode the text is edited in place on "for_remove/<path>/text_fake".
    SVDialogPageBaloonSpot(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                           quill::kestrel_game::gui::DialogControl* owner, const std::string& path,
                           const std::string& manager_id, bool design_mode, const std::string& location, Game* game);
    ~SVDialogPageBaloonSpot() override;

    unsigned die_on_page() const override { return die_on_page_; }
    // Inside the balloon image on a pixel that is not fully transparent.
    bool contains(const Point& point) override;
    // "next_person" with "person_name" (required), "hide_time", "show_time" (0.5), "hide_delay",
    // "show_delay" (0), "hide_alpha", "show_alpha" (1).
    void on_command(const quill::kestrel_game::logic::Action& command) override;

    void set_person(const std::string& placement_name);
    void set_text_key(const std::string& key);
    void set_tooltip_base(const std::string& base);
    // Drops the balloon image.
    void invalidate() { image_.reset(); }
    // Renders when stale; empty without a tooltip base.
    const boost::shared_ptr<Brio::MemoryImage>& balloon_image();

    const std::string& text_key() const { return text_key_; }
    const std::string& placement_path() const { return placement_path_; }
    const quill::kestrel::BasicSpot& anchor() const { return anchor_; }
    int min_width() const { return min_width_; }
    int max_width() const { return max_width_; }
    const boost::shared_ptr<Brio::MemoryImage>& previous_image() const { return previous_image_; }
    const Point& previous_point() const { return previous_point_; }
    float previous_alpha() const { return previous_alpha_; }
    const std::list<ShowHideEvent>& events() const { return events_; }
    // Design mode only: the text edited in place over the balloon.
    quill::kestrel::TextSpotProp* design_overlay() const { return design_overlay_.get(); }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    // Tells the balloon that the placement holder moved or resized the anchor.
    class Anchor : public quill::kestrel::BasicSpot {
    public:
        explicit Anchor(SVDialogPageBaloonSpot& owner) : owner_(owner) {}
        void on_position_changed() override { owner_.place_balloon(); }
        void on_dimensions_changed() override { owner_.place_balloon(); }

    private:
        SVDialogPageBaloonSpot& owner_;
    };

    void place_balloon();
    void render_balloon();
    void refresh_text();
    void set_common_font(bool common);
    void set_font_name(const std::string& name);
    void start_previous_fade(float from, float to, float seconds);

    boost::shared_ptr<quill::kestrel_game::gui::DialogResources> resources_;
    Anchor anchor_{*this};
    int min_width_ = 200;
    int max_width_ = 200;
    Vector pointer_offset_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color text_color_{0, 0, 0, 255};
    std::string location_;
    std::string text_key_;
    Dimensions image_size_{0, 0};
    std::string tooltip_base_;
    bool common_resource_ = true;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> own_holder_;
    std::shared_ptr<SVBaloonPropertySpotHolder> placement_holder_;
    std::string placement_path_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> language_holder_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> font_holder_;
    std::unique_ptr<quill::kestrel::TextSpotProp> design_overlay_;
    boost::shared_ptr<Brio::MemoryImage> image_;
    boost::shared_ptr<Brio::MemoryImage> previous_image_;
    Point previous_point_;
    float previous_alpha_ = 0;
    quill::kestrel_game::gui::DialogControl* owner_;
    bool design_mode_;
    Game* game_;
    unsigned die_on_page_ = 1;
    std::list<ShowHideEvent> events_;
    std::unique_ptr<PreviousFade> previous_fade_;
};

}  // namespace sun_vale
