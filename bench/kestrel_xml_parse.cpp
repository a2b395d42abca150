// Parsing a generated XML document of a few MB into the engine's node tree, in bytes per second.
#include "kestrel/xml/document.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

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

void ParseIntoTree(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("sunvale-bench-" + std::to_string(::getpid()) + ".xml")).string();
    const std::string xml = MakeDocument(static_cast<size_t>(state.range(0)) << 20);
    std::ofstream(path, std::ios::binary) << xml;
    for (auto _ : state) {
        quill::kestrel::xml::Document doc;
        if (!doc.load(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.roots.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK(ParseIntoTree)->Arg(4)->Unit(benchmark::kMillisecond);
