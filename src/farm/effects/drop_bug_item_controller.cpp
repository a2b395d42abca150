// The fall of a pest's drop.
#include "farm/effects/drop_bug_item_controller.h"

#include <cstdint>

#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/quest_item.h"
#include "framework/host/image_host.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Drops an item along a curve by moving the item's own field position at each step, so there is no
// draw here. The constructor pulls the end point onto the screen, reads the tuning, builds the
// curve and puts the item at the start; update then advances the curve until it ends. The curve is
// not saved, so loading can't resume a fall and puts the item straight at its end point.
QUILL_REGISTER_FACTORY(sun_vale::DropBugItemController)

namespace sun_vale {

namespace {

constexpr char kTuningNode[] = "root/common/drop_item_controller";
constexpr int kScreenMargin = 200;

int drop_rounded(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace

void place_dropped_item(InventoryItem* item, const quill::math::Point2<int>& point) {
    // Callers pass item_.get() unchecked, so a controller without an item relies on this test,
    // both while falling and when loaded.
    if (!item) return;
    const std::string& kind = item->type_name();
    // The kind names the class; a cast that fails (a foreign item) leaves the item alone.
    if (kind == "quest_item") {
        if (auto* quest = dynamic_cast<QuestItem*>(item)) quest->set_field_position(point);
    } else if (kind == "bug_item") {
        if (auto* drop = dynamic_cast<DroppedBugItem*>(item)) drop->set_field_position(point);
    } else if (kind == "dropped_item") {
        if (auto* prize = dynamic_cast<DroppedItem*>(item)) prize->set_field_position(point);
    }
}

DropBugItemController::DropBugItemController(const Point& start, const Point& end,
                                             const boost::shared_ptr<InventoryItem>& item)
    : position_(start), end_(end), item_(item) {
    // Without a host, a screen of 1024 by 768 is assumed.
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int width = host ? host->GetAppWidth() : 1024;
    const int height = host ? host->GetAppHeight() : 768;
    // On a screen 1024 wide, an end x of 1100 becomes 824 and one of -30 becomes 200, while 1024
    // itself is kept. Only the end is corrected; the start may lie off the screen.
    if (end_.x > width) end_.x = width - kScreenMargin;
    if (end_.y > height) end_.y = height - kScreenMargin;
    if (end_.x < 0) end_.x = kScreenMargin;
    if (end_.y < 0) end_.y = kScreenMargin;

    quill::kestrel::KestrelPropertyHolder tuning(kTuningNode, true);
    curve_.set_start(InterpolatorManager::Vector(static_cast<float>(start.x), static_cast<float>(start.y)));
    // Uses the corrected end_, not the argument, so the curve leads to the same point that is
    // saved and that loading restores.
    curve_.set_end(InterpolatorManager::Vector(static_cast<float>(end_.x), static_cast<float>(end_.y)));
    curve_.set_height(tuning.get_float("curve", 85.0f));
    curve_.set_duration(tuning.get_float("time", 0.75f));
    curve_.set_bias(tuning.get_float("bias", 0.0f));
    curve_.set_tension(tuning.get_float("tens", 0.0f));
    curve_.set_continuity(tuning.get_float("cont", 0.0f));
    accel_ = tuning.get_float("accel", 0.098f);
    curve_.rebuild();
    // Puts the item at the start right away, so it doesn't wait for the first update.
    place_dropped_item(item_.get(), position_);
}

void DropBugItemController::update(float seconds) {
    if (is_finished()) return;
    // The tuned factor scales the time given to the curve: at 0.098, a step of half a second
    // advances it by 0.049. A larger "accel" therefore makes the whole fall faster at an even
    // rate.
    curve_.advance(accel_ * seconds);
    const InterpolatorManager::Vector p = curve_.current_point();
    position_ = Point(drop_rounded(p.x), drop_rounded(p.y));
    place_dropped_item(item_.get(), position_);
    // Tested after the item has been placed, so the finishing step still moves it to the curve's
    // last point.
    if (curve_.is_finished()) set_finished();
}

quill::io::OStream& DropBugItemController::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    Controller::save(out);
    // load reads these fields in the same order, so a change here needs the same change there.
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(end_.x);
    out.write_int(end_.y);
    quill::io::write_item(out, item_);
    return out;
}

quill::io::IStream& DropBugItemController::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    Controller::load(in);
    in.read_int(position_.x);
    in.read_int(position_.y);
    in.read_int(end_.x);
    in.read_int(end_.y);
    quill::io::read_item(in, item_);
    // The saved position is read only to get past it in the stream; the end point replaces it.
    position_ = end_;
    place_dropped_item(item_.get(), end_);
    // Set whatever flag the base record held, because the loaded object has no curve built for its
    // fall.
    set_finished();
    return in;
}

}  // namespace sun_vale
