// The farm shop's items panel: a dock of one button per entry for sale that rests as a thin
// strip at the bottom of the screen, slides up while the cursor is over it, and stays up while an
// entry is still new to the player.
#pragma once

#include <memory>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/panels/mac_os_like_panel.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {
class ControlPropertyHolder;
}

namespace sun_vale {

class ShopControl;
class ShopItemButtonControl;

class InterfaceShopItemsControl : public quill::kestrel::Control {
public:
    static constexpr char kPath[] = "root/shop/shop_items_control";
    static constexpr int kLogicalHeight = 768;

    // A child of the shop control, laid out from kPath in the common document.
    explicit InterfaceShopItemsControl(ShopControl& shop_control);
    ~InterfaceShopItemsControl() override;

    bool is_solid() const override { return true; }
    // Position events only; never handled.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    // One button for every entry of the shop control that can be bought now, in list order.
    void rebuild_buttons();
    // The buttons are rebuilt at the next update (a popup asks after a purchase).
    void request_rebuild() { rebuild_requested_ = true; }
    bool any_button_busy() const;
    // The point lies in the dock's rectangle, in window coordinates.
    bool dock_area_contains(const Point& point) const;

    const std::vector<std::shared_ptr<ShopItemButtonControl>>& buttons() const { return buttons_; }
    quill::kestrel::MacOSLikePanel& dock() { return dock_; }
    bool hiding() const { return hiding_; }
    bool showing() const { return showing_; }
    bool shown() const { return shown_; }
    float y() const { return y_; }
    float speed() const { return speed_; }
    float delay() const { return delay_; }
    float countdown() const { return countdown_; }
    int hidden_margin() const { return hidden_margin_; }
    int shown_y() const { return shown_y_; }
    int hidden_y() const { return kLogicalHeight - hidden_margin_; }
    bool has_snapshot() const { return snapshot_ != nullptr; }

private:
    InterfaceShopItemsControl(ShopControl& shop_control, bool has_node);
    void apply_visibility();
    void rest(bool up);

    ShopControl* shop_control_;
    std::unique_ptr<quill::kestrel::ControlPropertyHolder> layout_;
    bool rebuild_requested_ = false;
    ImageHandle background_;
    quill::kestrel::MacOSLikePanel dock_;
    float speed_ = 150.0f;
    float y_ = 0.0f;
    std::unique_ptr<Brio::MemoryImage> snapshot_;
    bool hiding_ = false;
    bool showing_ = false;
    bool shown_ = true;
    int hidden_margin_ = 10;
    int shown_y_ = 0;
    float delay_ = 0.0f;
    float countdown_ = 0.0f;
    bool hovered_ = false;
    std::vector<std::shared_ptr<ShopItemButtonControl>> buttons_;
    Point back_offset_;
};

}  // namespace sun_vale
