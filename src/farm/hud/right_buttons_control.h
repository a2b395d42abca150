// The right button group of the head-up display. On the farm shop: buy water and sell products,
// each with a highlight when water runs short or the storage fills. On the field: the helper's
// fire attack and the player's gather magic, which recharge over time and act only when full.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class BasicScreen;
class ControlPropertyHolder;
class StaticImage;
}  // namespace quill::kestrel

namespace sun_vale {

class ItemStatControl;
class SVA3DButtonSpot;
class SVProgressA3DButtonSpot;
class SVUniversalSpotButton;

class RightButtonsControl : public quill::kestrel::Control {
public:
    // Added to the panel at its path + "/right_buttons_control".
    explicit RightButtonsControl(ItemStatControl& panel);
    ~RightButtonsControl() override;

    // Whether the group has something to show in the panel's mode.
    bool wants_visible() const { return wants_visible_; }
    // Lays the group out for the panel's mode: which buttons show, and whether the group wants to.
    // The panel calls it when its mode changes, so the first frame of the field never shows the
    // shop's buttons; every update calls it again.
    void follow_mode();

    void on_buy_water_click();
    void on_sell_products_click();
    // Only when recharged and the helper is free: every bug on the field dies.
    void on_fire_click();
    // Only when recharged: products, then (by the magic's level) prizes and dropped items are
    // gathered; the magic stays charged when nothing was.
    void on_gather_click();

    SVUniversalSpotButton& buy_water_button() { return *buy_water_; }
    SVUniversalSpotButton& sell_products_button() { return *sell_products_; }
    SVUniversalSpotButton& fire_button() { return *fire_; }
    SVUniversalSpotButton& gather_button() { return *gather_; }
    SVProgressA3DButtonSpot& fire_progress() { return *fire_progress_; }
    SVProgressA3DButtonSpot& gather_progress() { return *gather_progress_; }
    SVA3DButtonSpot& buy_water_highlight() { return *buy_water_highlight_; }
    SVA3DButtonSpot& sell_products_highlight() { return *sell_products_highlight_; }

    bool is_solid() const override { return true; }
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& /*g*/) override {}

private:
    bool gather_prizes();
    bool gather_dropped_items();

    ItemStatControl* panel_;
    std::unique_ptr<quill::kestrel::StaticImage> corner_picture_;
    std::shared_ptr<quill::kestrel::ControlPropertyHolder> holder_;
    std::shared_ptr<SVUniversalSpotButton> buy_water_;
    std::shared_ptr<SVUniversalSpotButton> sell_products_;
    std::shared_ptr<SVUniversalSpotButton> fire_;
    std::shared_ptr<SVUniversalSpotButton> gather_;
    std::unique_ptr<quill::kestrel::BasicScreen> buy_water_screen_;
    boost::shared_ptr<SVProgressA3DButtonSpot> fire_progress_;
    boost::shared_ptr<SVProgressA3DButtonSpot> gather_progress_;
    boost::shared_ptr<SVA3DButtonSpot> buy_water_highlight_;
    boost::shared_ptr<SVA3DButtonSpot> sell_products_highlight_;
    bool wants_visible_ = true;
    ImageHandle corner_;
};

}  // namespace sun_vale
