// Skin typed reads and resource lookups per second, and the sample "Common" group loaded in
// resources per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"
#include "platform/os/path.h"

namespace {

using namespace quill::kestrel;

// The sample content's folder, the property documents and the skins over it.
class SampleSkin {
public:
    // The order matters. The old folder is recorded before the change, and the new one must be
    // current before anything opens the relative "xml/..." paths. The pak interface and path cache
    // are reset so that nothing found from the previous folder is reused. The registry, language
    // and file names are all set before create_skin, which comes last.
    SampleSkin() : old_(std::filesystem::current_path()) {
        // Without the sample folder the relative paths would point elsewhere, so the run stops
        // here instead of measuring something different.
        if (chdir(SUNVALE_SAMPLE_DATA) != 0) std::abort();
        ResetPakInterface();
        platform::os::reset_path_cache();
        set_property_managers(&registry_);
        registry_.create_manager(kCommonPropertyManagerId, "");
        registry_.create_manager(kLangPropertyManagerId, "");
        registry_.disable_saving();
        set_skin_language("en");
        set_skin_file("xml/en/skin_en.xml");
        set_skin_strings_file("xml/en/en.xml");
        set_skin_resources_file("xml/resource.xml");
        resources_ = std::make_unique<ResourceManager>(&host_);
        create_skin(resources_.get());
    }
    // Undoes the constructor in reverse: the skin goes before the resource manager it was given,
    // and the documents go after both. The resets are repeated once the old folder is back, so the
    // next SampleSkin or other benchmark starts without state from the sample folder.
    ~SampleSkin() {
        destroy_skin();
        resources_.reset();
        registry_.erase(kLangPropertyManagerId);
        registry_.erase(kCommonPropertyManagerId);
        set_property_managers(nullptr);
        std::filesystem::current_path(old_);
        ResetPakInterface();
        platform::os::reset_path_cache();
    }
    ResourceManager& resources() { return *resources_; }

private:
    std::filesystem::path old_;
    PropertyManagers registry_;
    // Declared before the resource manager, which holds its address, so the host is destroyed
    // after it.
    Brio::ImageHost host_;
    std::unique_ptr<ResourceManager> resources_;
};

// Every reader takes the property after its first read: what screens pay per call.
void SkinTypedReads(benchmark::State& state) {
    SampleSkin sample;
    // The global skin exists only while the sample does, so this reference must not outlive it.
    Skin& s = *skin();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.position("root/main_menu/panel"));
        benchmark::DoNotOptimize(s.dimensions("root/main_menu/panel"));
        benchmark::DoNotOptimize(s.color("root/main_menu/panel"));
        benchmark::DoNotOptimize(s.float_value("root/loading", "speed"));
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(SkinTypedReads);

void SkinResourceLookups(benchmark::State& state) {
    SampleSkin sample;
    Skin& s = *skin();
    // The group is loaded before the loop and released after it, so the iterations time lookups
    // among resources already loaded.
    s.load_resources("Common");
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.image("IMAGE_PANEL"));
        benchmark::DoNotOptimize(s.image("IMAGE_BUTTON"));
        benchmark::DoNotOptimize(s.font("FONT_MAIN"));
        benchmark::DoNotOptimize(s.string_value("root/app/@title"));
    }
    state.SetItemsProcessed(state.iterations() * 4);
    s.release_resources("Common");
}
BENCHMARK(SkinResourceLookups);

void SampleCommonGroupLoad(benchmark::State& state) {
    SampleSkin sample;
    Skin& s = *skin();
    const int64_t count = sample.resources().CountResources("Common");
    for (auto _ : state) {
        s.load_resources("Common");
        // The release has to happen in every iteration, or the next load would find the group
        // already there; pausing the clock keeps its cost out of the result.
        state.PauseTiming();
        s.release_resources("Common");
        state.ResumeTiming();
    }
    // Each iteration loads the whole group, so the rate is iterations times the group's resource
    // count, taken once before the loop.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SampleCommonGroupLoad)->Unit(benchmark::kMillisecond);

}  // namespace
