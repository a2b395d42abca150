// The producing function: one production slot per product node, counted down while the node is
// empty, hanging a chosen product when the count runs out; a pour shortens the counts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/plants/vegetation_function.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Product;

class ProducingVegetationFunction : public VegetationFunction {
public:
    struct ProductSlot {
        float time_left = 0.0f;
        std::string product_name;
        std::int32_t node = 0;
        float full_time = 0.0f;
    };

    ProducingVegetationFunction() = default;
    // Reads "fast_pour_producing" (0.2) of "root/vegetations/<type>/producing", bound live; the
    // slots are made by the first update.
    explicit ProducingVegetationFunction(Vegetation* vegetation);
    ~ProducingVegetationFunction() override;
    // The holder's updater points into the function.
    ProducingVegetationFunction(const ProducingVegetationFunction&) = delete;
    ProducingVegetationFunction& operator=(const ProducingVegetationFunction&) = delete;

    // The base record, version 0, then the slots (each version 0, full time, time left, node,
    // product name). Loading reads the setting again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // Counts down the slots of empty nodes and hangs their products; nothing in the farm's
    // no-producing mode. Slots made for nodes the type no longer has are drawn again.
    void update(float dt) override;
    // One slot per product node, each with a product drawn and its first delay.
    void restart() override;
    // A pour early in the thirst takes more off the counts; the produce-on-pour perk empties
    // them all (and is announced once).
    void on_pour(bool by_helper) override;

    const std::vector<ProductSlot>& slots() const { return slots_; }
    float fast_pour_producing() const { return fast_pour_producing_; }

private:
    void read_settings();
    std::string choose_product() const;

    float fast_pour_producing_ = 0.2f;
    std::vector<ProductSlot> slots_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

// In the farm's grab-mark mode, the game already has the product's grab mark.
bool product_grabbed(Farm& farm, const Product& product);
// Slots made, and every one serves a node of the `nodes` the plant has.
bool product_slots_usable(const std::vector<ProducingVegetationFunction::ProductSlot>& slots, std::int32_t nodes);
// One slot per product node, each with a product drawn and its first delay; with `grab_marks`, a
// product whose grab mark the game has in the farm's grab-mark mode leaves its slot empty.
void restart_product_slots(Vegetation& plant, Farm& farm, std::vector<ProducingVegetationFunction::ProductSlot>& slots,
                           bool grab_marks);
// The slots' record: a count (-2 announces the real count on reading), then per slot version 0,
// the full time, the time left, the node and the product name.
void write_product_slots(quill::io::OStream& out, const std::vector<ProducingVegetationFunction::ProductSlot>& slots);
void read_product_slots(quill::io::IStream& in, std::vector<ProducingVegetationFunction::ProductSlot>& slots);

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ProducingVegetationFunction, "class quill::sun_vale::ProducingVegetationFunction")
