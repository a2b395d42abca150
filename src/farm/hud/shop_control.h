// The farm field of the shop screen with the shop's entries on it: the location's background,
// the ridges, plants and entries drawn by depth, hover, the buy popup coming up from the click,
// the items panel, and the start-of-day condition and actions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/effects/controller.h"
#include "farm/hud/sv_string_button.h"
#include "farm/hud/whether_time_control.h"
#include "farm/shop/shop_item.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class Tooltip;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class BuyShopItemControl;
class Farm;
class Game;
class InterfaceShopItemsControl;
class RidgesShopItem;

class ShopControl : public quill::kestrel::Control {
public:
    using ShopItemPtr = std::shared_ptr<ShopItem>;
    static constexpr int kLogicalWidth = 1024;
    static constexpr int kLogicalHeight = 768;
    static constexpr float kPopupSeconds = 0.15f;
    static constexpr char kPopupFramePath[] = "root/buy_shop_item_screen/rubber_back";

    // The logical screen, centred in the parent; the farm's decorations register their entries,
    // the entries are filled and the start-day lists bound.
    ShopControl(quill::kestrel::Control* parent, Game& game);
    ~ShopControl() override;

    // The entries of "items" of "root/locations/<location>/farm/shop/buy" made by the game's
    // registry, those available kept, in list order; the panels are attached again and the
    // items panel rebuilds its buttons.
    void fill_entries();
    const std::vector<ShopItemPtr>& entries() const { return entries_; }
    // The first entry whose area holds the point, in list order.
    ShopItemPtr entry_at(const Point& point);
    // Outside the adventure always; there the conditions "conditions" of
    // "root/common/start_day/conditions" hold (none hold too).
    bool can_start_day();
    // The "actions" of "root/common/start_day/can_start_day_actions" (or, when the day may not
    // start, "cant_start_day_actions") whose own conditions hold, dispatched in order.
    void run_start_day_actions();
    const ShopItemPtr& ridges_entry() const { return ridges_entry_; }
    // The ridges entry as its class, or null (script "ridges_shop_item").
    const RidgesShopItem* ridges_shop_item() const;
    const ShopItemPtr& hovered_entry() const { return hovered_; }
    // The cursor kind set last (1 the ordinary one).
    int cursor_kind() const { return cursor_kind_; }

    // A cursor move over the field: hover moves to the first entry that holds the point.
    void move_cursor(const Point& point);
    // A click on the field: the entry under the point takes it, is blocked, or opens its popup.
    void click(const Point& point);
    // The click of one entry: its own answer first, then the buy popup growing out of the point.
    void open_entry_popup(const ShopItemPtr& entry, const Point& point);
    // The popup's buy button: the entry is bought, then the popup shrinks back into the click.
    void close_popup_after_buy(const ShopItemPtr& entry);
    void close_popup();
    // The open buy popup, or null.
    BuyShopItemControl* popup() const;
    quill::kestrel::Tooltip* popup_frame() const { return popup_frame_.get(); }
    const Point& click_point() const { return click_point_; }
    const ControllerList& controllers() const { return controllers_; }

    // The stat panel's menu button, as the shop screen polls it; false without a panel.
    bool game_menu_requested() const;
    void clear_game_menu_request();

    Game& game() const { return *game_; }
    boost::shared_ptr<Farm> farm() const;
    InterfaceShopItemsControl* items_panel() const { return items_panel_.get(); }
    SVStringButton& up_button() { return up_button_; }
    WhetherTimeControl& weather_time_control() { return weather_time_; }
    void set_info_shown(bool shown) { info_shown_ = shown; }
    bool info_shown() const { return info_shown_; }
    bool has_background_animation() const;

    // The farm's ridges with their plants, then the entries, by depth: as drawn.
    const std::vector<VisualObject*>& visual_objects() const { return visual_objects_; }

    // Position, select-press and key events; none is reported handled, and one another control
    // handled already changes nothing here.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void set_cursor_kind(int kind);
    Point local(const Point& window_point) const;
    void load_background();
    // The buy popup's frame with its picture.
    static std::unique_ptr<quill::kestrel::Tooltip> make_popup_frame();
    // The frame with its popup as a picture, for the come-up effect.
    boost::shared_ptr<Brio::Image> frame_picture();

    Game* game_;
    WhetherTimeControl weather_time_;
    ControllerList controllers_;
    std::vector<ShopItemPtr> entries_;
    ShopItemPtr hovered_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> background_animation_;
    ImageHandle background_image_;
    std::unique_ptr<quill::kestrel::Tooltip> popup_frame_;
    std::shared_ptr<BuyShopItemControl> popup_;
    ShopItemPtr ridges_entry_;
    Point click_point_;
    bool info_shown_ = false;
    std::shared_ptr<InterfaceShopItemsControl> items_panel_;
    std::vector<VisualObject*> visual_objects_;
    std::vector<ShopItemPtr> frame_entries_;
    SVStringButton up_button_;
    int cursor_kind_ = 1;
};

}  // namespace sun_vale
