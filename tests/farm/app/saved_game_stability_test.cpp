// Saved games of the sample content load and save to the same bytes: the saves the program made
// in the whole-program scenarios (tests/data/farm_saves, compressed) and one made here in the
// middle of a farm day, with pests, blockers and the storages' buildings on the field.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/field/way_map.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/bouquet_item.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "sample_data_test.h"

namespace {

std::string inflated_fixture(const std::string& name) {
    const std::string path = std::string(SUNVALE_TEST_DATA) + "/farm_saves/" + name + ".game.gz";
    gzFile file = gzopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    std::string bytes;
    if (!file) return bytes;
    char buffer[4096];
    for (int got = 0; (got = gzread(file, buffer, sizeof buffer)) > 0;) bytes.append(buffer, std::size_t(got));
    gzclose(file);
    return bytes;
}

class SavedGameStability : public farm_test::SampleDataTest {
protected:
    std::string user_folder() const { return temp.at("profiles/0"); }
    // A fresh store holding the bytes as the career's slot 0, loaded.
    std::unique_ptr<sun_vale::SavedGames> loaded_store(const std::string& bytes) {
        auto store = std::make_unique<sun_vale::SavedGames>(user_folder(), nullptr, sun_vale::GameMaker());
        farm_test::put_file(store->slot_path("adventure", 0), bytes);
        store->slots();
        EXPECT_TRUE(store->load_slot("adventure", 0));
        return store;
    }
    // The bytes of the held game, saved into slot 1.
    static std::string saved(sun_vale::SavedGames& store) {
        EXPECT_TRUE(store.save_slot(1));
        return sunvale_test::file_bytes(store.slot_path("adventure", 1));
    }
    std::string load_and_save(const std::string& bytes) { return saved(*loaded_store(bytes)); }
};

TEST_F(SavedGameStability, ScenarioSavesSaveAsTheyLoadFromTheirFirstLoadOn) {
    for (const char* name : {"career_start", "first_town_slot"}) {
        SCOPED_TRACE(name);
        // Saved before the first farm day, the farm has fewer orders than it aims at: the
        // location's order definitions, bound again when it loads, add the missing one.
        const std::string first = load_and_save(inflated_fixture(name));
        const std::string second = load_and_save(first);
        EXPECT_EQ(second.size(), first.size());
        EXPECT_TRUE(second == first);
    }
}

// The cells a farm's way map blocks, then the obstacles standing on it, by name and rectangle.
std::string field_of(sun_vale::Farm& farm) {
    const sun_vale::WayMap& map = farm.grid_map();
    std::string field;
    for (std::int32_t row = 0; row < map.height(); ++row) {
        for (std::int32_t column = 0; column < map.width(); ++column) field += map.is_free(column, row) ? '.' : '#';
        field += '\n';
    }
    std::vector<std::string> obstacles;
    for (const auto& entry : map.obstacle_entries()) {
        const auto obstacle = entry.obstacle.lock();
        if (!obstacle) continue;
        obstacles.push_back(obstacle->name() + " " + std::to_string(obstacle->position().x) + "," +
                            std::to_string(obstacle->position().y) + " " +
                            std::to_string(obstacle->dimensions().width) + "x" +
                            std::to_string(obstacle->dimensions().height));
    }
    std::sort(obstacles.begin(), obstacles.end());
    for (const std::string& obstacle : obstacles) field += obstacle + '\n';
    return field;
}

// The farm's orders by their requested products, in slot order.
std::string orders_of(const sun_vale::Farm& farm) {
    std::string orders;
    for (std::int32_t slot = 0; slot < farm.bouquets_count(); ++slot) {
        const boost::shared_ptr<sun_vale::Bouquet> order = farm.bouquet(slot);
        orders += slot ? " |" : "";
        for (std::int32_t place = 0; place < order->n_places(); ++place) {
            const auto request = order->request_ptr(place);
            orders += (slot || place ? " " : "") + (request ? request->inventory_item_name() : std::string("?"));
        }
    }
    return orders;
}

// A new game's first save against the same game loaded and saved again. The field of a new farm
// is the field its load gives back: the storages stand at their first level and block the field
// from the farm's making. What a first load still adds is the rules' doing: a farm aims at four
// bouquet orders, and the location's definitions, bound again when a farm loads, add those a
// farm made with fewer definitions lacks (the sample location has three); the one added is
// handed out while the definitions are being bound again, so it is the first definition and the
// hand-out counter goes back to the second. Nothing else changes. A championship game has no
// farm until its location's farm is first used, which its load does, and takes its difficulty's
// name as a mark from the load. With a definition for every order, a new career game saves as
// its first load does, and a championship game from its first load on.
class NewGameStability : public SavedGameStability {
protected:
    static void define_every_order() {
        const std::string set = "root/locations/location_1/bouquet_set";
        for (const auto& [node, key, value] :
             {std::tuple<std::string, std::string, std::string>{set, "bouquet_count", "4"},
              {set + "/bouquet.4", "bouquet", "pear; apple"}}) {
            quill::kestrel::KestrelPropertyHolder holder(node, true);
            holder.get_string(key, value);
            holder.node()->own_property(key)->set_value(value);
        }
    }
    // The held game autosaved under its key, then loaded from that file and autosaved again.
    static std::pair<std::string, std::string> saved_and_again(sun_vale::SavedGames& store, const std::string& key) {
        EXPECT_TRUE(store.autosave());
        const std::string first = sunvale_test::file_bytes(store.autosave_path(key));
        EXPECT_TRUE(store.championship().empty()
                        ? store.load_autosave(store.mode())
                        : store.load_championship_autosave(store.mode(), store.championship()));
        EXPECT_TRUE(store.autosave());
        return {first, sunvale_test::file_bytes(store.autosave_path(key))};
    }
    // The held game's farm with the order its load added taken back and its orders handed out
    // again from the first definition, as the farm's making did, autosaved.
    static std::string saved_without_added_order(sun_vale::SavedGames& store, const std::string& key) {
        const boost::shared_ptr<sun_vale::Farm> farm = store.game()->find_farm("location_1");
        EXPECT_TRUE(farm);
        if (!farm) return std::string();
        EXPECT_EQ(farm->bouquet_counter(), 1);
        farm->remove_bouquet(farm->bouquet(3));
        farm->reset_bouquets();
        EXPECT_TRUE(store.autosave());
        return sunvale_test::file_bytes(store.autosave_path(key));
    }
};

TEST_F(NewGameStability, ANewFarmHoldsTheFieldItsFirstLoadGivesBack) {
    sun_vale::SavedGames store(user_folder(), nullptr, sun_vale::GameMaker());
    store.new_game("adventure");
    store.game()->set_difficulty(0);  // as the player's choice on the difficulty screen
    sun_vale::Farm* made = store.game()->find_farm("location_1").get();
    ASSERT_TRUE(made);
    const std::string field = field_of(*made);
    EXPECT_NE(field.find("product_storage_1 "), std::string::npos) << field;
    EXPECT_NE(field.find("water_storage_1 "), std::string::npos) << field;
    EXPECT_EQ(made->bouquets_count(), 3) << "one order for each of the location's three definitions";

    // The load replaces the game and its farms.
    const auto [first, second] = saved_and_again(store, "adventure");
    const boost::shared_ptr<sun_vale::Farm> loaded = store.game()->find_farm("location_1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(field_of(*loaded), field);
    EXPECT_EQ(loaded->bouquets_count(), 4) << "the definitions bound again fill the fourth order";
    EXPECT_EQ(orders_of(*loaded), "apple pear | pear | apple apple pear | apple pear");
    EXPECT_NE(second, first);
    EXPECT_TRUE(saved_and_again(store, "adventure").second == second) << "stable from the first load on";
    EXPECT_TRUE(saved_without_added_order(store, "adventure") == first) << "the order is all the load changed";
}

TEST_F(NewGameStability, AChampionshipGameSettlesOnceItsFarmHasLoaded) {
    sun_vale::SavedGames store(user_folder(), nullptr, sun_vale::GameMaker());
    store.new_championship_game("champing", "spring_cup");
    const std::string key = sun_vale::SavedGames::championship_key("champing", "spring_cup");
    saved_and_again(store, key);
    const boost::shared_ptr<sun_vale::Farm> made = store.game()->find_farm("location_1");
    ASSERT_TRUE(made) << "the load makes the location's farm";
    EXPECT_EQ(made->bouquets_count(), 3);

    const auto [first, second] = saved_and_again(store, key);
    EXPECT_EQ(store.game()->find_farm("location_1")->bouquets_count(), 4);
    EXPECT_NE(second, first);
    EXPECT_TRUE(saved_and_again(store, key).second == second) << "stable from the farm's first load on";
    EXPECT_TRUE(saved_without_added_order(store, key) == first) << "the order is all the load changed";
}

TEST_F(NewGameStability, NewGamesSaveAsTheyLoadWhenTheLocationDefinesEveryOrder) {
    define_every_order();
    sun_vale::SavedGames store(user_folder(), nullptr, sun_vale::GameMaker());
    store.new_game("adventure");
    store.game()->set_difficulty(0);
    const auto [career, career_loaded] = saved_and_again(store, "adventure");
    EXPECT_EQ(career_loaded.size(), career.size());
    EXPECT_TRUE(career_loaded == career);

    store.new_championship_game("champing", "spring_cup");
    const std::string key = sun_vale::SavedGames::championship_key("champing", "spring_cup");
    EXPECT_FALSE(store.game()->find_farm("location_1"));
    const auto [championship, championship_loaded] = saved_and_again(store, key);
    ASSERT_TRUE(store.game()->find_farm("location_1")) << "the load uses the location's farm";
    EXPECT_TRUE(store.game()->has_mark("casual"));
    EXPECT_NE(championship_loaded, championship);
    EXPECT_TRUE(saved_and_again(store, key).second == championship_loaded) << "stable from the first load on";
}

TEST_F(SavedGameStability, AGameSavedInTheMiddleOfAFarmDaySavesAsItLoads) {
    const auto store = loaded_store(inflated_fixture("career_start"));
    sun_vale::Game& game = *store->game();
    const auto farm = game.enter_farm();
    farm->prepare_day();
    game.next_day();
    for (int i = 0; i < 2000; ++i) {
        game.update(0.01f);
        farm->update(0.01f);
    }
    const std::string day = saved(*store);
    const auto reloaded = loaded_store(day);
    const auto reloaded_farm = reloaded->game()->find_farm(farm->location());
    ASSERT_TRUE(reloaded_farm);
    EXPECT_EQ(reloaded_farm->grid_map().obstacle_entries().size(), farm->grid_map().obstacle_entries().size())
        << "every obstacle blocks as before, the storages' buildings made anew too";
    const std::string again = saved(*reloaded);
    EXPECT_EQ(again.size(), day.size());
    EXPECT_TRUE(again == day);
}

}  // namespace
