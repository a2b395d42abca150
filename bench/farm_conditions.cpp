// A cached condition block of three kinds (marks, money, a day delay) evaluated against a game
// with its farm and town: after the first evaluation no property is read, so each block costs
// the list's split, three cache look-ups and the tests (at least 300,000 blocks a second).
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>

#include "../tests/farm/app/installed_thread_resources.h"
#include "../tests/support/property_documents.h"
#include "farm/app/farm_wiring.h"
#include "farm/base/game_paths.h"
#include "farm/rules/conditions/condition_data.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace bench_conditions {

// Measures condition checks whose data has already been read. Each gate writes one setting under a
// common base node, and the record then names those nodes as its conditions. The game is put in a
// state meant to satisfy all three, one untimed check warms the cache, and the loop repeats the
// same check while counting refusals.
void gate(const std::string& node, const std::string& key, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder("root/bench_gate/" + node, true);
    holder.get_string(key, value);
    // Writes the value outright, so one already stored under the key can't win over the argument.
    holder.node()->own_property(key)->set_value(value);
}

void BM_CachedBlockOfThree(benchmark::State& state) {
    sun_vale::wire_farm();
    sunvale_test::PropertyDocuments documents;
    farm_test::InstalledThreadResources resources;
    sun_vale::reset_game_paths();
    gate("have_marks", "marks", "gold; silver");
    // Compared with the 500 money set below, so a count of 100 is met with room to spare.
    gate("have_items_1", "name", "money");
    gate("have_items_1", "count", "100");
    gate("day_delay", "id", "start");
    gate("day_delay", "delay", "0");
    std::int64_t failed = 0;
    {
        // The inner scope destroys the game before the paths are reset and before the documents
        // and resources it was built over go away.
        sun_vale::Game game;
        game.set_user(boost::make_shared<sun_vale::User>(u"Bench", "1"));
        game.set_location("location_1");
        // The results are dropped: asking here keeps any first-access cost of the farm and town
        // out of the loop.
        game.current_farm();
        game.current_town();
        game.set_mark("gold");
        game.set_mark("silver");
        game.set_money(500);
        quill::kestrel_game::logic::Action record("gate");
        record.set_param("conditions", "have_marks; have_items_1; day_delay");
        // Joined with a condition's name, this base gives the path gate() wrote to, such as
        // root/bench_gate/have_marks; the two must stay in step.
        record.set_param("conditions_prop_base", "root/bench_gate");
        record.set_param("property_manager_id", quill::kestrel::kCommonPropertyManagerId);
        sun_vale::utils::try_condition(record, game);
        for (auto _ : state) {
            const bool held = sun_vale::utils::try_condition(record, game);
            benchmark::DoNotOptimize(held);
            // A refusal is counted, not fatal, so a nonzero "failed" counter tells that the timing
            // isn't for a block that holds.
            if (!held) ++failed;
        }
        state.counters["cached_nodes"] = static_cast<double>(sun_vale::condition_data_cache().size());
    }
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["blocks_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    sun_vale::reset_game_paths();
}
BENCHMARK(BM_CachedBlockOfThree);

}  // namespace bench_conditions
