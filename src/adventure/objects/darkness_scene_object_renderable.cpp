// The darkness picture: padded to powers of two and drawn with the ray's shade as its second texture.
#include "adventure/objects/darkness_scene_object_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <cstring>

#include "adventure/core/debug_values.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/tri_vertex.h"
#include "game_base/logic/base_input_handler.h"
#include "kestrel/math/sizes.h"
#include "platform/window/message_box.h"

namespace quill::wander_trail {

namespace {

// Both in windows-1251: "the darkness picture's size must be a power of two", and the lantern's.
const char kDarknessSizeMessage[] =
    "\xD0\xE0\xE7\xEC\xE5\xF0 \xEA\xE0\xF0\xF2\xE8\xED\xEA\xE8 \xF2\xE5\xEC\xED\xEE\xF2\xFB \xE4\xEE\xEB\xE6\xE5\xED "
    "\xE1\xFB\xF2\xFC \xEA\xF0\xE0\xF2\xED\xFB\xE9 \xF1\xF2\xE5\xEF\xE5\xED\xE8 \xE4\xE2\xEE\xE9\xEA\xE8";
const char kLightSizeMessage[] =
    "\xD0\xE0\xE7\xEC\xE5\xF0 \xEA\xE0\xF0\xF2\xE8\xED\xEA\xE8 \xF4\xEE\xED\xE0\xF0\xFF \xE4\xEE\xEB\xE6\xE5\xED "
    "\xE1\xFB\xF2\xFC \xEA\xF0\xE0\xF2\xED\xFB\xE9 \xF1\xF2\xE5\xEF\xE5\xED\xE8 \xE4\xE2\xEE\xE9\xEA\xE8";

bool darkness_side_is_power_of_two(std::int32_t value) { return value > 0 && (value & (value - 1)) == 0; }

// The ray with its alpha turned over, white: beyond the ray (and where the clamped texture repeats
// its rim) the darkness keeps its own alpha; under the ray's middle it vanishes.
SceneObjectRenderable::ImagePtr lantern_shade(const SceneObjectRenderable::ImagePtr& light) {
    if (!light || light->GetWidth() <= 0 || light->GetHeight() <= 0) return nullptr;
    auto shade = boost::make_shared<Brio::MemoryImage>();
    shade->Create(light->GetWidth(), light->GetHeight());
    shade->Clear();
    if (auto* source = dynamic_cast<Brio::MemoryImage*>(light.get())) {
        std::memcpy(shade->GetBits(), source->GetBits(),
                    static_cast<std::size_t>(light->GetWidth()) * static_cast<std::size_t>(light->GetHeight()) *
                        sizeof(std::uint32_t));
    } else {
        Brio::Graphics g(shade.get());
        g.DrawImage(light.get(), 0, 0);
    }
    std::uint32_t* bits = shade->GetBits();
    const std::size_t count =
        static_cast<std::size_t>(light->GetWidth()) * static_cast<std::size_t>(light->GetHeight());
    for (std::size_t i = 0; i < count; ++i) bits[i] = (0xFF000000u - (bits[i] & 0xFF000000u)) | 0x00FFFFFFu;
    shade->MarkBitsChanged();
    return shade;
}

}  // namespace

SceneObjectRenderable::ImagePtr power_of_two_image(const SceneObjectRenderable::ImagePtr& image,
                                                   const std::string& message) {
    if (!image) return image;
    const std::int32_t width = image->GetWidth();
    const std::int32_t height = image->GetHeight();
    if (width <= 0 || height <= 0 || (darkness_side_is_power_of_two(width) && darkness_side_is_power_of_two(height)))
        return image;
    if (is_design_mode())
        platform::window::message_box(nullptr, message, "Error", platform::window::box_style::IconError);
    std::uint32_t padded_width = static_cast<std::uint32_t>(width);
    std::uint32_t padded_height = static_cast<std::uint32_t>(height);
    kestrel::next_power_of_two(padded_width);
    kestrel::next_power_of_two(padded_height);
    auto padded = boost::make_shared<Brio::MemoryImage>();
    padded->Create(static_cast<std::int32_t>(padded_width), static_cast<std::int32_t>(padded_height));
    padded->Clear();
    if (auto* source = dynamic_cast<Brio::MemoryImage*>(image.get())) {
        // A straight copy: blending onto the cleared image would change the colours.
        const std::uint32_t* from = source->GetBits();
        std::uint32_t* to = padded->GetBits();
        for (std::int32_t y = 0; y < height; ++y)
            std::memcpy(to + static_cast<std::size_t>(y) * padded_width, from + static_cast<std::size_t>(y) * width,
                        static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        padded->MarkBitsChanged();
    } else {
        Brio::Graphics g(padded.get());
        g.DrawImage(image.get(), 0, 0);
    }
    return padded;
}

DarknessSceneObjectRenderable::DarknessSceneObjectRenderable(const ImagePtr& image, std::int32_t level)
    : SceneObjectRenderable(power_of_two_image(image, kDarknessSizeMessage), nullptr,
                            std::weak_ptr<kestrel::KestrelPropertyHolder>(), level) {}

DarknessSceneObjectRenderable::~DarknessSceneObjectRenderable() = default;

void DarknessSceneObjectRenderable::set_light(const ImagePtr& light, float scale) {
    light_scale_ = scale;
    // A new scale alone keeps the shade made for the same ray.
    if (light && light == light_ && shade_) return;
    light_ = power_of_two_image(light, kLightSizeMessage);
    shade_ = lantern_shade(light_);
}

void DarknessSceneObjectRenderable::on_draw(Brio::Graphics& g) {
    if (!enabled_) {
        SceneObjectRenderable::on_draw(g);
        return;
    }
    const ImagePtr& picture = image();
    if (!picture || !shade_) return;
    Point cursor;
    if (const auto source = cursor_.lock()) cursor = source->position();
    // The triangles stand where the picture stands, and the ray is taken relative to that corner,
    // so a darkness that does not cover the screen from its top-left corner still lines up.
    const Point at = position();
    const float px = static_cast<float>(cursor.x - at.x);
    const float py = static_cast<float>(cursor.y - at.y);
    const float ls = static_cast<float>(light_->GetWidth()) * light_scale_;
    const float ms = static_cast<float>(light_->GetHeight()) * light_scale_;
    const float w = static_cast<float>(picture->GetWidth());
    const float h = static_cast<float>(picture->GetHeight());
    const float u_left = -(px - ls / 2) / ls;
    const float v_top = -(py - ms / 2) / ms;
    const float u_right = w / ls + u_left;
    const float v_bottom = h / ms + v_top;
    const std::uint32_t colour = static_cast<std::uint32_t>(static_cast<int>(alpha() * 255.0f)) << 24 | 0x00FFFFFFu;
    const float x0 = static_cast<float>(at.x);
    const float y0 = static_cast<float>(at.y);
    auto vertex = [&](float x, float y, float u, float v, float u2, float v2) {
        Brio::TriVertex out(x0 + x, y0 + y, u, v, colour);
        out.u2 = u2;
        out.v2 = v2;
        return out;
    };
    const Brio::TriVertex vertices[6] = {
        vertex(0, 0, 0, 0, u_left, v_top),     vertex(0, h, 0, 1, u_left, v_bottom),
        vertex(w, h, 1, 1, u_right, v_bottom), vertex(w, h, 1, 1, u_right, v_bottom),
        vertex(w, 0, 1, 0, u_right, v_top),    vertex(0, 0, 0, 0, u_left, v_top),
    };
    // The second texture's repeat flags: the ray is not tiled across the darkness.
    const bool repeat_u = g.GetMeshFlagD();
    const bool repeat_v = g.GetMeshFlagE();
    Brio::Image* second = g.GetAuxTexture();
    g.SetMeshFlagD(false);
    g.SetMeshFlagE(false);
    g.SetAuxTexture(shade_.get());
    g.DrawTrianglesTex(picture.get(), vertices, 2);
    g.SetMeshFlagD(repeat_u);
    g.SetMeshFlagE(repeat_v);
    g.SetAuxTexture(second);
}

}  // namespace quill::wander_trail
