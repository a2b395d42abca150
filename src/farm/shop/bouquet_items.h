// One storage box of the bouquets screen: the bouquet items lying in a masked area, where new
// ones land, and the box's drawing.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
class RectanglePropertyHolder;
}  // namespace quill::kestrel

namespace sun_vale {

class BouquetItem;
class BouquetsScreen;
class Game;

class BouquetItems {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;
    using ItemPtr = boost::shared_ptr<BouquetItem>;

    // Box `number` (from 1) of the game's current location: its rectangle from
    // "root/bouquets_screen/<location>/box_<number>", its picture and mask from
    // "data/bouquets_shop/<location>/storadge_<number>[_mask]".
    BouquetItems(Game& game, std::int32_t capacity, std::int32_t number, BouquetsScreen* owner);
    ~BouquetItems();
    BouquetItems(const BouquetItems&) = delete;
    BouquetItems& operator=(const BouquetItems&) = delete;

    // Puts the item on top; one without a place (storage index −1, or outside the mask) moves to
    // the most spread-out of a few random points.
    void add_item(const ItemPtr& item);
    // Removes every entry holding this very item.
    void remove_item(const ItemPtr& item);
    const std::vector<ItemPtr>& items() const { return items_; }
    std::int32_t number() const { return number_; }
    std::int32_t capacity() const { return capacity_; }
    BouquetsScreen* owner() const { return owner_; }
    const Point& position() const { return position_; }
    const Dimensions& dimensions() const { return dimensions_; }
    void set_rect(const Point& position, const Dimensions& dimensions);
    // Pictures given by the caller (tests, the designer); empty ones are dropped.
    void set_image(const boost::shared_ptr<Brio::Image>& image) { image_ = image; }
    void set_mask(const boost::shared_ptr<Brio::Image>& mask) { mask_ = mask; }
    const Point& area_position() const { return area_position_; }
    std::int32_t area_radius() const { return area_radius_; }
    float zoom_selected() const { return zoom_selected_; }

    // Inside the rectangle (right and bottom edges outside) and on a visible pixel of the mask,
    // else of the picture; any point of the rectangle without both.
    bool contains_point(const Point& point) const;
    // A random point the mask accepts; the rectangle's centre when a bounded search finds none.
    Point random_point() const;
    // Of a first random point and 20 more, the one farthest from the items lying here.
    Point free_point() const;
    // The candidate farthest from the items (whole-pixel distances, 1000 in an empty box); the
    // first one unless a later one is farther, the earliest among equals.
    Point choose_free_point(const std::vector<Point>& candidates) const;
    // Items equal to the selected one move to the top, keeping their order.
    void bring_to_front(const ItemPtr& selected);
    // Every frame, with the item the place nearest the cursor asks for: its kind lies on top.
    void update(const ItemPtr& selected) { bring_to_front(selected); }
    // Whether an item dropped at the point may lie here.
    bool accepts(const Point& point) const { return contains_point(point); }
    // Lays the item where it stands (a free point when that is outside the mask).
    void insert(const ItemPtr& item);
    void draw(Brio::Graphics& g, const ItemPtr& selected);

private:
    Point random_rect_point() const;
    // The smallest whole-pixel distance from the point to an item; 1000 in an empty box.
    std::int32_t spread(const Point& point) const;

    Game& game_;
    std::vector<ItemPtr> items_;
    BouquetsScreen* owner_;
    Point area_position_{0, 0};
    std::int32_t area_radius_ = 0;
    float zoom_selected_ = 1.0f;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> screen_holder_;
    std::unique_ptr<quill::kestrel::RectanglePropertyHolder> box_holder_;
    boost::shared_ptr<Brio::Image> image_;
    boost::shared_ptr<Brio::Image> mask_;
    std::int32_t number_;
    Point position_{0, 0};
    Dimensions dimensions_{0, 0};
    std::int32_t capacity_;
};

}  // namespace sun_vale
