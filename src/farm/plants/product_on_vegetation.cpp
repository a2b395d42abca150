// The products holder: settings, growth, gathering, loss and record.
#include "farm/plants/product_on_vegetation.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "farm/effects/gather_product_effect_controller.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/item_creator.h"
#include "farm/plants/performance_clock.h"
#include "farm/plants/product.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// A draw of 32767 gives exactly 1, so the fraction can reach the upper end; choose_product has a
// fallback for that case.
float products_holder_random_fraction() { return static_cast<float>(platform::rand()) / 32767.0f; }

// The weighted list "available_products" entries below the path, rebuilt from the count.
void rebuild_available_list(ProductOnVegetation::AvailableList& list, std::int32_t count, const std::string& path) {
    using quill::properties::make_value_updater;
    // Emptying first lets a later edit of the count run this again without repeating entries.
    list.clear();
    // Settings number their entries from 1: a count of 2 reads "product_1" and "product_2".
    for (std::int32_t k = 1; k <= count; ++k) {
        // Each entry has its own heap object because the updaters below keep the addresses of its
        // fields, and those must stay put while the vector grows.
        auto entry = std::make_shared<ProductOnVegetation::AvailableProduct>();
        entry->holder =
            std::make_shared<quill::kestrel::KestrelPropertyHolder>(path + "/product_" + std::to_string(k), true);
        entry->probability = entry->holder->get_float("probability", 1.0f, make_value_updater(&entry->probability));
        entry->product = entry->holder->get_string("product", "", make_value_updater(&entry->product));
        list.push_back(std::move(entry));
    }
}

// Counts read from data never build more than this many nodes or entries.
constexpr std::int32_t kMaxProductEntries = 1000;

// A negative count becomes 0, which matters because rebuild_nodes casts the result to an unsigned
// size. For example, -3 gives 0 and 5000 gives 1000.
std::int32_t clamped_entry_count(std::int32_t count) { return std::clamp(count, 0, kMaxProductEntries); }

}  // namespace

ProductOnVegetation::ProductOnVegetation(Vegetation* vegetation)
    : vegetation_(vegetation), stopwatch_start_(performance_count()) {}

ProductOnVegetation::~ProductOnVegetation() = default;

// Looked up on each call, not stored, so it follows the plant's current ridge. Null when the plant
// stands on no ridge, so callers must check.
Farm* ProductOnVegetation::farm() const {
    Ridge* ridge = vegetation_ ? vegetation_->ridge() : nullptr;
    return ridge ? ridge->farm() : nullptr;
}

Game* ProductOnVegetation::game() const {
    Farm* f = farm();
    return f ? f->game() : nullptr;
}

// Both holders are replaced on each call. Slots that still have a node keep their products,
// because rebuild_nodes trims the surplus and does not start afresh.
void ProductOnVegetation::read_settings() {
    // A plant without a type has no nodes to bind.
    if (!vegetation_ || vegetation_->name().empty()) return;
    const std::string base = "root/vegetations/" + vegetation_->name();
    const std::string nodes_path = base + "/nodes";
    nodes_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(nodes_path, true);
    // The returned count is not used: the nodes are built in the callback alone. It copies the
    // path because it outlives this function.
    nodes_holder_->get_int("nodes_count", 0,
                           quill::properties::make_property_value_updater<int>(
                               [this, nodes_path](int count) { rebuild_nodes(count, nodes_path); }));
    const std::string products_path = base + "/products";
    products_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(products_path, true);
    products_holder_->get_int(
        "available_products", 0, quill::properties::make_property_value_updater<int>([this, products_path](int count) {
            rebuild_available_list(available_products_, clamped_entry_count(count), products_path);
        }));
}

// Rebuilds the nodes but preserves what hangs on them. Going from 5 nodes to 3 keeps slots 0 to 2
// and removes the products of slots 3 and 4; going from 3 to 5 adds two empty slots.
void ProductOnVegetation::rebuild_nodes(std::int32_t count, const std::string& path) {
    using quill::properties::make_value_updater;
    count = clamped_entry_count(count);
    // States of the remaining slots keep their values; added ones start with the default range of
    // -25 to 25.
    slot_states_.resize(static_cast<std::size_t>(count));
    nodes_.clear();
    for (std::int32_t n = 1; n <= count; ++n) {
        auto node = std::make_shared<ProductNode>();
        const std::string node_path = path + "/node_" + std::to_string(n);
        node->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(node_path, true);
        // The callback takes a plain pointer because the node owns the holder that keeps the
        // callback; a shared pointer here would make the node own itself and never be freed.
        ProductNode* raw = node.get();
        node->holder->get_int(
            "available_products", 0, quill::properties::make_property_value_updater<int>([raw, node_path](int entries) {
                rebuild_available_list(raw->available_products, clamped_entry_count(entries), node_path);
            }));
        node->offset = node->holder->get_point("offset", Point(0, 0), make_value_updater(&node->offset));
        node->offset_a3d = node->holder->get_point("offset_a3d", Point(0, 0), make_value_updater(&node->offset_a3d));
        node->a3d_node_name = node->holder->get_string("a3d_node_name", "", make_value_updater(&node->a3d_node_name));
        node->base_angle = node->holder->get_float("base_angle", 0.0f, make_value_updater(&node->base_angle));
        nodes_.push_back(std::move(node));
    }
    const std::size_t m = nodes_.size();
    if (slots_.size() > m) {
        // Copied out first, since remove_product resets elements of slots_ during the loop.
        const std::vector<ProductPtr> dropped(slots_.begin() + static_cast<std::ptrdiff_t>(m), slots_.end());
        for (const ProductPtr& product : dropped) {
            // Going through remove_product also takes the product out of the growth list and the
            // timers, which shrinking the slots alone would not do.
            if (product) remove_product(product);
        }
    }
    slots_.resize(m);
}

