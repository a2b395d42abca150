// The fall of a product to the field.
#include "farm/effects/drop_product_controller.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Moves a point from start to end with a path walker whose speed rises at every step, and
// publishes it through position(). The constructor fills the path and starts the walker; update
// raises the speed, walks and copies the walker's position. Only the end point is saved, so a
// loaded fall is already over and stands there.
QUILL_REGISTER_FACTORY(sun_vale::DropProductController)

namespace sun_vale {

namespace {

constexpr float kDropStartSpeed = 500.0f;    // pixels a second
constexpr float kDropAcceleration = 100.0f;  // pixels a second, every second

}  // namespace

// The path has no points in this case, and being finished keeps update from ever stepping the
// walker over it.
DropProductController::DropProductController() { set_finished(); }

DropProductController::DropProductController(const Point& start, const Point& end)
    : position_(static_cast<float>(start.x), static_cast<float>(start.y)), end_(end) {
    // walker_ already points at path_, so both points go in before it is started.
    path_.add_position(start);
    path_.add_position(end);
    walker_.set_speed(kDropStartSpeed);
    walker_.start(false);
}

void DropProductController::update(float seconds) {
    if (is_finished()) return;
    // The speed rises before the move, so a first step of 0.1 seconds is walked at 510, not 500.
    walker_.set_speed(walker_.speed() + kDropAcceleration * seconds);
    walker_.update(seconds);
    position_ = walker_.position();
    if (walker_.is_finished()) set_finished();
}

quill::io::OStream& DropProductController::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    Controller::save(out);
    out.write_int(end_.x);
    out.write_int(end_.y);
    return out;
}

quill::io::IStream& DropProductController::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    Controller::load(in);
    in.read_int(end_.x);
    in.read_int(end_.y);
    position_ = quill::math::Point2<float>(static_cast<float>(end_.x), static_cast<float>(end_.y));
    // Overrides an unfinished flag from the base record, since the path was not stored.
    set_finished();
    return in;
}

}  // namespace sun_vale
