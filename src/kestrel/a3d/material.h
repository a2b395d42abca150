// The surface of an object: alpha, diffuse colour, draw mode and two texture maps.
#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/a3d/controlled_obj.h"
#include "kestrel/a3d/map.h"
#include "kestrel/a3d/rgba_f.h"

namespace quill::kestrel::a3d {

class AnimationLoaderBase;

class Material : public g::ControlledObj {
public:
    // Draw modes, as the drawing context has them.
    enum DrawMode : std::int32_t { draw_normal = 0, draw_additive = 1, draw_multiply = 2 };

    // The second map plays its videos with the video flag set.
    Material();
    // Clones the controllers (its own and the maps'); copies the rest, sharing the images.
    Material(const Material& other) = default;
    // Shares the controllers; copies the rest.
    Material& operator=(const Material& other) = default;

    // The material record (every version up to 6). Before version 6 the texture controllers
    // move from the material to its diffuse map.
    void read(io::IStream& in);

    // Its own controllers, then the diffuse map's, then the second map's.
    void update(float t) override;
    // The diffuse map's textures, then the second map's.
    void load_textures(AnimationLoaderBase& loader, const std::string& folder, std::int32_t mode);

    // (r, g, b) x 255, rounded, not clamped (see packed_clamped); alpha 255.
    void set_diffuse_color(RgbaF value) { color_ = color_of(value); }
    void set_alpha(float alpha) { alpha_ = alpha; }

    float alpha() const { return alpha_; }
    const Brio::Color& color() const { return color_; }
    void set_color(const Brio::Color& color) { color_ = color; }
    // The colour is applied to the texture (the drawing context's colorize flag).
    bool color_flag() const { return color_flag_; }
    void set_color_flag(bool flag) { color_flag_ = flag; }
    std::int32_t draw_mode() const { return draw_mode_; }
    void set_draw_mode(std::int32_t mode) { draw_mode_ = mode; }
    Map& diffuse_map() { return diffuse_map_; }
    const Map& diffuse_map() const { return diffuse_map_; }
    Map& second_map() { return second_map_; }
    const Map& second_map() const { return second_map_; }

private:
    float alpha_ = 1;
    Brio::Color color_;
    bool color_flag_ = false;
    std::int32_t draw_mode_ = draw_normal;
    Map diffuse_map_;
    Map second_map_;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::Material, "class quill::kestrel::a3d::Material")
