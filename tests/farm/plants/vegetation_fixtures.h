// What the plant tests share: the farm tests' game and farm, plant types set in the common
// document, a plant standing on the farm's first ridge, a listener that records the plant events
// and a function that records what its plant forwards to it.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <vector>

#include "farm/field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_function.h"
#include "farm/rules/game_events.h"

namespace vegetation_test {

// Every plant event as "<event>" or "<event>:<argument>".
class PlantEvents : public sun_vale::GameEventsListener {
public:
    void plant_attacked(sun_vale::Vegetation&, float damage) override {
        seen.push_back("attacked:" + std::to_string(damage));
    }
    void plant_killed(sun_vale::Vegetation&) override { seen.push_back("killed"); }
    void plant_dried(sun_vale::Vegetation&) override { seen.push_back("dried"); }
    void plant_wants_water(sun_vale::Vegetation&) override { seen.push_back("wants_water"); }
    void plant_watered(sun_vale::Vegetation&, bool by_player, bool) override {
        seen.push_back(by_player ? "watered:player" : "watered");
    }
    void perk_upgrade_on_pour(sun_vale::Vegetation&) override { seen.push_back("perk_upgrade"); }
    void perk_pour_all_on_pour(sun_vale::Vegetation&) override { seen.push_back("perk_pour_all"); }

    std::vector<std::string> seen;
};

// Records its calls as "<tag>:<call>" into a shared log, and answers what the test sets.
class RecordingFunction : public sun_vale::VegetationFunction {
public:
    RecordingFunction(sun_vale::Vegetation* plant, std::string tag, std::vector<std::string>* log)
        : VegetationFunction(plant), tag_(std::move(tag)), log_(log) {}

    void update(float) override { note("update"); }
    void restart() override { note("restart"); }
    void on_pour(bool by_helper) override { note(by_helper ? "pour:helper" : "pour"); }
    std::int32_t taked_water(std::int32_t amount) override {
        note("offer:" + std::to_string(amount));
        return takes;
    }
    bool on_click(const Point&) override {
        note("click");
        return handles_click;
    }
    void on_change_dead() override { note("dead"); }

    std::int32_t takes = 0;
    bool handles_click = false;

private:
    void note(const std::string& call) { log_->push_back(tag_ + ":" + call); }

    std::string tag_;
    std::vector<std::string>* log_;
};

class VegetationTest : public farm_field_test::FarmTest {
protected:
    VegetationTest() { game_->events().add_listener(&events_); }
    ~VegetationTest() override { game_->events().remove_listener(&events_); }

    // A setting of the plant type.
    static void type(const std::string& name, const std::string& key, const std::string& value) {
        set("root/vegetations/" + name, key, value);
    }
    // A plant of the type at the location, with its functions when asked, standing on the farm's
    // first ridge.
    boost::shared_ptr<sun_vale::Vegetation> planted(const std::string& name, bool functions = true) {
        auto plant = boost::make_shared<sun_vale::Vegetation>(name, kLocation);
        if (functions) plant->create_functions();
        sun_vale::Ridge& ridge = *farm().ridges().front();
        ridge.set_vegetation(plant);
        plant->set_ridge(&ridge);
        return plant;
    }

    PlantEvents events_;
};

}  // namespace vegetation_test
