// The products that hang on a plant: the nodes where they hang, the weighted choice of what
// grows, their appearance, gathering, loss and record, and their drawing and hit test.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "farm/base/object_serial.h"
#include "framework/graphics/color.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class Farm;
class Game;
class Product;
class Vegetation;

class ProductOnVegetation {
public:
    using Point = quill::math::Point2<int>;
    using PointF = quill::math::Point2<float>;
    using ProductPtr = boost::shared_ptr<Product>;
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;
    using HolderPtr = std::shared_ptr<quill::kestrel::KestrelPropertyHolder>;

    // One entry of a weighted list: "probability" (1.0) and "product".
    struct AvailableProduct {
        float probability = 1.0f;
        std::string product;
        HolderPtr holder;
    };
    using AvailableList = std::vector<std::shared_ptr<AvailableProduct>>;

    // "node_<n>": its own weighted list ("available_products" entries "product_<k>"), the 2D
    // hanging point relative to the plant's drawing position, the animation object where a 3D
    // product hangs and the angle added to a product's rotation.
    struct ProductNode {
        AvailableList available_products;
        Point offset;
        Point offset_a3d;
        float base_angle = 0.0f;
        HolderPtr holder;
        std::string a3d_node_name;
    };

    // Per slot: the swing range of its product when it grew, its node and the drawing caches.
    struct SlotState {
        float angle = 0.0f;
        float min_angle = -25.0f;
        float max_angle = 25.0f;
        std::int32_t node = 0;
        boost::shared_ptr<Brio::Image> image;
        Render render;
    };

    // The appearance of a new product: grows for 0.2 s, pulses for 1 s.
    struct AppearTimers {
        float grow = 0.0f;
        float pulse = 0.0f;
    };

    explicit ProductOnVegetation(Vegetation* vegetation);
    ~ProductOnVegetation();
    // The updaters of the holders point into the object.
    ProductOnVegetation(const ProductOnVegetation&) = delete;
    ProductOnVegetation& operator=(const ProductOnVegetation&) = delete;

    Vegetation* vegetation() const { return vegetation_; }

    // Binds "root/vegetations/<type>/nodes" ("nodes_count") and ".../products"
    // ("available_products"), each rebuilt whenever the designer edits the count.
    void read_settings();
    // Forgets the lists, nodes, products and timers; the slot states stay.
    void clear();
    void reload() {
        clear();
        read_settings();
    }

    // Hangs a product in the empty slot: the name given, or one drawn from the node's own list
    // (else the plant's). One random draw even when nothing grows; two more when one does.
    void grow_product(const std::string& name, std::int32_t index);
    // Takes a product of this plant: applies its bonuses and, when it carries one or the
    // storage has room, flies it to the panel and stores it (or sets its grab mark). A full
    // storage raises "no room" and keeps it; a product of no slot is not gathered.
    bool gather(const ProductPtr& product, const Point& point, bool by_helper);
    // The plant's `add_product`: grows the named product at the node.
    void add_product(const std::string& name, std::int32_t node) { grow_product(name, node); }
    // Gathers every product within its radius of the point, in slot order, stopping at the
    // first that cannot be gathered; false when none was.
    bool click(const Point& point);
    bool gather_all();
    void remove_product(const ProductPtr& product);
    // The oldest product goes.
    void remove_first_product();
    void remove_all_products();

    // A name drawn from the weighted list (one random draw): the entry whose share of the total
    // holds the draw, else the last entry's name; empty for an empty list.
    static std::string choose_product(const AvailableList& list);

    const std::vector<ProductPtr>& products() const { return products_; }
    const AvailableList& available_products() const { return available_products_; }
    const std::vector<std::shared_ptr<ProductNode>>& nodes() const { return nodes_; }
    const std::vector<ProductPtr>& slots() const { return slots_; }
    const std::vector<SlotState>& slot_states() const { return slot_states_; }
    // Null when the product is not appearing.
    const AppearTimers* appear_timers(const Product& product) const;
    std::int32_t slot_count() const { return static_cast<std::int32_t>(slots_.size()); }
    bool has_free_slot() const;
    bool slot_free(std::int32_t index) const;
    std::int32_t first_free_slot() const;
    bool has_products() const { return !products_.empty(); }
    bool has_product_without_bonuses() const;
    bool has_product_named(const std::string& name) const;
    bool has_plain_product() const { return has_product_without_bonuses(); }
    bool has_product(const std::string& name) const { return has_product_named(name); }
    std::vector<std::string> product_names() const;

    // The appearance timers, then the slots' cached renders.
    void update(float seconds);
    // Advances the 3D pictures of the hanging products.
    void update_renders(float seconds);
    // Each product at its node: a 3D one hung from the plant's animation, a 2D one pulsing at
    // the drawing position plus the node's offset.
    void draw(Brio::Graphics& g, const Point& position, const Brio::Color& colour);
    void draw_product(Brio::Graphics& g, Product& product, SlotState& state, float scale, const Point& point);
    // 2 ("gather_product") when the point is within a product's radius, else 0.
    std::int32_t hit_test(const Point& point);

    // Where the product of the slot hangs on the field: the plant's anchor plus its node's
    // object in the plant's animation, scaled by the plant's zoom.
    PointF product_point(std::int32_t index) const;

    friend void save_product_on_vegetation(quill::io::OStream& out, const ProductOnVegetation& holder);
    friend void load_product_on_vegetation(quill::io::IStream& in, ProductOnVegetation& holder);

private:
    Farm* farm() const;
    Game* game() const;
    void rebuild_nodes(std::int32_t count, const std::string& path);
    std::int32_t slot_of(const Product& product) const;
    // The product point with its node's object added only when the plant's animation has at
    // least one object (the hit test's rule) or always (the click's).
    PointF hang_point(std::int32_t index, bool needs_objects) const;
    // Makes the product's 3D picture a child of the plant's animation at the node's object.
    void hang_render(Product& product, std::int32_t index) const;
    // The slots hold every product of the list and nothing else, in growth order.
    void repair_products();
    // Each coordinate rounded half up (trunc(v + 0.5)), and the truncated distance of two points.
    static Point rounded(const PointF& p);
    static std::int32_t distance(const Point& a, const Point& b);

    Vegetation* vegetation_;
    std::vector<ProductPtr> products_;
    std::vector<SlotState> slot_states_;
    AvailableList available_products_;
    std::vector<std::shared_ptr<ProductNode>> nodes_;
    std::vector<ProductPtr> slots_;
    // By the product's serial: a product made where a gathered one stood starts its own timers.
    std::unordered_map<ObjectSerial::Value, AppearTimers> appear_timers_;
    HolderPtr nodes_holder_;
    HolderPtr products_holder_;
    std::int64_t stopwatch_start_;
};

// Version 2: the products, the slots (empty ones as null references) and the slot states
// (version 1 each: angle, range, node). Loading reads the settings again, keeping the loaded
// slots where the nodes still are, and hangs the 3D pictures again.
void save_product_on_vegetation(quill::io::OStream& out, const ProductOnVegetation& holder);
void load_product_on_vegetation(quill::io::IStream& in, ProductOnVegetation& holder);

// The size of an appearing 3D product: growing to 1 over 0.2 s, then swinging between 0.9 and
// 1.1 three times a second.
float appear_scale(const ProductOnVegetation::AppearTimers& timers);

}  // namespace sun_vale
