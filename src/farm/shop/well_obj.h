// The farm's well: refills by itself after a delay, over a fill time, and hands its water to the
// water storage when clicked; full at the start of every day.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "farm/shop/change_capacity_obj.h"

namespace sun_vale {

class WellObj : public ChangeCapacityObj {
public:
    // The refill settings of one level: "delay" and "fill_time" of its node, both 1 by default.
    struct WellLevelTimes {
        float delay = 1.0f;
        float fill_time = 1.0f;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };

    explicit WellObj(Farm& farm);
    ~WellObj() override;

    // The current level's capacity times the filled share, rounded half up; 0 without the
    // level's record or settings.
    std::int32_t water_in_well() const;
    // The current level shows the water held.
    void update_progress();
    // Moves what the water storage has room for into it; the rest is lost and the well starts
    // again. False (nothing changes) when the well is empty or the storage has no room.
    bool use_well(const Point& point);
    // 2 while the well holds water and the storage has room; 0 otherwise.
    std::int32_t cursor() const;

    float filled_time() const { return filled_time_; }
    float delay_left() const { return delay_left_; }
    const std::map<std::int32_t, WellLevelTimes>& level_times() const { return level_times_; }

    float fill_fraction(std::int32_t n) override;
    // The base record, version 0, the filled time and the delay left.
    void save(quill::io::OStream& out) const override;
    void load(quill::io::IStream& in) override;
    void on_new_day() override;
    void load_settings() override;
    void on_update(float seconds) override;

private:
    // The current level's settings, or null.
    const WellLevelTimes* current_times() const;
    // Filled over fill time of the current level; 0 without settings or a positive fill time.
    float filled_share() const;
    // The storage's room for water: its capacity less the water held.
    std::int32_t storage_room() const;

    float filled_time_ = 0.0f;
    float delay_left_ = 0.0f;
    std::map<std::int32_t, WellLevelTimes> level_times_;
};

}  // namespace sun_vale
