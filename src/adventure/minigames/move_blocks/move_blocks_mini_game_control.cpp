// The move-blocks board: blocks from the level, dragging along the grid, the user's block sliding
// out and completion.
#include "adventure/minigames/move_blocks/move_blocks_mini_game_control.h"

#include <cstdlib>

#include "adventure/minigames/frame/board_frame.h"
#include "adventure/minigames/frame/sliding_block.h"
#include "framework/graphics/image.h"
#include "game_base/helpers/utils.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel::mini_games {

namespace {

// A quarter turn clockwise: vertical blocks use their horizontal picture turned.
constexpr float kMoveQuarterTurn = 1.5707964f;

// Gives -1, 0 or 1, used as a direction along an axis.
int move_sign(int value) { return (value > 0) - (value < 0); }

// Text of nothing but blanks gives an empty string. Past that test a non-blank character exists,
// so find_last_not_of cannot fail.
std::string move_trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits at semicolons and trims: "a_1; b_2;;" gives "a_1" and "b_2". For the last piece end is
// npos, and substr cuts the huge count down to the rest of the text.
std::vector<std::string> move_pieces_of(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        const std::string piece = move_trimmed(text.substr(start, end - start));
        // An empty text holds no block; empty pieces between separators name nothing.
        if (!piece.empty()) pieces.push_back(piece);
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

// Only the block's first cell, its left or top one, is compared with the target; length and
// direction play no part.
bool MoveBlocksMiniGameControl::SaveableData::is_solved() const {
    for (const Item& item : items)
        if (item.name == user_block && item.ix == target_x && item.iy == target_y) return true;
    return false;
}

MoveBlocksMiniGameControl::BoardControl::BoardControl(MoveBlocksMiniGameControl* owner) : owner_(owner) {}

MoveBlocksMiniGameControl::BoardControl::~BoardControl() = default;

// Derives the board's drawing state from the saved data, which must exist by now. Any drag is
// abandoned and blocks_ is made anew with one entry per item, so the same index serves both lists.
void MoveBlocksMiniGameControl::BoardControl::rebuild() {
    BaseMiniGameCallback* callback = owner_->callback().get();
    hold_board_placement(callback);
    const SaveableData& data = *owner_->saveable_data();
    // The size comes from the first picture found and stays 0 when there is none; drag then
    // refuses to move anything.
    cell_width_ = cell_height_ = 0;
    width_ = data.width;
    height_ = data.height;
    dragged_ = -1;
    occupancy_.clear();
    blocks_.assign(data.items.size(), Block());
    const auto& resources = callback ? callback->resources() : nullptr;
    for (std::size_t i = 0; i < data.items.size(); ++i) {
        const SaveableData::Item& item = data.items[i];
        // The length is part of the picture's name: "red" with length 3 asks for "red_3". A block
        // without a picture is neither drawn nor found by block_at.
        Brio::Image* image = resources ? resources->image(item.name + "_" + std::to_string(item.length)) : nullptr;
        // Every block's picture is drawn horizontal, one cell high; a vertical one is turned. So
        // its height is the cell, whichever way the block lies.
        if (image && cell_width_ == 0 && cell_height_ == 0) cell_width_ = cell_height_ = image->GetHeight();
        // The slide out is one picture length towards the target: a block 200 pixels wide at ix 0
        // with its target at ix 4 in the same row gets (200, 0). It has to be worked out here,
        // before the block arrives, because at the target both differences are 0.
        if (image && item.name == data.user_block) {
            exit_offset_ = math::Vector2<int>(image->GetWidth() * move_sign(data.target_x - item.ix),
                                              image->GetHeight() * move_sign(data.target_y - item.iy));
        }
        blocks_[i].image = image;
    }
    if (holder_ && callback->is_design_mode())
        holder_->set_dimensions(Dimensions(cell_width_ * width_, cell_height_ * height_));
    // Leads to a solved test in on_update, so a restored board that is already solved can complete
    // without another move.
    request_check();
}

// Takes board pixels and returns the index of the first block hit, or -1. Pictures are horizontal,
// so width and height swap for a vertical block: a 100 by 50 picture covers 50 by 100. The right
// and bottom edges are excluded, so neighbours do not share a pixel.
int MoveBlocksMiniGameControl::BoardControl::block_at(const Point& point) const {
    const auto& items = owner_->saveable_data()->items;
    for (std::size_t i = 0; i < items.size() && i < blocks_.size(); ++i) {
        const Brio::Image* image = blocks_[i].image;
        if (!image) continue;
        const int x = items[i].ix * cell_width_;
        const int y = items[i].iy * cell_height_;
        const bool hor = items[i].is_horizontal();
        const int w = hor ? image->GetWidth() : image->GetHeight();
        const int h = hor ? image->GetHeight() : image->GetWidth();
        if (point.x >= x && point.y >= y && point.x < x + w && point.y < y + h) return int(i);
    }
    return -1;
}

// Builds the table from the items, indexed [x][y] and including the dragged block's own cells.
// Negative dimensions are raised to 0, as they would turn into enormous unsigned sizes.
void MoveBlocksMiniGameControl::BoardControl::fill_occupancy() {
    occupancy_.assign(std::size_t(std::max(width_, 0)), std::vector<bool>(std::size_t(std::max(height_, 0)), false));
    // Only cells inside the grid are marked: a block lying partly or wholly outside it (or a grid
    // of no cells) would write past the table.
    const auto mark = [this](int x, int y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) occupancy_[x][y] = true;
    };
    for (const SaveableData::Item& item : owner_->saveable_data()->items) {
        if (item.is_horizontal()) {
            for (int x = item.ix; x < std::min(item.ix + item.length, width_); ++x) mark(x, item.iy);
        } else {
            for (int y = item.iy; y < std::min(item.iy + item.length, height_); ++y) mark(item.ix, y);
        }
    }
}

// Tests the single cell just past the block's end, so its own marked cells do not matter. A
// horizontal block at ix 1 with length 2 looks at x 3 going forward and x 0 going back. The table
// must be current, see fill_occupancy.
bool MoveBlocksMiniGameControl::BoardControl::can_move(int index, bool forward) const {
    const auto& items = owner_->saveable_data()->items;
    if (index < 0 || std::size_t(index) >= items.size()) return false;
    const SaveableData::Item& item = items[index];
    int x = item.ix;
    int y = item.iy;
    if (item.is_horizontal()) x = forward ? item.ix + item.length : item.ix - 1;
    else y = forward ? item.iy + item.length : item.iy - 1;
    // As unsigned, -1 becomes a huge number, so one comparison rejects both sides of the grid.
    if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return false;
    // The table is empty outside a drag, since drop and rebuild clear it; the answer is then no.
    if (std::size_t(x) >= occupancy_.size() || std::size_t(y) >= occupancy_[x].size()) return false;
    return !occupancy_[x][y];
}

HandlingResult MoveBlocksMiniGameControl::BoardControl::on_event(const events::Event& event) {
    HandlingResult result;
    // Once the slide out has begun the board takes no more input.
    if (event.handler() || exit_) return result;
    BaseMiniGameCallback* callback = owner_->callback().get();
    if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
        if (callback) callback->sound("move_blocks_click");
        const Point origin = absolute_position();
        // The hit test needs board coordinates, while anchor_ stays in those of the event because
        // drag subtracts it from later event positions.
        dragged_ = block_at(Point(press->position().x - origin.x, press->position().y - origin.y));
        anchor_ = press->position();
        if (dragged_ >= 0) fill_occupancy();
    } else if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        drag(move->position(), result);
    } else if (dynamic_cast<const SelectReleaseEvent*>(&event)) {
        // drop resets dragged_, so the index is kept for after_move.
        const int index = dragged_;
        drop();
        if (index >= 0) after_move(index);
    }
    return result;
}

