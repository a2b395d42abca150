// What the pest tests share: the farm tests' game and documents, pest kinds set in the "bugs"
// document, ridges of the location with plants that record what pests do to them.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "../base/visuals/visuals_fixtures.h"
#include "../field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "platform/random.h"

namespace pests_test {

// A plant that records bites, pours and products taken.
class BittenPlant : public farm_field_test::TestPlant {
public:
    explicit BittenPlant(const std::string& name = "rose") : TestPlant(name) {}

    bool can_attack() const override { return attackable; }
    void take_damage(float damage) override {
        damage_taken += damage;
        ++bites;
    }
    void take_products() override { ++products_taken; }
    bool has_product(const std::string& name) const override { return name == offered_product; }
    void pour(bool, bool, bool) override { ++pours; }
    bool is_dead() const override { return dead; }

    bool attackable = true;
    bool dead = false;
    float damage_taken = 0.0f;
    int bites = 0;
    int products_taken = 0;
    int pours = 0;
    std::string offered_product;
};

class PestsTest : public farm_field_test::FarmTest {
protected:
    PestsTest() {
        platform::srand(1);
        sun_vale::SVResourceManager::instance();
    }

    // A setting of the kind.
    static void kind(const std::string& name, const std::string& key, const std::string& value,
                     const std::string& below = std::string()) {
        farm_test::set_node_property("bugs", "root/bugs/" + name + below, key, value);
    }
    // `count` installed ridges at the start; ridge n at its position and size.
    static void ridges(int count) {
        items_test::set_common_property(ridges_node("at_start"), "ridges_count", std::to_string(count));
    }
    // The ridge's new plant.
    boost::shared_ptr<BittenPlant> plant_on(const sun_vale::Farm::RidgePtr& ridge, const std::string& name = "rose") {
        auto plant = boost::make_shared<BittenPlant>(name);
        ridge->set_vegetation(plant);
        return plant;
    }
    // A pest of the kind added to the farm as a wave adds it.
    boost::shared_ptr<sun_vale::Bug> pest(const std::string& name, float x, float y) {
        return farm().add_bug(name, sun_vale::Bug::PointF(x, y));
    }
};

}  // namespace pests_test
