// The engine's slider: the framework's slider with a track and a thumb image, placed from the skin,
// reporting its value to an action as a whole percentage. Every slide bar shares one slider
// listener, which finds the slide bar by the id the framework passes.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/widgets/slider.h"
#include "framework/widgets/slider_listener.h"

namespace Brio {
class Image;
class WidgetContainer;
}  // namespace Brio

namespace quill::kestrel {

class Slidebar;

namespace impl {

// The slider listener of every slide bar.
class Listener : public Brio::SliderListener {
public:
    // Calls the slide bar's value action with the value as a whole percentage; ignores unknown ids.
    void SliderValueChanged(int32_t id, double value) override;
};

// The slide bar holding the id, or null.
Slidebar* find_slidebar(int32_t id);

// A value of 0 to 1 as a percentage rounded to nearest, so that a percentage set comes back
// unchanged (29 / 100.0 x 100 is 28.999...).
inline int whole_percent(double value) { return static_cast<int>(std::lround(value * 100.0)); }

}  // namespace impl

class Slidebar : public Brio::Slider {
public:
    struct Impl {
        std::string skin_path;
        std::function<void(int)> value_action;
        Brio::WidgetContainer* parent = nullptr;
        Slidebar* slidebar = nullptr;
    };

    // The thumb is the skin's image at skin_path + "/thumb" (its absence raises the skin's
    // missing-image error), the track the one at skin_path + "/track" when there is one; placed
    // at the skin's position and dimensions of skin_path and added to the parent.
    Slidebar(Brio::WidgetContainer* parent, const std::string& skin_path);
    // Added to the parent at once, unplaced.
    Slidebar(Brio::WidgetContainer* parent, Brio::Image* track, Brio::Image* thumb);
    // Leaves the registry and the parent.
    ~Slidebar() override;
    Slidebar(const Slidebar&) = delete;
    Slidebar& operator=(const Slidebar&) = delete;

    void Draw(Brio::Graphics* g) override;

    void set_value_action(std::function<void(int)> action) { impl_->value_action = std::move(action); }
    Impl& impl() { return *impl_; }
    void set_value(float value) { SetValue(static_cast<double>(value)); }
    void set_percent(int percent) { SetValue(percent / 100.0); }
    int percent() const { return impl::whole_percent(value); }

private:
    struct SkinImages {
        Brio::Image* track = nullptr;
        Brio::Image* thumb = nullptr;
    };
    static SkinImages skin_images(const std::string& skin_path);
    Slidebar(Brio::WidgetContainer* parent, const std::string& skin_path, const SkinImages& images);

    std::unique_ptr<Impl> impl_;
};

}  // namespace quill::kestrel
