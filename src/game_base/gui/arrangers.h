// Arrangers: lay a list of items out in flowing rows or in equal-width columns inside a
// rectangle; the items glide to their targets themselves.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <vector>

#include "quill/math/point2.h"

namespace quill::kestrel_game::gui {

class ArrangerItem {
public:
    virtual ~ArrangerItem() = default;
    virtual void set_target(const math::Point2<int>& target) = 0;
    virtual math::Point2<int> current_position() const = 0;
    virtual math::Dimensions2<int> size() const = 0;
    virtual void update(float /*seconds*/) {}
};

// Adapts anything with a position setter and getters; until its first update a target is
// applied at once, afterwards the item covers a tenth of the remaining way per update (at
// least one pixel) and ends exactly on the target.
class SimpleArrangerItem : public ArrangerItem {
public:
    using Setter = std::function<void(const math::Point2<int>&)>;
    using PositionGetter = std::function<math::Point2<int>()>;
    using SizeGetter = std::function<math::Dimensions2<int>()>;

    SimpleArrangerItem(Setter setter, PositionGetter position_getter, SizeGetter size_getter);

    void set_target(const math::Point2<int>& target) override;
    math::Point2<int> current_position() const override;
    math::Dimensions2<int> size() const override;
    void update(float seconds) override;

    const math::Point2<int>& target() const { return target_; }

private:
    Setter setter_;
    PositionGetter position_getter_;
    SizeGetter size_getter_;
    math::Point2<int> target_;
    bool first_ = true;
};

class Arranger {
public:
    using ItemPtr = boost::shared_ptr<ArrangerItem>;

    virtual ~Arranger() = default;

    void add(const ItemPtr& item) { items_.push_back(item); }
    // Takes out the first element holding the item and answers it; empty when it is not there.
    ItemPtr remove(const ArrangerItem* item);
    void clear() { items_.clear(); }
    std::size_t count() const { return items_.size(); }
    const ItemPtr& item(std::size_t index) const { return items_[index]; }
    // Gives every item its target; nothing moves until the items are updated.
    virtual void arrange() = 0;
    void update(float seconds);

protected:
    std::vector<ItemPtr> items_;
};

// Rows flowing inside an area (wrapping when asked), the rows as a block centred vertically,
// each row aligned: 2 centre, 1 right, anything else left.
class RectangleArranger : public Arranger {
public:
    void set_layout(const math::Box2<int>& area, const math::Point2<int>& spacing, bool wrap, int align);
    void arrange() override;

private:
    math::Box2<int> area_;
    math::Point2<int> spacing_;
    bool wrap_ = false;
    int align_ = 2;
};

// A grid of `columns` equal cells per row, each item centred in its cell; a short last row may
// be centred. Zero columns arranges nothing.
class ColumnArranger : public Arranger {
public:
    void set_layout(const math::Box2<int>& area, const math::Point2<int>& spacing, unsigned columns,
                    bool centre_last_row);
    void arrange() override;

private:
    math::Box2<int> area_;
    math::Point2<int> spacing_;
    unsigned columns_ = 1;
    bool centre_last_row_ = true;
};

}  // namespace quill::kestrel_game::gui
