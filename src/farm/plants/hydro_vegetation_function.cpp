// The hydro plant function: its storages, rain, watering, offers and record.
#include "farm/plants/hydro_vegetation_function.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdio>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/change_capacity_state_renderable.h"
#include "farm/plants/fly_catcher_vegetation_state_renderable.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_reach.h"
#include "framework/graphics/color.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Moves water in whole units from rain and from the farm's offers into a list of storages, and out
// of them to plants that want it. The constructor creates the composite look before reading the
// settings, because the settings callback builds the storages and hangs one gauge per storage in
// that look. The composite owns the gauges, while the storages point to them weakly. Gauges do not
// watch the water, so code that changes it must pass the new level on, mostly through show_fill.
QUILL_REGISTER_FACTORY(sun_vale::HydroVegetationFunction)

namespace sun_vale {

namespace {

const char kHydroState[] = "hydro";

// "storage.00001" for the first storage.
std::string hydro_storage_node(std::int32_t number) {
    char text[32];
    // Padding is to five digits, so 12 gives "storage.00012". The longest 32-bit number still fits
    // the 32 bytes.
    std::snprintf(text, sizeof text, "storage.%05d", number);
    return text;
}

}  // namespace

float HydroVegetationFunction::Storage::fill() const {
    // Keeps a storage without capacity from dividing by zero. The casts below matter too: 3 units
    // of 4 give 0.75, where integer division would give 0.
    if (max_water_capacity <= 0) return 0.0f;
    return static_cast<float>(water) / static_cast<float>(max_water_capacity);
}

HydroVegetationFunction::HydroVegetationFunction() = default;

HydroVegetationFunction::HydroVegetationFunction(Vegetation* vegetation) : VegetationFunction(vegetation) {
    state_renderable_ = boost::make_shared<FlyCatcherVegetationStateRenderable>(vegetation, true);
    vegetation->add_state_renderable(kHydroState, state_renderable_);
    vegetation->set_state(kHydroState);
    read_settings();
    // The gauges were stored under "normal" during read_settings; a node draws nothing until that
    // name is made current here.
    for (std::size_t i = 0; i < storages_.size(); ++i)
        state_renderable_->set_sub_state(static_cast<std::int32_t>(i), "normal");
}

HydroVegetationFunction::~HydroVegetationFunction() = default;

void HydroVegetationFunction::read_settings() {
    if (!vegetation()) return;
    using quill::properties::make_property_value_updater;
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation()->name() + "/functions/hydro", true);
    // The returned value sets the radius now and the updater writes later changes straight into
    // radius_, so this object has to stay at its address.
    radius_ = holder_->get_int("radius", 0, quill::properties::make_value_updater(&radius_));
    holder_->get_int("count_storages", 0,
                     make_property_value_updater<int>([this](int count) { on_count_storages(count); }));
}

// Runs from read_settings and again whenever the setting changes. Each run drops the old list with
// its water and starts with empty storages; a count of 0 or less leaves none.
void HydroVegetationFunction::on_count_storages(std::int32_t count) {
    storages_.clear();
    Vegetation* plant = vegetation();
    if (count <= 0 || !plant) return;
    storages_.reserve(static_cast<std::size_t>(count));
    using quill::properties::make_property_value_updater;
    for (std::int32_t i = 0; i < count; ++i) {
        // Settings and gauge names count from 1, list and node indices from 0: storage 0 reads
        // "storage.00001" and shows "capacity_1".
        const std::int32_t n = i + 1;
        auto gauge = boost::make_shared<ChangeCapacityStateRenderable>(state_renderable_, plant,
                                                                       "capacity_" + std::to_string(n));
        storages_.emplace_back();
        Storage& storage = storages_.back();
        storage.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            holder_->name() + "/storages/" + hydro_storage_node(n), true);
        storage.capacity_renderable = gauge;
        // This hands over the owning reference. Without a composite, as when load calls
        // read_settings, nothing here keeps the gauge past this turn of the loop and the weak
        // pointer becomes empty.
        if (state_renderable_) state_renderable_->add_sub_renderable(i, "normal", gauge);
    }
    // Bound once the list stands (the updaters run at once and find their storage by index).
    for (std::int32_t i = 0; i < count; ++i) {
        Storage& storage = storages_[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(i);
        // The updaters capture the index and not a reference, because rebuilding the list would
        // leave a reference dangling. The bounds test covers a call that comes while the list is
        // shorter.
        storage.holder->get_int("max_water_capacity", 0, make_property_value_updater<int>([this, at](int v) {
                                    if (at < storages_.size()) storages_[at].max_water_capacity = v;
                                }));
        storage.holder->get_float("rain_water_add_delay", 1.0f, make_property_value_updater<float>([this, at](float v) {
                                      if (at < storages_.size()) storages_[at].rain_water_add_delay = v;
                                  }));
        storage.holder->get_int("rain_water_add_count", 1, make_property_value_updater<int>([this, at](int v) {
                                    if (at < storages_.size()) storages_[at].rain_water_add_count = v;
                                }));
        storage.water = 0;
        // Set after the delay has been read, so the first unit takes a full delay of rain to
        // arrive.
        storage.rain_timer = storage.rain_water_add_delay;
        if (const auto gauge = storage.capacity_renderable.lock()) gauge->set_fill(storage.fill());
    }
}

