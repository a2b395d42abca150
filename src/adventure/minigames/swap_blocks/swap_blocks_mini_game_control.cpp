// The swap-blocks board: layout from the data, hovering and swapping neighbours, the sliding
// blocks, completion and blocks brought from the inventory.
#include "adventure/minigames/swap_blocks/swap_blocks_mini_game_control.h"

#include <algorithm>

#include "adventure/minigames/frame/board_frame.h"
#include "adventure/minigames/frame/sliding_block.h"
#include "framework/graphics/image.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel::mini_games {

namespace {

// Runs a grid puzzle solved by swapping neighbouring blocks. init() opens the frame and then
// either reads the table through properties or lays out the data it was given; both ways lead to
// rebuild(), which derives grid size, pictures and readiness from the shared data. Mouse moves
// then choose a source and a target cell, a press swaps them in the data at once and starts two
// slides, and the update reports a solved board. While a cell still waits for its block, the board
// takes blocks through place_block() and ignores hovering and presses.
constexpr int kSwapMaxTableSize = 20;
// How far from the edges across a swap direction the mouse must stay, in pixels.
constexpr int kSwapEdgeMargin = 10;

}  // namespace

// An empty table counts as placed, since no cell refuses.
bool SwapBlocksMiniGameControl::SaveableData::all_placed() const {
    for (const auto& column : columns)
        for (const Cell& cell : column)
            if (!cell.placed) return false;
    return true;
}

bool SwapBlocksMiniGameControl::SaveableData::is_solved() const {
    for (const auto& column : columns)
        for (const Cell& cell : column)
            if (cell.type != cell.need_type) return false;
    return true;
}

bool SwapBlocksMiniGameControl::SaveableData::is_rectangular() const {
    // front() is read only inside the predicate, which does not run for an empty table, so that
    // case is true without touching a missing column.
    return std::all_of(columns.begin(), columns.end(),
                       [this](const std::vector<Cell>& column) { return column.size() == columns.front().size(); });
}

SwapBlocksMiniGameControl::BoardControl::BoardControl(SwapBlocksMiniGameControl* owner) : owner_(owner) {}

SwapBlocksMiniGameControl::BoardControl::~BoardControl() = default;

void SwapBlocksMiniGameControl::BoardControl::rebuild() {
    BaseMiniGameCallback* callback = owner_->callback().get();
    hold_board_placement(callback);
    const SaveableData& data = *owner_->saveable_data();
    columns_ = int(data.columns.size());
    // The row count comes from the first column and is used for the others, so the data must be
    // rectangular before it gets here.
    rows_ = data.columns.empty() ? 0 : int(data.columns.front().size());
    block_width_ = block_height_ = 0;
    // Cells chosen on the old layout may not exist in the new one, so the choice is dropped until
    // the next mouse move.
    source_ = target_ = math::Point2<int>(-1, -1);
    images_.assign(std::size_t(columns_), std::vector<CellImage>(std::size_t(rows_)));
    const auto& resources = callback ? callback->resources() : nullptr;
    for (int x = 0; x < columns_; ++x)
        for (int y = 0; y < rows_; ++y) {
            Brio::Image* image = resources ? resources->image(data.columns[x][y].type) : nullptr;
            // The block size comes from the first picture found, going down column by column, and
            // holds for the whole grid. Without a picture it stays 0 and cell_at() refuses every
            // point.
            if (image && (block_width_ == 0 || block_height_ == 0)) {
                block_width_ = image->GetWidth();
                block_height_ = image->GetHeight();
            }
            images_[x][y].image = image;
        }
    if (holder_ && callback->is_design_mode())
        holder_->set_dimensions(Dimensions(block_width_ * columns_, block_height_ * rows_));
    ready_ = data.all_placed();
    if (ready_ && callback) callback->set_skippable(true);
    // The data may already be in its solved order, so a check is asked for without waiting for a
    // swap.
    request_check();
}

