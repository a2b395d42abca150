// The hydro plant: water storages that rain fills one unit at a time and that water the thirsty
// plants within its radius (its own included), one unit each per frame; water the farm offers is
// stored too. In the effect pass it marks the plants within the radius. Its look is the composite
// "hydro": the plant's normal look with a gauge per storage.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "farm/plants/vegetation_function.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class ChangeCapacityStateRenderable;
class FlyCatcherVegetationStateRenderable;

class HydroVegetationFunction : public VegetationFunction {
public:
    struct Storage {
        std::int32_t max_water_capacity = 0;
        std::int32_t water = 0;
        float rain_water_add_delay = 1.0f;
        float rain_timer = 0.0f;
        // Read and saved; nothing uses it.
        std::int32_t rain_water_add_count = 1;
        boost::weak_ptr<ChangeCapacityStateRenderable> capacity_renderable;
        // Empty in a storage read from a saved game.
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;

        // Water over capacity; 0 for a storage that holds nothing.
        float fill() const;
    };

    HydroVegetationFunction();
    // Registers the composite look "hydro" (with the plant's normal look as its body), switches
    // to it and reads the settings.
    explicit HydroVegetationFunction(Vegetation* vegetation);
    ~HydroVegetationFunction() override;
    HydroVegetationFunction(const HydroVegetationFunction&) = delete;
    HydroVegetationFunction& operator=(const HydroVegetationFunction&) = delete;

    // The base record, version 0, the storages (water and rain timers with their gauges) and
    // the composite.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // Rain fills, thirsty plants within the radius take a unit each, the gauges follow.
    void update(float dt) override;
    // Storages keep their water over a new day.
    void restart() override {}
    void apply_effects(Farm& farm) override;
    // One unit into the first storage with room: answers 1, or 0 when nothing was stored.
    std::int32_t taked_water(std::int32_t amount) override;
    void debug_draw(Brio::Graphics& g) override;

    const std::vector<Storage>& storages() const { return storages_; }
    std::int32_t radius() const { return radius_; }
    const boost::shared_ptr<FlyCatcherVegetationStateRenderable>& state_renderable() const { return state_renderable_; }

private:
    void read_settings();
    void on_count_storages(std::int32_t count);
    void show_fill();

    boost::shared_ptr<FlyCatcherVegetationStateRenderable> state_renderable_;
    std::int32_t radius_ = 0;
    std::vector<Storage> storages_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::HydroVegetationFunction, "class quill::sun_vale::HydroVegetationFunction")
