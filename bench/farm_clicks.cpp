// The player's pointer over a busy field: 40 planted ridges, 200 pests, 30 dropped bug items and
// 30 prizes. Each round asks the cursor at a point that nothing lies under, then clicks there
// (the missed click walks every list the same way), as the field does on every mouse move.
#include <benchmark/benchmark.h>

#include "farm/app/farm_wiring.h"
#include "farm_bench_documents.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace bench_clicks {

constexpr int kPlants = 40;
constexpr int kPests = 200;
constexpr int kDrops = 30;

struct BusyField {
    BusyField() {
        bench_farm::open_empty_documents(documents);
        bench_farm::place_ridges_and_ants(kPlants);
        platform::srand(11);
        game = std::make_unique<sun_vale::Game>();
        game->set_location("location_1");
        farm = game->farm("location_1");
        for (const auto& ridge : farm->ridges()) {
            auto plant = boost::make_shared<sun_vale::Vegetation>("rose", "location_1");
            ridge->set_vegetation(plant);
            plant->set_ridge(ridge.get());
        }
        for (int i = 0; i < kPests; ++i)
            farm->add_bug("ant", sun_vale::Bug::PointF(float(120 + (i % 20) * 40), float(420 + (i / 20) * 30)));
        for (int i = 0; i < kDrops; ++i) {
            auto item = boost::make_shared<sun_vale::DroppedBugItem>();
            item->init("shell", "location_1");
            item->set_field_position({60 + i * 30, 720});
            farm->mutable_dropped_items()[1000 + i] = item;
            auto prize = boost::make_shared<sun_vale::DroppedItem>();
            prize->init("gold_small");
            prize->set_field_position({60 + i * 30, 60});
            farm->mutable_prizes()[2000 + i] = prize;
        }
    }
    ~BusyField() {
        farm.reset();
        game.reset();
        quill::kestrel::set_property_managers(nullptr);
    }

    quill::kestrel::PropertyManagers documents;
    std::unique_ptr<sun_vale::Game> game;
    boost::shared_ptr<sun_vale::Farm> farm;
};

// A point between the rows: no plant, pest, drop or building under it.
const quill::math::Point2<int> kEmptyPoint(1000, 390);

void BM_CursorOverABusyField(benchmark::State& state) {
    sun_vale::wire_farm();
    BusyField field;
    int kind = 0;
    for (auto _ : state) {
        kind += field.farm->cursor_at(kEmptyPoint);
        benchmark::DoNotOptimize(kind);
    }
    state.counters["kind"] = kind;
}
BENCHMARK(BM_CursorOverABusyField)->Unit(benchmark::kMicrosecond);

void BM_MissedClickOnABusyField(benchmark::State& state) {
    sun_vale::wire_farm();
    BusyField field;
    for (auto _ : state) {
        field.farm->click(kEmptyPoint);
        benchmark::ClobberMemory();
    }
    state.counters["pests"] = static_cast<double>(field.farm->bugs().size());
}
BENCHMARK(BM_MissedClickOnABusyField)->Unit(benchmark::kMicrosecond);

}  // namespace bench_clicks
