// A game of 100,000 logic objects written to a save slot and read back through the saved-games
// store, as the save and load screens do.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "farm/app/game_holder.h"
#include "farm/app/saved_games.h"
#include "game_base/logic/shared_refs.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

namespace bench_saves {

constexpr int kObjects = 100000;

// A field object of the size of a small plant: a name, a position and a few counters.
class FieldObject : public quill::kestrel_game::logic::BaseGameObject {
public:
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_std_string(name);
        out.write_int(x);
        out.write_int(y);
        out.write_int(growth);
        out.write_int(water);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version = 0;
        in.read_int(version);
        in.read_string(name);
        in.read_int(x);
        in.read_int(y);
        in.read_int(growth);
        in.read_int(water);
        return in;
    }

    std::string name;
    std::int32_t x = 0, y = 0, growth = 0, water = 0;
};

// The game record: its head, a few values, then the logic objects as a list of shared
// references, the way the farm keeps its field objects.
class ObjectsGame : public sun_vale::StoredGame {
public:
    ObjectsGame() = default;
    explicit ObjectsGame(const std::string& mode) : mode(mode), holder(new sun_vale::GameHolder(this)) {}

    void save(quill::io::OStream& out) const override {
        sun_vale::write_game_head(out, holder);
        out.write_std_string(mode);
        out.write_int(day_value);
        quill::io::write_item(out, objects);
    }
    void load(quill::io::IStream& in) override {
        sun_vale::read_game_head(in, holder, this);
        in.read_string(mode);
        in.read_int(day_value);
        quill::io::read_item(in, objects);
    }
    const std::string& mode_name() const override { return mode; }
    std::int32_t difficulty() const override { return 0; }
    void set_difficulty(std::int32_t) override {}
    std::int32_t day() const override { return day_value; }
    void set_game_session(sun_vale::GameSession*) override {}
    void start_championship(const std::string&) override {}
    void update(float) override {}

    std::string mode;
    std::int32_t day_value = 12;
    quill::SharedRef<sun_vale::GameHolder> holder;
    std::vector<boost::shared_ptr<FieldObject>> objects;
};

}  // namespace bench_saves

QUILL_TYPE_NAME(bench_saves::FieldObject, "class quill::sun_vale::BenchFieldObject")
QUILL_REGISTER_FACTORY(bench_saves::FieldObject)

namespace {

using namespace bench_saves;

sun_vale::GameMaker maker() {
    sun_vale::GameMaker m;
    m.make_new = [](const std::string& mode) {
        auto game = std::make_unique<ObjectsGame>(mode);
        for (int i = 0; i < kObjects; ++i) {
            auto object = boost::make_shared<FieldObject>();
            object->name = "sunflower";
            object->x = i % 1000;
            object->y = i / 1000;
            object->growth = i & 7;
            game->objects.push_back(object);
        }
        return game;
    };
    m.make_for_loading = [] { return std::make_unique<ObjectsGame>(); };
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
    sun_vale::SavedGames store(user_folder(), nullptr, maker());
    store.slots();
    store.new_game("adventure");
    for (auto _ : state) {
        if (!store.save_slot(0)) state.SkipWithError("the slot was not saved");
    }
    const auto bytes = std::filesystem::file_size(store.slot_path("adventure", 0));
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveSlot)->Unit(benchmark::kMillisecond);

// Loading while a game is held, as from the load screen during play: the held game goes first.
void BM_LoadSlot(benchmark::State& state) {
    sun_vale::SavedGames store(user_folder(), nullptr, maker());
    store.slots();
    store.new_game("adventure");
    store.save_slot(0);
    const auto bytes = std::filesystem::file_size(store.slot_path("adventure", 0));
    for (auto _ : state) {
        if (!store.load_slot("adventure", 0)) state.SkipWithError("the slot was not loaded");
    }
    auto* game = static_cast<ObjectsGame*>(store.game());
    if (!game || game->objects.size() != std::size_t{kObjects}) state.SkipWithError("objects missing after loading");
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_LoadSlot)->Unit(benchmark::kMillisecond);

}  // namespace