// The two settings holders also stay, until read_settings replaces them. With the slots gone
// nothing can grow until the nodes are rebuilt.
void ProductOnVegetation::clear() {
    available_products_.clear();
    nodes_.clear();
    products_.clear();
    slots_.clear();
    appear_timers_.clear();
}

// The entries divide the range from 0 to the total into consecutive shares. With probabilities 1
// and 3 the total is 4; a fraction of 0.5 gives r = 2, which lies outside 0 to 1 but inside 1 to
// 4, so the second entry is chosen.
std::string ProductOnVegetation::choose_product(const AvailableList& list) {
    float total = 0.0f;
    for (const auto& entry : list) total += entry->probability;
    const float r = products_holder_random_fraction() * total;
    std::string chosen;
    float s = 0.0f;
    for (const auto& entry : list) {
        // The upper end is excluded, so neighbouring shares do not overlap and an entry of
        // probability 0 is never matched here.
        if (s <= r && r < s + entry->probability) {
            chosen = entry->product;
            break;
        }
        s += entry->probability;
    }
    // Reached when r equals the total, which no share includes, or when the matching entry has an
    // empty name.
    if (chosen.empty() && !list.empty()) chosen = list.back()->product;
    return chosen;
}

// Does nothing for a product without an animation, so it may be called for 2D products too. The
// index is not checked and must be that of an existing node.
void ProductOnVegetation::hang_render(Product& product, std::int32_t index) const {
    const Render& render = product.a3d_image(product.name());
    if (!render || !render->has_animation()) return;
    const Render& parent = vegetation_->state_animation(vegetation_->location());
    if (parent) render->attach(parent.get(), nodes_[static_cast<std::size_t>(index)]->a3d_node_name);
}

void ProductOnVegetation::grow_product(const std::string& name, std::int32_t index) {
    if (!slot_free(index)) return;
    const ProductNode& node = *nodes_[static_cast<std::size_t>(index)];
    // A node's own list replaces the plant's list entirely; the two are not merged. The draw is
    // made even when a name is given, so both cases use up one random number.
    std::string chosen =
        choose_product(node.available_products.empty() ? available_products_ : node.available_products);
    if (!name.empty()) chosen = name;
    if (chosen.empty()) return;

    Farm* f = farm();
    auto product = boost::make_shared<Product>();
    product->init(chosen, f ? f->location() : vegetation_->location());
    Game* g = game();
    // The item creator learns a product name the first time it grows in this game.
    if (g && !g->item_creator().item_registered(chosen)) g->item_creator().register_item(*product);

    slots_[static_cast<std::size_t>(index)] = product;
    appear_timers_[product->serial()] = AppearTimers();
    // Appending keeps the list in growth order, on which remove_first_product relies.
    products_.push_back(product);

    const Render& render = product->a3d_image(chosen);
    if (render && render->has_animation()) {
        hang_render(*product, index);
    } else {
        product->image(chosen);
        product->node_data(chosen);
    }
    // Raised once the product is in its slot, the list and the timers, so a listener can find it
    // there. The slot's angles are set only afterwards.
    if (g) g->events().product_appeared(*vegetation_, *product);

    SlotState& state = slot_states_[static_cast<std::size_t>(index)];
    // The cached pictures belong to whatever hung here before.
    state.image.reset();
    state.render.reset();
    state.min_angle = product->orientation_min();
    state.max_angle = product->orientation_max();
    // The base angle shifts the starting angle but not the stored range. With a range of -25 to
    // 25, a base angle of 10 and a fraction of 0.5, the angle is 0.5 * 50 + (-25 + 10) = 10.
    state.angle =
        products_holder_random_fraction() * (state.max_angle - state.min_angle) + (state.min_angle + node.base_angle);
    // Removing this call would shift the random numbers drawn after it.
    platform::rand();  // the draw the swing never used
    state.node = index;
}

