// The farm's product storage: capacity by bought levels enlarged by the product-capacity bonus,
// the count indicator, the way to the bouquets screen and the quick sale of one product.
#pragma once

#include <cstdint>
#include <memory>

#include "farm/shop/change_capacity_obj.h"

namespace sun_vale {

class CapacityCountIndicator;
class Game;
class InventoryManager;

// The stock is the farm inventory's "product" and "bug_item" items.
class ProductStorageObj : public ChangeCapacityObj {
public:
    explicit ProductStorageObj(Farm& farm);
    ~ProductStorageObj() override;

    // S, the capacities of levels 1 to the current one, plus trunc(b x S + 0.5) with b the
    // game's "add_product_capacity_per"; 0 while no level is read.
    std::int32_t capacity() const;
    // Products and bug items held.
    std::int32_t stored_count() const;
    // Spreads the stored count over the bought levels from level 1 up, each enlarged by the bonus.
    void update_progress();
    void refresh_count_text();
    void mark_town_for_selling();
    void open_bouquets_screen();
    void release_bouquets_screen() { bouquets_screen_.reset(); }
    // Sells the first product held; without one nothing is sold, paid or played.
    void sell_one_product();
    void attach_to_hud(quill::kestrel::Control& parent);
    void attach_to_shop(quill::kestrel::Control& parent);
    void on_inventory_changed(const InventoryManager& manager);

    InventoryManager* inventory() const { return inventory_; }
    CapacityCountIndicator* count_control() const { return count_control_.get(); }
    float product_price_multipler() const { return product_price_multipler_; }

    void load_settings() override;
    void on_loaded() override;
    void on_hover_begin() override;
    void on_hover_end() override;
    void on_update(float seconds) override;

private:
    void make_count_control();
    float capacity_bonus() const;
    static std::int32_t stock_count(InventoryManager& manager);

    std::shared_ptr<CapacityCountIndicator> count_control_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> common_settings_;
    InventoryManager* inventory_;
    float product_price_multipler_ = 0.1f;
    std::shared_ptr<void> bouquets_screen_;
    std::int32_t inventory_listener_ = -1;
};

// Selling is allowed (no "cant_sell_items") and there is something to sell: a bouquet order of
// the current farm, or a product or bug item held.
bool can_sell(Game& game, InventoryManager& manager);

}  // namespace sun_vale
