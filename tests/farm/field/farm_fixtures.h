// What the farm tests share: the item tests' documents and game, the managers "bugs" and the
// location's own, the location's XML document in the scratch folder, and plants whose answers a
// test sets.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "farm/field/farm.h"
#include "farm/plants/items_fixtures.h"
#include "farm/plants/vegetation.h"

namespace farm_field_test {

// A plant that counts its renewals and answers what the test sets.
class TestPlant : public sun_vale::Vegetation {
public:
    explicit TestPlant(const std::string& name, const std::string& location = "location_1")
        : Vegetation(name, location) {}

    bool wants_water() const override { return thirsty; }
    bool offer_water(std::int32_t amount) override {
        offered += static_cast<float>(amount);
        return takes_water;
    }
    std::int32_t quality() const override { return points; }
    std::int32_t first_free_slot() const override { return free_slot; }
    void add_product(const std::string& name, std::int32_t slot) override {
        added_products.push_back(name + "@" + std::to_string(slot));
    }
    void apply_effects(sun_vale::Farm&) override { effects_after_restarts = restarts; }
    void restart() override { ++restarts; }
    std::int32_t restart_count() const { return restarts; }

    std::int32_t restarts = 0;
    bool thirsty = false;
    bool takes_water = false;
    float offered = 0.0f;
    // The renewals counted when the plant last acted on the farm.
    std::int32_t effects_after_restarts = -1;
    std::int32_t points = 0;
    std::int32_t free_slot = -1;
    std::vector<std::string> added_products;
};

class FarmTest : public items_test::ItemsTest {
protected:
    static constexpr const char* kLocation = "location_1";

    FarmTest() {
        documents_.create_manager("bugs", "");
        documents_.create_manager(kLocation, "");
        game_ = make_game();
    }
    ~FarmTest() override {
        // The farms' holders point into the documents.
        game_.reset();
        documents_.erase(kLocation);
        documents_.erase("bugs");
    }

    // The location's XML document with that content inside its "farm" node (and siblings after
    // the node when given).
    void farm_node(const std::string& attributes, const std::string& children = std::string()) {
        scratch_.put(std::string("xml/locations/") + kLocation + ".xml",
                     std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><locations><") + kLocation +
                         "><farm " + attributes + ">" + children + "</farm></" + kLocation + "></locations></root>\n");
        sun_vale::reset_game_paths();
    }
    // A property of the location's own document (its obstacles).
    static void set_location(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(node, kLocation);
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    static std::string ridges_node(const std::string& group) {
        return std::string("root/locations/") + kLocation + "/farm/ridges/" + group;
    }
    // A ridge of the group with its rectangle.
    static void location_ridge(const std::string& group, int n, const std::string& position,
                               const std::string& dimensions = "50; 50") {
        const std::string node = ridges_node(group) + "/ridge_" + std::to_string(n);
        set(node, "position", position);
        set(node, "dimensions", dimensions);
    }

    std::unique_ptr<sun_vale::Game> game_;
    sun_vale::Farm& farm() { return *game_->farm(kLocation); }
};

}  // namespace farm_field_test
