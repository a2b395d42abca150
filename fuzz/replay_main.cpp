// Runs the fuzz target named first on the command line once over every file in the folders or files
// named after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "quill/io/stream.h"

namespace {

struct FuzzTarget {
    const char* name;
    int (*test_one_input)(const std::uint8_t* data, std::size_t size);
};

}  // namespace

#include "fuzz_targets.inc"

namespace {

int replay(const FuzzTarget& target, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("replay %s (%zu bytes)\n", path.c_str(), bytes.size());
    std::fflush(stdout);
    target.test_one_input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Every stream of the input is finished and what it read is gone: a slab left holds an
    // object nobody owns, which the leak check may miss while something still points at it.
    if (const std::size_t slabs = quill::io::detail::ReadSlabs::live()) {
        std::fprintf(stderr, "%s left %zu slabs of the object stream\n", path.c_str(), slabs);
        std::abort();
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const FuzzTarget* target = nullptr;
    for (const FuzzTarget& known : fuzz_targets)
        if (argc > 1 && std::strcmp(known.name, argv[1]) == 0) target = &known;
    if (!target) {
        std::fprintf(stderr, "usage: fuzz_replay <target> <input folder or file>...; the targets:\n");
        for (const FuzzTarget& known : fuzz_targets) std::fprintf(stderr, "  %s\n", known.name);
        return 2;
    }
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        // Absolute: a target may change the working folder.
        const std::filesystem::path path = std::filesystem::absolute(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& file : files) count += replay(*target, file);
        } else if (std::filesystem::is_regular_file(path)) {
            count += replay(*target, path);
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 2;
        }
    }
    // An empty input must not crash either.
    target->test_one_input(nullptr, 0);
    std::printf("%d inputs replayed\n", count);
    return 0;
}
