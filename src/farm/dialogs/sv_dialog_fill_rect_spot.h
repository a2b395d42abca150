// The dialog spot of kind "sv_fill_rect": its rectangle filled with a translucent colour.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace quill::kestrel {
class Control;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace sun_vale {

// Keys: "common_resource", "deep_level", "position", "dimensions", "color" (0; 0; 0; 100) and
// "die_on_page" (1).
class SVDialogFillRectSpot : public quill::kestrel_game::gui::DialogPageSpot {
public:
    SVDialogFillRectSpot(quill::kestrel::Control* owner, const std::string& path, const std::string& manager_id);
    ~SVDialogFillRectSpot() override;

    unsigned die_on_page() const override { return die_on_page_; }
    // Inside [x, x + width) x [y, y + height) of the position and dimensions.
    bool contains(const Point& point) override;

    const Brio::Color& color() const { return color_; }

protected:
    // The colour's alpha scaled by the spot's, rounded half up.
    void on_draw(Brio::Graphics& g) override;

private:
    quill::kestrel::BasicSpot editing_spot_;
    bool common_resource_ = false;
    Brio::Color color_{0, 0, 0, 100};
    unsigned die_on_page_ = 1;
    std::unique_ptr<quill::kestrel::PropertySpotHolder> holder_;
};

}  // namespace sun_vale
