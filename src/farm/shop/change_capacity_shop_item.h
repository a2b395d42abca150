// The shop entry that sells the next level of a storage building: it draws the building as
// owned, with each level's fill, hit-tests its level rectangles, names, prices and pictures the
// next level, and buys it, after which the new level blinks for a while.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "farm/shop/change_capacity_obj.h"
#include "farm/shop/shop_item.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class ChangeCapacityItem;

class ChangeCapacityShopItem : public ShopItem {
public:
    ChangeCapacityShopItem(Game& game, const std::string& building_name);
    ~ChangeCapacityShopItem() override;

    Game& game() const { return *game_; }
    const std::string& building_name() const { return building_name_; }
    const std::string& location() const { return location_; }
    // The cursor has hit the building's art once.
    bool was_hit() const { return hit_; }
    bool sold_out() const { return sold_out_; }
    float blink_left() const { return blink_left_; }
    bool blink_phase() const { return blink_phase_; }
    float buy_blink_time() const { return buy_blink_time_; }
    float blink_delay() const { return blink_delay_; }
    const std::vector<ChangeCapacityObj::DrawEntry>& draw_list() const { return draw_list_; }
    // "data/shop_items/<location>/<name>_<level + 1>", or a picture made from that level's art.
    void make_shop_image();

    std::int32_t draw_priority() override;
    void draw(Brio::Graphics& g) override;
    bool update_item(float seconds) override;
    bool on_click(ShopControl* /*control*/) override { return false; }
    // Pays (half on a cheap-purchase chance), hands the level item to the inventory, which buys
    // the level, and starts the blink.
    void buy() override;
    // The texts and picture of the level for sale (the current one when none is).
    void prepare() override;
    bool is_available(Game& game) override;
    const std::u16string& name() const override { return name_; }
    std::int32_t price() const override;
    // A next level exists and the game holds the mark "<name>_<level + 1>".
    bool can_buy() override;
    Brio::Image* image() override { return image_.get(); }
    const std::u16string& description() const override { return description_; }
    bool is_blocked() override { return sold_out_ || !can_buy(); }
    bool contains(const Point& point) override;
    std::int32_t cursor() override { return sold_out_ || !can_buy() ? 1 : 7; }
    boost::shared_ptr<InventoryItem> granted_item() override;

    // The building on the game's current farm (null without one).
    virtual const ChangeCapacityObj* capacity_object() const = 0;
    virtual ChangeCapacityObj* capacity_object() = 0;
    // A new level item of the building.
    virtual boost::shared_ptr<ChangeCapacityItem> make_item() = 0;

private:
    void step_blink(float seconds);
    void rebuild_draw_list(ChangeCapacityObj& building, float seconds);

    Game* game_;
    std::u16string name_;
    std::u16string description_;
    boost::shared_ptr<Brio::Image> image_;
    bool hit_ = false;
    bool sold_out_ = false;
    std::string building_name_;
    bool needs_prepare_ = false;
    std::string location_;
    std::vector<ChangeCapacityObj::DrawEntry> draw_list_;
    float buy_blink_time_ = 2.0f;
    float blink_left_ = 0.0f;
    float blink_delay_ = 0.15f;
    float blink_countdown_ = 0.0f;
    bool blink_phase_ = false;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> settings_;
};

}  // namespace sun_vale
