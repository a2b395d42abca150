// The farm's water storage: capacity by bought levels, buying water, the count indicator, the
// day's need and automatic filling.
#pragma once

#include <cstdint>
#include <memory>

#include "farm/shop/change_capacity_obj.h"

namespace sun_vale {

class CapacityCountIndicator;
class Game;
class InventoryManager;

// Water is the farm inventory's "water" items; the building holds none of its own.
class WaterStorageObj : public ChangeCapacityObj {
public:
    explicit WaterStorageObj(Farm& farm);
    ~WaterStorageObj() override;

    // The capacities of levels 1 to the current one; 0 while no level is read.
    std::int32_t capacity() const;
    // One water bought with the building's button on the field: the unit price times the
    // location's multiplier, rounded half up.
    std::int32_t water_price() const;
    // Spreads the water count over the bought levels from level 1 up.
    void update_progress();
    void refresh_count_text();
    void refresh_affordability();
    void open_buy_water_screen();
    void buy_one_water();
    void report_no_money();
    void attach_to_hud(quill::kestrel::Control& parent);
    void attach_to_shop(quill::kestrel::Control& parent);
    void on_inventory_changed(const InventoryManager& manager);

    InventoryManager* inventory() const { return inventory_; }
    CapacityCountIndicator* count_control() const { return count_control_.get(); }
    bool water_short() const { return water_short_; }
    bool auto_fill_mode() const { return auto_fill_mode_; }
    float auto_fill_delay() const { return auto_fill_delay_; }
    float auto_fill_timer() const { return auto_fill_timer_; }
    float water_price_multipler() const { return water_price_multipler_; }

    // The base record, version 1, the fill timer and the short flag.
    void save(quill::io::OStream& out) const override;
    // A record of version 0 (before these fields) sets the timer to the delay.
    void load(quill::io::IStream& in) override;
    void load_settings() override;
    void on_loaded() override;
    void on_hover_begin() override;
    void on_hover_end() override;
    void on_update(float seconds) override;

private:
    void make_count_control(bool no_money_opens_screen);
    std::int32_t water_count() const;

    std::shared_ptr<CapacityCountIndicator> count_control_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> common_settings_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> levels_settings_;
    float water_price_multipler_ = 1.0f;
    InventoryManager* inventory_;
    bool water_short_ = false;
    bool auto_fill_mode_ = false;
    float auto_fill_delay_ = 10.0f;
    float auto_fill_timer_ = 10.0f;
    std::shared_ptr<void> buy_water_screen_;
    std::int32_t inventory_listener_ = -1;
};

// The price of one water at the game's current location after the buy skill; 1 at least.
std::int32_t water_unit_price(Game& game);
// The waterings the planted ridges ask for before the day ends.
std::int32_t water_needed_today(Farm& farm);
// Waterings of one plant: the first due in `due_in` seconds, then one per `interval`.
std::int32_t waterings_before_day_end(float time_left, float due_in, float interval);
// The manager holds less water than the current farm's capacity.
bool storage_has_room(Game& game, InventoryManager& manager);

}  // namespace sun_vale