bool SwapBlocksMiniGameControl::BoardControl::cell_at(const Point& point, int& column, int& row) const {
    // Points left of or above the board would divide into cell 0; a block size of 0 divides by zero.
    if (block_width_ <= 0 || block_height_ <= 0) return false;
    // With the board at (100, 50) and blocks of 64 by 64, the point (230, 60) is (130, 10) on the
    // board, so column 2, row 0. The right and lower edges are outside: in three columns x 191 is
    // the last hit. On false, column and row are left untouched.
    const Point origin = absolute_position();
    const int x = point.x - origin.x;
    const int y = point.y - origin.y;
    if (x < 0 || y < 0 || x >= block_width_ * columns_ || y >= block_height_ * rows_) return false;
    column = x / block_width_;
    row = y / block_height_;
    return true;
}

// The (-1, -1) that marks no cell fails here, so press() needs no separate test for it.
bool SwapBlocksMiniGameControl::BoardControl::in_grid(const math::Point2<int>& cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < columns_ && cell.y < rows_;
}

HandlingResult SwapBlocksMiniGameControl::BoardControl::on_event(const events::Event& event) {
    HandlingResult result;
    if (event.handler()) return result;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        hover(move->position(), event, result);
    } else if (dynamic_cast<const SelectPressEvent*>(&event)) {
        // The press brings no position of its own: it swaps the pair that the last hover() chose.
        press();
    }
    return result;
}

void SwapBlocksMiniGameControl::BoardControl::hover(const Point& point, const events::Event& /*event*/,
                                                    HandlingResult& result) {
    // Cleared before anything else, so that leaving the grid, reaching the middle of a block or
    // moving during a slide leaves no stale pair for press().
    source_ = target_ = math::Point2<int>(-1, -1);
    if (!ready_) return;
    const char* cursor = nullptr;
    int column = 0;
    int row = 0;
    if (!is_swapping() && cell_at(point, column, row)) {
        source_ = math::Point2<int>(column, row);
        const Point origin = absolute_position();
        const int cx = point.x - origin.x - column * block_width_;
        const int cy = point.y - origin.y - row * block_height_;
        // A swap is offered in the outer quarter of a block. For a width of 80, qx is 20: offsets
        // 0 to 19 point to the left neighbour and 61 to 79 to the right one.
        const int qx = block_width_ / 4;
        const int qy = block_height_ / 4;
        // Keeps the sideways strips clear of the upper and lower edges: for a height of 80, cy
        // must lie in 11 to 69.
        if (cy > kSwapEdgeMargin && block_height_ - cy > kSwapEdgeMargin) {
            if (column > 0 && cx < qx) {
                cursor = "swap_blocks_hor";
                target_ = math::Point2<int>(column - 1, row);
            } else if (column < columns_ - 1 && block_width_ - cx < qx) {
                cursor = "swap_blocks_hor";
                target_ = math::Point2<int>(column + 1, row);
            }
        }
        // Vertical swaps are tried only when no sideways one was found, so sideways wins where the
        // strips overlap. In column 0 there is no left neighbour, and the offset (15, 15) of an 80
        // by 80 block falls through to the block above, if there is one.
        if (!cursor && cx > kSwapEdgeMargin && block_width_ - cx > kSwapEdgeMargin) {
            if (row > 0 && cy < qy) {
                cursor = "swap_blocks_ver";
                target_ = math::Point2<int>(column, row - 1);
            } else if (row < rows_ - 1 && block_height_ - cy < qy) {
                cursor = "swap_blocks_ver";
                target_ = math::Point2<int>(column, row + 1);
            }
        }
    }
    show_cursor(owner_->callback().get(), cursor, result);
}

