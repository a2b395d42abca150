// A farm of 1,000 pests: one frame's step of them all while they walk their paths, and one click
// tested against every pest as the field does (the click radius first, then the picture).
#include <benchmark/benchmark.h>

#include "farm/app/farm_wiring.h"
#include "farm_bench_documents.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cmath>
#include <vector>

#include "farm/field/farm.h"
#include "farm/pests/bug.h"
#include "farm/rules/game.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace bench_pests {

constexpr int kPests = 1000;
constexpr int kClicks = 1000;
constexpr float kFrame = 1.0f / 60.0f;

struct PestField {
    PestField() {
        bench_farm::open_empty_documents(documents);
        // Pests that do not block one another, so a thousand fit on the field's 2,236 cells.
        bench_farm::set_setting("bugs", "root/bugs/ant", "obst_radius", "0");
        bench_farm::set_setting("bugs", "root/bugs/ant", "speed", "50");
        platform::srand(7);
        game = std::make_unique<sun_vale::Game>();
        game->set_location("location_1");
        farm = game->farm("location_1");
        for (int i = 0; i < kPests; ++i)
            farm->add_bug("ant", sun_vale::Bug::PointF(float(200 + (i % 40) * 20), float(50 + (i / 40) * 25)));
        // The first step gives every pest its way.
        for (const auto& bug : farm->bugs()) bug->update(kFrame);
    }
    ~PestField() {
        farm.reset();
        game.reset();
        quill::kestrel::set_property_managers(nullptr);
    }

    quill::kestrel::PropertyManagers documents;
    std::unique_ptr<sun_vale::Game> game;
    boost::shared_ptr<sun_vale::Farm> farm;
};

void BM_FrameOfAThousandPests(benchmark::State& state) {
    sun_vale::wire_farm();
    PestField field;
    for (auto _ : state) {
        for (const auto& bug : field.farm->bugs()) bug->update(kFrame);
        benchmark::ClobberMemory();
    }
    int walking = 0;
    for (const auto& bug : field.farm->bugs()) walking += bug->mover().has_path() ? 1 : 0;
    state.counters["walking"] = walking;
    state.SetItemsProcessed(state.iterations() * kPests);
}
BENCHMARK(BM_FrameOfAThousandPests)->Unit(benchmark::kMicrosecond);

// The field's test of one click: the first targetable pest within its click radius whose picture
// is under the point.
void BM_ClickAgainstAThousandPests(benchmark::State& state) {
    sun_vale::wire_farm();
    PestField field;
    std::vector<sun_vale::Bug::PointF> clicks;
    for (int i = 0; i < kClicks; ++i)
        clicks.emplace_back(float(platform::rand() % 1024), float(platform::rand() % 768));
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const sun_vale::Bug::PointF& p = clicks[next];
        next = next + 1 == clicks.size() ? 0 : next + 1;
        for (const auto& bug : field.farm->bugs()) {
            if (!bug->is_targetable()) continue;
            const sun_vale::Bug::PointF at = bug->position();
            const float dx = p.x - at.x;
            const float dy = p.y - at.y;
            const float r = float(bug->click_radius());
            if (dx * dx + dy * dy >= r * r) continue;
            if (bug->hit_test(p)) {
                ++hits;
                break;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClickAgainstAThousandPests)->Unit(benchmark::kMicrosecond);

}  // namespace bench_pests
