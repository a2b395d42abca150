// The farm's inventories, storage buildings, weather and products on the field.
#include "farm/field/farm.h"

#include "farm/effects/drop_product_controller.h"
#include "farm/rules/game.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

constexpr std::int32_t kFieldWidth = 1024;
constexpr std::int32_t kFieldHeight = 768;
constexpr std::int32_t kFieldCellWidth = 24;
constexpr std::int32_t kFieldCellHeight = 15;
constexpr std::int32_t kFirstChangingWeatherDay = 5;

}  // namespace

Farm::Farm(Game& game, const std::string& location)
    : game_(&game),
      location_(location),
      inventory_manager_(&game),
      water_storage_(*this, "water_storage"),
      product_storage_(*this, "product_storage"),
      well_(*this, "well") {
    inventory_manager_.create_inventory("product");
    inventory_manager_.create_inventory("bug_item");
    grid_map_.init(kFieldWidth, kFieldHeight, kFieldCellWidth, kFieldCellHeight);
    water_storage_.load_levels();
    product_storage_.load_levels();
    well_.load_levels();
}

Farm::~Farm() = default;

bool Farm::plant_on_random_ridge(const boost::shared_ptr<InventoryItem>& /*item*/) { return false; }

void Farm::start_day() {
    whether_ =
        game_->day() < kFirstChangingWeatherDay ? whether_normal : static_cast<WhetherType>(platform::rand() % 3);
    inventory_manager_.on_new_day();
    for (FlyingProduct& product : flying_products_) {
        grid_map_.remove_round_blocker(product.grid_object());
        if (const auto controller = product.controller()) controller->set_finished();
    }
    flying_products_.clear();
}

}  // namespace sun_vale
