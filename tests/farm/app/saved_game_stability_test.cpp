// Saved games of the sample content load and save to the same bytes: the saves the program made
// in the whole-program scenarios (tests/data/farm_saves, compressed) and one made here in the
// middle of a farm day, with pests, blockers and the storages' buildings on the field.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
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
