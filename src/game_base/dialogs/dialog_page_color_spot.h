// The dialog spot of kind "color": a box filled with one colour, by default a translucent black
// that dims what lies under the dialog.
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

namespace quill::kestrel_game::gui {

class DialogResources;

// The fill and the hit test use the box of "position" and "dimensions"; the spot position read
// from the same "position" does not move the fill.
class DialogPageColorSpot : public DialogPageSpot {
public:
    // Keys: "position", "dimensions", "die_on_page", "deep_level", "color" (default 0; 0; 0; 150).
    DialogPageColorSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                        const std::string& path, const std::string& manager_id);
    ~DialogPageColorSpot() override;

    const Brio::Color& color() const { return color_; }
    const kestrel::BasicSpot& box() const { return box_; }

    unsigned die_on_page() const override { return die_on_page_; }
    bool contains(const Point& point) override { return box_.rectangle().contains(point); }

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<DialogResources> resources_;
    Brio::Color color_{0, 0, 0, 150};
    kestrel::BasicSpot box_;
    unsigned die_on_page_ = 1;
    std::unique_ptr<kestrel::PropertySpotHolder> spot_holder_;
};

}  // namespace quill::kestrel_game::gui
