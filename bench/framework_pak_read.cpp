// Reading entries from a mounted ".pak" archive through the archive layer, in bytes per second.
#include "framework/services/pak_interface.h"
#include "framework/services/pak_writer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 64;

struct Archive {
    std::string path;
    std::vector<std::string> names;
    size_t bytes = 0;

    // Builds 64 entries of equal size and writes them to the temporary directory. The process id
    // in the path keeps two runs at the same time from sharing an archive.
    explicit Archive(size_t entry_size) {
        path = (std::filesystem::temp_directory_path() / ("sunvale-bench-" + std::to_string(::getpid()) + ".pak"))
                   .string();
        std::vector<pak_writer::Entry> entries;
        for (int i = 0; i < kEntries; ++i) {
            pak_writer::Entry entry;
            entry.name = "data/images/picture_" + std::to_string(i) + ".png";
            // Each entry is one repeated byte, its own index, so entry 5 is filled with the value
            // 5.
            entry.bytes.assign(entry_size, static_cast<char>(i));
            names.push_back(entry.name);
            bytes += entry_size;
            entries.push_back(std::move(entry));
        }
        std::string error;
        pak_writer::WriteArchive(path, entries, error);
    }
    ~Archive() { std::remove(path.c_str()); }
};

void ReadEntries(benchmark::State& state) {
    // Declared before the PakInterface and so destroyed after it: the archive is deleted only once
    // the reader is gone.
    Archive archive(static_cast<size_t>(state.range(0)));
    PakInterface pak;
    if (!pak.AddArchive(archive.path)) {
        state.SkipWithError("mount failed");
        return;
    }
    // Exactly one entry long, so a single Read call asks for a whole entry.
    std::vector<char> buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& name : archive.names) {
            PakFile* file = pak.Open(name, "rb");
            pak.Read(buffer.data(), 1, static_cast<int>(buffer.size()), file);
            pak.Close(file);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    // One iteration reads all 64 entries: 262,144 bytes for the 4 KiB argument and 16 MiB for the
    // 256 KiB one.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(archive.bytes));
}

}  // namespace

BENCHMARK(ReadEntries)->Arg(4 << 10)->Arg(256 << 10);
