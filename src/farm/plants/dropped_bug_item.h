// An item a killed pest dropped: it lies on the field until clicked, then goes into the farm's
// product storage beside the products, into bouquets and to the market.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "farm/base/visuals/visual_object.h"
#include "farm/plants/inventory_item.h"
#include "kestrel/a3d/animation.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class DroppedBugItem : public InventoryItem, public VisualObject {
public:
    using Point = quill::math::Point2<int>;
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    DroppedBugItem();
    ~DroppedBugItem() override;
    // The holder's updaters point into the item.
    DroppedBugItem(const DroppedBugItem&) = delete;
    DroppedBugItem& operator=(const DroppedBugItem&) = delete;

    // A drop of that name with the settings of the location's
    // "root/locations/<location>/dropped_bug_items/<name>": "price", "exp", "radius", "height",
    // "height_for_shop", bound so later edits apply. Without name or location no settings are read.
    void init(const std::string& name, const std::string& location);

    const Point& field_position() const { return field_position_; }
    void set_field_position(const Point& position) { field_position_ = position; }
    std::int32_t radius() const { return radius_; }
    const std::string& location() const { return location_; }
    std::int32_t exp() const { return exp_; }
    const Point& bouquet_position() const { return bouquet_position_; }
    void set_bouquet_position(const Point& position) { bouquet_position_ = position; }
    std::int32_t storage_index() const { return storage_index_; }
    void set_storage_index(std::int32_t index) { storage_index_ = index; }

    // "data/bug_items_a3d/<name>.a3d" of the location's resource group, asked for while there is
    // none; empty when the animation is missing.
    const Render& animation_render();
    // The heights over the animation's frame height at time 0 (measured once); 1 while the drop
    // has no frame to measure.
    float field_zoom();
    float shop_zoom();
    bool hit_test(const Point& point) const override;

    std::int32_t price() const override { return price_; }
    std::int32_t sell_price() const override { return price_; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    ShopImage make_shop_image() const override;
    // A new drop of the same name and location, lying nowhere yet.
    Ptr clone() const override;
    bool farm_inventory() const override { return true; }
    // Products and drops share the product storage.
    bool storage_full(Game& game) const override;

    // y + radius / 2.
    std::int32_t draw_priority() override;
    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    // Version 0, the base part, name, bouquet position, location, storage index, field position;
    // loading then reads the settings again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void read_settings();
    // The frame height at time 0, measured on the first call with a render; 0 without one.
    float frame_height();

    Point bouquet_position_;
    std::string name_;
    std::int32_t price_ = 0;
    std::int32_t exp_ = 1;
    float height_for_shop_ = 100.0f;
    Point field_position_;
    std::int32_t radius_ = 20;
    std::int32_t storage_index_ = -1;
    float height_ = 100.0f;
    bool box_known_ = false;
    quill::kestrel::a3d::FrameBox box_;
    std::string location_;
    Render render_;
    // Last, so it goes first and takes its updaters with it.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::DroppedBugItem, "class quill::sun_vale::DroppedBugItem")
