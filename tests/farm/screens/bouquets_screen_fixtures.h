// What the bouquet shop's tests share: the farm day's session with products of known price and
// pick-up radius, the farm's orders made by hand at known places, and the screen pushed over a
// town stand-in.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

#include "farm/base/common_param.h"
#include "farm/field/farm.h"
#include "farm/plants/product.h"
#include "farm/screens/bouquets_screen.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/bouquet_items.h"
#include "farm/shop/product_bouquet_item.h"
#include "farm_day_screens_fixtures.h"
#include "platform/random.h"

namespace farm_screens_test {

class BouquetsScreenTest : public FarmDayScreensTest {
protected:
    static constexpr const char* kPoints = "root/bouquets_screen/bouquet_points";

    BouquetsScreenTest() {
        for (const char* name : {"rose", "lily", "tulip"}) {
            set(std::string("root/products/") + name, "price", "10");
            set(std::string("root/products/") + name + "/" + name, "radius", "20");
        }
        set("root/common", "bouquet_price_k", "1");
        sun_vale::reset_common_param();
        // Orders at (100, 100): one product asks at (10, 10), two at (10, 10) and (60, 10).
        set(std::string(kPoints) + "/c1/p1", "position", "10; 10");
        set(std::string(kPoints) + "/c2/p1", "position", "10; 10");
        set(std::string(kPoints) + "/c2/p2", "position", "60; 10");
        // One box covering (0, 500) .. (400, 700).
        boxes({0});
        platform::srand(1);
    }
    ~BouquetsScreenTest() override {
        screen.reset();
        sun_vale::reset_common_param();
    }

    // Bought levels of the product storage with these capacities; box n covers a 400 x 200
    // rectangle at (400 x (n - 1), 500).
    void boxes(const std::vector<int>& capacities) {
        const std::string levels =
            std::string("root/locations/") + kLocation + "/farm/change_capacity/product_storage/levels";
        set(levels, "count", std::to_string(capacities.size()));
        for (std::size_t n = 1; n <= capacities.size(); ++n) {
            set(levels + "/level_" + std::to_string(n), "max_capacity", std::to_string(capacities[n - 1]));
            const std::string box = std::string("root/bouquets_screen/") + kLocation + "/box_" + std::to_string(n);
            set(box, "position", std::to_string(400 * (n - 1)) + "; 500");
            set(box, "dimensions", "400; 200");
        }
        day_farm().product_storage().load_levels();
        day_farm().product_storage().set_level(static_cast<std::int32_t>(capacities.size()));
    }
    // A held product; box -1 leaves it to the screen, else it lies in that box at the point.
    boost::shared_ptr<sun_vale::Product> product(const std::string& name, int box = -1,
                                                 sun_vale::BouquetItem::Point at = {50, 550}) {
        auto p = boost::make_shared<sun_vale::Product>();
        p->init(name, kLocation);
        p->set_storage_index(box);
        p->set_bouquet_position(at);
        day_farm().inventory_manager().add(p);
        return p;
    }
    static boost::shared_ptr<sun_vale::ProductBouquetItem> request(const std::string& name) {
        auto p = boost::make_shared<sun_vale::Product>();
        p->init(name, kLocation);
        auto item = boost::make_shared<sun_vale::ProductBouquetItem>(p);
        item->set_replaceable(false);
        return item;
    }
    // The farm's orders become these, each at its position.
    void orders(const std::vector<std::pair<std::vector<std::string>, sun_vale::Bouquet::Point>>& list) {
        sun_vale::Farm& farm = day_farm();
        farm.mutable_bouquets().clear();
        int n = 0;
        for (const auto& [products, at] : list) {
            auto order = boost::make_shared<sun_vale::Bouquet>("buqet_" + std::to_string(++n), kPoints, &farm);
            for (const std::string& name : products) order->add_place(request(name));
            order->lay_out();
            order->set_position(at);
            order->set_dimensions({150, 80});
            farm.mutable_bouquets().push_back(order);
        }
        farm.set_bouquet_targets_base(static_cast<std::int32_t>(list.size()));
    }
    sun_vale::Bouquet& order(int index) { return *day_farm().bouquet(index); }
    // The screen pushed over a town stand-in and shown.
    sun_vale::BouquetsScreen& open() {
        system().push_screen(&town_);
        screen = std::make_unique<sun_vale::BouquetsScreen>(day_farm());
        system().push_screen(screen.get());
        step(5);
        return *screen;
    }
    std::vector<std::string> box_names(int number) {
        std::vector<std::string> names;
        for (const auto& item : screen->box(number)->items())
            names.push_back(static_cast<sun_vale::ProductBouquetItem&>(*item).name());
        return names;
    }

    PlainFarmScreen town_{app.get()};
    std::unique_ptr<sun_vale::BouquetsScreen> screen;
};

}  // namespace farm_screens_test
