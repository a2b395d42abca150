// One storage box of the bouquets screen.
#include "farm/shop/bouquet_items.h"

#include <algorithm>
#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "farm/rules/game.h"
#include "farm/shop/bouquet_item.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Draws of a random point before the box gives up on its mask.
constexpr int kRandomPointTries = 1000;
// Random points besides the first that a free point is chosen from.
constexpr int kFreePointCandidates = 20;
// Starting value for the nearest distance in spread, so it is also the cap: an item 1400 pixels
// away counts as 1000.
constexpr std::int32_t kEmptyBoxSpread = 1000;

// Both sides are cast before dividing, since an integer division would drop the fraction.
float box_draw() { return static_cast<float>(platform::rand()) / static_cast<float>(platform::rand_max); }

// Adds a half and cuts off the rest: 2.4 gives 2, 2.5 gives 3. The cast cuts toward zero, so this
// rounding holds for non-negative values.
std::int32_t box_half_up(float x) { return static_cast<std::int32_t>(x + 0.5f); }

// Draws through a temporary render centred on nothing but the item's own position; an item without
// a picture is skipped.
void draw_box_item(Brio::Graphics& g, BouquetItem& item, float scale) {
    const BouquetItem::AnimationPtr picture = item.animation();
    if (!picture) return;
    quill::kestrel::a3d::AnimationRender render;
    render.set_animation(picture);
    render.set_position(static_cast<float>(item.position().x), static_cast<float>(item.position().y));
    render.scale = scale;
    render.render(g);
}

}  // namespace

BouquetItems::BouquetItems(Game& game, std::int32_t capacity, std::int32_t number, BouquetsScreen* owner)
    : game_(game), owner_(owner), number_(number), capacity_(capacity) {
    using quill::properties::make_value_updater;
    screen_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/bouquets_screen", true);
    const std::string& location = game_.current_location();
    const std::string box = "data/bouquets_shop/" + location + "/storadge_" + std::to_string(number);
    image_ = SVResourceManager::instance().get_image(location, box);
    mask_ = SVResourceManager::instance().get_image(location, box + "_mask");
    box_holder_ = std::make_unique<quill::kestrel::RectanglePropertyHolder>(
        "root/bouquets_screen/" + location + "/box_" + std::to_string(number), true);
    // The picture's size replaces the one in the layout, and must do so before dimensions_ is
    // copied from the holder below.
    if (image_) box_holder_->set_dimensions(Dimensions(image_->GetWidth(), image_->GetHeight()));
    position_ = box_holder_->position();
    dimensions_ = box_holder_->dimensions();
    // Without a skin the area keeps its zero position and radius.
    if (quill::kestrel::Skin* skin = quill::kestrel::skin()) {
        area_position_ = skin->position("root/bouquets_screen/area");
        area_radius_ = static_cast<std::int32_t>(skin->float_value("root/bouquets_screen/area", "radius", 0.0f));
    }
    // The updater holds the address of zoom_selected_, so the box must stay where it was built;
    // the header deletes copying.
    zoom_selected_ = screen_holder_->get_float("zoom_selected", 1.0f, make_value_updater(&zoom_selected_));
}

BouquetItems::~BouquetItems() {
    // The holder's updater writes into the box.
    screen_holder_.reset();
}

// The holder is changed along with the copies because draw reads both values back from it;
// changing only the copies would last until the next frame.
void BouquetItems::set_rect(const Point& position, const Dimensions& dimensions) {
    box_holder_->set_position(position);
    box_holder_->set_dimensions(dimensions);
    position_ = position;
    dimensions_ = dimensions;
}

// With position 100 and width 50, x from 100 to 149 is inside and 150 is not.
bool BouquetItems::contains_point(const Point& p) const {
    if (p.x < position_.x || p.x >= position_.x + dimensions_.width || p.y < position_.y ||
        p.y >= position_.y + dimensions_.height)
        return false;
    Brio::Image* picture = mask_ ? mask_.get() : image_.get();
    if (!picture) return true;
    const std::int32_t x = p.x - position_.x;
    const std::int32_t y = p.y - position_.y;
    // The rectangle can be larger than the picture, for instance after set_rect or with a smaller
    // mask. Points beyond the picture are refused before a pixel is read.
    if (x >= picture->GetWidth() || y >= picture->GetHeight()) return false;
    return picture->GetPixel(x, y).mAlpha > 0;
}

// The first draw sets the height and the second the width. With position 100 and width 50, a draw
// of 0.5 gives x 125; a draw of 1 gives 150, on the outside edge, which contains_point refuses.
BouquetItems::Point BouquetItems::random_rect_point() const {
    const float r1 = box_draw();
    const float r2 = box_draw();
    return Point(box_half_up(static_cast<float>(dimensions_.width) * r2 + static_cast<float>(position_.x)),
                 box_half_up(static_cast<float>(dimensions_.height) * r1 + static_cast<float>(position_.y)));
}

