// A prize lying on the field: clicked, it gives its value as experience, money or water,
// chosen from its name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "farm/base/visuals/visual_object.h"
#include "farm/plants/inventory_item.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class DroppedItem : public InventoryItem, public VisualObject {
public:
    using Point = quill::math::Point2<int>;
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    static constexpr std::int32_t kRadius = 20;

    DroppedItem();
    ~DroppedItem() override;
    // The holder's updaters point into the item.
    DroppedItem(const DroppedItem&) = delete;
    DroppedItem& operator=(const DroppedItem&) = delete;

    // The prize of that name: the folders of "root/dropped_items/dropped_item_folder", then
    // "image" (an animation "<folder_a3d><image>.a3d" of the group "common", made into the
    // render when it exists) and "value" (the current value as default) of
    // "root/dropped_items/<name>", both following later edits.
    void init(const std::string& name);

    const Point& field_position() const { return field_position_; }
    void set_field_position(const Point& position) { field_position_ = position; }
    std::int32_t value() const { return value_; }
    std::int32_t radius() const { return kRadius; }
    const Render& render() const { return render_; }
    const std::string& a3d_folder() const { return a3d_folder_; }
    bool hit_test(const Point& point) const override;

    std::int32_t price() const override { return 0; }
    std::int32_t sell_price() const override { return 0; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    ShopImage make_shop_image() const override { return ShopImage(); }
    // A new prize of the same name, lying nowhere yet.
    Ptr clone() const override;
    bool tradeable() const override { return false; }

    // With a render: y - h + h / 2, h being the rounded height of its screen box; else y.
    std::int32_t draw_priority() override;
    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    // Version 1, the base part, name, field position, value (a version-0 record has one more
    // byte before the value). Loading then runs init, so a value in the settings wins.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void take_image(const std::string& image);

    std::string name_;
    std::string image_folder_;
    std::string a3d_folder_;
    Point field_position_;
    std::int32_t value_ = 0;
    Render render_;
    // Last, so it goes first and takes its updaters with it.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::DroppedItem, "class quill::sun_vale::DroppedItem")
