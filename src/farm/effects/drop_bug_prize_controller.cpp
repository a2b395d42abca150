// A prize's fall as older saved games keep it.
#include "farm/effects/drop_bug_prize_controller.h"

#include <cstdint>

#include "farm/effects/drop_bug_item_controller.h"
#include "farm/plants/inventory_item.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::DropBugPrizeController)

namespace sun_vale {

quill::io::OStream& DropBugPrizeController::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    Controller::save(out);
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(end_.x);
    out.write_int(end_.y);
    quill::io::write_item(out, prize_);
    return out;
}

quill::io::IStream& DropBugPrizeController::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    Controller::load(in);
    in.read_int(position_.x);
    in.read_int(position_.y);
    in.read_int(end_.x);
    in.read_int(end_.y);
    quill::io::read_item(in, prize_);
    position_ = end_;
    place_dropped_item(prize_.get(), end_);
    set_finished();
    return in;
}

}  // namespace sun_vale
