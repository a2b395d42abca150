// Bonuses: instant gifts to the current farm that a gathered product carries, made by name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <string>

namespace sun_vale {

class Game;

class Bonus {
public:
    virtual ~Bonus() = default;
    // Gives the bonus to the game's current farm.
    virtual void apply(Game& game) = 0;
    // A new object of the same class.
    virtual boost::shared_ptr<Bonus> clone() const = 0;
    virtual const char* name() const = 0;
};

// "add_water": one water unit into the farm's water, unless the water storage is full.
class AddWaterBonus : public Bonus {
public:
    void apply(Game& game) override;
    boost::shared_ptr<Bonus> clone() const override;
    const char* name() const override { return "add_water"; }
};

// "new_product_all": every plant of the current farm with a free slot grows a product.
class NewProductAllBonus : public Bonus {
public:
    void apply(Game& game) override;
    boost::shared_ptr<Bonus> clone() const override;
    const char* name() const override { return "new_product_all"; }
};

// "pour_all": every plant of the current farm is watered.
class PourAllBonus : public Bonus {
public:
    void apply(Game& game) override;
    boost::shared_ptr<Bonus> clone() const override;
    const char* name() const override { return "pour_all"; }
};

// The game's bonuses by name, each handed out as a fresh copy of its prototype.
class BonusCreator {
public:
    // Registers "pour_all", "new_product_all" and "add_water".
    BonusCreator();

    // Keeps a copy of the prototype under its name; a name registered again replaces the former.
    void register_bonus(const Bonus& prototype);
    // A new bonus of that name; empty for a name without one.
    boost::shared_ptr<Bonus> create_bonus(const std::string& name) const;

private:
    std::map<std::string, boost::shared_ptr<Bonus>> prototypes_;
};

}  // namespace sun_vale