// The mouse's distance from the anchor along the block's axis is split in two: whole cells go into
// the item's ix or iy, and the rest becomes the pixel offset used for drawing. Without a drag only
// the cursor is updated.
void MoveBlocksMiniGameControl::BoardControl::drag(const Point& mouse, HandlingResult& result) {
    BaseMiniGameCallback* callback = owner_->callback().get();
    const Point origin = absolute_position();
    const int under = dragged_ >= 0 ? dragged_ : block_at(Point(mouse.x - origin.x, mouse.y - origin.y));
    show_cursor(callback, under >= 0 ? "hand" : nullptr, result);
    if (dragged_ < 0) return;
    SaveableData::Item& item = owner_->saveable_data()->items[dragged_];
    const bool hor = item.is_horizontal();
    int offset = hor ? mouse.x - anchor_.x : mouse.y - anchor_.y;
    bool crossed = false;
    if (offset != 0) {
        const int size = hor ? cell_width_ : cell_height_;
        // When blocked, the block rests on its cell and the anchor stays put, so it starts back
        // only once the mouse is on the other side of the anchor.
        if (size <= 0 || !can_move(dragged_, offset > 0)) {
            offset = 0;
        } else {
            const int step = move_sign(offset);
            int& cell = hor ? item.ix : item.iy;
            int& anchor = hor ? anchor_.x : anchor_.y;
            // Goes one cell at a time so that a fast mouse cannot carry the block through another.
            // With cells of 50 and an offset of 120, two free steps leave an offset of 20 and the
            // anchor 100 further on; if the second cell is taken, the offset becomes 0 after the
            // first step.
            while (std::abs(offset) >= size) {
                cell += step;
                offset -= size * step;
                anchor += size * step;
                crossed = true;
                // Frees the cell just left and marks the one entered; with the old table a move
                // back would find the block's own former cell taken.
                fill_occupancy();
                if (offset != 0 && !can_move(dragged_, offset > 0)) offset = 0;
            }
        }
    }
    blocks_[dragged_].offset = offset;
    if (crossed) after_move(dragged_);
}

