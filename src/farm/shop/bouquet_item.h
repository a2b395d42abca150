// An item on the bouquets screen: a product or a dropped pest item lying in a storage box or put
// into a bouquet's place, and also what a place asks for.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

#include "quill/io/object.h"
#include "quill/math/point2.h"

namespace quill::kestrel::a3d {
class Animation;
}

namespace sun_vale {

class Game;
class InventoryItem;

class BouquetItem : public quill::io::Object {
public:
    using Point = quill::math::Point2<int>;
    using AnimationPtr = boost::shared_ptr<quill::kestrel::a3d::Animation>;

    ~BouquetItem() override;

    // Version 0, the position and the storage index; subclasses write their own version first.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // The picture, cached at first use; empty when there is none.
    virtual AnimationPtr animation() = 0;
    // Drawn faintly in an empty place that asks for this item.
    virtual AnimationPtr hint_animation() = 0;
    // Drawing factor in the shop: the height for the shop over the picture's height.
    virtual float scale_k() { return 1.0f; }
    // Pick-up radius in pixels.
    virtual std::int32_t radius() = 0;
    // The picture hit at the item's position with scale scale_k() × scale; false without one.
    virtual bool hit_test(const Point& point);
    // Whether the other matches this one as a place's request.
    virtual bool equal(const BouquetItem& other) const = 0;
    // The held item's sell price.
    virtual std::int32_t price() const = 0;
    virtual void mark_removed() = 0;
    // Product places ask for items with true; bonus places for items with false.
    virtual bool need_for_bouquet() const { return true; }
    virtual void mark_removed_if_any() = 0;
    virtual std::string inventory_item_name() const = 0;
    // Hands the held item back to the game's inventory.
    virtual void return_to_inventory(Game& game) = 0;
    // Remembers the position and the box in the held item.
    virtual void set_box(std::int32_t /*number*/) {}
    virtual InventoryItem* inventory_item() const = 0;
    // The level aids may place it by themselves: products yes, pest items no.
    virtual bool is_available() const { return need_for_bouquet(); }
    // A frame drawn around the place; empty in the base.
    virtual AnimationPtr frame_animation() { return AnimationPtr(); }

    const Point& position() const { return position_; }
    void set_position(const Point& position) { position_ = position; }
    // The held item's type name ("product", "bug_item"); empty without one.
    std::string inventory_name() const;
    // −1: no remembered place, a box chooses one.
    std::int32_t storage_index() const { return storage_index_; }
    void set_storage_index(std::int32_t index) { storage_index_ = index; }

    // Drawing factor in the boxes; not saved.
    float scale = 1.0f;

protected:
    BouquetItem() = default;

private:
    Point position_{0, 0};
    std::int32_t storage_index_ = 0;
};

}  // namespace sun_vale
