// The product storage.
#include "farm/shop/product_storage_obj.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/inventory_manager.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "farm/shop/storage_views.h"
#include "farm/towns/town.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Keeps the product storage's capacity, count indicator and sales in step with the farm's
// inventory. An inventory change reaches on_inventory_changed(), which recounts the stock and
// refreshes the indicator, its text and the fill of the levels. Products and bug items together
// make up the stock, though the quick sale takes products alone. The indicator's one button is
// given a different handler in the HUD than in the shop.
std::int32_t with_capacity_bonus(std::int32_t capacity, float bonus) {
    return capacity + static_cast<std::int32_t>(bonus * static_cast<float>(capacity) + 0.5f);
}

std::int32_t inventory_count(InventoryManager& manager, const std::string& type) {
    Inventory* inventory = manager.inventory(type);
    return inventory ? inventory->items_count() : 0;
}

}  // namespace

ProductStorageObj::ProductStorageObj(Farm& farm)
    : ChangeCapacityObj(farm, "product_storage"), inventory_(&farm.inventory_manager()) {
    // Without a location there is no path for the indicator's settings; on_loaded() makes the
    // indicator for a farm that has one by then.
    if (farm.location().empty()) return;
    make_count_control();
    Game* game = farm.game();
    if (game && game->have_farm(farm.location())) {
        // The listener holds a bare pointer to this object, so the destructor has to remove it.
        inventory_listener_ =
            inventory_->add_listener([this](const InventoryManager& manager) { on_inventory_changed(manager); });
        on_update(0.0f);
        refresh_count_text();
        update_progress();
    }
}

ProductStorageObj::~ProductStorageObj() {
    bouquets_screen_.reset();
    // -1 means no listener was ever added.
    if (inventory_listener_ >= 0) inventory_->remove_listener(inventory_listener_);
    common_settings_.reset();
}

void ProductStorageObj::make_count_control() {
    StorageViews* views = storage_views();
    if (!views) return;
    count_control_ = views->make_count_indicator("root/locations/" + farm().location() +
                                                 "/shop_control/click_obj_buttons/product_storage/product_count");
    if (count_control_) count_control_->set_buy_handler([this] { mark_town_for_selling(); });
}

float ProductStorageObj::capacity_bonus() const {
    const Game* game = farm().game();
    return game && game->bonuses() ? game->bonuses()->add_product_capacity_per : 0.0f;
}

std::int32_t ProductStorageObj::stock_count(InventoryManager& manager) {
    // An inventory the manager doesn't have counts as 0.
    return inventory_count(manager, "product") + inventory_count(manager, "bug_item");
}

std::int32_t ProductStorageObj::capacity() const {
    if (level_map_empty()) return 0;
    std::int32_t total = 0;
    for (std::int32_t n = 1; n <= level(); ++n) total += level_capacity(n);
    // The bonus is applied once to the sum, rounded to the nearest whole: levels of 10 and 20 with
    // a bonus of 0.25 give 30 + trunc(7.5 + 0.5) = 38.
    return with_capacity_bonus(total, capacity_bonus());
}

std::int32_t ProductStorageObj::stored_count() const { return stock_count(*inventory_); }

void ProductStorageObj::update_progress() {
    if (level_map_empty()) return;
    std::int32_t count = stock_count(*inventory_);
    spread_fill(count, capacity_bonus());
    if (count_control_) refresh_count_text();
}

void ProductStorageObj::refresh_count_text() {
    if (!count_control_) return;
    const std::int32_t count = stock_count(*inventory_);
    count_control_->set_value_text(count_text("root/product_storage/@value", capacity(), count));
    Game* game = farm().game();
    // The "cant_sell_items" mark outranks everything else. After it, a farm with bouquets keeps
    // its buttons even when the stock is empty.
    if (game && game->has_mark("cant_sell_items")) count_control_->disable_buttons();
    else if (farm().has_bouquets() || count > 0) count_control_->enable_buttons();
    else count_control_->disable_buttons();
}

void ProductStorageObj::mark_town_for_selling() {
    Game* game = farm().game();
    if (!game) return;
    if (const boost::shared_ptr<Town> town = game->current_town()) town->set_pending_farm_update(true);
}

