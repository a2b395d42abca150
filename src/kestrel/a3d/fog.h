// The fog of an animation: on or off, a density and a colour, any of them animated.
#pragma once

#include "framework/graphics/color.h"
#include "kestrel/a3d/controlled_obj.h"
#include "kestrel/a3d/rgba_f.h"

namespace quill::kestrel::a3d {

class Fog : public g::ControlledObj {
public:
    Fog() = default;
    // Clones the controllers; copies the rest.
    Fog(const Fog& other) = default;
    Fog& operator=(const Fog& other) = default;

    // The fog record: version, controllers, enabled flag, density and colour word.
    void read(io::IStream& in);

    // (r, g, b) x 255, rounded, not clamped; alpha 255.
    void set_color(RgbaF value) { color_ = color_of(value); }
    void set_density(float density) { density_ = density; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    float density() const { return density_; }
    const Brio::Color& color() const { return color_; }

private:
    float density_ = 0;
    Brio::Color color_;
    bool enabled_ = false;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::Fog, "class quill::kestrel::a3d::Fog")
