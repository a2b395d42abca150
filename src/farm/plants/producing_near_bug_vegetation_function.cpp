// The near-pest producing function: its slots, the pests it waits for and its record.
#include "farm/plants/producing_near_bug_vegetation_function.h"

#include <algorithm>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_reach.h"
#include "farm/rules/game.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Advances a plant's product slots only on updates that find a living pest of a listed kind in
// reach of its ridge; on other updates the timers keep their values. The slots are made lazily by
// update, and their drawing, marks and record come from helpers shared with the producing
// function. The settings are bound to the fields through a property holder and are not saved, so
// load reads them again.
QUILL_REGISTER_FACTORY(sun_vale::ProducingNearBugVegetationFucntion)

namespace sun_vale {

ProducingNearBugVegetationFucntion::ProducingNearBugVegetationFucntion() = default;

ProducingNearBugVegetationFucntion::ProducingNearBugVegetationFucntion(Vegetation* vegetation)
    : VegetationFunction(vegetation) {
    read_settings();
}

ProducingNearBugVegetationFucntion::~ProducingNearBugVegetationFucntion() = default;

void ProducingNearBugVegetationFucntion::read_settings() {
    if (!vegetation()) return;
    using quill::properties::make_value_updater;
    // The updaters made below hold the addresses of this object's fields, so the object must stay
    // where it is while the holder can call them.
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation()->name() + "/producing_near_bug", true);
    radius_ = holder_->get_int("radius", 0, make_value_updater(&radius_));
    bug_names_ = holder_->get_string("bug_names", "", make_value_updater(&bug_names_));
    producing_once_in_day_ =
        holder_->get_bool("producing_once_in_day", true, make_value_updater(&producing_once_in_day_));
}

bool ProducingNearBugVegetationFucntion::listed_pest_near(Farm& farm) const {
    std::vector<std::string> names;
    // Split again on each call, so a changed bug_names_ counts from the next update. With no names
    // listed the plant does not produce.
    split_semicolon_list(names, bug_names_.c_str());
    if (names.empty()) return false;
    const quill::math::Point2<int> at = vegetation()->ridge()->position();
    for (const auto& pest : farm.bugs()) {
        if (!pest || !pest->alive()) continue;
        if (std::find(names.begin(), names.end(), pest->name()) == names.end()) continue;
        // One match is enough; further pests in reach do not speed the timers.
        if (within_reach(pest_field_point(*pest), at, radius_)) return true;
    }
    return false;
}

void ProducingNearBugVegetationFucntion::restart() {
    Vegetation* plant = vegetation();
    Farm* farm = plant ? plant->farm() : nullptr;
    // With true, a product whose grab mark the game already has leaves its slot without a name,
    // and update passes over such slots.
    if (farm) restart_product_slots(*plant, *farm, slots_, true);
}

void ProducingNearBugVegetationFucntion::update(float dt) {
    Vegetation* plant = vegetation();
    Farm* farm = plant ? plant->farm() : nullptr;
    if (!farm || farm->no_producing_mode()) return;
    // This test stands before the slots are made, so slots() stays empty until a listed pest first
    // comes near.
    if (!listed_pest_near(*farm)) return;
    // Slots loaded for nodes the type no longer has are drawn again.
    if (!product_slots_usable(slots_, plant->product_on_vegetation().slot_count())) restart();
    ProductOnVegetation& products = plant->product_on_vegetation();
    if (!products.has_free_slot()) return;
    Game* game = farm->game();
    for (ProductSlot& slot : slots_) {
        // An empty name marks a slot that has finished; it is passed over before its timer is
        // touched and stays so until restart draws a new product.
        if (slot.product_name.empty() || !products.slot_free(slot.node)) continue;
        slot.time_left -= dt;
        if (slot.time_left > 0.0f) continue;
        plant->add_product(slot.product_name, slot.node);
        // The next product is drawn at once because the new delay comes from that product's own
        // settings.
        slot.product_name = ProductOnVegetation::choose_product(products.available_products());
        Product product;
        product.init(slot.product_name, game ? game->current_location() : plant->location());
        // With producing_once_in_day_ set, the name is cleared whatever the marks say, so the slot
        // bears once and then waits for restart. Only the slot's name goes; the local product
        // keeps its settings for the delay below.
        if (product_grabbed(*farm, product) || producing_once_in_day_) slot.product_name.clear();
        slot.time_left = slot.full_time = product.next_delay(*plant);
    }
}

quill::io::OStream& ProducingNearBugVegetationFucntion::save(quill::io::OStream& out) const {
    VegetationFunction::save(out);
    out.write_int(std::int32_t{0});
    write_product_slots(out, slots_);
    return out;
}

quill::io::IStream& ProducingNearBugVegetationFucntion::load(quill::io::IStream& in) {
    VegetationFunction::load(in);
    std::int32_t version = 0;
    in.read_int(version);
    read_product_slots(in, slots_);
    // After a failed read the settings keep the values they had.
    if (in) read_settings();
    return in;
}

}  // namespace sun_vale