void ProductStorageObj::open_bouquets_screen() {
    Game* game = farm().game();
    if (!game) return;
    // Takes back the request that mark_town_for_selling() left on the town.
    if (const boost::shared_ptr<Town> town = game->current_town()) town->set_pending_farm_update(false);
    farm().set_new_day_flag(false);
    if (StorageViews* views = storage_views()) bouquets_screen_ = views->push_bouquets_screen(farm());
}

void ProductStorageObj::sell_one_product() {
    Game* game = farm().game();
    if (!game) return;
    const Point at = center();
    Inventory* products = inventory_->inventory("product");
    if (!products) return;
    boost::shared_ptr<InventoryItem> sold;
    for (const auto& [name, list] : products->items()) {
        for (const auto& item : list) {
            // Items already marked removed can still be in the list and must not be sold twice.
            if (item && !item->is_removed()) {
                sold = item;
                break;
            }
        }
        // The inner break leaves just one name's list; this one ends the whole search.
        if (sold) break;
    }
    // An empty storage sells nothing: no money text, no sound.
    if (!sold) return;
    // From here on the search above passes over this item.
    sold->set_removed();
    static const Skills no_skills;
    const std::int32_t amount = skill_sell_price(*sold, game->user() ? game->user()->skills() : no_skills);
    // The old sum has to be stored before change_money(), or the effect would have no earlier
    // amount to start from.
    game->money_change_effect().set_previous(game->money());
    game->change_money(amount);
    game->money_change_effect().show_change(game->money(), true, at);
    game->refresh_inventories();
    play_sound("data/sounds/sell_one");
}

void ProductStorageObj::attach_to_hud(quill::kestrel::Control& parent) {
    if (!count_control_) return;
    count_control_->attach_to(parent);
    count_control_->set_mode(2);
    // Replaces the handler set when the indicator was made: in the HUD a press sells one product
    // at once, while attach_to_shop() puts the town mark back.
    count_control_->set_buy_handler([this] { sell_one_product(); });
    count_control_->set_shown(false);
}

void ProductStorageObj::attach_to_shop(quill::kestrel::Control& parent) {
    if (!count_control_) return;
    count_control_->attach_to(parent);
    count_control_->set_mode(1);
    count_control_->set_buy_handler([this] { mark_town_for_selling(); });
    Game* game = farm().game();
    count_control_->set_shown(!(game && game->has_mark("cant_sell_items")));
}

void ProductStorageObj::on_inventory_changed(const InventoryManager& /*manager*/) {
    on_update(0.0f);
    refresh_count_text();
    update_progress();
}

void ProductStorageObj::on_update(float /*seconds*/) {
    if (!count_control_) return;
    const std::int32_t cap = capacity();
    const std::int32_t stored = stored_count();
    // The indicator is brought back once five or fewer places are left: with a capacity of 40, a
    // stock of 34 returns here and 35 goes on. With capacity 0 even an empty stock goes on, as 0
    // is not below -5.
    if (stored < cap - 5) {
        if (count_control_->mode() != 1) count_control_->show_button(true);
        return;
    }
    count_control_->show_again();
    count_control_->show_button(true);
}

void ProductStorageObj::on_hover_begin() {
    if (count_control_) count_control_->show_again();
}

void ProductStorageObj::on_hover_end() {
    if (count_control_) count_control_->fade_out();
}

void ProductStorageObj::load_settings() {
    using quill::properties::make_value_updater;
    Game* game = farm().game();
    const std::string town = game ? game->current_location() : farm().location();
    common_settings_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/locations/" + town + "/common",
                                                                               quill::kestrel::kLangPropertyManagerId);
    // The updater is given the member's address, so the holder must not outlive this object; the
    // destructor drops it explicitly.
    product_price_multipler_ =
        common_settings_->get_float("product_price_multipler", 0.1f, make_value_updater(&product_price_multipler_));
}

void ProductStorageObj::on_loaded() {
    if (!farm().location().empty()) make_count_control();
}

// A bouquet order is enough even with nothing in stock, the same rule by which
// refresh_count_text() enables the buttons.
bool can_sell(Game& game, InventoryManager& manager) {
    if (game.has_mark("cant_sell_items")) return false;
    const boost::shared_ptr<Farm> farm = game.current_farm();
    if (farm && farm->has_bouquets()) return true;
    return inventory_count(manager, "product") + inventory_count(manager, "bug_item") > 0;
}

}  // namespace sun_vale
