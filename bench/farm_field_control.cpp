// The field's per-frame work that grows with what is on it: ordering 2,000 drawable objects by
// their cached keys (beside std::stable_sort on the bare keys), and a frame of the flying texts
// with 50 new texts placed among those still shown.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <vector>

#include "beside_peer.h"
#include "farm/app/farm_wiring.h"
#include "farm/base/visuals/visual_object.h"
#include "farm/hud/flying_text_control.h"
#include "framework/graphics/font.h"
#include "kestrel/gui/text/string_spot.h"
#include "platform/random.h"

namespace {

class Keyed : public sun_vale::VisualObject {
public:
    explicit Keyed(std::int32_t key) : key_(key) {}
    std::int32_t draw_priority() override { return key_; }
    void draw(Brio::Graphics&) override {}

private:
    std::int32_t key_;
};

// Keys as the field makes them: screen rows of the objects, many equal.
std::vector<std::int32_t> field_keys(std::size_t count) {
    platform::srand(7);
    std::vector<std::int32_t> keys(count);
    for (auto& key : keys) key = platform::rand() % 600;
    return keys;
}

void BM_SortTwoThousandVisualObjects(benchmark::State& state) {
    sun_vale::wire_farm();
    const std::vector<std::int32_t> keys = field_keys(2000);
    std::vector<Keyed> objects(keys.begin(), keys.end());
    for (Keyed& object : objects) object.update(0.0f);
    std::vector<sun_vale::VisualObject*> collected;
    std::vector<std::int32_t> bare;
    beside_peer::Time(
        state, "stable_sort_keys/ours",
        [&] {
            collected.clear();
            for (Keyed& object : objects) collected.push_back(&object);
            sun_vale::sort_by_draw_key(collected);
            benchmark::DoNotOptimize(collected.data());
        },
        [&] {
            bare = keys;
            std::stable_sort(bare.begin(), bare.end());
            benchmark::DoNotOptimize(bare.data());
        });
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SortTwoThousandVisualObjects)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every character 8 pixels wide, 16 high.
class BenchFont : public Brio::Font {
public:
    BenchFont() { mHeight = 16; }
    int32_t StringWidth(const std::u16string& text) override { return static_cast<int32_t>(text.size()) * 8; }
};

// One frame at 60 frames a second: 50 texts at points of the field (hints cluster where the
// player works, so many overlap), then the step. The control holds about 4,500 texts once it
// runs steadily, each living 1.5 s.
void BM_FlyingTextFrameWithFiftyNewTexts(benchmark::State& state) {
    sun_vale::wire_farm();
    BenchFont font;
    sun_vale::FlyingTextControl control;
    control.set_dimensions({1024, 768});
    platform::srand(11);
    const auto frame = [&] {
        for (int i = 0; i < 50; ++i) {
            auto spot = boost::make_shared<quill::kestrel::StringSpot>();
            spot->set_font(&font);
            spot->set_text(u"+15 exp");
            spot->set_dimensions(spot->cached_size());
            spot->set_position({100 + platform::rand() % 800, 100 + platform::rand() % 500});
            control.add_text(spot);
        }
        control.on_update(1.0f / 60.0f);
    };
    for (int i = 0; i < 90; ++i) frame();
    for (auto _ : state) frame();
    state.counters["texts"] = static_cast<double>(control.text_count());
}
BENCHMARK(BM_FlyingTextFrameWithFiftyNewTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
