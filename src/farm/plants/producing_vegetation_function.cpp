// The producing plant function: its slots, their timers, the pour that speeds them and its
// record.
#include "farm/plants/producing_vegetation_function.h"

#include "farm/field/farm.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Runs one timer per product node: update counts it down while the node is free, hangs the slot's
// product at zero, then draws the next product and its delay. A pour shortens the timers or
// empties them, but the hanging itself is left to the next update. The free functions on slots are
// shared with the near-pest producing function, so a change to their rules or to the record
// reaches both. Slots are saved, while the pour setting is read again on loading.
QUILL_REGISTER_FACTORY(sun_vale::ProducingVegetationFunction)

namespace sun_vale {

ProducingVegetationFunction::ProducingVegetationFunction(Vegetation* vegetation) : VegetationFunction(vegetation) {
    read_settings();
}

ProducingVegetationFunction::~ProducingVegetationFunction() = default;

void ProducingVegetationFunction::read_settings() {
    Vegetation* plant = vegetation();
    // The plant's name is part of the settings path, so without a plant nothing is read and the
    // field keeps its value.
    if (!plant) return;
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + plant->name() + "/producing", true);
    fast_pour_producing_ =
        holder_->get_float("fast_pour_producing", 0.2f, quill::properties::make_value_updater(&fast_pour_producing_));
}

std::string ProducingVegetationFunction::choose_product() const {
    return ProductOnVegetation::choose_product(vegetation()->product_on_vegetation().available_products());
}

// All the conditions must hold: the farm is in the mode, the product names a mark, and there is a
// game that has it. Without a game the answer is false and the product may still be given.
bool product_grabbed(Farm& farm, const Product& product) {
    Game* game = farm.game();
    return farm.grab_product_mark_mode() && !product.grab_set_mark().empty() && game &&
           game->has_mark(product.grab_set_mark());
}

// An empty list counts as unusable, which is how the first update comes to make the slots. One bad
// node condemns the whole list: with 3 nodes, a slot for node 3 or -1 makes the caller draw all of
// them again.
bool product_slots_usable(const std::vector<ProducingVegetationFunction::ProductSlot>& slots, std::int32_t nodes) {
    if (slots.empty()) return false;
    for (const ProducingVegetationFunction::ProductSlot& slot : slots) {
        if (slot.node < 0 || slot.node >= nodes) return false;
    }
    return true;
}

void restart_product_slots(Vegetation& plant, Farm& farm, std::vector<ProducingVegetationFunction::ProductSlot>& slots,
                           bool grab_marks) {
    ProductOnVegetation& products = plant.product_on_vegetation();
    // Slot i serves node i. Slots that survive the resize are overwritten in full below, so no
    // earlier timer or name remains.
    slots.resize(static_cast<std::size_t>(products.slot_count()));
    Product product;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ProducingVegetationFunction::ProductSlot& slot = slots[i];
        slot.product_name = ProductOnVegetation::choose_product(products.available_products());
        slot.node = static_cast<std::int32_t>(i);
        // One Product is reused for the whole loop, which works because init resets it before
        // reading the settings of the new name.
        product.init(slot.product_name, plant.location());
        if (grab_marks && product_grabbed(farm, product)) {
            slot.product_name.clear();
            slot.time_left = slot.full_time = 0.0f;
        } else {
            // full_time starts equal to time_left; it keeps the whole length of the wait while
            // time_left runs down.
            slot.time_left = slot.full_time = product.first_delay(plant);
        }
    }
}

void ProducingVegetationFunction::restart() {
    Vegetation* plant = vegetation();
    Farm* farm = plant ? plant->farm() : nullptr;
    // With false the grab marks are not consulted here, so each slot starts with a drawn product;
    // update checks the marks for the later ones.
    if (farm) restart_product_slots(*plant, *farm, slots_, false);
}

void ProducingVegetationFunction::update(float dt) {
    Vegetation* plant = vegetation();
    Farm* farm = plant ? plant->farm() : nullptr;
    if (!farm || farm->no_producing_mode()) return;
    // Slots loaded for nodes the type no longer has are drawn again.
    if (!product_slots_usable(slots_, plant->product_on_vegetation().slot_count())) restart();
    ProductOnVegetation& products = plant->product_on_vegetation();
    if (!products.has_free_slot()) return;
    Game* game = farm->game();
    for (ProductSlot& slot : slots_) {
        // The timer of an occupied node stands still, so the wait for the next product runs only
        // after the hanging one is gone.
        if (!products.slot_free(slot.node)) continue;
        slot.time_left -= dt;
        // Exactly 0 counts as run out. With 0.2 left and a dt of 0.5 the timer reaches -0.3 and
        // the product hangs; the extra 0.3 is dropped, since the timer is set afresh below.
        if (slot.time_left > 0.0f) continue;
        // Hung before the name is replaced: the slot holds the product that was chosen when its
        // wait began.
        plant->add_product(slot.product_name, slot.node);
        slot.product_name = choose_product();
        Product product;
        product.init(slot.product_name, game ? game->current_location() : plant->location());
        if (product_grabbed(*farm, product)) slot.product_name.clear();
        // Both times are set together because on_pour takes off a share of full_time, which must
        // belong to the current wait.
        slot.time_left = slot.full_time = product.next_delay(*plant);
    }
}