void HydroVegetationFunction::show_fill() {
    for (const Storage& storage : storages_) {
        if (const auto gauge = storage.capacity_renderable.lock()) gauge->set_fill(storage.fill());
    }
}

void HydroVegetationFunction::update(float dt) {
    Vegetation* plant = vegetation();
    Ridge* own = plant ? plant->ridge() : nullptr;
    Farm* farm = own ? own->farm() : nullptr;
    // Without a ridge on a farm there is neither rain nor anyone to water, and the timers stand
    // still.
    if (!farm) return;
    // Out of the rain the timers keep what is left, and the next rain carries on from there.
    if (farm->is_raining()) {
        for (Storage& storage : storages_) {
            storage.rain_timer -= dt;
            // A unit falls when the timer drops below zero, not at zero. With a delay of 1.0 and
            // frames of 0.25 the fourth frame reaches 0.0 and the fifth adds the unit. The
            // overshoot is dropped, so a long frame still brings one unit at most.
            if (storage.rain_timer >= 0.0f) continue;
            storage.rain_timer = storage.rain_water_add_delay;
            // The timer has already restarted even if the storage is full, so room made later is
            // filled at the end of the running delay, not at once.
            if (storage.water < storage.max_water_capacity) ++storage.water;
        }
    }
    const quill::math::Point2<int> at = own->center_position();
    for (const auto& ridge : farm->ridges()) {
        // The copied pointer keeps the plant alive through pour, whatever happens to its ridge
        // meanwhile.
        const boost::shared_ptr<Vegetation> other = ridge->vegetation();
        if (!other || !other->wants_water() || !within_reach(ridge->center_position(), at, radius_)) continue;
        // The first storage with water gives the unit and ends the search. When water is short the
        // ridges earlier in the farm's list win: with one unit and two thirsty plants, the second
        // gets nothing this frame.
        for (Storage& storage : storages_) {
            if (storage.water <= 0) continue;
            --storage.water;
            other->pour(false, false, true);
            break;
        }
    }
    // One refresh at the end shows rain and watering together.
    show_fill();
}

void HydroVegetationFunction::apply_effects(Farm& farm) {
    quill::math::Point2<int> at;
    if (!vegetation() || !plant_field_point(*vegetation(), at)) return;
    for (const auto& ridge : farm.ridges()) {
        const auto& other = ridge->vegetation();
        // The mark is assigned, not added, so several hydro plants nearby leave the same 1.0. It
        // does not depend on any water being stored.
        if (other && within_reach(ridge->center_position(), at, radius_)) other->effects()->hydro_veg_near = 1.0f;
    }
}

std::int32_t HydroVegetationFunction::taked_water(std::int32_t amount) {
    std::int32_t stored = 0;
    // The amount is only tested for being positive: an offer of 5 stores one unit and answers 1,
    // so the caller must go by the answer and not by what it offered.
    if (amount > 0) {
        for (Storage& storage : storages_) {
            if (storage.water >= storage.max_water_capacity) continue;
            ++storage.water;
            stored = 1;
            break;
        }
    }
    show_fill();
    return stored;
}

void HydroVegetationFunction::debug_draw(Brio::Graphics& g) {
    quill::math::Point2<int> at;
    if (vegetation() && plant_field_point(*vegetation(), at))
        draw_reach_circle(g, Brio::Color(0, 0, 255, 255), at, radius_);
}

// Each storage carries its own version number besides the function's. The gauges are written
// before the composite that owns them, and load reads in the same order.
quill::io::OStream& HydroVegetationFunction::save(quill::io::OStream& out) const {
    VegetationFunction::save(out);
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(storages_.size()));
    for (const Storage& storage : storages_) {
        out.write_int(std::int32_t{0});
        out.write_int(storage.max_water_capacity);
        out.write_int(storage.water);
        out.write_int(storage.rain_timer);
        out.write_int(storage.rain_water_add_delay);
        out.write_int(storage.rain_water_add_count);
        quill::io::write_item(out, storage.capacity_renderable);
    }
    quill::io::write_item(out, state_renderable_);
    return out;
}

quill::io::IStream& HydroVegetationFunction::load(quill::io::IStream& in) {
    VegetationFunction::load(in);
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    // Let go before read_settings, whose callback would otherwise hang fresh gauges in the old
    // composite.
    state_renderable_.reset();
    read_settings();
    // read_settings is needed here for the radius and the holder; the storages it built give way
    // to the recorded ones.
    storages_.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        Storage storage;
        std::int32_t storage_version = 0;
        in.read_int(storage_version);
        in.read_int(storage.max_water_capacity);
        in.read_int(storage.water);
        in.read_seconds(storage.rain_timer, "water storage's rain timer");
        in.read_seconds(storage.rain_water_add_delay, "water storage's rain delay");
        in.read_int(storage.rain_water_add_count);
        quill::io::read_item(in, storage.capacity_renderable);
        // A storage whose record broke off is not kept; those read before it stay.
        if (in) storages_.push_back(storage);
    }
    quill::io::read_item(in, state_renderable_);
    // Waits for the composite, so the gauges it holds receive the levels just read.
    if (in) show_fill();
    return in;
}

}  // namespace sun_vale
