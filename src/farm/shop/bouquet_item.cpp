// An item on the bouquets screen.
#include "farm/shop/bouquet_item.h"

#include "farm/plants/inventory_item.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/io/stream.h"

namespace sun_vale {

// Stores an item's position and storage index in a stream, tests a point against its picture and
// names the item it holds. The picture, the scale factor and the held item come from the
// subclass's overrides.
BouquetItem::~BouquetItem() = default;

quill::io::OStream& BouquetItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(storage_index_);
    return out;
}

// Reads in the order save writes. The version must be consumed first, or it would end up in
// position_.x.
quill::io::IStream& BouquetItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(position_.x);
    in.read_int(position_.y);
    in.read_int(storage_index_);
    return in;
}

bool BouquetItem::hit_test(const Point& point) {
    const AnimationPtr picture = animation();
    if (!picture) return false;
    quill::kestrel::a3d::AnimationRender render;
    render.set_animation(picture);
    render.set_position(static_cast<float>(position_.x), static_cast<float>(position_.y));
    // The same product BouquetItems::draw starts from: 0.5 from scale_k() and a scale of 1.2 give
    // 0.6.
    render.scale = scale_k() * scale;
    return render.hit_test(quill::math::Point2<float>(static_cast<float>(point.x), static_cast<float>(point.y))) !=
           nullptr;
}

std::string BouquetItem::inventory_name() const {
    const InventoryItem* item = inventory_item();
    return item ? item->type_name() : std::string();
}

}  // namespace sun_vale
