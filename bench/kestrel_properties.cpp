// Property holders and configuration lookups per second, and property files loaded and saved in bytes per second.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "kestrel/config/config.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

using namespace quill::kestrel;
using quill::properties::Properties;
using quill::properties::Property;

// Measures property reads through a holder by three routes, a lookup in Config, and whole files
// written and read back. The holder benchmarks first create a Documents, which installs its
// registry as the global one that common_manager() and the holders work from. It must therefore be
// declared before any holder, so that the holder is destroyed while the registry is still
// installed. The file benchmarks use managers of their own, filled by the same Documents::fill but
// ten times larger, and need no registry.
void add(Properties* node, const std::string& name, const std::string& value) {
    node->add_property(std::make_shared<Property>(name, value));
}

// The common and language documents of a game with a few hundred screens' settings.
class Documents {
public:
    Documents() {
        // The registry is installed before the managers are created because common_manager() and
        // lang_manager() below reach them through it.
        set_property_managers(&registry_);
        registry_.create_manager(kCommonPropertyManagerId, "");
        registry_.create_manager(kLangPropertyManagerId, "");
        fill(*common_manager(), 400);
        fill(*lang_manager(), 400);
        registry_.disable_saving();
    }
    ~Documents() {
        registry_.erase(kLangPropertyManagerId);
        registry_.erase(kCommonPropertyManagerId);
        // The global pointer is cleared in the destructor's body, before the member it points to
        // is destroyed.
        set_property_managers(nullptr);
    }

    // Adds seven properties to each screen, so 400 screens make 2,800 properties and 4,000 make
    // 28,000. They share one value, written in the two-number form that the benchmarks read back
    // with get_point.
    static void fill(KestrelPropertyManager& m, int screens) {
        for (int i = 0; i < screens; ++i) {
            Properties* node = m.create_node("root/screens/screen_" + std::to_string(i));
            for (const char* name : {"position", "dimensions", "color", "font", "visible", "alpha", "speed"}) {
                add(node, name, "12; 34");
            }
        }
    }

private:
    PropertyManagers registry_;
};

void HolderOwnProperty(benchmark::State& state) {
    Documents documents;
    KestrelPropertyHolder holder("root/screens/screen_7", true);
    for (auto _ : state) benchmark::DoNotOptimize(holder.get_point("position", {0, 0}));
    state.SetItemsProcessed(state.iterations());
}

void HolderThroughReference(benchmark::State& state) {
    Documents documents;
    KestrelPropertyHolder button("root/buttons/ok", true);
    // The margin is put only on the style node, not on the button, so the read has to follow the
    // reference to find it.
    add(common_manager()->create_node("root/styles/big"), "margin", "6; 6");
    button.referenced_node("button_style", "root/styles/big");
    for (auto _ : state) benchmark::DoNotOptimize(button.get_point("margin", {0, 0}));
    state.SetItemsProcessed(state.iterations());
}

void HolderThroughTemplate(benchmark::State& state) {
    Documents documents;
    KestrelPropertyHolder item("root/items/apple", true);
    // The item's own node is given no "speed"; the value comes from screen_3, one of the 400
    // screens in the common document.
    item.set_template("root/screens/screen_3", kCommonPropertyManagerId);
    item.get_point("speed", {0, 0});  // the mirror is made once; later reads follow its link
    for (auto _ : state) benchmark::DoNotOptimize(item.get_point("speed", {0, 0}));
    state.SetItemsProcessed(state.iterations());
}

void ConfigGet(benchmark::State& state) {
    Config config;
    // Fills 50 sections with 10 values each, under keys such as "section_0/@value_0", so the timed
    // lookup picks one key out of 501.
    for (int i = 0; i < 50; ++i) {
        const std::string section = "section_" + std::to_string(i) + "/@";
        for (int j = 0; j < 10; ++j) config.set(section + "value_" + std::to_string(j), j);
    }
    config.set("debug/@design_mode", true);
    for (auto _ : state) benchmark::DoNotOptimize(config.get("debug/@design_mode", false));
    state.SetItemsProcessed(state.iterations());
}

// The process id keeps runs going on at the same time from sharing a file, and the name keeps the
// load and save benchmarks apart.
std::string bench_path(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("sunvale-bench-" + std::to_string(::getpid()) + "-" + name + ".xml"))
        .string();
}

void PropertyFileLoad(benchmark::State& state) {
    const std::string path = bench_path("load");
    std::size_t bytes = 0;
    {
        // The manager that writes the file lives only in this block, so it is gone before the
        // timing starts. A failed save marks the benchmark as skipped, and the loop below then
        // runs no iterations.
        KestrelPropertyManager m;
        Documents::fill(m, 4000);
        bytes = m.file_text().size();
        if (!m.save(path)) state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        // A new manager for each iteration makes every load start from an empty document; its
        // destruction is timed too.
        KestrelPropertyManager m;
        m.open(path);
        benchmark::DoNotOptimize(m.nodes().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    std::remove(path.c_str());
    // Saving may leave a backup beside the file, so that name is removed as well; if there is
    // none, the call just fails without effect.
    std::remove((path + ".bak").c_str());
}

void PropertyFileSave(benchmark::State& state) {
    const std::string path = bench_path("save");
    KestrelPropertyManager m;
    Documents::fill(m, 4000);
    const std::size_t bytes = m.file_text().size();
    for (auto _ : state) {
        // The same path is written each time, so every save after the first replaces an existing
        // file.
        if (!m.save(path)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    std::remove(path.c_str());
    std::remove((path + ".bak").c_str());
}

}  // namespace

BENCHMARK(HolderOwnProperty);
BENCHMARK(HolderThroughReference);
BENCHMARK(HolderThroughTemplate);
BENCHMARK(ConfigGet);
BENCHMARK(PropertyFileLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(PropertyFileSave)->Unit(benchmark::kMillisecond);