// Draws from the whole rectangle until contains_point agrees, so accepted points spread over the
// visible pixels. The centre returned at the end is not tested against the mask.
BouquetItems::Point BouquetItems::random_point() const {
    for (int i = 0; i < kRandomPointTries; ++i) {
        const Point p = random_rect_point();
        if (contains_point(p)) return p;
    }
    // A mask that accepts no pixel would keep the search going for ever.
    return Point(position_.x + dimensions_.width / 2, position_.y + dimensions_.height / 2);
}

std::int32_t BouquetItems::spread(const Point& p) const {
    std::int32_t nearest = kEmptyBoxSpread;
    for (const ItemPtr& item : items_) {
        const double dx = item->position().x - p.x;
        const double dy = item->position().y - p.y;
        // The cast drops the fraction: offsets 3 and 4 give 5, offsets 1 and 1 give 1.
        nearest = std::min(nearest, static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy)));
    }
    return nearest;
}

BouquetItems::Point BouquetItems::free_point() const {
    std::vector<Point> candidates;
    // The bound is inclusive: the first point plus kFreePointCandidates more, 21 in all.
    for (int i = 0; i <= kFreePointCandidates; ++i) candidates.push_back(random_point());
    return choose_free_point(candidates);
}

// For later candidates with spreads 25, 60 and 60, the first 60 wins, because an equal distance
// does not replace it. In an empty box each spread is 1000, so the second candidate is taken. An
// empty list falls back to one random point.
BouquetItems::Point BouquetItems::choose_free_point(const std::vector<Point>& candidates) const {
    if (candidates.empty()) return random_point();
    // The first candidate stands with distance 0: a later one must be farther than that.
    Point best = candidates.front();
    std::int32_t best_spread = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const std::int32_t distance = spread(candidates[i]);
        if (distance > best_spread) {
            best = candidates[i];
            best_spread = distance;
        }
    }
    return best;
}

void BouquetItems::add_item(const ItemPtr& item) {
    if (!item) return;
    // Taking the item out first keeps it from being listed twice, and keeps its old position from
    // counting in the search for a free point.
    remove_item(item);
    // An index of -1 asks for a new point whatever the position says; otherwise the position is
    // kept if the mask accepts it.
    if (item->storage_index() == -1 || !contains_point(item->position())) item->set_position(free_point());
    // Called once the position is final, since set_box may remember it together with the box
    // number.
    item->set_box(number_);
    items_.push_back(item);
}

void BouquetItems::insert(const ItemPtr& item) {
    if (!item) return;
    // Dropped here on purpose: it keeps its point unless the mask refuses it.
    item->set_storage_index(number_);
    // The box number is not -1, so add_item now moves the item only if its point lies outside the
    // mask.
    add_item(item);
}

void BouquetItems::remove_item(const ItemPtr& item) {
    // Compares pointers, not equal(), so other items of the same kind stay. An item that is not
    // here changes nothing.
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}

void BouquetItems::bring_to_front(const ItemPtr& selected) {
    if (!selected) return;
    // Items that differ from the selected one go to the front of the list, which is drawn first.
    // With A selected, A1 B A2 C becomes B C A1 A2. A plain partition could shuffle items within a
    // kind, and this runs each frame through update.
    std::stable_partition(items_.begin(), items_.end(), [&](const ItemPtr& item) { return !item->equal(*selected); });
}

void BouquetItems::draw(Brio::Graphics& g, const ItemPtr& selected) {
    quill::ProfileScope scope("BouquetItems::draw");
    // Refreshes the copies that contains_point and the random points use, so they follow changes
    // made in the holder.
    position_ = box_holder_->position();
    dimensions_ = box_holder_->dimensions();
    if (image_) {
        g.DrawImage(image_.get(), position_.x, position_.y);
    } else {
        const Brio::Color previous = g.GetColor();
        g.SetColor(Brio::Color(255, 255, 255, 100));
        g.FillRect(position_.x, position_.y, dimensions_.width, dimensions_.height);
        g.SetColor(previous);
    }
    for (const ItemPtr& item : items_) {
        const float scale = item->scale_k() * item->scale;
        // The zoom goes to each item equal to the selected one, not just to that very object. It
        // applies to this drawing only: 0.6 with a zoom of 1.5 is drawn at 0.9, and item->scale
        // stays unchanged.
        draw_box_item(g, *item, selected && selected->equal(*item) ? scale * zoom_selected_ : scale);
    }
}

}  // namespace sun_vale
