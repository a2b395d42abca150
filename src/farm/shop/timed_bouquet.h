// The timed bouquet: an extra order of the bouquets screen that must be filled before its
// stopwatch runs out, and pays one hundredth of its price more for every second left.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <optional>
#include <string>

#include "farm/shop/bouquet.h"

namespace quill::kestrel {
class RectanglePropertyHolder;
}

namespace sun_vale {

class TimedBouquet : public Bouquet {
public:
    // Laid out from "root/bouquets_screen/bouquet_points/timed_bouquet"; the time grows by the
    // game bonus "percent_add_time_to_timed_bouquet".
    TimedBouquet(const std::string& name, float time, Farm* farm);
    ~TimedBouquet() override;

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    std::int32_t price() const override;
    bool accepts_items() const override { return false; }
    // A timed bouquet always has a price.
    bool no_price_mode() const override { return false; }
    bool can_auto_fill() const override { return false; }

    // Out of time, or ready to sell.
    bool is_over() const;
    float time_left() const { return time_left_; }
    float total_time() const { return total_time_; }
    // The whole seconds left as last shown (half up); empty before the first update.
    const std::string& timer_text() const { return timer_text_; }
    // The clock stands while the tutorial holds the game, a dialog shows, another screen is on
    // top, or "debug/@stop_timed_bouquet" is on.
    virtual bool clock_runs() const;

private:
    std::string timer_text_;
    std::unique_ptr<quill::kestrel::RectanglePropertyHolder> timer_back_;
    float time_left_;
    float total_time_;
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> stopwatch_;
    std::optional<quill::kestrel::TextSpotProp> timer_spot_;
};

}  // namespace sun_vale
