// Producing only while a pest of listed kinds stands near: the slots count down only on frames on
// which a live listed pest is within the radius of the plant's ridge, and by default each slot
// bears once a day. Settings in "root/vegetations/<type>/producing_near_bug".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "farm/plants/producing_vegetation_function.h"
#include "farm/plants/vegetation_function.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

// The class name is spelled so in saved games.
class ProducingNearBugVegetationFucntion : public VegetationFunction {
public:
    using ProductSlot = ProducingVegetationFunction::ProductSlot;

    ProducingNearBugVegetationFucntion();
    // Reads the settings; the slots are made by the first update that finds a pest near.
    explicit ProducingNearBugVegetationFucntion(Vegetation* vegetation);
    ~ProducingNearBugVegetationFucntion() override;
    ProducingNearBugVegetationFucntion(const ProducingNearBugVegetationFucntion&) = delete;
    ProducingNearBugVegetationFucntion& operator=(const ProducingNearBugVegetationFucntion&) = delete;

    // The base record, version 0, then the slots as the producing function writes them.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    void update(float dt) override;
    // One slot per product node, each with a product drawn and its first delay.
    void restart() override;

    const std::vector<ProductSlot>& slots() const { return slots_; }
    std::int32_t radius() const { return radius_; }
    bool producing_once_in_day() const { return producing_once_in_day_; }

private:
    void read_settings();
    // A live pest of a listed kind strictly closer than the radius to the ridge's position.
    bool listed_pest_near(Farm& farm) const;

    std::int32_t radius_ = 0;
    std::string bug_names_;
    bool producing_once_in_day_ = true;
    std::vector<ProductSlot> slots_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ProducingNearBugVegetationFucntion,
                "class quill::sun_vale::ProducingNearBugVegetationFucntion")
