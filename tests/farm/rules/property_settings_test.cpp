// The difficulty table and the common settings, read from the common property document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "farm/base/common_param.h"
#include "farm/base/difficulty_table.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

// Gives each test its own empty common property document, reached through a global pointer that
// the constructor sets and the destructor clears.
class PropertySettings : public ::testing::Test {
protected:
    PropertySettings() {
        // Members are constructed before this body runs, so the address handed out already belongs
        // to a complete object.
        quill::kestrel::set_property_managers(&managers);
        managers.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
    }
    ~PropertySettings() override {
        managers.erase(quill::kestrel::kCommonPropertyManagerId);
        // The body runs before the member is destroyed, so the global pointer never refers to a
        // dead manager.
        quill::kestrel::set_property_managers(nullptr);
    }
    quill::properties::Property* set(const std::string& node, const std::string& name, const std::string& value) {
        quill::kestrel::KestrelPropertyManager* common = quill::kestrel::common_manager();
        quill::properties::Properties* n = common->find_node(node);
        if (!n) n = common->create_node(node);
        if (quill::properties::Property* p = n->own_property(name)) {
            // An existing property keeps its object and only its value changes, so code that
            // already follows the property sees the new value.
            p->set_value(value);
            return p;
        }
        n->add_property(std::make_shared<quill::properties::Property>(name, value));
        // The node owns the property, so the returned pointer is good only as long as the node
        // keeps it.
        return n->own_property(name);
    }
    quill::kestrel::PropertyManagers managers;
};

TEST_F(PropertySettings, TheDifficultyTableFollowsItsPropertiesAndFallsBackToOne) {
    EXPECT_STREQ(sun_vale::difficulty_name(0), "casual");
    EXPECT_STREQ(sun_vale::difficulty_name(1), "hardcore");
    EXPECT_STREQ(sun_vale::difficulty_name(2), "unknown");
    EXPECT_STREQ(sun_vale::difficulty_name(-1), "unknown");

    set("root/difficult/dif_1_hardcore", "buy_price", "1.5");
    set("root/difficult/dif_1_hardcore", "exp_k", "0.5");
    // The table starts at level 0, which has no node here, so its factors are 1. Level 1 reads
    // dif_1_hardcore, and a factor absent from that node, like the sell price, is also 1.
    sun_vale::DifficultyTable table;
    EXPECT_EQ(table.level(), 0u);
    EXPECT_EQ(table.buy_price_factor(), 1.0f);
    table.set_level(sun_vale::hardcore);
    EXPECT_EQ(table.buy_price_factor(), 1.5f);
    EXPECT_EQ(table.exp_factor(), 0.5f);
    EXPECT_EQ(table.sell_price_factor(), 1.0f);

    set("root/difficult/dif_1_hardcore", "buy_price", "2.25");
    EXPECT_EQ(table.buy_price_factor(), 2.25f) << "a changed property reaches the table";
    // Level 2 has no entry, and the factors return to 1 instead of keeping the 2.25 of the level
    // before.
    table.set_level(2);
    EXPECT_EQ(table.buy_price_factor(), 1.0f);
    EXPECT_EQ(table.pour_count_factor(), 1.0f);

    // Creating a table does not publish it: one is alive here, yet the global stays null until
    // set_difficulty_table is called.
    EXPECT_EQ(sun_vale::difficulty_table(), nullptr);
    {
        sun_vale::DifficultyTable running;
        sun_vale::set_difficulty_table(&running);
        EXPECT_EQ(sun_vale::difficulty_table(), &running);
    }
    EXPECT_EQ(sun_vale::difficulty_table(), nullptr) << "a destroyed table is not handed out";
}

TEST_F(PropertySettings, CommonSettingsAreReadOnce) {
    // With no root/common node, each setting takes its own default.
    const sun_vale::CommonParam defaults;
    EXPECT_EQ(defaults.gold_at_start(), 0);
    EXPECT_EQ(defaults.water_at_start(), 5);
    EXPECT_TRUE(defaults.vegetations_at_start().empty());
    EXPECT_EQ(defaults.bouquet_price_k(), 1.3f);

    set("root/common", "gold_at_start", "250");
    set("root/common", "vegetations_at_start", " rose ;  tulip ");
    set("root/common", "bouquet_price_k", "2");
    const sun_vale::CommonParam read;
    EXPECT_EQ(read.gold_at_start(), 250);
    // The list is split at semicolons and the spaces around each name are dropped.
    EXPECT_EQ(read.vegetations_at_start(), (std::vector<std::string>{"rose", "tulip"}));
    EXPECT_EQ(read.bouquet_price_k(), 2.0f);
    // A property absent from an existing node still gets its default.
    EXPECT_EQ(read.water_at_start(), 5);

    set("root/common", "gold_at_start", "1");
    EXPECT_EQ(read.gold_at_start(), 250) << "later changes do not reach the settings";
}

}  // namespace
