// The player's hand on a plant: hovering, the click with its priorities (products, watering from
// the stock, the upgrade choice of a plant that does not thirst, the functions) in the cursor's
// order, the cursor, and the script's pour.
#include <cmath>

#include "farm/base/cursor_kinds.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "kestrel/math/engine_random.h"

namespace sun_vale {

namespace {

// Around the ridge centre: the upgrade click and cursor, and hovering.
constexpr std::int32_t kHandRadius = 25;

bool within_hand_radius(const Vegetation::Point& centre, const Vegetation::Point& p) {
    const double dx = static_cast<double>(p.x - centre.x);
    const double dy = static_cast<double>(p.y - centre.y);
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy)) < kHandRadius;
}

}  // namespace

InventoryItem::Ptr first_water_item(InventoryManager& manager) { return Farm::first_water_item(manager); }

void Vegetation::hover(const Point& p, Ridge& ridge) {
    if (!within_hand_radius(ridge.center_position(), p)) {
        set_hovered(false);
        return;
    }
    if (!hovered() && !wants_water()) {
        set_upgrade_progress_alpha(1.0f);
        set_hovered(true);
    }
}

void Vegetation::pour_from_stock(Game& game, const InventoryItem::Ptr& water) {
    if (game.bonuses()->percent_chance_pour_no_water > quill::kestrel::random_float(0.0f, 1.0f)) {
        game.events().perk_no_water_pour(*this);
    } else {
        water->set_removed();
    }
    game.refresh_inventories();
    pour(true, false, false);
    game.refresh_inventories();
    if (Farm* f = farm()) f->water_storage().update_progress();
}

bool Vegetation::pick_product(const Point& p) {
    Farm* f = farm();
    return f && f->product_capacity() >= 1 && products_.click(p);
}

bool Vegetation::pour_hit(const Point& p, Ridge& ridge) {
    Farm* f = farm();
    return wants_water() && !(f && f->disable_pour_vegetation()) && inside_for_pour(p, ridge);
}

bool Vegetation::click(const Point& p, Ridge& ridge, Game& game) {
    Farm* f = farm();
    if (pick_product(p)) return true;
    // The click does what the pointer says: a thirsty plant is watered first (its badge hides
    // meanwhile), and its upgrade is chosen once it has drunk.
    if (pour_hit(p, ridge)) {
        const InventoryItem::Ptr water = game.first_water();
        if (!water) {
            game.events().no_water_for_plant(*this);
            return true;
        }
        pour_from_stock(game, water);
        // Where the script forbids buying water, the last pour fills the stock again.
        if (game.has_mark("cant_buy_water") && !game.first_water()) {
            // Bounded by the capacity, so a storage that never reports full cannot hold the click.
            const std::int32_t capacity = f ? f->water_capacity() : 0;
            for (std::int32_t added = 0; added < capacity && !water->storage_full(game); ++added)
                game.add_to_inventory(water->clone());
        }
        return true;
    }
    // A plant going this frame (eaten or dried out) offers no choice: the farm frees it first.
    if (upgrade_ready() && !wants_water() && !is_dead() && !dead_pending() &&
        within_hand_radius(ridge.center_position(), p)) {
        if (ridge.vegetation().get() == this) game.set_upgrade_vegetation(ridge.vegetation());
        return true;
    }
    return functions_click(p);
}

std::int32_t Vegetation::cursor_kind(const Point& p, Ridge& ridge, InventoryManager& water) {
    Farm* f = farm();
    const std::int32_t product = products_.hit_test(p);
    if (product != 0 && f && f->product_capacity() > 0) return product;
    if (pour_hit(p, ridge) && first_water_item(water)) return kCursorPour;
    if (upgrade_ready() && !wants_water() && within_hand_radius(ridge.center_position(), p)) return kCursorUpgrade;
    return functions_cursor_kind(p);
}

bool Vegetation::fake_pour() {
    Game* g = game();
    if (!g) return true;
    const InventoryItem::Ptr water = g->first_water();
    if (!water) {
        g->events().no_water_for_plant(*this);
        return true;
    }
    pour_from_stock(*g, water);
    // The farm's watering effect: the water flies from the storage to the plant.
    Farm* field = farm();
    if (field && ridge_) field->water_flies_from_storage(ridge_->center_position_f());
    return true;
}

}  // namespace sun_vale