void ProducingVegetationFunction::on_pour(bool by_helper) {
    Vegetation* plant = vegetation();
    Farm* farm = plant ? plant->farm() : nullptr;
    if (!farm || farm->no_producing_mode()) return;
    Game* game = farm->game();
    bool produce_now = false;
    if (game) {
        const GameBonuses& bonuses = *game->bonuses();
        const float x = quill::kestrel::random_float(0.0f, 1.0f);
        // The bonus is a fraction, not a number out of 100: 0.25 succeeds in about a quarter of
        // pours. There is one draw for the whole plant, so its free slots are emptied together or
        // not at all.
        produce_now = x < (by_helper ? bonuses.percent_produce_on_pour_helper : bonuses.percent_produce_on_pour_hero);
    }
    ProductOnVegetation& products = plant->product_on_vegetation();
    if (products.has_free_slot()) {
        const float add = game ? game->bonuses()->percent_add_fast_pour_producing : 0.0f;
        const float half_thirst = plant->thirst_total() * 0.5f;
        // Measures the thirst left against half of the total: with a total of 100, 25 left gives
        // 0.5, 50 gives 1 and 100 gives 2. A total of 0 gives 0, which avoids the division and
        // leaves only the per_add share to shorten the waits.
        const float s = half_thirst > 0.0f ? plant->thirst_left() / half_thirst : 0.0f;
        const float k = (fast_pour_producing_ + add) * s;
        const float per_add = farm->bonuses()->veg_produce_per_add;
        for (ProductSlot& slot : slots_) {
            if (!products.slot_free(slot.node)) continue;
            if (produce_now) {
                // Nothing hangs here; the next update that counts this slot finds the time run out
                // and hangs the product.
                slot.time_left = 0.0f;
            } else {
                const float t = slot.time_left - per_add * slot.time_left;
                // A share of the time left goes first, then a share of the full wait. With 60 left
                // of 100, per_add 0.1 and k 0.2, the timer goes to 54 and then to 34. The result
                // may fall below 0, which update treats as run out.
                slot.time_left = t - slot.full_time * k;
            }
        }
    }
    // Outside the loop, so it is announced once per pour however many slots were emptied, and also
    // when no node was free.
    if (produce_now && game) game->events().perk_produce_on_pour(*plant);
}

// The order of the fields is the format and must match read_product_slots; full_time comes before
// time_left, unlike in the struct.
void write_product_slots(quill::io::OStream& out, const std::vector<ProducingVegetationFunction::ProductSlot>& slots) {
    out.write_int(static_cast<std::int32_t>(slots.size()));
    for (const ProducingVegetationFunction::ProductSlot& slot : slots) {
        out.write_int(std::int32_t{0});
        out.write_int(slot.full_time);
        out.write_int(slot.time_left);
        out.write_int(slot.node);
        out.write_std_string(slot.product_name);
    }
}

void read_product_slots(quill::io::IStream& in, std::vector<ProducingVegetationFunction::ProductSlot>& slots) {
    slots.clear();
    std::int32_t count = 0;
    in.read_count(count, true);
    // The stream is tested on each pass, so a damaged count larger than the data ends the loop at
    // the first failed read.
    for (std::int32_t i = 0; i < count && in; ++i) {
        ProducingVegetationFunction::ProductSlot slot;
        std::int32_t slot_version = 0;
        in.read_int(slot_version);
        in.read_seconds(slot.full_time, "product slot's growing time");
        in.read_seconds(slot.time_left, "product slot's time left");
        in.read_int(slot.node);
        in.read_string(slot.product_name);
        // A slot cut short by a failed read is dropped; those read whole before it stay.
        if (in) slots.push_back(slot);
    }
}

quill::io::OStream& ProducingVegetationFunction::save(quill::io::OStream& out) const {
    VegetationFunction::save(out);
    out.write_int(std::int32_t{0});
    write_product_slots(out, slots_);
    return out;
}

quill::io::IStream& ProducingVegetationFunction::load(quill::io::IStream& in) {
    VegetationFunction::load(in);
    slots_.clear();
    std::int32_t version = 0;
    in.read_int(version);
    read_product_slots(in, slots_);
    // The pour setting is not part of the record, so it is taken from the properties, and only
    // after a good read.
    if (in) read_settings();
    return in;
}

}  // namespace sun_vale
