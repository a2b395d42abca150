// The pest-wave scheduler of a farm. So far it keeps the pests key and counts the days and
// delay resets it is told of, and is saved with the farm; the waves join it with the pests.
#pragma once

#include <cstdint>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Farm;

class BugArriver {
public:
    explicit BugArriver(Farm& farm) : farm_(farm) {}

    Farm& farm() const { return farm_; }
    // Reads the location's waves again.
    void reload() { ++reloads_; }
    void reset_current_delay() { ++delay_resets_; }
    void on_new_day() { ++new_days_; }

    const std::string& pests_key() const { return pests_key_; }
    void set_pests_key(const std::string& key) { pests_key_ = key; }

    std::int32_t reload_count() const { return reloads_; }
    std::int32_t delay_reset_count() const { return delay_resets_; }
    std::int32_t new_day_count() const { return new_days_; }

    // Version 0, the pests key.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    Farm& farm_;
    std::string pests_key_;
    std::int32_t reloads_ = 0;
    std::int32_t delay_resets_ = 0;
    std::int32_t new_days_ = 0;
};

}  // namespace sun_vale