void SwapBlocksMiniGameControl::BoardControl::press() {
    if (!ready_ || is_swapping() || !in_grid(source_) || !in_grid(target_)) return;
    BaseMiniGameCallback* callback = owner_->callback().get();
    // Read at each press, so a changed duration holds from the next swap; it is 1 second when the
    // board has no holder.
    const float time = holder_ ? holder_->get_float("time", 1.0f) : 1.0f;
    CellImage& a = images_[source_.x][source_.y];
    CellImage& b = images_[target_.x][target_.y];
    const math::Point2<int> from(source_.x * block_width_, source_.y * block_height_);
    const math::Point2<int> to(target_.x * block_width_, target_.y * block_height_);
    // Each slide takes its picture before the swap below and runs from its block's old cell to the
    // new one. These two members own the slides; the cells refer to them only weakly.
    moving_a_ = std::make_shared<SlidingBlock>(from, to, time, a.image);
    moving_b_ = std::make_shared<SlidingBlock>(to, from, time, b.image);
    a.renderable = moving_a_;
    b.renderable = moving_b_;
    // Picture and slide move together to the destination cell. After swapping (0, 0) with (1, 0),
    // images_[1][0] holds the first block and the slide that is bringing it there.
    std::swap(a, b);
    if (callback) callback->sound("swap_blocks");
    SaveableData::Cell& first = owner_->saveable_data()->columns[source_.x][source_.y];
    SaveableData::Cell& second = owner_->saveable_data()->columns[target_.x][target_.y];
    // need_type belongs to the place and stays, while type and placed travel with the block. The
    // data changes before the slides end, so a save made during them already holds the finished
    // swap.
    std::swap(first.type, second.type);
    std::swap(first.placed, second.placed);
    request_check();
}

void SwapBlocksMiniGameControl::BoardControl::on_update(float seconds) {
    for (auto* moving : {&moving_a_, &moving_b_}) {
        if (!*moving) continue;
        (*moving)->update(seconds);
        // Letting go of a finished slide expires the cell's weak reference, and on_draw() returns
        // to the still picture in the same cell.
        if ((*moving)->is_finished()) moving->reset();
    }
    // check_due() is told whether the board is at rest, so that the check a swap asked for can
    // wait for its slides.
    if (!check_due(!is_swapping())) return;
    if (owner_->saveable_data()->is_solved())
        if (BaseMiniGameCallback* callback = owner_->callback().get()) callback->set_completed(true);
}

void SwapBlocksMiniGameControl::BoardControl::on_draw(Brio::Graphics& g) {
    const SaveableData& data = *owner_->saveable_data();
    for (int x = 0; x < columns_; ++x)
        for (int y = 0; y < rows_; ++y) {
            if (!data.columns[x][y].placed) continue;
            // A sliding block draws itself at its current place, though it is already filed under
            // its destination cell; the others are drawn at their cell's corner.
            if (const auto moving = images_[x][y].renderable.lock()) moving->draw(g);
            else draw_image_opaque(images_[x][y].image, &g, x * block_width_, y * block_height_);
        }
}

bool SwapBlocksMiniGameControl::BoardControl::place_block(const std::string& name, const Point& point) {
    int column = 0;
    int row = 0;
    // Once every block is placed the board takes no more, and the block stays with the caller, as
    // for a drop outside the grid.
    if (!hit_test(point) || ready_ || !cell_at(point, column, row)) return false;
    SaveableData& data = *owner_->saveable_data();
    SaveableData::Cell& cell = data.columns[column][row];
    // A waiting cell already names its block in type, so only that block fits. A refusal changes
    // nothing.
    if (cell.placed || cell.type != name) return false;
    cell.placed = true;
    // The last block placed turns hovering and pressing on and makes the game skippable, as
    // rebuild() does for a table that starts complete.
    ready_ = data.all_placed();
    if (ready_)
        if (BaseMiniGameCallback* callback = owner_->callback().get()) callback->set_skippable(true);
    return true;
}

SwapBlocksMiniGameControl::SwapBlocksMiniGameControl() : self_(std::make_shared<SwapBlocksMiniGameControl*>(this)) {}

