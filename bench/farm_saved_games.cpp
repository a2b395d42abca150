// A game of 100,000 marks written to a save slot and read back through the saved-games store, as
// the save and load screens do. (The object-graph streams themselves are measured by
// quill_object_stream; this is the store's path: the head, the game's record, the slot table.)
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "farm/app/farm_wiring.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
#include "farm/rules/user.h"

namespace {

constexpr int kMarks = 100000;

sun_vale::GameMaker maker() {
    static const boost::shared_ptr<sun_vale::User> player = boost::make_shared<sun_vale::User>(u"Bench", "0");
    sun_vale::GameMaker m;
    m.make_new = [](const std::string& mode) {
        auto game = std::make_unique<sun_vale::Game>(mode);
        game->set_user(player);
        for (int i = 0; i < kMarks; ++i) game->set_mark("sunflower_" + std::to_string(i));
        return game;
    };
    m.make_for_loading = [] {
        auto game = std::make_unique<sun_vale::Game>();
        game->set_user(player);
        return game;
    };
    return m;
}

// A private folder for the run, removed at exit.
struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sunvale-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
};

std::string user_folder() {
    static const BenchFolder folder;
    return folder.root + "/profiles/0";
}

void BM_SaveSlot(benchmark::State& state) {
    sun_vale::wire_farm();
    sun_vale::SavedGames store(user_folder(), nullptr, maker());
    store.slots();
    store.new_game("adventure");
    for (auto _ : state) {
        if (!store.save_slot(0)) state.SkipWithError("the slot was not saved");
    }
    const auto bytes = std::filesystem::file_size(store.slot_path("adventure", 0));
    state.SetItemsProcessed(state.iterations() * kMarks);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveSlot)->Unit(benchmark::kMillisecond);

// Loading while a game is held, as from the load screen during play: the held game goes first.
void BM_LoadSlot(benchmark::State& state) {
    sun_vale::wire_farm();
    sun_vale::SavedGames store(user_folder(), nullptr, maker());
    store.slots();
    store.new_game("adventure");
    store.save_slot(0);
    const auto bytes = std::filesystem::file_size(store.slot_path("adventure", 0));
    for (auto _ : state) {
        if (!store.load_slot("adventure", 0)) state.SkipWithError("the slot was not loaded");
    }
    const sun_vale::Game* game = store.game();
    if (!game || game->marks().size() != std::size_t{kMarks}) state.SkipWithError("marks missing after loading");
    state.SetItemsProcessed(state.iterations() * kMarks);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_LoadSlot)->Unit(benchmark::kMillisecond);

}  // namespace
