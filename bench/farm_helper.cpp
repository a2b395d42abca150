// The helper's choice of its next task on a busy farm: 300 pests, 40 planted ridges and 20
// prizes, every kind certain, so each choice finds the nearest candidate of every kind, sorts
// them and plans the way to the first (the grid path search included).
#include <benchmark/benchmark.h>

#include "farm/app/farm_wiring.h"
#include "farm_bench_documents.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/pests/helper_target.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace bench_helper {

// This count sizes the ridges laid out in the documents; the plants then go one to each ridge the
// farm reports.
constexpr int kPlants = 40;
constexpr int kPests = 300;
constexpr int kPrizes = 20;

// The constructor does all the setting up, so the timed loop holds only the choice. Settings are
// written before the game exists, so whatever it reads while being built finds them in place.
struct HelperField {
    HelperField() {
        bench_farm::open_empty_documents(documents);
        bench_farm::place_ridges_and_ants(kPlants);
        // Every kind certain: the first candidate is always taken and its way planned.
        bench_farm::set_setting(quill::kestrel::kCommonPropertyManagerId, "root/common/helper", "start_skill_prob",
                                "2");
        // A fixed seed makes the random draws repeat from run to run.
        platform::srand(11);
        game = std::make_unique<sun_vale::Game>();
        game->set_location("location_1");
        farm = game->farm("location_1");
        for (const auto& ridge : farm->ridges()) {
            auto plant = boost::make_shared<sun_vale::Vegetation>("rose", "location_1");
            ridge->set_vegetation(plant);
            plant->set_ridge(ridge.get());
        }
        // Ten rows of 30 pests: i = 299 stands at (60 + 29 * 30, 420 + 9 * 25) = (930, 645).
        for (int i = 0; i < kPests; ++i)
            farm->add_bug("ant", sun_vale::Bug::PointF(float(60 + (i % 30) * 30), float(420 + (i / 30) * 25)));
        for (int i = 0; i < kPrizes; ++i) {
            auto prize = boost::make_shared<sun_vale::DroppedItem>();
            prize->init("gold_small");
            prize->set_field_position({60 + i * 45, 60});
            farm->mutable_prizes()[2000 + i] = prize;
        }
        game->bonuses()->level_helper_geather_prizes = 3;
        helper = boost::make_shared<sun_vale::Helper>();
        game->set_helper(helper);
        helper->attach(farm.get());
        // Starting just below the pests, the helper has the one placed at (510, 645) about 56
        // away, while the row of prizes lies 640 higher up.
        helper->position() = {500.0f, 700.0f};
    }
    // This body runs before the members are destroyed, so the managers are unset after the game
    // has gone but while documents still lives.
    ~HelperField() {
        helper.reset();
        game->set_helper(nullptr);
        farm.reset();
        game.reset();
        quill::kestrel::set_property_managers(nullptr);
    }

    quill::kestrel::PropertyManagers documents;
    std::unique_ptr<sun_vale::Game> game;
    boost::shared_ptr<sun_vale::Farm> farm;
    boost::shared_ptr<sun_vale::Helper> helper;
};

void BM_HelperChoiceOnABusyFarm(benchmark::State& state) {
    sun_vale::wire_farm();
    HelperField field;
    std::size_t steps = 0;
    for (auto _ : state) {
        // Nothing here steps the game between choices. A choice must leave a current target, since
        // the next line dereferences it.
        field.helper->targets().choose();
        steps += field.helper->targets().current()->path().size();
        benchmark::DoNotOptimize(steps);
    }
    // Both counters describe the last choice only, not an average.
    state.counters["kind"] = field.helper->targets().current_kind();
    state.counters["path"] = static_cast<double>(field.helper->targets().current()->path().size());
}
BENCHMARK(BM_HelperChoiceOnABusyFarm)->Unit(benchmark::kMicrosecond);

}  // namespace bench_helper
