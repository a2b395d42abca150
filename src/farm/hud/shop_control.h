// The farm field of the shop screen with the shop's entries on it: the entries of the location's
// shop list, drawn among the ridges and plants by depth, hovered, clicked and bought.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/shop/shop_item.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Game;

// The least the shop's entries need: the list by key (the farm's decorations register their
// entries first), hover with its cursor, the click and the standard buy popup, which here is the
// entry waiting for `buy_from_popup`; the start-day conditions and actions and the stat panel's
// menu report. The panels of the shop screen come with it.
class ShopControl : public quill::kestrel::Control {
public:
    using ShopItemPtr = std::shared_ptr<ShopItem>;

    ShopControl(quill::kestrel::Control* parent, Game& game);
    ~ShopControl() override;

    // The entries of "items" of "root/locations/<location>/farm/shop/buy" made by the game's
    // registry, those available kept, in list order.
    void fill_entries();
    // The same list again (the shop screen asks for it when it is on top again).
    void rebuild_items() { fill_entries(); }
    const std::vector<ShopItemPtr>& entries() const { return entries_; }
    // Outside the adventure always; there the conditions "conditions" of
    // "root/common/start_day/conditions" hold (none hold too).
    bool can_start_day();
    // The "actions" of "root/common/start_day/can_start_day_actions" (or, when the day may not
    // start, "cant_start_day_actions") whose own conditions hold, dispatched in order.
    void run_start_day_actions();
    const ShopItemPtr& ridges_entry() const { return ridges_entry_; }
    const ShopItemPtr& hovered_entry() const { return hovered_; }
    // The cursor kind set last (1 the ordinary one).
    int cursor_kind() const { return cursor_kind_; }

    // A cursor move over the field: the first entry that contains the point is hovered.
    void move_cursor(const Point& point);
    // A click on the field: the entry under the point takes it, is blocked, or opens the popup.
    void click(const Point& point);
    const ShopItemPtr& popup_entry() const { return popup_; }
    // The popup's buy button: buys only when the money covers the price; the popup closes.
    bool buy_from_popup();
    void close_popup() { popup_.reset(); }

    // The stat panel's menu button, as the shop screen polls it; false without a panel.
    bool menu_requested() const;
    void clear_menu_request();

    // The farm's ridges with their plants, then the entries, by depth: as drawn.
    const std::vector<VisualObject*>& visual_objects() const { return visual_objects_; }

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    void on_cursor_move(int x, int y) override { move_cursor(Point(x, y)); }
    void on_select_press(int x, int y) override { click(Point(x, y)); }

private:
    void set_cursor_kind(int kind);
    ShopItemPtr entry_at(const Point& point);

    Game* game_;
    std::vector<ShopItemPtr> entries_;
    ShopItemPtr ridges_entry_;
    ShopItemPtr hovered_;
    ShopItemPtr popup_;
    std::vector<VisualObject*> visual_objects_;
    int cursor_kind_ = 1;
};

}  // namespace sun_vale
