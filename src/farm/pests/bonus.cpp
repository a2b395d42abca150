// Bonuses made by name.
#include "farm/pests/bonus.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"

namespace sun_vale {

// Carries out the three farm bonuses and makes them by name. BonusCreator's constructor stores one
// prototype of each, and create_bonus looks up the name and returns a clone, so the caller gets
// its own object and not the stored one. Each apply works on the game's current farm and makes no
// farm call when there is none, though a water unit still goes into the inventory.
void AddWaterBonus::apply(Game& game) {
    const boost::shared_ptr<Water> water = boost::make_shared<Water>();
    // The unit itself is asked whether there is room, so it is made first and simply dropped when
    // the storage is full.
    if (water->storage_full(game)) return;
    game.add_to_inventory(water);
    if (const boost::shared_ptr<Farm> farm = game.current_farm()) farm->water_storage().update_progress();
}

boost::shared_ptr<Bonus> AddWaterBonus::clone() const { return boost::make_shared<AddWaterBonus>(); }

void NewProductAllBonus::apply(Game& game) {
    if (const boost::shared_ptr<Farm> farm = game.current_farm()) farm->new_product_on_all_plants();
}

boost::shared_ptr<Bonus> NewProductAllBonus::clone() const { return boost::make_shared<NewProductAllBonus>(); }

void PourAllBonus::apply(Game& game) {
    if (const boost::shared_ptr<Farm> farm = game.current_farm()) farm->pour_all_vegetations(false, false);
}

boost::shared_ptr<Bonus> PourAllBonus::clone() const { return boost::make_shared<PourAllBonus>(); }

BonusCreator::BonusCreator() {
    register_bonus(PourAllBonus());
    register_bonus(NewProductAllBonus());
    register_bonus(AddWaterBonus());
}

void BonusCreator::register_bonus(const Bonus& prototype) { prototypes_[prototype.name()] = prototype.clone(); }

boost::shared_ptr<Bonus> BonusCreator::create_bonus(const std::string& name) const {
    const auto found = prototypes_.find(name);
    return found != prototypes_.end() ? found->second->clone() : boost::shared_ptr<Bonus>();
}

}  // namespace sun_vale
