// The products hanging on a plant.
#include "farm/plants/product_on_vegetation.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/plants/product.h"
#include "farm/plants/vegetation.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

ProductOnVegetation::ProductOnVegetation(Vegetation* vegetation) : vegetation_(vegetation) {}

ProductOnVegetation::~ProductOnVegetation() = default;

void ProductOnVegetation::read_settings() {
    nodes_holder_.reset();
    if (!vegetation_ || vegetation_->name().empty()) return;
    nodes_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation_->name() + "/nodes", true);
    nodes_holder_->get_int("nodes_count", 0,
                           quill::properties::make_property_value_updater<std::int32_t>(
                               [this](std::int32_t count) { resize_nodes(count); }));
}

void ProductOnVegetation::resize_nodes(std::int32_t count) {
    const std::size_t nodes = static_cast<std::size_t>(std::max(count, 0));
    for (std::size_t i = nodes; i < slots_.size(); ++i) {
        if (slots_[i]) remove_product(slots_[i]);
    }
    slots_.resize(nodes);
    slot_states_.resize(nodes);
}

void ProductOnVegetation::clear() {
    products_.clear();
    slots_.clear();
}

void ProductOnVegetation::reload() {
    clear();
    read_settings();
}

void ProductOnVegetation::grow_product(const std::string& name, std::int32_t index) {
    if (name.empty() || index < 0 || index >= slot_count() || slots_[static_cast<std::size_t>(index)]) return;
    auto product = boost::make_shared<Product>();
    product->init(name, vegetation_ ? vegetation_->location() : std::string());
    slots_[static_cast<std::size_t>(index)] = product;
    products_.push_back(product);
}

void ProductOnVegetation::remove_product(const ProductPtr& product) {
    if (!product) return;
    const ProductPtr kept = product;
    products_.remove(kept);
    const auto slot = std::find(slots_.begin(), slots_.end(), kept);
    if (slot != slots_.end()) slot->reset();
}

void ProductOnVegetation::remove_first_product() {
    if (!products_.empty()) remove_product(products_.front());
}

void ProductOnVegetation::remove_all_products() {
    products_.clear();
    for (ProductPtr& slot : slots_) slot.reset();
}

bool ProductOnVegetation::slot_free(std::int32_t index) const {
    return index >= 0 && index < slot_count() && !slots_[static_cast<std::size_t>(index)];
}

std::int32_t ProductOnVegetation::first_free_slot() const {
    for (std::int32_t i = 0; i < slot_count(); ++i) {
        if (!slots_[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

bool ProductOnVegetation::has_product_without_bonuses() const {
    return std::any_of(products_.begin(), products_.end(),
                       [](const ProductPtr& p) { return p && p->bonuses().empty(); });
}

bool ProductOnVegetation::has_product_named(const std::string& name) const {
    return std::any_of(products_.begin(), products_.end(),
                       [&name](const ProductPtr& p) { return p && p->name() == name; });
}

std::vector<std::string> ProductOnVegetation::product_names() const {
    std::vector<std::string> names;
    for (const ProductPtr& slot : slots_) {
        if (slot) names.push_back(slot->name());
    }
    return names;
}

void ProductOnVegetation::update(float /*dt*/) {}

void ProductOnVegetation::update_renders(float /*dt*/) {}

void ProductOnVegetation::draw(Brio::Graphics& /*g*/, const Point& /*p*/, const Brio::Color& /*colour*/) {}

void save_product_on_vegetation(quill::io::OStream& out, const ProductOnVegetation& holder) {
    out.write_int(std::int32_t{2});
    quill::io::write_item(out, holder.products_);
    quill::io::write_item(out, holder.slots_);
    out.write_int(static_cast<std::int32_t>(holder.slot_states_.size()));
    for (const ProductOnVegetation::SlotState& state : holder.slot_states_) {
        out.write_int(std::int32_t{1});
        out.write_int(state.angle);
        out.write_int(state.min_angle);
        out.write_int(state.max_angle);
        out.write_int(state.node);
    }
}

void load_product_on_vegetation(quill::io::IStream& in, ProductOnVegetation& holder) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    quill::io::read_item(in, holder.products_);
    quill::io::read_item(in, holder.slots_);
    if (!in) return;
    if (version > 0) {
        holder.slot_states_.clear();
        std::int32_t count = 0;
        if (!in.read_count(count, true)) return;
        for (std::int32_t i = 0; i < count; ++i) {
            ProductOnVegetation::SlotState state;
            std::int32_t state_version = 0;
            in.read_int(state_version);
            in.read_int(state.angle);
            in.read_int(state.min_angle);
            in.read_int(state.max_angle);
            if (state_version >= 1) in.read_int(state.node);
            if (!in) return;
            holder.slot_states_.push_back(state);
        }
    }
    // Nodes the type no longer has lose their products.
    holder.read_settings();
}

}  // namespace sun_vale