// Ends a drag by settling the block on a cell: with cells of 50, an offset of 30 moves it one cell
// on and 20 lets it fall back. No free-cell test is needed, because drag stores a nonzero offset
// only when the next cell that way is free.
void MoveBlocksMiniGameControl::BoardControl::drop() {
    if (dragged_ < 0 || exit_) return;
    SaveableData::Item& item = owner_->saveable_data()->items[dragged_];
    Block& block = blocks_[dragged_];
    const int size = item.is_horizontal() ? cell_width_ : cell_height_;
    if (block.offset != 0 && std::abs(block.offset) >= size / 2)
        (item.is_horizontal() ? item.ix : item.iy) += move_sign(block.offset);
    block.offset = 0;
    dragged_ = -1;
    occupancy_.clear();
}

// Does nothing until the user's block stands on the target, then ends the drag and starts the
// slide out.
void MoveBlocksMiniGameControl::BoardControl::after_move(int index) {
    const SaveableData& data = *owner_->saveable_data();
    if (!data.is_solved() || index < 0 || std::size_t(index) >= data.items.size()) return;
    request_check();
    const SaveableData::Item& item = data.items[index];
    // The board's own position is added because the slide is drawn by the owning control and not
    // by the board.
    const Point at = position();
    const math::Point2<int> start(item.ix * cell_width_ + at.x, item.iy * cell_height_ + at.y);
    // Must come before exit_ is set, since drop returns early once a slide exists and dragged_
    // would stay set.
    drop();
    BaseMiniGameCallback* callback = owner_->callback().get();
    KestrelPropertyHolder* node = callback ? callback->properties() : nullptr;
    const float time = node ? node->get_float("time", 1.0f) : 1.0f;
    exit_ = std::make_shared<SlidingBlock>(start, math::Point2<int>(start.x + exit_offset_.x, start.y + exit_offset_.y),
                                           time, blocks_[index].image);
    // on_draw skips a block whose renderable is alive, so the picture is not drawn both in its
    // cell and sliding.
    blocks_[index].renderable = exit_;
}

void MoveBlocksMiniGameControl::BoardControl::on_update(float seconds) {
    // The finished flag is kept once set, so the slide is not advanced past its end.
    if (exit_ && !exit_finished_) {
        exit_->update(seconds);
        if (exit_->is_finished()) exit_finished_ = true;
    }
    if (!check_due(exit_finished_)) return;
    // Tested again because rebuild also asks for a check, usually on a board that is not solved
    // yet.
    if (owner_->saveable_data()->is_solved())
        if (BaseMiniGameCallback* callback = owner_->callback().get()) callback->set_completed(true);
}

void MoveBlocksMiniGameControl::BoardControl::on_draw(Brio::Graphics& g) {
    const auto& items = owner_->saveable_data()->items;
    for (std::size_t i = 0; i < items.size() && i < blocks_.size(); ++i) {
        const Block& block = blocks_[i];
        if (!block.image || block.renderable.lock()) continue;
        const SaveableData::Item& item = items[i];
        if (item.is_horizontal()) {
            draw_image_opaque(block.image, &g, item.ix * cell_width_ + block.offset, item.iy * cell_height_);
        } else {
            // The picture is placed one cell higher and turned about its bottom left corner, which
            // lies on the top left corner of the block's cell. With cells of 50 and iy 2 it is
            // placed at y 50 and turns about y 100, so it then hangs down from there.
            draw_image_rotated_with_alpha(block.image, &g, float(item.ix * cell_width_),
                                          float(item.iy * cell_height_ - cell_height_ + block.offset), 1.0f,
                                          kMoveQuarterTurn, 0.0f, float(cell_height_), 0);
        }
    }
}

// self_ is the only strong reference to this pointer holder; init gives weak copies to the
// property updaters, which find nothing once the control is destroyed.
MoveBlocksMiniGameControl::MoveBlocksMiniGameControl() : self_(std::make_shared<MoveBlocksMiniGameControl*>(this)) {}

MoveBlocksMiniGameControl::~MoveBlocksMiniGameControl() {
    // The board keeps a plain pointer to this control, so it must not stay in the control tree
    // after it.
    if (foreground_) foreground_->detach_from_parent();
    if (board_) board_->detach_from_parent();
}

void MoveBlocksMiniGameControl::on_update(float /*seconds*/) {
    // Updaters only raise the flag, so several changed properties cost one rebuild in the next
    // frame.
    if (!rebuild_requested_ || !board_) return;
    rebuild_requested_ = false;
    board_->rebuild();
}

