// A plant: an item of the farm that stands on a ridge. So far the plant keeps its name, its
// location, its ridge and farm, and the few answers the farm asks of it; its life, functions,
// products and drawing join it with the plants.
#pragma once

#include <cstdint>
#include <string>

#include "farm/plants/inventory_item.h"
#include "quill/type_name.h"

namespace sun_vale {

class Farm;
class Ridge;

class Vegetation : public InventoryItem {
public:
    Vegetation() = default;
    Vegetation(const std::string& name, const std::string& location) { init(name, location); }

    // Takes the type's name and the location whose resources it draws with.
    void init(const std::string& name, const std::string& location) {
        name_ = name;
        location_ = location;
    }
    const std::string& location() const { return location_; }

    std::int32_t price() const override { return 0; }
    std::int32_t sell_price() const override { return 0; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    ShopImage make_shop_image() const override { return ShopImage(); }
    Ptr clone() const override;
    bool farm_inventory() const override { return true; }

    // The ridge it stands on (told after loading too) and the farm of that ridge; either may be
    // null.
    Ridge* ridge() const { return ridge_; }
    void set_ridge(Ridge* ridge) { ridge_ = ridge; }
    Farm* farm() const { return farm_; }
    void set_farm(Farm* farm) { farm_ = farm; }

    // A plant that stays on its ridge over the end of a day starts the next one afresh.
    virtual void restart() { ++restarts_; }
    std::int32_t restart_count() const { return restarts_; }
    virtual bool wants_water() const { return false; }
    // Takes part of an offered amount of water; true when it took some.
    virtual bool offer_water(float /*amount*/) { return false; }
    virtual void pour(bool /*by_helper*/, bool /*no_pour_all*/) {}
    virtual std::int32_t quality() const { return 0; }
    virtual bool is_dead() const { return false; }
    virtual bool has_products() const { return false; }
    virtual bool has_product(const std::string& /*name*/) const { return false; }
    // The first product place without a product, or -1.
    virtual std::int32_t first_free_slot() const { return -1; }
    // An empty name means the plant's own kind.
    virtual void add_product(const std::string& /*name*/, std::int32_t /*slot*/) {}
    // The two refresh steps of a day's end, the second with the farm.
    virtual void refresh() {}
    virtual void refresh(Farm& /*farm*/) {}
    virtual void update(float /*seconds*/) {}
    // The effect pass: the record of what neighbours do to the plant is zeroed, then each plant
    // lets its functions act on the farm.
    virtual void reset_effects() {}
    virtual void apply_effects(Farm& /*farm*/) {}

    // What pests do to it: whether they may bite it, a bite's damage, and its products spoilt
    // or carried off.
    virtual bool can_attack() const { return true; }
    virtual void take_damage(float /*damage*/) {}
    virtual void destroy_products() {}
    virtual void take_products() {}

    // Version 0, the base part, the name and the location.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::string name_;
    std::string location_;
    Ridge* ridge_ = nullptr;
    Farm* farm_ = nullptr;
    std::int32_t restarts_ = 0;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Vegetation, "class quill::sun_vale::Vegetation")
