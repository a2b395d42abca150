// The helper creature ("robin" in the data). The least the running game asks: placed on a farm
// and taken off it, and its new-day step; its walking, work and drawing join it with the pests.
#pragma once

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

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

    // Version 0; the helper's own state joins its record with the pests.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    Farm* farm_ = nullptr;
};

}  // namespace sun_vale
