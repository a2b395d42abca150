// The slot table of one game key: a record per save slot with the saved game's difficulty, day
// and file time.
#pragma once

#include <cstdint>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

struct SavedSlotInfo {
    std::int32_t difficulty = 0;  // 0 casual, 1 hardcore, others "unknown"
    std::int32_t day = 0;         // the screens show 0 as day 1
    std::uint32_t time_low = 0;   // the slot file's last-write time: 100-ns ticks since 1601 (UTC)
    std::uint32_t time_high = 0;  // 0: the slot is empty

    bool empty() const { return time_high == 0; }
    std::int64_t time() const { return static_cast<std::int64_t>((std::uint64_t{time_high} << 32) | time_low); }
};

// A new table has five empty records, so a key has slots 0 to 4.
class SavedSlots {
public:
    static constexpr std::int32_t kSlotCount = 5;

    SavedSlots() : records_(kSlotCount) {}

    std::int32_t size() const { return static_cast<std::int32_t>(records_.size()); }
    SavedSlotInfo& at(std::int32_t slot) { return records_.at(static_cast<std::size_t>(slot)); }
    const SavedSlotInfo& at(std::int32_t slot) const { return records_.at(static_cast<std::size_t>(slot)); }

    // The count, then each record (int32 version 0, difficulty, day, time low, time high).
    void save(quill::io::OStream& out) const;
    // Reads the count (-2 announcing the real one) and replaces the records; records are taken
    // one by one as they arrive, so a table that breaks off keeps those read before the break.
    // A bad count keeps the table as it was. Short tables are filled up with empty records: a
    // key always has its five slots, so a damaged file cannot take slots away for good.
    void load(quill::io::IStream& in);

private:
    std::vector<SavedSlotInfo> records_;
};

}  // namespace sun_vale