void MoveBlocksMiniGameControl::on_draw(Brio::Graphics& g) {
    draw_image_opaque(background_, &g, 0, 0);
    // Drawn here, above the background, in the coordinates after_move prepared with the board's
    // position included.
    if (board_ && board_->exit()) board_->exit()->draw(g);
}

void MoveBlocksMiniGameControl::init() {
    if (!data_) data_ = std::make_shared<SaveableData>();
    background_ = open_board_frame(
        *this, [this]() -> Control& { return *(board_ = std::make_shared<BoardControl>(this)); }, foreground_);
    KestrelPropertyHolder* node = callback() ? callback()->properties() : nullptr;
    // The level is read only when no blocks are held yet; a restored record keeps the positions
    // the player reached.
    if (data_->items.empty() && node) {
        const std::weak_ptr<MoveBlocksMiniGameControl*> self = self_;
        const auto with = [self](const auto& apply) {
            if (const auto control = self.lock()) apply(**control);
        };
        node->get_string("user_block", "",
                         properties::make_property_value_updater<std::string>([with](std::string name) {
                             with([&name](MoveBlocksMiniGameControl& c) { c.data_->user_block = name; });
                         }));
        node->get_point("target", Point(0, 0),
                        properties::make_property_value_updater<math::Point2<int>>([with](math::Point2<int> target) {
                            with([&target](MoveBlocksMiniGameControl& c) {
                                c.data_->target_x = target.x;
                                c.data_->target_y = target.y;
                            });
                        }));
        node->get_vector("table_dim", math::Vector2<int>(3, 3),
                         properties::make_property_value_updater<math::Vector2<int>>([with](math::Vector2<int> size) {
                             with([&size](MoveBlocksMiniGameControl& c) {
                                 c.data_->width = size.x;
                                 c.data_->height = size.y;
                                 // The board holds its own copy of the dimensions, which only
                                 // rebuild refreshes.
                                 c.rebuild_requested_ = true;
                             });
                         }));
        node->get_string("items", "", properties::make_property_value_updater<std::string>([with](std::string text) {
                             with([&text](MoveBlocksMiniGameControl& c) { c.build_items(text); });
                         }));
    }
    // Built at once, so the board is ready before the first frame; clearing the flag then keeps
    // the updaters' requests from causing a second rebuild.
    board_->rebuild();
    rebuild_requested_ = false;
}

void MoveBlocksMiniGameControl::build_items(const std::string& text) {
    // The old holders go first, because their updaters write into the items by index and the list
    // is about to change.
    item_holders_.clear();
    data_->items.clear();
    KestrelPropertyHolder* node = callback() ? callback()->properties() : nullptr;
    const std::vector<std::string> pieces = move_pieces_of(text);
    // Sized in full before any holder is made, so each updater finds its entry when it reports a
    // value.
    data_->items.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size() && node; ++i) {
        SaveableData::Item& item = data_->items[i];
        item.name = pieces[i];
        // The shortened name chooses the picture and is compared with user_block, while the full
        // piece still names the settings node. Blocks with separate settings can so share one
        // picture.
        kestrel_game::utils::strip_name_number(item.name);
        const std::string path = node->name() + "/items/" + pieces[i];
        auto holder = std::make_shared<KestrelPropertyHolder>(path, node->manager_id());
        // The holders go with this control, and their updaters with them.
        holder->get_int("length", 2, properties::make_property_value_updater<int>([this, i](int length) {
                            // The length is part of the picture's name, so a change needs a
                            // rebuild; direction and cell are read from the item at each draw.
                            if (i < data_->items.size()) data_->items[i].length = length;
                            rebuild_requested_ = true;
                        }));
        holder->get_string("dir", "hor",
                           properties::make_property_value_updater<std::string>([this, i](std::string dir) {
                               if (i < data_->items.size()) data_->items[i].dir = std::move(dir);
                           }));
        holder->get_int("ix", 0, properties::make_property_value_updater<unsigned int>([this, i](unsigned int x) {
                            if (i < data_->items.size()) data_->items[i].ix = int(x);
                        }));
        holder->get_int("iy", 0, properties::make_property_value_updater<unsigned int>([this, i](unsigned int y) {
                            if (i < data_->items.size()) data_->items[i].iy = int(y);
                        }));
        // callback() cannot be null here: node came from it, and the loop does not run without a
        // node.
        if (callback()->is_design_mode() && properties::property_selecters())
            properties::set_selecter(path, "dir", properties::make_strings_selecter("hor; ver", false, false, false));
        item_holders_.push_back(holder);
    }
    // Until that rebuild blocks_ may differ in size from the items, which is why on_draw and
    // block_at stop at the shorter of the two.
    rebuild_requested_ = true;
}

}  // namespace quill::kestrel::mini_games
