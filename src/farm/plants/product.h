// What a plant bears and the player gathers, stores, puts into bouquets and sells: its settings,
// pictures, hanging data and production delays.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/plants/inventory_item.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class Vegetation;

class Product : public InventoryItem {
public:
    using Point = quill::math::Point2<int>;
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    // How the product hangs on a plant: "offset" and "radius" of "root/products/<name>/<key>".
    struct NodeData {
        Point offset;
        std::int32_t radius = 25;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };

    Product();
    ~Product() override;
    // The holder's updaters point into the product.
    Product(const Product&) = delete;
    Product& operator=(const Product&) = delete;

    // reset, then the name, the location (the resource group of its animation) and the
    // settings of "root/products/<name>", bound so later edits apply. Without a name the
    // settings take their defaults.
    void init(const std::string& name, const std::string& location);
    void reset();

    // "root/products/<name>" of the group "common"; empty when missing (asked again next time).
    boost::shared_ptr<Brio::Image> image(const std::string& name);
    // "data/products_a3d/<name>/<name>.a3d" of the location's group in a new render; a missing
    // animation is remembered as an empty render and not asked for again.
    const Render& a3d_image(const std::string& name);
    NodeData& node_data(const std::string& name);
    std::int32_t node_radius(const std::string& name) { return node_data(name).radius; }
    // The animation's frame at time 0, measured once; (0, 0) without an animation.
    quill::math::Dimensions2<float> a3d_dimensions();
    // The heights over the measured height; 1 while there is no height to measure (such a
    // product is drawn from its 2D picture).
    float field_zoom();
    float shop_zoom();
    Point a3d_position();
    std::string a3d_path() const;

    // The production delays for the plant, each delay scaled by the player's skills
    // "new_product" and "new_product_specific_<plant's name>" (multiplied in single precision)
    // and by the weather of the day on the plant's farm, then rounded half up. A plant on no
    // farm (in the shop) takes the delays unscaled.
    // A random time between the scaled shorter and longer delay, in seconds.
    float next_delay(const Vegetation& plant) const;
    // A random time between 0 and the scaled longer delay.
    float first_delay(const Vegetation& plant) const;

    const std::vector<std::string>& bonuses() const { return bonuses_; }
    std::int32_t exp() const { return exp_; }
    const std::string& grab_set_mark() const { return grab_set_mark_; }
    std::int32_t sort_index() const { return sort_index_; }
    bool shooting() const { return shooting_; }
    float orientation_min() const { return orientation_min_; }
    float orientation_max() const { return orientation_max_; }
    float orientation_to_zero() const { return orientation_to_zero_; }
    float height() const { return height_; }
    float height_for_shop() const { return height_for_shop_; }
    std::int32_t min_product_delay() const { return min_product_delay_; }
    std::int32_t max_product_delay() const { return max_product_delay_; }
    const std::string& location() const { return location_; }
    bool taken() const { return taken_; }
    void set_taken(bool taken) { taken_ = taken; }
    bool on_field() const { return on_field_; }
    const Point& field_position() const { return field_position_; }
    void place_on_field(const Point& point);
    const Point& bouquet_position() const { return bouquet_position_; }
    void set_bouquet_position(const Point& position) { bouquet_position_ = position; }
    std::int32_t storage_index() const { return storage_index_; }
    void set_storage_index(std::int32_t index) { storage_index_ = index; }

    std::int32_t price() const override { return price_; }
    std::int32_t sell_price() const override { return price_; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    ShopImage make_shop_image() const override;
    // A new product of the same name and location: off the field, not taken, in no slot.
    Ptr clone() const override;
    bool farm_inventory() const override { return true; }
    // Products and drops share the product storage.
    bool storage_full(Game& game) const override;

    // Version 0, the base part, name, taken, on field, field position, bouquet position, sort
    // index, grab mark, location, storage index. Loading then reads the settings again, so
    // the sort index and the grab mark come from the document.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void read_settings();
    // The delay in whole seconds after the plant's skills and the farm's weather.
    std::int32_t scaled_delay(std::int32_t seconds, const Vegetation& plant) const;

    Point bouquet_position_;
    std::string name_;
    std::int32_t price_ = 0;
    std::int32_t exp_ = 1;
    std::vector<std::string> bonuses_;
    bool shooting_ = false;
    bool taken_ = false;
    bool on_field_ = false;
    Point field_position_;
    float orientation_min_ = 0.0f;
    float orientation_max_ = 0.0f;
    float orientation_to_zero_ = 0.0f;
    float height_ = 100.0f;
    float height_for_shop_ = 100.0f;
    bool dimensions_known_ = false;
    quill::math::Dimensions2<float> dimensions_{0.0f, 0.0f};
    std::int32_t storage_index_ = -1;
    std::int32_t min_product_delay_ = 0;
    std::int32_t max_product_delay_ = 0;
    std::int32_t sort_index_ = 0;
    std::string grab_set_mark_;
    std::string location_;
    std::map<std::string, boost::shared_ptr<Brio::Image>> images_;
    std::map<std::string, Render> a3d_images_;
    std::map<std::string, std::shared_ptr<NodeData>> node_datas_;
    // Last, so it goes first and takes its updaters with it.
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

// Applies, in order, a new bonus of each name from the game's bonus registry; unknown names are
// skipped.
void apply_bonuses(Game& game, const std::vector<std::string>& names);

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Product, "class quill::sun_vale::Product")
