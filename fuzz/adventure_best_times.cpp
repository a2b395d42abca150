// The adventure's best-times table ("wander_trail.hs" in the profiles folder) through its own
// load, over the sample's default table: what loads is at most ten rows, fastest first, each
// time a number; a row is then inserted and the table saved, and the file reads back as the
// table is.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "adventure/core/adventure_files.h"
#include "adventure/core/high_score_table.h"
#include "adventure_world.h"
#include "quill/file.h"

namespace {

namespace wt = quill::wander_trail;

void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void check(const wt::high_score_table& table) {
    const auto& rows = table.entries();
    if (rows.size() > std::size_t(wt::high_score_table::kCapacity)) broken("more rows than the table holds");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!std::isfinite(rows[i].time) || rows[i].time < 0) broken("a time that is no time");
        if (i > 0 && rows[i].time < rows[i - 1].time) broken("rows out of order");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::adventure_world();
    const std::string path = wt::high_scores_path();
    quill::create_path_folders(path.c_str());
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return 0;
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    {
        wt::high_score_table table;
        table.load();
        check(table);
        table.insert({u"Ann", 61.5f});
        check(table);
        wt::high_score_table again;
        again.load();
        if (again.entries().size() != table.entries().size()) broken("the saved table reads back otherwise");
        for (std::size_t i = 0; i < table.entries().size(); ++i)
            if (again.entries()[i].name != table.entries()[i].name ||
                again.entries()[i].time != table.entries()[i].time)
                broken("a saved row reads back otherwise");
    }
    std::error_code ignored;
    std::filesystem::remove_all(wt::profiles_folder(), ignored);
    return 0;
}
