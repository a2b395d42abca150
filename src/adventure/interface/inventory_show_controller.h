// The adventure's show controller of the inventory panel: it slides the panel down far enough to
// show a number of slots and back up out of sight, along a two-point path at a speed that grows
// by 150 pixels per second every 32 milliseconds (opening starts at 500, closing at 0).
#pragma once

#include <list>
#include <memory>

#include "adventure/objects/inventory_interface.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class GravityPath;
class PositionsPathWalker;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class InventoryControl;

class WTInventoryShowController : public InventoryShowController {
public:
    static constexpr float kOpeningSpeed = 500.0f;
    static constexpr float kSpeedStep = 150.0f;
    static constexpr float kSpeedStepTime = 0.032f;

    // The panel (not owned) must outlive the controller; it starts closing at once.
    explicit WTInventoryShowController(InventoryControl& control);
    ~WTInventoryShowController() override;

    void update(float seconds) override;
    void show_all() override;
    void hide() override;
    void request_show(unsigned count, float seconds) override;
    // An unmatched release leaves the count at 0, so the panel can still close.
    void release_request() override;
    int state() const override { return state_; }
    bool is_requested() const override { return requests_ != 0; }

    // Where the panel stands when `count` slots show: the top of slot count - 1 on the line where
    // the panel's bottom was laid out.
    virtual math::Point2<int> opened_position(unsigned count);

    // Opens for `count` slots unless it already shows at least that many.
    void show(unsigned count);
    InventoryControl& control() const { return *control_; }
    int closed_bottom() const { return closed_bottom_; }
    int requests() const { return requests_; }
    unsigned shown_count() const { return shown_count_; }
    const std::list<float>& timers() const { return timers_; }
    // The current movement's speed; 0 while the panel rests.
    float speed() const;

private:
    void move_to(const math::Point2<int>& target, float speed);

    InventoryControl* control_;
    std::list<float> timers_;
    int closed_bottom_;
    int state_ = 0;
    int requests_ = 0;
    unsigned shown_count_ = 0;
    std::shared_ptr<kestrel::GravityPath> path_;
    std::shared_ptr<kestrel::PositionsPathWalker> walker_;
};

}  // namespace quill::wander_trail
