// The dialog spot of kind "sv_fill_rect_whiths_hole": an overlay that dims the screen, with a hole
// cut in the shape of a hole image that target commands move onto farm objects. Input over the
// dimmed part stays with the dialog, input on the hole's shape reaches the game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class Control;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace sun_vale {

class Game;

// Fills the whole image with black of alpha round(fraction x 255), the fraction clamped to [0, 1].
void fill_overlay(Brio::MemoryImage& image, float fraction);
// Lowers each overlay alpha under the hole image (placed at `at`) by the hole pixel's alpha:
// d x (255 - a) / 255, rounded half up; the colour bytes stay and the parts of the hole outside
// the overlay cut nothing.
void cut_hole(Brio::MemoryImage& overlay, const quill::math::Point2<int>& at, Brio::Image& hole);

// Keys: "common_resource", "deep_level", "position", "dimensions" (the application's size),
// "color" (0; 0; 0; 100), "die_on_page" (1), "compleate_on_click" (false); the child node
// "fader_image" holds "img_name" (the hole image, group "tutorial") and "position" (the hole's
// place from the spot's). The older "img_name" and "position_img" of the spot node are read when
// the fader node lacks them and are no longer saved there.
class SVDialogFillRectSpotWhitsHole : public quill::kestrel_game::gui::DialogPageSpot {
public:
    // `game` may be null: no target is found and no click completes anything.
    SVDialogFillRectSpotWhitsHole(quill::kestrel::Control* owner, const std::string& path,
                                  const std::string& manager_id, Game* game, const std::string& tutorial_path);
    ~SVDialogFillRectSpotWhitsHole() override;

    void set_image_name(const std::string& name);
    void set_image_position(const Point& position);
    const std::string& image_name() const { return image_name_; }
    const Point& image_position() const { return image_position_; }
    const Brio::MemoryImage& overlay() const { return overlay_; }

    unsigned die_on_page() const override { return die_on_page_; }
    // Inside the overlay and not on an opaque pixel of the hole image.
    bool contains(const Point& point) override;
    // On an opaque pixel of the hole image.
    bool in_hole(const Point& point);
    // Over the overlay the game shows its normal cursor; never handled.
    bool on_cursor_move(const Point& point) override;
    // A press in the hole completes the tutorial's page when "compleate_on_click"; never handled,
    // so the press goes on to the game.
    bool on_select_press(const Point& point) override;
    // A target word moves the hole onto its object and rebuilds the overlay; nothing when the
    // object does not exist.
    void on_command(const quill::kestrel_game::logic::Action& command) override;

protected:
    // The overlay at the spot's position, tinted by the colour and the spot's alpha.
    void on_draw(Brio::Graphics& g) override;

private:
    void rebuild_overlay();
    Brio::Image* hole_image();

    quill::kestrel::BasicSpot editing_spot_;
    quill::kestrel::BasicSpot fader_spot_;
    bool common_resource_ = false;
    Brio::Color color_{0, 0, 0, 100};
    Brio::MemoryImage overlay_;
    std::string image_name_;
    Point image_position_;
    bool compleate_on_click_ = false;
    std::unique_ptr<quill::kestrel::PropertySpotHolder> holder_;
    std::unique_ptr<quill::kestrel::PropertySpotHolder> fader_holder_;
    unsigned die_on_page_ = 1;
    Game* game_;
    std::string tutorial_path_;
    bool overlay_built_ = false;
    boost::shared_ptr<Brio::Image> hole_image_;
};

}  // namespace sun_vale
