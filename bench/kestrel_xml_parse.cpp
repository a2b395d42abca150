// Loading a generated XML document of a few MB into the engine's node tree, beside pugixml
// loading the same file into its own tree; where that time goes (reading the items alone, the
// load without the teardown, the teardown alone); and merging a patch of many list items.
#include "kestrel/xml/document.h"

#include "framework/services/xml_parser.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "beside_peer.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Both sides are measured with malloc keeping freed memory instead of returning it to the system,
// so the figures show the parsing and tree building rather than the machine's page faults.
const bool kMallocKeepsMemory = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

// A skin-like document: nested elements with several attributes and some text.
std::string MakeDocument(size_t target_bytes) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<skin>\n";
    for (int i = 0; xml.size() < target_bytes; ++i) {
        xml += "  <screen id=\"screen_" + std::to_string(i) + "\" position=\"120; 45\" dimensions=\"640; 480\">\n";
        for (int j = 0; j < 8; ++j) {
            xml += "    <control name=\"button_" + std::to_string(j) +
                   "\" color=\"255; 128; 0; 255\" path=\"data/images/button.png\" visible=\"true\">\n"
                   "      Text of the control &amp; its &quot;tip&quot;\n"
                   "    </control>\n";
        }
        xml += "  </screen>\n";
    }
    xml += "</skin>\n";
    return xml;
}

// A file in the temporary folder for the life of one benchmark.
class BenchFile {
public:
    BenchFile(const std::string& name, const std::string& bytes)
        : path_((std::filesystem::temp_directory_path() / ("sunvale-bench-" + std::to_string(::getpid()) + "-" + name))
                    .string()) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~BenchFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void ParseIntoTree(benchmark::State& state) {
    const std::string xml = MakeDocument(static_cast<size_t>(state.range(0)) << 20);
    const BenchFile file("doc.xml", xml);
    for (auto _ : state) {
        quill::kestrel::xml::Document doc;
        if (!doc.load(file.path())) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.roots.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

// The peer: pugixml reading the same file into its tree (default options), torn down each time.
void Pugixml_ParseIntoTree(benchmark::State& state) {
    const std::string xml = MakeDocument(static_cast<size_t>(state.range(0)) << 20);
    const BenchFile file("doc.xml", xml);
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(file.path().c_str())) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

// The parser's items alone, as the document reads them, with no tree built.
void ReadItemsOnly(benchmark::State& state) {
    const std::string xml = MakeDocument(static_cast<size_t>(state.range(0)) << 20);
    const BenchFile file("doc.xml", xml);
    for (auto _ : state) {
        Brio::XMLParser parser;
        if (!parser.Open(file.path())) state.SkipWithError("open failed");
        Brio::XMLByteItem bytes;
        bytes.mValuesAsBytes = true;
        Brio::XMLItem item;
        size_t attributes = 0;
        while (parser.ReadByteItem(bytes, item)) attributes += bytes.mAttributeCount;
        benchmark::DoNotOptimize(attributes);
    }
}

// ParseIntoTree split in two: the load with the tree's teardown left out of the timing, and
// the teardown alone.
void LoadWithoutTeardown(benchmark::State& state) {
    const std::string xml = MakeDocument(static_cast<size_t>(state.range(0)) << 20);
    const BenchFile file("doc.xml", xml);
    for (auto _ : state) {
        auto doc = std::make_unique<quill::kestrel::xml::Document>();
        if (!doc->load(file.path())) state.SkipWithError("load failed");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void TeardownOnly(benchmark::State& state) {
    const std::string xml = MakeDocument(static_cast<size_t>(state.range(0)) << 20);
    const BenchFile file("doc.xml", xml);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<quill::kestrel::xml::Document>();
        if (!doc->load(file.path())) state.SkipWithError("load failed");
        state.ResumeTiming();
        doc.reset();
    }
}

// A document patched with many new list items under one element.
void MergePatchListItems(benchmark::State& state) {
    const BenchFile base("base.xml", "<list>\n  <item. a=\"0\"/>\n</list>");
    std::string patch = "<list>\n";
    for (int i = 0; patch.size() < (static_cast<size_t>(state.range(0)) << 10); ++i)
        patch += "  <item. a=\"" + std::to_string(i) + "\"/>\n";
    patch += "</list>";
    const BenchFile patch_file("patch.xml", patch);
    quill::kestrel::xml::clear_patches();
    quill::kestrel::xml::register_patch(base.path(), patch_file.path());
    for (auto _ : state) {
        quill::kestrel::xml::Document doc;
        if (!doc.load(base.path()) || doc.roots.size() != 1) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.roots.data());
    }
    quill::kestrel::xml::clear_patches();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(patch.size()));
}

// The load and pugixml's in turn each iteration, each tree torn down in its own timing:
// "vs_pugixml" is the ratio of their times measured side by side.
void ParseBesidePugixml(benchmark::State& state) {
    const std::string xml = MakeDocument(static_cast<size_t>(state.range(0)) << 20);
    const BenchFile file("doc.xml", xml);
    bool loaded = true;
    beside_peer::Time(
        state, "vs_pugixml",
        [&] {
            quill::kestrel::xml::Document doc;
            loaded &= doc.load(file.path());
            benchmark::DoNotOptimize(doc.roots.data());
        },
        [&] {
            pugi::xml_document doc;
            loaded &= bool(doc.load_file(file.path().c_str()));
            benchmark::DoNotOptimize(doc.first_child());
        });
    if (!loaded) state.SkipWithError("load failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

}  // namespace

BENCHMARK(ParseIntoTree)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Pugixml_ParseIntoTree)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadItemsOnly)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWithoutTeardown)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(TeardownOnly)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(MergePatchListItems)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseBesidePugixml)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime();
