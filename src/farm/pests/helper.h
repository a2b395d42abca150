// The helper creature ("robin" in the data). The least the running game asks: placed on a farm
// and taken off it, and its new-day step; its walking, work and drawing join it with the pests.
#pragma once

namespace sun_vale {

class Farm;

class Helper {
public:
    Helper() = default;
    virtual ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Placed on the farm: its target and work state start afresh.
    void enter_farm(Farm* farm) { farm_ = farm; }
    // Taken off the farm: its target is dropped.
    void leave_farm() { farm_ = nullptr; }
    Farm* farm() const { return farm_; }
    void on_new_day() {}

private:
    Farm* farm_ = nullptr;
};

}  // namespace sun_vale
