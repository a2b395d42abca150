// The helper's target holder: keeps the current task, updates it every frame and, when there is
// none or it is finished, chooses the next by the helper's skill-driven chances.
#pragma once

#include <cstdint>
#include <memory>

#include "farm/field/way_map.h"
#include "quill/profile/stopwatch.h"

namespace sun_vale {

class Helper;
class HelperTarget;

class HelperTargets {
public:
    // The kinds of the choice; `no_kind` is none.
    enum Kind : std::int32_t { product_kind = 0, pour_kind = 1, bug_kind = 2, prize_kind = 3, no_kind = 5 };

    HelperTargets(Helper* helper, const StopwatchClock& clock);
    ~HelperTargets();
    HelperTargets(const HelperTargets&) = delete;
    HelperTargets& operator=(const HelperTargets&) = delete;

    void update(float seconds);
    void choose();
    HelperTarget* current() const { return current_.get(); }
    void drop();
    // The whistle: the kind being done is left out for 10 s, the next choice waits 750 ms.
    void reset();

    std::int32_t current_kind() const { return current_kind_; }
    std::int32_t excluded_kind() const { return excluded_kind_; }
    // The chance of each kind of the next choice (index = kind, 0 to 3), before the whistle's raise.
    float base_chance(std::int32_t kind) const;
    // Replaces the current target (tests and the choice).
    void set_current(std::unique_ptr<HelperTarget> target);

private:
    std::int32_t current_kind_ = no_kind;
    std::int32_t excluded_kind_ = no_kind;
    Stopwatch reset_timer_;
    bool whistled_ = false;
    Stopwatch whistle_timer_;
    Helper* helper_;
    std::unique_ptr<HelperTarget> current_;
};

}  // namespace sun_vale
