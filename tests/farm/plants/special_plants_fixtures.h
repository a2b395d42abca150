// What the special plants' tests share: the pest tests' farm with three ridges in a row at x 100,
// 200 and 300 (y 100), plant types set in the common document, plants of their own functions
// standing on a ridge, and pests of the kind "ant" (speed 100).
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "../hud/hud_fixtures.h"
#include "../pests/pests_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"

namespace special_plants_test {

class SpecialPlantsTest : public pests_test::PestsTest {
protected:
    SpecialPlantsTest() {
        ridges(3);
        for (int n = 1; n <= 3; ++n) location_ridge("at_start", n, std::to_string(100 * n) + "; 100");
        kind("ant", "speed", "100");
        kind("ant", "life", "10");
        kind("beetle", "life", "10");
    }
    ~SpecialPlantsTest() override {
        // Plants let their functions go while the script state is still open.
        for (const auto& ridge : farm().ridges()) ridge->remove_vegetation();
    }

    // A setting of the plant type (below its own node when given).
    static void type(const std::string& name, const std::string& key, const std::string& value,
                     const std::string& below = std::string()) {
        set("root/vegetations/" + name + below, key, value);
    }
    // A plant of the type with its functions on the farm's ridge of that index.
    boost::shared_ptr<sun_vale::Vegetation> planted(const std::string& name, std::size_t ridge_index = 0) {
        auto plant = boost::make_shared<sun_vale::Vegetation>(name, kLocation);
        auto ridge = ridge_at(ridge_index);
        ridge->set_vegetation(plant);
        plant->set_ridge(ridge.get());
        plant->create_functions();
        return plant;
    }
    sun_vale::Farm::RidgePtr ridge_at(std::size_t index) {
        auto it = farm().ridges().begin();
        std::advance(it, static_cast<std::ptrdiff_t>(index));
        return *it;
    }
    // The plant type's animation under the name: a 10 x 10 square that plays 4 s.
    void plant_animation(const std::string& type, const std::string& name, float travel = 10) {
        give_animation("data/vegetations_a3d/" + type + "/" + name + ".a3d",
                       hud_test::quad_animation(0, 0, 10, 10, 0xFFFFFFFFu, travel));
    }
    // The first function of the class on the plant.
    template <class T>
    static T* function_of(const sun_vale::Vegetation& plant) {
        for (const auto& function : plant.function_list()) {
            if (auto* found = dynamic_cast<T*>(function.get())) return found;
        }
        return nullptr;
    }
};

}  // namespace special_plants_test
