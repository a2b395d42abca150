// An item that quests ask the player to find on the field; clicked, it goes into the game's
// inventory.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "farm/base/visuals/visual_object.h"
#include "farm/plants/inventory_item.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class QuestItem : public InventoryItem, public VisualObject {
public:
    using Point = quill::math::Point2<int>;
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    QuestItem();
    ~QuestItem() override;

    void set_identity(const std::string& name, const std::string& location);
    const std::string& location() const { return location_; }
    const Point& field_position() const { return field_position_; }
    void set_field_position(const Point& position) { field_position_ = position; }

    // "data/quest_items_a3d/<name>/<name>.a3d" of the location's group, made on first use
    // (asked for again while missing); empty when the animation is missing.
    const Render& animation_render();
    // 20 without a render, else the rounded width of the animation's frame at the render's time.
    std::int32_t radius() const;
    bool hit_test(const Point& point) const override;

    std::int32_t price() const override { return 0; }
    std::int32_t sell_price() const override { return 0; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    ShopImage make_shop_image() const override { return ShopImage(); }
    // A new quest item of the same name and location, lying nowhere yet.
    Ptr clone() const override;
    bool tradeable() const override { return false; }

    // With a render: y minus the rounded frame height; else with its picture: y minus half the
    // picture's height; else 0.
    std::int32_t draw_priority() override;
    void update(float seconds) override;
    // The animation at the item's place, else the flat picture "root/quest_items/<name>" of the
    // group "common" centred there, else nothing.
    void draw(Brio::Graphics& g) override;

    // Version 0, the base part, name, field position, location.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::string name_;
    std::string location_;
    Point field_position_;
    boost::shared_ptr<Brio::Image> image_;
    Render render_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::QuestItem, "class quill::sun_vale::QuestItem")
