// The base of every entry of the farm shop: drawn on the field among the ridges and plants,
// listed in the shop's panel, shown in the buy popup and bought.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "farm/base/visuals/visual_object.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class Game;
class InventoryItem;
class ShopControl;

// Entries are made by key as fresh copies of a registered prototype (`clone`), prepared once,
// and then live in the shop control's list. `buy` takes the money and applies the purchase
// without testing the money: the shop controls test it first.
class ShopItem : public VisualObject {
public:
    using Point = quill::math::Point2<int>;

    ShopItem() = default;
    ShopItem(const ShopItem&) = delete;
    ShopItem& operator=(const ShopItem&) = delete;

    // The shop control's frame step; the answer is not used. The base caches the draw key.
    virtual bool update_item(float /*seconds*/) {
        cache_draw_key();
        return false;
    }
    virtual void on_mouse_move(const Point& /*point*/) {}
    // True takes the click: no popup opens.
    virtual bool on_click(ShopControl* /*control*/) { return false; }
    virtual void buy() {}
    virtual void prepare() {}
    // The shop control that lists the entry, as the parent of the entry's own child controls.
    virtual void set_shop_control(quill::kestrel::Control* /*control*/) {}
    virtual void empty_hook() {}
    virtual bool is_available(Game& /*game*/) { return true; }
    virtual const std::u16string& name() const = 0;
    virtual std::int32_t price() const = 0;
    // Offered in the shop's panel.
    virtual bool can_buy() { return false; }
    virtual Brio::Image* image() = 0;
    virtual bool has_icon() const { return false; }
    virtual void draw_icon(Brio::Graphics& /*g*/, const Point& /*at*/) {}
    virtual const std::u16string& description() const = 0;
    virtual bool is_blocked() = 0;
    virtual bool is_owned() const { return false; }
    // The purchase improves what the farm has: the shop's buttons then say "upgrade".
    virtual bool is_upgrade() { return false; }
    virtual std::string key() = 0;
    virtual quill::kestrel::Control* buy_control() { return nullptr; }
    // The field point lies on the entry.
    virtual bool contains(const Point& /*point*/) { return false; }
    virtual std::shared_ptr<ShopItem> clone() const = 0;
    // The cursor kind while hovered: 1 normal, 7 buy, 8 sell, 14 use.
    virtual std::int32_t cursor() = 0;
    // The inventory item a unit of the entry grants; only storage entries have one.
    virtual boost::shared_ptr<InventoryItem> granted_item();
    virtual void on_hover_begin() {}
    virtual void on_hover_end() {}

    void set_hovered() {
        hovered_ = true;
        on_hover_begin();
    }
    void clear_hovered() {
        hovered_ = false;
        on_hover_end();
    }
    bool is_hovered() const { return hovered_; }

private:
    bool hovered_ = false;
};

}  // namespace sun_vale
