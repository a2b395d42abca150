// The configuration store's reader (the game's "*.cfg.xml" files): a file that reads is written
// back and reads again to the same values under the same keys, so settings survive the save at
// exit; one that does not read is set aside. Every entry is then asked as each kind of value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_folder.h"
#include "kestrel/config/config.h"

namespace {

void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Each section's texts under each name, in order: what a lookup finds (the first entry of a
// name) and what a repeated name keeps. Entries of different names may change places (a tag's
// attributes are read in name order), and a section without entries is not written.
std::map<std::string, std::map<std::string, std::vector<std::string>>> values_of(const quill::kestrel::Config& config) {
    std::map<std::string, std::map<std::string, std::vector<std::string>>> values;
    for (const auto& [section, entries] : config.sections()) {
        for (const auto& entry : entries) values[section][entry.name].push_back(entry.value.text());
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = fuzz_support::run_folder() + "/config";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/game.cfg.xml";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return 0;
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    quill::kestrel::Config config;
    if (config.load(path)) {
        const std::string again_path = folder + "/again.cfg.xml";
        if (!config.save(again_path)) broken("a configuration that reads cannot be written");
        quill::kestrel::Config again;
        if (!again.load(again_path)) broken("a written configuration does not read");
        if (values_of(config) != values_of(again)) broken("a written configuration reads back otherwise");
        for (const auto& [section, entries] : config.sections()) {
            for (const auto& entry : entries) {
                const std::string key = section + "/@" + entry.name;
                try {
                    config.get(key, false);
                } catch (const std::domain_error&) {
                }
                try {
                    config.get(key, 0);
                } catch (const std::domain_error&) {
                }
                try {
                    config.get(key, 0u);
                } catch (const std::domain_error&) {
                }
                try {
                    config.get(key, 0.0f);
                } catch (const std::domain_error&) {
                }
                config.get(key, std::string());
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
