// The slot table's stream form.
#include "farm/base/saved_slots.h"

#include "quill/io/stream.h"

namespace sun_vale {

// The write order is the file format: load reads the same five numbers per record in the same
// order, so both must change together.
void SavedSlots::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(records_.size()));
    for (const SavedSlotInfo& record : records_) {
        out.write_int(std::int32_t{0});
        out.write_int(record.difficulty);
        out.write_int(record.day);
        out.write_int(record.time_low);
        out.write_int(record.time_high);
    }
}

void SavedSlots::load(quill::io::IStream& in) {
    std::int32_t count = 0;
    const bool any = in.read_count(count, true);
    if (!in) return;
    // Cleared after the stream check, so a failed count leaves the old records alone.
    records_.clear();
    // Runs also when a read below throws.
    struct FillUp {
        std::vector<SavedSlotInfo>& records;
        ~FillUp() {
            // Grows a short table and cuts nothing: two records read become five, while seven stay
            // seven.
            if (records.size() < kSlotCount) records.resize(kSlotCount);
        }
    } fill_up{records_};
    if (!any) return;
    for (std::int32_t i = 0; i < count; ++i) {
        SavedSlotInfo record;
        std::int32_t version = 0;
        if (!in.read_int(version) || !in.read_int(record.difficulty) || !in.read_int(record.day) ||
            !in.read_int(record.time_low) || !in.read_int(record.time_high)) {
            // The half-read record is dropped, since it is appended after its last field has
            // arrived.
            return;
        }
        records_.push_back(record);
    }
}

}  // namespace sun_vale
