// The per-difficulty factors, bound to their properties.
#include "farm/base/difficulty_table.h"

#include <string>

#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater_base.h"
#include "quill/properties/value_text.h"

namespace sun_vale {

namespace {

// Fills five lists of factors from two property holders, one for each difficulty, and leaves an
// updater behind for each entry that writes later property changes straight into it. The updaters
// keep plain pointers into the vectors, so the lists must not be resized or moved while the
// holders live. The registered table is only pointed to, not owned.
DifficultyTable* g_difficulty_table = nullptr;

// Keeps one table entry equal to its property.
class DifficultyEntryUpdater : public quill::properties::PropertyValueUpdaterBase {
public:
    explicit DifficultyEntryUpdater(float* entry) : entry_(entry) {}
    void update(const std::string& value) override { *entry_ = quill::properties::text_to_float(value); }

private:
    float* entry_;
};

}  // namespace

const char* difficulty_name(std::int32_t level) {
    switch (level) {
    case casual: return "casual";
    case hardcore: return "hardcore";
    default: return "unknown";
    }
}

DifficultyTable::DifficultyTable()
    : buy_price_(2, 1.0f),
      sell_price_(2, 1.0f),
      bug_life_(2, 1.0f),
      pour_count_(2, 1.0f),
      exp_k_(2, 1.0f),
      holders_(2) {
    struct Field {
        const char* name;
        std::vector<float>* list;
    };
    const Field fields[] = {{"buy_price", &buy_price_},
                            {"sell_price", &sell_price_},
                            {"bug_life", &bug_life_},
                            {"pour_count", &pour_count_},
                            {"exp_k", &exp_k_}};
    for (std::int32_t i = 0; i < 2; ++i) {
        // For i = 1 this gives "root/difficult/dif_1_hardcore".
        const std::string path = "root/difficult/dif_" + std::to_string(i) + "_" + difficulty_name(i);
        auto holder =
            std::make_shared<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kCommonPropertyManagerId);
        holders_[i] = holder;
        for (const Field& field : fields) {
            // A reference, not a copy: the updater stores this address. The entry's starting 1.0
            // is also handed to get_float as the default.
            float& entry = (*field.list)[i];
            entry = holder->get_float(field.name, entry, std::make_shared<DifficultyEntryUpdater>(&entry));
        }
    }
}

DifficultyTable::~DifficultyTable() {
    // Only the registered table clears the pointer; destroying another one leaves the registration
    // as it is.
    if (g_difficulty_table == this) g_difficulty_table = nullptr;
}

DifficultyTable* difficulty_table() { return g_difficulty_table; }

void set_difficulty_table(DifficultyTable* table) { g_difficulty_table = table; }

}  // namespace sun_vale
