// The ultraviolet picture: the lit part rebuilt from the own picture and the ray each time the
// cursor moves.
#include "adventure/objects/ultra_violet_scene_object_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <array>
#include <cstdint>

#include "framework/graphics/memory_image.h"
#include "game_base/logic/base_input_handler.h"

namespace quill::wander_trail {

namespace {

// The product of two alphas, as the integer part of a × (b / 255) + 0.5: one table instead of a
// float multiply and a conversion per pixel.
const std::uint8_t* uv_lit_alpha_row(unsigned light_alpha) {
    using Table = std::array<std::array<std::uint8_t, 256>, 256>;
    // Built once, on the first call, and then shared by all pictures. The row is the light's alpha
    // and the column the picture's: light 128 and picture 200 give 200 * 0.502 + 0.5 = 100.89,
    // stored as 100.
    static const Table table = [] {
        Table rows{};
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned a = 0; a < 256; ++a)
                rows[b][a] = static_cast<std::uint8_t>(static_cast<float>(a) * (static_cast<float>(b) / 255.0f) + 0.5f);
        return rows;
    }();
    // The index is not checked, so the caller must pass 0 to 255; rebuild does so by shifting a
    // 32-bit pixel right by 24.
    return table[light_alpha].data();
}

// Null for an empty pointer or a picture of another type; rebuild then treats the object as unlit.
Brio::MemoryImage* uv_memory_image(const SceneObjectRenderable::ImagePtr& image) {
    return dynamic_cast<Brio::MemoryImage*>(image.get());
}

}  // namespace

UltraVioletSceneObjectRenderable::UltraVioletSceneObjectRenderable(const ImagePtr& image, std::int32_t level)
    : SceneObjectRenderable(image, nullptr, std::weak_ptr<kestrel::KestrelPropertyHolder>(), level) {}

UltraVioletSceneObjectRenderable::~UltraVioletSceneObjectRenderable() = default;

void UltraVioletSceneObjectRenderable::on_update(float seconds) {
    SceneObjectRenderable::on_update(seconds);
    if (!enabled_ || !is_visible()) {
        shown_ = false;
        return;
    }
    if (!own_) {
        // Taken once and kept, because rebuild replaces the shown image with the lit one. Asking
        // image() again later would return that result and multiply the light into it a second
        // time.
        own_ = image();
        lit_.reset();
    }
    if (!own_) return;
    shown_ = true;
    Point light_point = last_light_point_;
    // If the cursor source has gone, the last point stands and nothing is rebuilt.
    if (const auto source = cursor_.lock()) light_point = source->position();
    if (light_point != last_light_point_) rebuild(light_point);
}

// Needs own_ to be set, which on_update checks before calling.
void UltraVioletSceneObjectRenderable::rebuild(const Point& light_point) {
    last_light_point_ = light_point;
    const int width = own_->GetWidth();
    const int height = own_->GetHeight();
    // Without a light the ray has no size and the picture counts as missed.
    const int light_width = light_ ? light_->GetWidth() : 0;
    const int light_height = light_ ? light_->GetHeight() : 0;
    // The lit picture has the size of the own one, so one row offset serves both pixel arrays
    // below.
    if (!lit_) {
        lit_ = boost::make_shared<Brio::MemoryImage>();
        lit_->Create(width, height);
        lit_->Clear();
        set_image(lit_);
    }
    std::uint32_t* lit_bits = lit_->GetBits();
    bool written = false;
    // Clears just the area written last time instead of the whole picture; without this, the light
    // would leave a trail behind the cursor.
    if (lit_rect_.mWidth > 0 && lit_rect_.mHeight > 0) {
        for (int y = lit_rect_.mY; y < lit_rect_.mY + lit_rect_.mHeight; ++y) {
            std::uint32_t* row = lit_bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = lit_rect_.mX; x < lit_rect_.mX + lit_rect_.mWidth; ++x) row[x] = 0;
        }
        lit_rect_ = Brio::Rect();
        written = true;
    }
    const Point at = position();
    const Brio::Rect area(at.x, at.y, width, height);
    // The ray is centred on the cursor: a 200 by 200 light at (300, 250) covers x 200 to 400 and y
    // 150 to 350. A 100 by 80 picture at (350, 200) then overlaps it in a 50 by 80 strip.
    const Brio::Rect ray(light_point.x - light_width / 2, light_point.y - light_height / 2, light_width, light_height);
    const Brio::Rect overlap = area.Intersection(ray);
    Brio::MemoryImage* own = uv_memory_image(own_);
    Brio::MemoryImage* light = uv_memory_image(light_);
    if (overlap.mWidth <= 0 || overlap.mHeight <= 0 || !own || !light) {
        shown_ = false;
    } else {
        shown_ = true;
        lit_rect_ = Brio::Rect(overlap.mX - area.mX, overlap.mY - area.mY, overlap.mWidth, overlap.mHeight);
        const std::uint32_t* own_bits = own->GetBits();
        const std::uint32_t* light_bits = light->GetBits();
        // Shift from picture to light coordinates. In the example above it is (150, 50), so
        // picture pixel (0, 0) reads light pixel (150, 50).
        const int light_dx = area.mX - ray.mX;
        const int light_dy = area.mY - ray.mY;
        for (int y = lit_rect_.mY; y < lit_rect_.mY + lit_rect_.mHeight; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            const std::uint32_t* a_row = own_bits + row;
            std::uint32_t* out_row = lit_bits + row;
            const std::uint32_t* b_row =
                light_bits + static_cast<std::size_t>(y + light_dy) * static_cast<std::size_t>(light_width) + light_dx;
            for (int x = lit_rect_.mX; x < lit_rect_.mX + lit_rect_.mWidth; ++x) {
                const std::uint32_t a = a_row[x];
                const std::uint8_t alpha = uv_lit_alpha_row(b_row[x] >> 24)[a >> 24];
                // The colour stays the picture's own; the light's colour is ignored and only its
                // alpha counts.
                out_row[x] = (a & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
            }
        }
        written = true;
    }
    // A ray that missed both last time and now has changed no pixel, so nothing is reported.
    if (written) lit_->MarkBitsChanged();
}

void UltraVioletSceneObjectRenderable::on_draw(Brio::Graphics& g) {
    if (shown_) SceneObjectRenderable::on_draw(g);
}

}  // namespace quill::wander_trail
