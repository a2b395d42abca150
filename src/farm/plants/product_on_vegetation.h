// The products hanging on a plant: one slot per product node of the plant's type, the products in
// the order they grew, and their saved record. The least the plant uses so far: nodes counted
// from the type, growing, losing and naming products; the choice, appearance, gathering and
// drawing join it with the products on plants.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "quill/math/point2.h"

namespace Brio {
class Color;
class Graphics;
}  // namespace Brio

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Product;
class Vegetation;

class ProductOnVegetation {
public:
    using ProductPtr = boost::shared_ptr<Product>;
    using Point = quill::math::Point2<int>;

    // Drawing state of a slot; saved with the holder.
    struct SlotState {
        float angle = 0.0f;
        float min_angle = -25.0f;
        float max_angle = 25.0f;
        std::int32_t node = 0;
    };

    explicit ProductOnVegetation(Vegetation* vegetation);
    ~ProductOnVegetation();
    ProductOnVegetation(const ProductOnVegetation&) = delete;
    ProductOnVegetation& operator=(const ProductOnVegetation&) = delete;

    Vegetation* vegetation() const { return vegetation_; }

    // Binds "root/vegetations/<plant>/nodes" and sizes the slots by its "nodes_count" (0); a
    // smaller count drops the products of the nodes that went.
    void read_settings();
    // Empties nodes, products and slots (the slot states stay).
    void clear();
    // `clear`, then `read_settings`: the plant was given a type.
    void reload();

    // Hangs a product of the name (made for the plant's location) at the slot; an empty name or
    // a slot outside the nodes grows nothing.
    void grow_product(const std::string& name, std::int32_t index);
    // Takes one product away (the first that grew); nothing without products.
    void remove_first_product();
    void remove_product(const ProductPtr& product);
    // Every slot becomes empty; the slots stay.
    void remove_all_products();

    const std::list<ProductPtr>& products() const { return products_; }
    const std::vector<ProductPtr>& slots() const { return slots_; }
    std::int32_t slot_count() const { return static_cast<std::int32_t>(slots_.size()); }
    bool has_free_slot() const { return first_free_slot() >= 0; }
    bool slot_free(std::int32_t index) const;
    std::int32_t first_free_slot() const;
    bool has_products() const { return !products_.empty(); }
    bool has_product_without_bonuses() const;
    bool has_plain_product() const { return has_product_without_bonuses(); }
    bool has_product_named(const std::string& name) const;
    bool has_product(const std::string& name) const { return has_product_named(name); }
    // The names of the products in the slots, in slot order.
    std::vector<std::string> product_names() const;

    // The frame step and the advance of the products' animations.
    void update(float dt);
    void update_renders(float dt);
    // Draws the hanging products for the plant drawn at p.
    void draw(Brio::Graphics& g, const Point& p, const Brio::Color& colour);

private:
    friend void save_product_on_vegetation(quill::io::OStream& out, const ProductOnVegetation& holder);
    friend void load_product_on_vegetation(quill::io::IStream& in, ProductOnVegetation& holder);

    void resize_nodes(std::int32_t count);

    Vegetation* vegetation_;
    std::list<ProductPtr> products_;
    std::vector<SlotState> slot_states_;
    std::vector<ProductPtr> slots_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> nodes_holder_;
};

// Version 2: the products and the slots as shared references, then the slot states.
void save_product_on_vegetation(quill::io::OStream& out, const ProductOnVegetation& holder);
// Reads every version; the settings are read again afterwards, keeping the slots when their
// number matches the nodes.
void load_product_on_vegetation(quill::io::IStream& in, ProductOnVegetation& holder);

}  // namespace sun_vale
