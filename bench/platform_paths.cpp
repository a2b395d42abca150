// Cost of resolving data paths: exact names, names in another case, and names that are missing.
#include "platform/os/file_system.h"
#include "platform/os/path.h"

#include <benchmark/benchmark.h>

#include <sys/time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A data folder of 500 images, made once per run under the temporary folder.
struct DataFolder {
    DataFolder() {
        std::string pattern = platform::os::temp_folder() + "sunvale-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        std::filesystem::create_directories(root + "/data/images");
        for (int i = 0; i < 500; ++i) std::ofstream(root + "/data/images/image" + std::to_string(i) + ".png");
        // Shipped data is old: its folders' listings are trusted (a fresh folder is listed
        // again on every miss).
        const struct timeval long_ago[2] = {{946684800, 0}, {946684800, 0}};
        for (const char* folder : {"/data", "/data/images"}) ::utimes((root + folder).c_str(), long_ago);
    }
    ~DataFolder() { std::filesystem::remove_all(root); }
    std::string root;
};

const std::string& data_root() {
    static const DataFolder folder;
    return folder.root;
}

void resolve(benchmark::State& state, const char* relative) {
    const std::string path = data_root() + "/" + relative;
    platform::os::reset_path_cache();
    for (auto _ : state) benchmark::DoNotOptimize(platform::os::resolve_path(path));
}

BENCHMARK_CAPTURE(resolve, exact, "data/images/image250.png");
BENCHMARK_CAPTURE(resolve, other_case, "DATA\\IMAGES\\IMAGE250.PNG");
BENCHMARK_CAPTURE(resolve, missing, "DATA\\IMAGES\\NONE.PNG");

}  // namespace
