// One frame of a farm day as the game screen runs it, headless at 1024 x 768: the farm's step
// (20 planted ridges, 100 pests, the helper, the day clock, the night overlay and the stat panel)
// and the drawing of the controls the farm builds on the screen's root. Run it from data/, so
// that the plants', pests' and helper's animations load as in the game. The first form reads
// empty documents (the pests' own art only); the second the sample content's documents and
// skin, so the field, the plants and the panel draw their pictures too.
#include <benchmark/benchmark.h>

#include "farm/app/farm_wiring.h"
#include "farm_bench_documents.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>

#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/screens/sv_game_views.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"

namespace bench_day_frame {

constexpr int kPlants = 20;
constexpr int kPests = 100;
constexpr float kStep = 0.01f;

// The sample content's common and English documents, its named documents and its skin.
void open_sample_documents(quill::kestrel::PropertyManagers& documents) {
    documents.disable_saving();
    quill::kestrel::set_property_managers(&documents);
    documents.create_manager(quill::kestrel::kCommonPropertyManagerId, "xml/properties.xml");
    documents.create_manager(quill::kestrel::kLangPropertyManagerId, "xml/properties_en.xml");
    sun_vale::register_named_documents(documents);
    quill::kestrel::set_skin_language("en");
    quill::kestrel::set_skin_file("xml/en/skin_en.xml");
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    quill::kestrel::set_skin_resources_file("xml/resource.xml");
}

struct DayField {
    explicit DayField(bool sample) {
        if (sample) open_sample_documents(documents);
        else bench_farm::open_empty_documents(documents);
        bench_farm::place_ridges_and_ants(kPlants);
        platform::srand(5);
        game = std::make_unique<sun_vale::Game>();
        game->set_location("location_1");
        farm = game->farm("location_1");
        replant();
        for (int i = 0; i < kPests; ++i)
            farm->add_bug("ant", sun_vale::Bug::PointF(float(60 + (i % 20) * 45), float(420 + (i / 20) * 60)));
        helper = boost::make_shared<sun_vale::Helper>();
        game->set_helper(helper);
        helper->attach(farm.get());
        helper->position() = {500.0f, 700.0f};
        root.set_dimensions({1024, 768});
        farm->create_controls(&root);
        farm->set_time_left(3600.0f);
        target.Create(1024, 768);
    }
    // Every ridge the pests emptied gets a new plant.
    void replant() {
        for (const auto& ridge : farm->ridges()) {
            if (ridge->vegetation()) continue;
            auto plant = boost::make_shared<sun_vale::Vegetation>("rose", "location_1");
            ridge->set_vegetation(plant);
            plant->set_ridge(ridge.get());
        }
    }
    ~DayField() {
        farm->destroy_field_control();
        helper.reset();
        game->set_helper(nullptr);
        farm.reset();
        game.reset();
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::set_property_managers(nullptr);
    }

    quill::kestrel::PropertyManagers documents;
    sun_vale::SVGameViews views;
    std::unique_ptr<sun_vale::Game> game;
    boost::shared_ptr<sun_vale::Farm> farm;
    boost::shared_ptr<sun_vale::Helper> helper;
    quill::kestrel::Control root;
    Brio::MemoryImage target;
};

void FarmDayFrame(benchmark::State& state, bool sample) {
    DayField field(sample);
    Brio::Graphics g(&field.target);
    for (auto _ : state) {
        // A day that never ends and a field that stays planted: the frame stays a frame of the day.
        if (field.farm->time_left() < 60.0f || field.farm->planted_ridges_count() < kPlants) {
            state.PauseTiming();
            field.farm->set_time_left(3600.0f);
            field.replant();
            state.ResumeTiming();
        }
        field.farm->update(kStep);
        field.target.ClearRect(Brio::Rect(0, 0, 1024, 768));
        field.root.draw_at(g, 0, 0);
        benchmark::ClobberMemory();
    }
    // What the last frame drew: pixels with any alpha (the target is cleared before each frame).
    std::uint64_t lit = 0;
    for (int i = 0; i < 1024 * 768; ++i) lit += (field.target.GetBits()[i] >> 24) != 0;
    state.counters["lit"] = double(lit);
    state.counters["pests"] = double(field.farm->bugs().size());
    state.counters["planted"] = double(field.farm->planted_ridges_count());
    state.SetItemsProcessed(state.iterations());
}
void BM_FarmDayFrame(benchmark::State& state) {
    sun_vale::wire_farm();
    FarmDayFrame(state, false);
}
void BM_FarmDayFrameSampleContent(benchmark::State& state) {
    sun_vale::wire_farm();
    FarmDayFrame(state, true);
}
BENCHMARK(BM_FarmDayFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FarmDayFrameSampleContent)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace bench_day_frame
