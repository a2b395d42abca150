// What the tests of products on plants share: a game whose farm has a ridge at (200, 300), a
// "rose" standing on it with a products holder, the rose's nodes and product lists, a product
// storage, and a listener that records the game's product events.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

#include "farm/field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game_events.h"

namespace products_test {

class ProductEvents : public sun_vale::GameEventsListener {
public:
    void product_appeared(sun_vale::Vegetation&, sun_vale::Product& product) override {
        log.push_back("appeared " + product.name());
    }
    void product_harvested(sun_vale::Vegetation&, sun_vale::Product& product, const sun_vale::EventPosition&,
                           bool by_helper) override {
        log.push_back("harvested " + product.name() + (by_helper ? " by helper" : ""));
    }
    void no_room(const sun_vale::EventPosition& at, sun_vale::Game&) override {
        log.push_back("no room at " + std::to_string(at.x) + "," + std::to_string(at.y));
    }
    std::vector<std::string> log;
};

class ProductsOnPlantTest : public farm_field_test::FarmTest {
protected:
    static constexpr const char* kNodes = "root/vegetations/rose/nodes";
    static constexpr const char* kProducts = "root/vegetations/rose/products";

    ProductsOnPlantTest() {
        location_ridge("at_start", 1, "200; 300");
        storage_levels(kLocation, "product_storage", 1, 10);
        game_ = make_game();
        game_->events().set_sound_player([this](const std::string& name) { sounds.push_back(name); });
        game_->events().add_listener(&events);
        ridge_ = farm().ridges().front();
        plant_ = boost::make_shared<sun_vale::Vegetation>("rose", kLocation);
        ridge_->set_vegetation(plant_);
        plant_->set_ridge(ridge_.get());
        holder_ = std::make_unique<sun_vale::ProductOnVegetation>(plant_.get());
    }
    ~ProductsOnPlantTest() override {
        holder_.reset();
        game_->events().remove_listener(&events);
    }

    // `count` nodes, node n hanging its 2D product at (10 n, -40) from the plant.
    void nodes(int count) {
        set(kNodes, "nodes_count", std::to_string(count));
        for (int n = 1; n <= count; ++n)
            set(kNodes + std::string("/node_") + std::to_string(n), "offset", std::to_string(10 * n) + "; -40");
    }
    // The plant's list: product_<k> of each (name, probability).
    void plant_products(const std::vector<std::pair<std::string, std::string>>& entries,
                        const std::string& list = kProducts) {
        set(list, "available_products", std::to_string(entries.size()));
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const std::string node = list + "/product_" + std::to_string(k + 1);
            set(node, "product", entries[k].first);
            set(node, "probability", entries[k].second);
        }
    }
    sun_vale::ProductOnVegetation& holder() { return *holder_; }

    ProductEvents events;
    std::vector<std::string> sounds;
    boost::shared_ptr<sun_vale::Ridge> ridge_;
    boost::shared_ptr<sun_vale::Vegetation> plant_;
    std::unique_ptr<sun_vale::ProductOnVegetation> holder_;
};

}  // namespace products_test
