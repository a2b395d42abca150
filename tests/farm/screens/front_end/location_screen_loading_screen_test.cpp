// The location loading screen: what it asks for (plants with their upgrades walked once, cycles
// included, products only of producing plants, the scenes, creature folders in lower case) and
// that its counts join the groups'.
#include "farm/screens/front_end/location_screen_loading_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "front_end_fixture.h"

namespace farm_app_test {
namespace {

using sun_vale::LocationScreenLoadingScreen;

// Builds a small location out of properties and files, then checks what its loading screen
// collects and requests. The helper writes plant nodes, which the screen reaches from the shop's
// list and through upgrades. The collected names sit in a map with a number for their kind, and
// the request list of file paths is made from them only when a total is first asked for. The
// location's document must exist before the shop list is written into it.
class LocationLoadingTest : public FrontEndTest {
protected:
    LocationLoadingTest() { documents.create_manager("location_1", ""); }
    ~LocationLoadingTest() override { documents.erase("location_1"); }

    // Upgrades and functions are lists separated by semicolons. An empty product also sets the
    // number of available products to 0.
    static void plant(const std::string& name, const std::string& functions, const std::string& upgrades,
                      const std::string& product) {
        const std::string node = "root/vegetations/" + name;
        set_property(node, "functions", functions);
        set_property(node, "upgrade_to_vegetation", upgrades);
        set_property(node + "/products", "available_products", product.empty() ? "0" : "1");
        set_property(node + "/products/product_1", "product", product);
    }
    static std::size_t count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(LocationLoadingTest, PlantsUpgradesProductsScenesAndCreatures) {
    set_property("root/locations/location_1/farm/buy_vegetation_set", "vegetations", "rose; thistle; rose2",
                 "location_1");
    // rose2 is listed and reached as an upgrade; rose3 leads back to rose.
    plant("rose", "normal; producing", "rose2", "petal");
    plant("rose2", "normal; producing", "rose3", "petal");
    // Absent from the shop's list, rose3 is reached only through rose2. The chain rose, rose2,
    // rose3, rose has no end, so the walk must stop at a plant it has already met.
    plant("rose3", "normal; producing", "rose", "hip");
    // A product is set here although the plant lacks the producing function, which shows that the
    // function decides and not the product entry.
    plant("thistle", "normal", "", "spike");
    std::filesystem::create_directories("data/bugs/ant");
    // The capitals in one model's name test the lower-casing, and the text file tests that it is
    // not requested.
    for (const char* file : {"data/bugs/ant/Move_Right.a3d", "data/bugs/ant/stand.a3d", "data/bugs/ant/notes.txt"})
        sunvale_test::write_bytes(file, "");
    // No folder is made for "nobody", so a creature without files is covered too.
    LocationScreenLoadingScreen screen(system(), "location_1", {"ant", "nobody"}, false, "");
    EXPECT_EQ(screen.name(), "location_screen_loading_screen");
    const auto& map = screen.preload_map();
    // The value gives the kind of entry: 2 for a plant, 1 for a product, 0 for a scene and 3 for a
    // creature.
    for (const char* name : {"rose", "rose2", "rose3", "thistle"}) EXPECT_EQ(map.at(name), 2) << name;
    EXPECT_EQ(map.at("petal"), 1);
    EXPECT_EQ(map.at("hip"), 1);
    EXPECT_EQ(map.count("spike"), 0u) << "thistle does not produce";
    EXPECT_EQ(map.at("data/game/farms/a3d/location_1/location_1.a3d"), 0);
    EXPECT_EQ(map.at("data/game/towns/a3d/location_1/location_1.a3d"), 0);
    EXPECT_EQ(map.at("ant"), 3);

    EXPECT_TRUE(screen.requests().empty()) << "built on first need";
    EXPECT_EQ(screen.loaded_count(), 0);
    const int total = screen.total_count();
    const auto& requests = screen.requests();
    // The group list is empty, so the total is made up of the location's own requests alone.
    EXPECT_EQ(total, static_cast<int>(requests.size()));
    // Both rose and rose2 yield petal, yet its model is requested once.
    EXPECT_EQ(count(requests, "data/products_a3d/petal/petal.a3d"), 1u);
    EXPECT_EQ(count(requests, "data/products_a3d/hip/hip.a3d"), 1u);
    EXPECT_EQ(count(requests, "data/game/farms/a3d/location_1/location_1.a3d"), 1u);
    EXPECT_EQ(count(requests, "data/bugs/ant/move_right.a3d"), 1u);
    EXPECT_EQ(count(requests, "data/bugs/ant/stand.a3d"), 1u);
    EXPECT_EQ(count(requests, "data/bugs/ant/notes.txt"), 0u);
    screen.total_count();
    EXPECT_EQ(screen.requests().size(), requests.size()) << "built once";
    EXPECT_FALSE(screen.all_loaded());
}

TEST_F(LocationLoadingTest, ALocationWithoutAShopPreloadsItsScenesAndCreatures) {
    LocationScreenLoadingScreen screen(system(), "location_1", {}, true, "");
    // The two entries are the farm scene and the town scene; with no shop list and no creatures
    // nothing else is added.
    EXPECT_EQ(screen.preload_map().size(), 2u);
    EXPECT_EQ(screen.total_count(), 2);
}

}  // namespace
}  // namespace farm_app_test
