// A bouquet order of a farm: the products a buyer asks for, one place each, and the items the
// player put in them. The least the farm's bouquet sets and sales ask; the drawing, the matching
// of dragged items and the timed orders join it with the bouquets screen.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Farm;
class InventoryItem;
class ProductBouquetItem;

class Bouquet {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;
    using ItemPtr = boost::shared_ptr<InventoryItem>;
    using RequestPtr = boost::shared_ptr<ProductBouquetItem>;

    // Pixels of one place in a laid-out row.
    static constexpr std::int32_t kPlaceSize = 50;

    // The control name ("buqet_<n>"), the layout node and the farm.
    Bouquet(const std::string& name, const std::string& layout_node, Farm* farm);
    ~Bouquet();

    const std::string& name() const { return name_; }
    const std::string& layout_node() const { return layout_node_; }
    Farm* farm() const { return farm_; }

    // One more place asking for the item.
    void add_item(const RequestPtr& request);
    std::int32_t slot_count() const { return static_cast<std::int32_t>(requests_.size()); }
    // The request of the place (its product's name and whether it may be swapped).
    const RequestPtr& request(std::int32_t index) const { return requests_.at(std::size_t(index)); }
    // The place and its request go.
    void remove_request(std::int32_t index);
    // The item put in the place, or empty.
    const ItemPtr& slot_item(std::int32_t index) const { return slots_.at(std::size_t(index)); }
    void place_item(std::int32_t index, const ItemPtr& item) { slots_.at(std::size_t(index)) = item; }
    void clear_slot(std::int32_t index) { slots_.at(std::size_t(index)).reset(); }
    std::int32_t filled_count() const;
    // It asks for something.
    bool has_items() const { return !requests_.empty(); }

    const Point& position() const { return position_; }
    void set_position(const Point& position) { position_ = position; }
    const Dimensions& size() const { return size_; }
    // The places in one row from the position.
    void lay_out();

    // The items of the filled places leave the player's stock (marked removed); the places empty.
    void hand_over();
    // The sell prices of the requested products, added.
    std::int32_t price() const;
    // The experience of the requested products, added.
    std::int32_t experience() const;

    // Version 1: the requests as shared references, the position. Version 0 (items only) reads
    // into no request.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    std::string name_;
    std::string layout_node_;
    Farm* farm_;
    std::vector<RequestPtr> requests_;
    std::vector<ItemPtr> slots_;
    Point position_{0, 0};
    Dimensions size_{0, 0};
};

}  // namespace sun_vale
