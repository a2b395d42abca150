// The swap-blocks mini-game's record, its board and the blocks brought from the inventory.
#include "adventure/minigames/swap_blocks/swap_blocks_mini_game_scene_object.h"

#include <cstdint>

#include "adventure/minigames/frame/mini_game_callback.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Keeps the puzzle's table in data_, which is shared with the board that load_properties makes.
// The table therefore outlives the board: on_game_detached drops control_ and leaves data_ alone.
// An empty table marks a fresh game, and load leaves it empty when it rejects a record. use_item
// offers an inventory block to the board and runs the follow-up only when the board accepts it.
QUILL_REGISTER_FACTORY(quill::wander_trail::SwapBlocksMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

// More than any table the level can make (20 x 20): a larger count is a damaged record.
constexpr std::int32_t kSwapMaxSavedTableSize = 20;

}  // namespace

SwapBlocksMiniGameSceneObject::SwapBlocksMiniGameSceneObject() : data_(std::make_shared<Control::SaveableData>()) {}

SwapBlocksMiniGameSceneObject::SwapBlocksMiniGameSceneObject(const std::string& name)
    : BaseMiniGameSceneObject(name), data_(std::make_shared<Control::SaveableData>()) {}

SwapBlocksMiniGameSceneObject::~SwapBlocksMiniGameSceneObject() = default;

io::OStream& SwapBlocksMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    BaseMiniGameSceneObject::save(out);
    out.write_int(std::int32_t{0});
    out.write_int(std::int32_t(data_->columns.size()));
    for (const auto& column : data_->columns) {
        out.write_int(std::int32_t(column.size()));
        for (const Control::SaveableData::Cell& cell : column) {
            out.write_int(std::int32_t{0});
            out.write_std_string(cell.type);
            out.write_std_string(cell.need_type);
            out.write_bool(cell.placed);
        }
    }
    return out;
}

// The cells go into a local table that is moved to data_ only at the end, so a record that breaks
// off halfway leaves no partial table behind.
io::IStream& SwapBlocksMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BaseMiniGameSceneObject::load(in);
    data_->columns.clear();
    std::int32_t data_version = 0;
    std::int32_t columns = 0;
    in.read_int(data_version);
    in.read_count(columns, false);
    Control::SaveableData loaded;
    // Both loops test the stream as well as the count, so a failed read ends them at once.
    for (std::int32_t x = 0; in && x < columns; ++x) {
        std::int32_t rows = 0;
        in.read_count(rows, false);
        auto& column = loaded.columns.emplace_back();
        for (std::int32_t y = 0; in && y < rows; ++y) {
            std::int32_t cell_version = 0;
            Control::SaveableData::Cell cell;
            in.read_int(cell_version);
            in.read_string(cell.type);
            in.read_string(cell.need_type);
            in.read_bool(cell.placed);
            if (in) column.push_back(std::move(cell));
        }
    }
    // A ragged or oversized table is dropped (the board would read past a column): the board
    // starts again from the level.
    const bool sane =
        in && loaded.is_rectangular() && columns <= kSwapMaxSavedTableSize &&
        (loaded.columns.empty() ||
         (!loaded.columns.front().empty() && loaded.columns.front().size() <= std::size_t(kSwapMaxSavedTableSize)));
    // A 20 x 20 table passes and one with 21 columns does not; no columns at all passes, but
    // columns without rows fail. The columns are moved into the existing object because other
    // holders share data_.
    if (sane) data_->columns = std::move(loaded.columns);
    return in;
}

void SwapBlocksMiniGameSceneObject::on_game_detached() {
    BaseMiniGameSceneObject::on_game_detached();
    control_.reset();
}

void SwapBlocksMiniGameSceneObject::load_properties() {
    // Taken before the board gets the table. With a table already there, the ready flag is left as
    // the frame's record or earlier play set it.
    const bool fresh = data_->columns.empty();
    control_ = std::make_shared<Control>();
    control_->set_saveable_data(data_);
    control_->set_callback(make_mini_game_callback(*this));
    attach_control(control_);
    if (fresh) set_ready(data_->all_placed());
}

bool SwapBlocksMiniGameSceneObject::use_item(const ItemPtr& item, const math::Point2<int>& cursor) {
    if (!control_ || !item) return true;
    // A local name, still usable after take_placed_item has removed the item from the inventory.
    const std::string name = item->object_name();
    if (!control_->place_block(name, cursor)) return true;
    // For a block named "red" the actions come from this mini-game's property path plus
    // "/on_place_block/red".
    take_placed_item("on_place_block", name);
    return true;
}

}  // namespace quill::wander_trail