// Compares addresses, not names, since several slots may hold products of the same name. Gives the
// lowest matching slot, which repair_products uses to spot duplicates.
std::int32_t ProductOnVegetation::slot_of(const Product& product) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].get() == &product) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Falls back to the plant's anchor when there is no animation to ask.
ProductOnVegetation::PointF ProductOnVegetation::hang_point(std::int32_t index, bool needs_objects) const {
    PointF p = vegetation_->anchor_position();
    const Render& render = vegetation_->state_animation(vegetation_->location());
    if (!render || !render->has_animation()) return p;
    quill::kestrel::a3d::Animation& animation = *render->animation();
    if (needs_objects && animation.objects().empty()) return p;
    // Asked at the render's current time, so the point follows the plant's movement.
    const PointF offset =
        animation.object_position(nodes_[static_cast<std::size_t>(index)]->a3d_node_name, render->time());
    const float zoom = vegetation_->zoom();
    // Only the offset is scaled: anchor (100, 200), offset (10, -20) and zoom 0.5 give (105, 190).
    return PointF(p.x + offset.x * zoom, p.y + offset.y * zoom);
}

ProductOnVegetation::PointF ProductOnVegetation::product_point(std::int32_t index) const {
    return hang_point(index, false);
}

// For example, 12.5 becomes 13 and 12.4 becomes 12.
ProductOnVegetation::Point ProductOnVegetation::rounded(const PointF& p) {
    return Point(static_cast<int>(std::trunc(p.x + 0.5f)), static_cast<int>(std::trunc(p.y + 0.5f)));
}

std::int32_t ProductOnVegetation::distance(const Point& a, const Point& b) {
    const double dx = static_cast<double>(a.x - b.x);
    const double dy = static_cast<double>(a.y - b.y);
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
}

// The checks come first, then the effect and the event, then the storing, and the removal last. A
// false return leaves the product hanging.
bool ProductOnVegetation::gather(const ProductPtr& product, const Point& point, bool by_helper) {
    Game* g = game();
    Farm* f = farm();
    if (!product || !g || !f) return false;
    // A product that hangs in no slot is not this plant's to gather.
    const std::int32_t index = slot_of(*product);
    if (index < 0) return false;
    const Point start = rounded(product_point(index));
    // Applying these before the storage check is harmless to a refusal: only a product without
    // bonuses can be refused, and it has none to apply.
    apply_bonuses(*g, product->bonuses());
    if (product->bonuses().empty() && product->storage_full(*g)) {
        Ridge* ridge = vegetation_->ridge();
        g->events().no_room(ridge ? ridge->center_position() : start, *g);
        return false;
    }
    f->mutable_effect_controllers().push_back(boost::make_shared<GatherProductEffectController>(start, product, f));
    g->events().product_harvested(*vegetation_, *product, point, by_helper);
    // In this mode the mark stands in for the product, which does not enter the inventory.
    if (f->grab_product_mark_mode() && !product->grab_set_mark().empty()) {
        g->set_mark(product->grab_set_mark());
    } else {
        const Render& render = product->a3d_image(product->name());
        // The picture was hung from the plant's animation, so it is released before the product
        // moves to the inventory.
        if (render) render->detach();
        g->add_to_inventory(product);
        g->compleate_tutorial("first_product");
    }
    if (!vegetation_->mark_if_product_attack().empty()) g->set_mark(vegetation_->mark_if_product_attack());
    remove_product(product);
    return true;
}

bool ProductOnVegetation::click(const Point& point) {
    Farm* f = farm();
    if (f && f->disable_grab_product()) return false;
    bool result = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // A copy, because gather empties the slot while the product is still in use.
        const ProductPtr product = slots_[i];
        if (!product) continue;
        const Point at = rounded(product_point(static_cast<std::int32_t>(i)));
        // The distance is already truncated, so with a radius of 25 a point 24.9 away hits and one
        // exactly 25 away misses.
        if (distance(point, at) < product->node_radius(product->name())) {
            result = gather(product, point, false);
            // Stopping here means a full storage raises "no room" at most once per click.
            if (!result) return false;
        }
    }
    return result;
}

// Unlike click, it carries on after a refusal, so products with bonuses are still taken when the
// storage is full. The result is that of the last product tried.
bool ProductOnVegetation::gather_all() {
    bool result = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const ProductPtr product = slots_[i];
        if (product) result = gather(product, product->a3d_position(), false);
    }
    return result;
}

void ProductOnVegetation::remove_product(const ProductPtr& given) {
    // The argument may be one of the slots, which is emptied below.
    const ProductPtr product = given;
    if (!product) return;
    products_.erase(std::remove(products_.begin(), products_.end(), product), products_.end());
    const auto slot = std::find(slots_.begin(), slots_.end(), product);
    if (slot != slots_.end()) slot->reset();
    // The local copy keeps the product alive for this line, even if the list and the slot held the
    // last references.
    appear_timers_.erase(product->serial());
}

