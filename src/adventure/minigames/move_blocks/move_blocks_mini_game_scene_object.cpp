// The move-blocks mini-game's record and its board.
#include "adventure/minigames/move_blocks/move_blocks_mini_game_scene_object.h"

#include <cstdint>

#include "adventure/minigames/frame/mini_game_callback.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Keeps the puzzle's block layout in a data object that outlives any one control. load_properties
// hands the same shared pointer to each new control, and on_game_detached lets go of the control
// while the data stays for saving and the next attachment. save and load walk the same fields in
// the same order, so a change to one needs the matching change in the other.
QUILL_REGISTER_FACTORY(quill::wander_trail::MoveBlocksMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

// Far beyond any board; a damaged record's values past it would overflow the board's pixel sums.
constexpr std::int32_t kMoveMaxSavedExtent = 1000;

// Both ends are inclusive: with low 0, a length of 1000 passes and 1001 fails. Block origins are
// checked with low -1000, so cells left of or above the grid are accepted.
bool move_within(std::int32_t value, std::int32_t low) { return value >= low && value <= kMoveMaxSavedExtent; }

}  // namespace

MoveBlocksMiniGameSceneObject::MoveBlocksMiniGameSceneObject() : data_(std::make_shared<Control::SaveableData>()) {}

MoveBlocksMiniGameSceneObject::MoveBlocksMiniGameSceneObject(const std::string& name)
    : BaseMiniGameSceneObject(name), data_(std::make_shared<Control::SaveableData>()) {}

MoveBlocksMiniGameSceneObject::~MoveBlocksMiniGameSceneObject() = default;

io::OStream& MoveBlocksMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    BaseMiniGameSceneObject::save(out);
    out.write_int(std::int32_t{0});
    out.write_int(std::int32_t(data_->items.size()));
    for (const Control::SaveableData::Item& item : data_->items) {
        out.write_int(std::int32_t{0});
        out.write_std_string(item.name);
        out.write_int(std::int32_t(item.length));
        out.write_std_string(item.dir);
        out.write_int(std::int32_t(item.ix));
        out.write_int(std::int32_t(item.iy));
    }
    out.write_int(std::int32_t(data_->width));
    out.write_int(std::int32_t(data_->height));
    out.write_std_string(data_->user_block);
    out.write_int(std::int32_t(data_->target_x));
    out.write_int(std::int32_t(data_->target_y));
    return out;
}

io::IStream& MoveBlocksMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BaseMiniGameSceneObject::load(in);
    Control::SaveableData data;
    std::int32_t data_version = 0;
    std::int32_t count = 0;
    bool sane = true;
    in.read_int(data_version);
    in.read_count(count, false);
    // Testing the stream on every pass ends the loop at the first failed read, whatever count the
    // record claimed.
    for (std::int32_t i = 0; in && i < count; ++i) {
        std::int32_t item_version = 0;
        std::int32_t length = 0;
        std::int32_t ix = 0;
        std::int32_t iy = 0;
        Control::SaveableData::Item item;
        in.read_int(item_version);
        in.read_string(item.name);
        in.read_int(length);
        in.read_string(item.dir);
        in.read_int(ix);
        in.read_int(iy);
        item.length = length;
        item.ix = ix;
        item.iy = iy;
        // A bad value only clears the flag. Reading goes on to the end of the record, so the
        // stream is left where the next record starts.
        sane = sane && move_within(length, 0) && move_within(ix, -kMoveMaxSavedExtent) &&
               move_within(iy, -kMoveMaxSavedExtent);
        if (in) data.items.push_back(std::move(item));
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t target_x = 0;
    std::int32_t target_y = 0;
    in.read_int(width);
    in.read_int(height);
    in.read_string(data.user_block);
    in.read_int(target_x);
    in.read_int(target_y);
    // Values past any board are dropped: the board starts again from the level.
    if (!in || !sane || !move_within(width, 0) || !move_within(height, 0)) return in;
    // The record is accepted from here on. It is moved into the existing object rather than
    // replacing the pointer, so a control that already shares data_ sees the loaded values.
    data.width = width;
    data.height = height;
    data.target_x = target_x;
    data.target_y = target_y;
    *data_ = std::move(data);
    return in;
}

void MoveBlocksMiniGameSceneObject::on_game_detached() {
    BaseMiniGameSceneObject::on_game_detached();
    // The base class runs first, while control_ still holds the control.
    control_.reset();
}

void MoveBlocksMiniGameSceneObject::load_properties() {
    control_ = std::make_shared<Control>();
    // The data and the callback are set before attaching, so the control is complete when the base
    // class receives it.
    control_->set_saveable_data(data_);
    control_->set_callback(make_mini_game_callback(*this));
    attach_control(control_);
}

}  // namespace quill::wander_trail
