// What the storage buildings show, as the farm's GUI makes it: the count indicator and the
// buy-water screen.
#pragma once

#include "farm/shop/storage_views.h"

namespace sun_vale {

class SVStorageViews : public StorageViews {
public:
    // Registers itself for its lifetime.
    SVStorageViews();
    ~SVStorageViews() override;

    std::shared_ptr<CapacityCountIndicator> make_count_indicator(const std::string& node) override;
    // Nothing without the application's screen system.
    std::shared_ptr<void> push_buy_water_screen(Game& game, std::function<void()> done) override;
    // Pushed plainly; the building keeps it.
    std::shared_ptr<void> push_bouquets_screen(Farm& farm) override;
};

}  // namespace sun_vale