void ProductOnVegetation::remove_first_product() {
    if (products_.empty()) return;
    const ProductPtr first = products_.front();
    remove_product(first);
}

// The slots are emptied but keep their number, so new products can grow at once, unlike after
// clear.
void ProductOnVegetation::remove_all_products() {
    products_.clear();
    appear_timers_.clear();
    for (ProductPtr& slot : slots_) slot.reset();
}

// The pointer is good only until the entry is erased, by update when the appearance ends or by the
// product's removal.
const ProductOnVegetation::AppearTimers* ProductOnVegetation::appear_timers(const Product& product) const {
    const auto found = appear_timers_.find(product.serial());
    return found != appear_timers_.end() ? &found->second : nullptr;
}

bool ProductOnVegetation::has_free_slot() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const ProductPtr& p) { return !p; });
}

// An index out of range counts as not free, so grow_product ignores it, including the -1 that
// first_free_slot gives when all are taken.
bool ProductOnVegetation::slot_free(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < slots_.size() && !slots_[static_cast<std::size_t>(index)];
}

std::int32_t ProductOnVegetation::first_free_slot() const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) return static_cast<std::int32_t>(i);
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

// In slot order, with a name repeated for each product that bears it.
std::vector<std::string> ProductOnVegetation::product_names() const {
    std::vector<std::string> names;
    for (const ProductPtr& product : slots_) {
        if (product) names.push_back(product->name());
    }
    return names;
}

void ProductOnVegetation::update(float seconds) {
    for (auto it = appear_timers_.begin(); it != appear_timers_.end();) {
        AppearTimers& timers = it->second;
        // Both timers stop at their limits. Two updates of 0.5 s take grow to 0.2 and pulse to
        // 0.5, then pulse to 1.0, and the entry is erased.
        timers.grow = std::min(timers.grow + seconds, 0.2f);
        timers.pulse = std::min(timers.pulse + seconds, 1.0f);
        if (timers.grow >= 0.2f && timers.pulse >= 1.0f) {
            it = appear_timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (SlotState& state : slot_states_) {
        if (state.render && state.render->has_animation()) state.render->update(seconds);
    }
}

// Makes the list and the slots agree after loading. With the list A, B, A, C and the slots B, A,
// B, D, the first pass keeps A and B; the second empties the third slot and appends D, giving A,
// B, D.
void ProductOnVegetation::repair_products() {
    std::vector<ProductPtr> kept;
    kept.reserve(slots_.size());
    for (const ProductPtr& product : products_) {
        if (product && slot_of(*product) >= 0 && std::find(kept.begin(), kept.end(), product) == kept.end())
            kept.push_back(product);
    }
    for (ProductPtr& product : slots_) {
        if (!product) continue;
        // A product in two slots keeps the first.
        if (slot_of(*product) != static_cast<std::int32_t>(&product - slots_.data())) {
            product.reset();
            continue;
        }
        if (std::find(kept.begin(), kept.end(), product) == kept.end()) kept.push_back(product);
    }
    products_.swap(kept);
}

// The order of writes must match load_product_on_vegetation. Cached pictures, timers and nodes are
// not recorded.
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
    in.read_int(version);
    quill::io::read_item(in, holder.products_);
    quill::io::read_item(in, holder.slots_);
    // A record of version 0 holds no slot states, so the present ones are kept.
    if (version > 0) {
        holder.slot_states_.clear();
        std::int32_t count = 0;
        if (in.read_count(count, true)) {
            for (std::int32_t i = 0; i < count && in; ++i) {
                ProductOnVegetation::SlotState state;
                std::int32_t state_version = 0;
                in.read_int(state_version);
                in.read_coordinate(state.angle, "product's angle");
                in.read_coordinate(state.min_angle, "product's angle");
                in.read_coordinate(state.max_angle, "product's angle");
                if (state_version > 0) in.read_int(state.node);
                // A state cut short by a failing stream is not added.
                if (in) holder.slot_states_.push_back(state);
            }
        }
    }
    // After a failed read the settings and the pictures are left alone.
    if (!in) return;
    // Loaded products show at full size at once, with no appearance to play.
    holder.appear_timers_.clear();
    // Must come before the two steps below: it fits the slots to the nodes, dropping products
    // whose node is gone, and hang_render looks up those nodes.
    holder.read_settings();
    holder.repair_products();
    for (std::size_t i = 0; i < holder.slots_.size(); ++i) {
        // The attachment to the plant's animation is not part of the record, so it is made anew.
        if (holder.slots_[i]) holder.hang_render(*holder.slots_[i], static_cast<std::int32_t>(i));
    }
}

}  // namespace sun_vale
