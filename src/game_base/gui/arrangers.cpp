// Arrangers and the gliding item.
#include "game_base/gui/arrangers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quill::kestrel_game::gui {

namespace {

// The items are indexes into the arranger's items_, valid only during one arrange(). The height is
// that of the tallest item; the width, gaps included, is filled in by RectangleArranger alone.
struct ArrangedRow {
    std::vector<std::size_t> items;
    int width = 0;
    int height = 0;
};

// Gaps count only between rows: heights 20 and 30 with spacing 5 give 55, and no rows give 0.
int total_rows_height(const std::vector<ArrangedRow>& rows, int spacing_y) {
    int total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) total += spacing_y;
        total += rows[i].height;
    }
    return total;
}

}  // namespace

SimpleArrangerItem::SimpleArrangerItem(Setter setter, PositionGetter position_getter, SizeGetter size_getter)
    : setter_(std::move(setter)), position_getter_(std::move(position_getter)), size_getter_(std::move(size_getter)) {}

void SimpleArrangerItem::set_target(const math::Point2<int>& target) {
    target_ = target;
    // Until the first update the item jumps straight to its target, so a fresh layout appears in
    // place. Later targets are only stored, and update() glides towards them.
    if (first_ && setter_) setter_(target);
}

math::Point2<int> SimpleArrangerItem::current_position() const {
    return position_getter_ ? position_getter_() : math::Point2<int>();
}

math::Dimensions2<int> SimpleArrangerItem::size() const {
    return size_getter_ ? size_getter_() : math::Dimensions2<int>();
}

// Each call covers a tenth of the remaining way, whatever time has passed, so the speed depends on
// how often it is called. From 0 to a target of 100 the item goes to 10, then 19.
void SimpleArrangerItem::update(float /*seconds*/) {
    // Cleared even when the item is already at its target, so one idle update is enough to end the
    // jumping.
    first_ = false;
    const math::Point2<int> p = current_position();
    if (p == target_) return;
    math::Vector2<float> v(static_cast<float>(target_.x - p.x) * 0.1f, static_cast<float>(target_.y - p.y) * 0.1f);
    const float length = math::length(v);
    // With 4 pixels left the step is 0.4, which would round back to the same position. The length
    // is not 0 here, because a position equal to the target has already returned.
    if (length < 1) {
        // At least one pixel a step, so the item always arrives.
        v.x /= length;
        v.y /= length;
    }
    if (setter_) {
        setter_(math::Point2<int>(static_cast<int>(std::lround(static_cast<float>(p.x) + v.x)),
                                  static_cast<int>(std::lround(static_cast<float>(p.y) + v.y))));
    }
}

Arranger::ItemPtr Arranger::remove(const ArrangerItem* item) {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [item](const ItemPtr& held) { return held.get() == item; });
    if (found == items_.end()) return ItemPtr();
    // Taken before the erase, which invalidates the iterator. The caller gets the arranger's
    // pointer, or an empty one when the item is not held.
    ItemPtr taken = *found;
    items_.erase(found);
    return taken;
}

void Arranger::update(float seconds) {
    for (const ItemPtr& item : items_) item->update(seconds);
}

void RectangleArranger::set_layout(const math::Box2<int>& area, const math::Point2<int>& spacing, bool wrap,
                                   int align) {
    area_ = area;
    spacing_ = spacing;
    wrap_ = wrap;
    align_ = align;
}

void RectangleArranger::arrange() {
    const int width = area_.width();
    const int height = area_.height();
    std::vector<ArrangedRow> rows;
    ArrangedRow row;
    // Each size is asked for once and used in both passes, so the placing agrees with the row
    // widths measured here.
    std::vector<math::Dimensions2<int>> sizes(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const math::Dimensions2<int> size = items_[i]->size();
        sizes[i] = size;
        // In a width of 100 with spacing 10, items of 40 and 40 fill 90, and a third of 30 would
        // need 130, so it opens a new row. The check for an empty row lets an item wider than the
        // area have a row to itself.
        if (wrap_ && !row.items.empty() && row.width + spacing_.x + size.width > width) {
            rows.push_back(row);
            row = ArrangedRow();
        }
        if (!row.items.empty()) row.width += spacing_.x;
        row.items.push_back(i);
        row.width += size.width;
        row.height = std::max(row.height, size.height);
    }
    if (!row.items.empty()) rows.push_back(row);

    // Rows taller than the area give a negative offset and stick out evenly: 140 in a height of
    // 100 starts 20 above the top.
    int y = area_.min_y + (height - total_rows_height(rows, spacing_.y)) / 2;
    for (const ArrangedRow& placed : rows) {
        int x = area_.min_x;
        // 2 centres the row and 1 moves it to the right edge; other values leave it at the left.
        if (align_ == 2) {
            x = area_.min_x + (width - placed.width) / 2;
        } else if (align_ == 1) {
            x = area_.min_x + width - placed.width;
        }
        for (std::size_t index : placed.items) {
            items_[index]->set_target(math::Point2<int>(x, y));
            x += spacing_.x + sizes[index].width;
        }
        y += placed.height + spacing_.y;
    }
}

void ColumnArranger::set_layout(const math::Box2<int>& area, const math::Point2<int>& spacing, unsigned columns,
                                bool centre_last_row) {
    area_ = area;
    spacing_ = spacing;
    columns_ = columns;
    centre_last_row_ = centre_last_row;
}

void ColumnArranger::arrange() {
    // Guards the division by columns below; the items keep their earlier targets.
    if (columns_ == 0) return;
    std::vector<ArrangedRow> rows;
    std::vector<math::Dimensions2<int>> sizes(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        sizes[i] = items_[i]->size();
        if (rows.empty() || rows.back().items.size() >= columns_) rows.emplace_back();
        rows.back().items.push_back(i);
        rows.back().height = std::max(rows.back().height, sizes[i].height);
    }
    // Signed and wide, because columns_ is unsigned and would turn a negative spacing or
    // difference into a huge value.
    const std::int64_t columns = columns_;
    const std::int64_t sx = spacing_.x;
    // A column area narrower than its gaps leaves no room for cells: width 0, never a wrapped
    // unsigned width that would throw the items far away.
    const std::int64_t cell = std::max<std::int64_t>(0, (area_.width() - (columns - 1) * sx) / columns);
    std::int64_t y = area_.min_y + (area_.height() - total_rows_height(rows, spacing_.y)) / 2;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ArrangedRow& placed = rows[r];
        std::int64_t shift = 0;
        const std::int64_t n = static_cast<std::int64_t>(placed.items.size());
        // With cells of 100 and gaps of 10 in three columns, a single last item shifts by 110 into
        // the middle column, and two shift by 55.
        if (r + 1 == rows.size() && centre_last_row_ && n < columns) shift = ((sx + cell) * (columns - n)) / 2;
        for (std::size_t i = 0; i < placed.items.size(); ++i) {
            const std::size_t index = placed.items[i];
            const std::int64_t column = static_cast<std::int64_t>(i);
            // Centres the item in its cell. In an area starting at 0, column 1 of that layout
            // spans 110 to 210, so an item 40 wide goes to 140.
            const std::int64_t x =
                area_.min_x + (column + 1) * cell - cell / 2 + column * sx - sizes[index].width / 2 + shift;
            items_[index]->set_target(math::Point2<int>(static_cast<int>(x), static_cast<int>(y)));
        }
        y += placed.height + spacing_.y;
    }
}

}  // namespace quill::kestrel_game::gui