SwapBlocksMiniGameControl::~SwapBlocksMiniGameControl() {
    // Children are not owned by the widget tree: take them off before they go.
    if (foreground_) foreground_->detach_from_parent();
    if (board_) board_->detach_from_parent();
}

void SwapBlocksMiniGameControl::on_draw(Brio::Graphics& g) { draw_image_opaque(background_, &g, 0, 0); }

void SwapBlocksMiniGameControl::init() {
    // Saved data has to be set before init(); otherwise the empty table made here marks a fresh
    // game.
    if (!data_) data_ = std::make_shared<SaveableData>();
    // The frame comes before the table because the lambda creates board_, which both branches
    // below need for the layout.
    background_ = open_board_frame(
        *this, [this]() -> Control& { return *(board_ = std::make_shared<BoardControl>(this)); }, foreground_);
    KestrelPropertyHolder* node = callback() ? callback()->properties() : nullptr;
    if (data_->columns.empty() && node) {
        const std::weak_ptr<SwapBlocksMiniGameControl*> self = self_;
        // The size defaults to 3 by 3, and each call of the updater builds the whole table again.
        node->get_vector("table_dim", math::Vector2<int>(3, 3),
                         properties::make_property_value_updater<math::Vector2<int>>([self](math::Vector2<int> size) {
                             if (const auto control = self.lock()) (*control)->build_table(size.x, size.y);
                         }));
    } else {
        board_->rebuild();
    }
}

void SwapBlocksMiniGameControl::build_table(int columns, int rows) {
    // The holders go first, since their updaters point at cells that the next line destroys.
    cell_holders_.clear();
    data_->columns.clear();
    // A size of (0, 25) becomes 1 column by 20 rows, so the table is not left empty.
    columns = std::clamp(columns, 1, kSwapMaxTableSize);
    rows = std::clamp(rows, 1, kSwapMaxTableSize);
    KestrelPropertyHolder* node = callback() ? callback()->properties() : nullptr;
    // The table gets its full size before any cell address is taken below; growing it later would
    // move the cells and leave the updaters with dangling pointers.
    data_->columns.assign(std::size_t(columns), std::vector<SaveableData::Cell>(std::size_t(rows)));
    for (int x = 0; x < columns && node; ++x)
        for (int y = 0; y < rows; ++y) {
            // The node path counts from 1 and names the row first, while the data counts from 0
            // with the column first: columns[0][2] is read from "/table/y_3/x_1".
            auto holder = std::make_shared<KestrelPropertyHolder>(
                node->name() + "/table/y_" + std::to_string(y + 1) + "/x_" + std::to_string(x + 1), node->manager_id());
            // The data outlives the holders (they go with this control), so the updaters may hold it.
            SaveableData::Cell* cell = &data_->columns[x][y];
            const std::shared_ptr<SaveableData> keep = data_;
            holder->get_string("type", "block_1",
                               properties::make_property_value_updater<std::string>(
                                   [keep, cell](std::string type) { cell->type = std::move(type); }));
            holder->get_string("need_type", "",
                               properties::make_property_value_updater<std::string>(
                                   [keep, cell](std::string type) { cell->need_type = std::move(type); }));
            // A cell without this key counts as placed, so only blocks to be brought from the
            // inventory need it.
            holder->get_bool("placed", true, properties::make_property_value_updater<bool>([keep, cell](bool placed) {
                                 cell->placed = placed;
                             }));
            cell_holders_.push_back(holder);
        }
    // Comes after the loop, because rebuild() takes pictures and readiness from the cells' values.
    if (board_) board_->rebuild();
}

bool SwapBlocksMiniGameControl::place_block(const std::string& name, const Point& point) {
    // Before init() there is no board, and the block is refused.
    return board_ && board_->place_block(name, point);
}

}  // namespace quill::kestrel::mini_games
