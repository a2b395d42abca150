// The device's frames: a frame is drawn again only where its draws differ from the frame
// before's, with the pixels a whole draw gives, and a frame drawn the same hands nothing on.
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"
#include "platform/d3d9/rasterizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform::d3d9::frames_test {
namespace {

// The size of every back buffer here. pixels, first_difference and the rows of Scene all reckon
// with it, so a device of another size would be read wrongly.
constexpr int kWidth = 320, kHeight = 240;

// The layout that set_fvf(0x2C4) announces: a screen position with rhw, two colours and two
// texture coordinate pairs, 40 bytes in all. Draws pass sizeof(SV) as the stride, so a change of
// members needs another vertex format.
struct SV {
    float x, y, z, rhw;
    std::uint32_t diffuse, specular;
    float u1, v1, u2, v2;
};

// Culling is off so that a quad shows whichever way its corners wind. The device's other states
// stay at their defaults until sprite_states sets them.
std::unique_ptr<Device> make_device(Direct3D& d3d) {
    PresentParameters p;
    p.back_buffer_width = kWidth;
    p.back_buffer_height = kHeight;
    std::unique_ptr<Device> device;
    EXPECT_EQ(d3d.create_device(0, kDeviceTypeHal, nullptr, 0, p, device), kOk);
    device->set_fvf(0x2C4);
    device->set_render_state(kRsCullMode, kCullNone);
    return device;
}

// Copies the picture, so later draws leave the result alone. Calling it before present also has an
// effect on the device: the waiting draws are carried out, and that frame then counts as drawn
// whole.
std::vector<std::uint32_t> pixels(Device& device) {
    std::shared_ptr<Surface> back;
    device.get_back_buffer(back);
    return std::vector<std::uint32_t>(back->argb(), back->argb() + std::size_t(kWidth) * kHeight);
}

// Where two pictures first differ, or "same".
std::string first_difference(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& expected) {
    for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i)
        if (got[i] != expected[i]) return "(" + std::to_string(i % kWidth) + ", " + std::to_string(i / kWidth) + ")";
    // The loop stops at the end of the shorter picture, so equal beginnings alone must not count
    // as the same.
    return got.size() == expected.size() ? "same" : "another size";
}

// The seed shifts red by itself and green by three times itself, so textures made with different
// seeds cannot be mistaken for one another.
std::shared_ptr<Texture> texture(Device& device, int w, int h, std::uint32_t seed) {
    std::shared_ptr<Texture> t;
    EXPECT_EQ(
        device.create_texture(std::uint32_t(w), std::uint32_t(h), 1, kUsageNone, kFormatA8R8G8B8, kPoolManaged, t),
        kOk);
    LockedRect r;
    EXPECT_EQ(t->lock_rect(0, r, nullptr, 0), kOk);
    auto* texels = static_cast<std::uint32_t*>(r.bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Edges clear, a soft rim, an opaque middle, and colours that change every texel.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            // Alpha by distance from the edge is 0, then 0x60, then 0xC0, then 0xFF, so a single
            // sprite takes the blend through skipped, mixed and fully covered pixels.
            const std::uint32_t alpha = edge == 0 ? 0 : edge < 3 ? 0x60u * std::uint32_t(edge) : 0xFFu;
            texels[y * w + x] = (alpha << 24) | ((std::uint32_t(x) * 37u + seed) & 0xFFu) << 16 |
                                ((std::uint32_t(y) * 23u + seed * 3u) & 0xFFu) << 8 |
                                ((std::uint32_t(x ^ y) * 11u) & 0xFFu);
        }
    t->unlock_rect(0);
    return t;
}

// The lower left corner gets a changed colour, 0xFFFFFFFF becoming 0xFFCFDFEF, so the colour
// varies over the quad. A rhw_right of 0.5 puts the right side at twice the depth and ends its
// first texture coordinates at 0.5, which calls for perspective division.
void quad(Device& device, float x0, float y0, float x1, float y1, std::uint32_t diffuse, float rhw_right = 1) {
    const SV q[4] = {{x0, y0, 0, 1, diffuse, 0, 0, 0, 0, 0},
                     {x1, y0, 0, rhw_right, diffuse, 0, rhw_right, 0, 1, 0},
                     {x0, y1, 0, 1, diffuse ^ 0x00302010u, 0, 0, 1, 0, 1},
                     {x1, y1, 0, rhw_right, diffuse, 0, rhw_right, rhw_right, 1, 1}};
    EXPECT_EQ(device.draw_primitive_up(kTriangleStrip, 2, q, sizeof(SV)), kOk);
}

// Turns blending on and sets both address modes to clamp whatever they were, so a caller that
// wants an opaque draw or wrapping has to set that after this call.
void sprite_states(Device& device, bool linear, bool additive) {
    device.set_render_state(kRsAlphaBlendEnable, 1);
    device.set_render_state(kRsSrcBlend, kBlendSrcAlpha);
    device.set_render_state(kRsDestBlend, additive ? kBlendOne : kBlendInvSrcAlpha);
    device.set_texture_stage_state(0, kTssColorOp, kTopModulate);
    device.set_texture_stage_state(0, kTssColorArg1, kTaTexture);
    device.set_texture_stage_state(0, kTssColorArg2, kTaDiffuse);
    device.set_texture_stage_state(0, kTssAlphaOp, kTopModulate);
    device.set_texture_stage_state(0, kTssAlphaArg1, kTaTexture);
    device.set_texture_stage_state(0, kTssAlphaArg2, kTaDiffuse);
    device.set_sampler_state(0, kSampAddressU, kAddressClamp);
    device.set_sampler_state(0, kSampAddressV, kAddressClamp);
    device.set_sampler_state(0, kSampMagFilter, linear ? kFilterLinear : kFilterPoint);
    device.set_sampler_state(0, kSampMinFilter, linear ? kFilterLinear : kFilterPoint);
}

// Frame `n` of a screen: a backdrop over all of it, picture rows written over its top, then
// sprites that move by fractions of a pixel (over, additive, wrapped, in perspective), a line,
// a sprite that comes and goes and a filled box.
struct Scene {
    explicit Scene(Device& device)
        : backdrop(texture(device, 64, 48, 1)), sprite(texture(device, 24, 20, 2)), other(texture(device, 17, 13, 3)) {
        // The product is unsigned and wraps, giving scattered colours. Shifted right by 8 it fills
        // 24 bits at most and leaves the alpha of 0xFF alone.
        for (int i = 0; i < kWidth * 20; ++i) rows[std::size_t(i)] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    }
    // The picture depends on n, key, the textures and rows alone, so equal arguments must give an
    // equal frame. The key stands for the contents of the first ten rows; the next ten are written
    // without one.
    void draw(Device& device, int n, std::uint64_t key) {
        const float t = float(n);
        device.set_render_state(kRsAlphaBlendEnable, 0);
        device.set_texture(0, backdrop);
        sprite_states(device, true, false);
        // sprite_states has just turned blending on. Off again, the backdrop replaces what was
        // there even where its texels are clear.
        device.set_render_state(kRsAlphaBlendEnable, 0);
        // Pixel centres lie on whole coordinates, so -0.5 to 319.5 covers columns 0 to 319
        // exactly.
        quad(device, -0.5f, -0.5f, kWidth - 0.5f, kHeight - 0.5f, 0xFFFFFFFFu);
        // Row by row, as a backdrop's runs are written.
        for (int y = 0; y < 10; ++y)
            device.write_render_target(rows.data() + y * kWidth, kWidth * 4, RectL{0, y, kWidth, y + 1}, key);
        device.write_render_target(rows.data() + kWidth * 10, kWidth * 4, RectL{0, 10, kWidth, 20});
        device.set_texture(0, sprite);
        sprite_states(device, true, false);
        quad(device, 30.3f + t * 0.7f, 40.6f + t * 0.2f, 78.1f + t * 0.7f, 80.2f + t * 0.2f, 0xFFE0F0FFu);
        sprite_states(device, false, true);
        quad(device, 200.25f - t * 1.3f, 60.5f, 230.75f - t * 1.3f, 95.5f, 0xC0FFFFFFu);
        device.set_texture(0, other);
        sprite_states(device, true, false);
        device.set_sampler_state(0, kSampAddressU, kAddressWrap);
        quad(device, 100.4f, 150.2f + t * 0.45f, 180.9f, 200.7f + t * 0.45f, 0xFFFFFFFFu);
        quad(device, 250.0f, 120.0f + t, 300.0f, 170.0f + t, 0xFFFFFFFFu, 0.5f);  // perspective
        // Drawn in frames 1, 4 and 7. In the frame after each of the first two it is gone, and its
        // place must be drawn again without it.
        if (n % 3 == 1) quad(device, 10.5f, 200.5f, 40.5f, 230.5f, 0xFF80FF80u);
        const SV line[2] = {{5.0f + t, 120.0f, 0, 1, 0xFFFF0000u, 0, 0, 0, 0, 0},
                            {90.0f, 140.0f - t, 0, 1, 0xFF00FF00u, 0, 0, 0, 0, 0}};
        // With no texture and both stage operations choosing the second argument, the line takes
        // its colour from the vertices. The next sprite_states call undoes this.
        device.set_texture(0, nullptr);
        device.set_texture_stage_state(0, kTssColorOp, kTopSelectArg2);
        device.set_texture_stage_state(0, kTssAlphaOp, kTopSelectArg2);
        device.draw_primitive_up(kLineList, 1, line, sizeof(SV));
        const RectL box{150 + n, 20, 170 + n, 30};
        device.clear(1, &box, kClearTarget, 0xFF2040C0u, 1, 0);
    }
    std::shared_ptr<Texture> backdrop, sprite, other;
    std::vector<std::uint32_t> rows = std::vector<std::uint32_t>(std::size_t(kWidth) * 20);
};

TEST(DeviceFrames, PartsDrawnAgainHoldThePixelsOfTheWholeFrame) {
    for (const bool vector : {true, false}) {
        // This switch is shared by all devices, so it is set before either is made and put back
        // after the loop.
        detail::set_vector_paths(vector);
        auto d3d = Direct3D::create(kSdkVersion);
        // Both devices get the same scene. One is read only after present and may draw parts; the
        // other is read before it, is drawn whole and supplies the expected picture.
        auto kept = make_device(*d3d), whole = make_device(*d3d);
        Scene kept_scene(*kept), whole_scene(*whole);
        for (int n = 0; n < 8; ++n) {
            kept_scene.draw(*kept, n, 7);
            kept->present();
            // Read before present, the frame is drawn as its draws come.
            whole_scene.draw(*whole, n, 7);
            const std::vector<std::uint32_t> expected = pixels(*whole);
            whole->present();
            ASSERT_EQ(first_difference(pixels(*kept), expected), "same")
                << "frame " << n << (vector ? "" : " (scalar)");
            EXPECT_TRUE(whole->presented_whole());
            // The first frame has none before it to compare with, so the checks on parts start at
            // the second.
            if (n == 0) continue;
            // Only the moving parts are drawn again.
            ASSERT_FALSE(kept->presented_whole()) << n;
            std::int64_t area = 0;
            for (const RectL& r : kept->presented_parts()) area += std::int64_t(r.right - r.left) * (r.bottom - r.top);
            EXPECT_GT(area, 0) << n;
            // Three quarters of the screen is 57600 pixels. The limit shows that the still
            // backdrop was not drawn again everywhere, while leaving room for parts larger than
            // the sprites they hold.
            EXPECT_LT(area, std::int64_t(kWidth) * kHeight * 3 / 4) << n;
        }
    }
    detail::set_vector_paths(true);
}

TEST(DeviceFrames, AFrameDrawnAsTheOneBeforeHandsNothingOn) {
    auto d3d = Direct3D::create(kSdkVersion);
    auto device = make_device(*d3d);
    Scene scene(*device);
    for (int n = 0; n < 2; ++n) {
        // The same n and key both times, so the second frame repeats the first draw for draw.
        scene.draw(*device, 4, 7);
        device->present();
    }
    EXPECT_FALSE(device->presented_whole());
    EXPECT_TRUE(device->presented_parts().empty());
    const std::vector<std::uint32_t> still = pixels(*device);

    // The same draws of a texture whose pixels changed draw that sprite's place again.
    LockedRect r;
    ASSERT_EQ(scene.sprite->lock_rect(0, r, nullptr, 0), kOk);
    // Texel (5, 5) is five in from the edge and so opaque, which makes its inverted colour sure to
    // show.
    static_cast<std::uint32_t*>(r.bits)[5 * 24 + 5] ^= 0x00FFFFFFu;
    scene.sprite->unlock_rect(0);
    scene.draw(*device, 4, 7);
    device->present();
    ASSERT_FALSE(device->presented_whole());
    ASSERT_FALSE(device->presented_parts().empty());
    // The texture's two sprites end above row 100, the scene's other sprites start below row 140.
    auto reached = [&](int x, int y) {
        for (const RectL& part : device->presented_parts())
            if (x >= part.left && x < part.right && y >= part.top && y < part.bottom) return true;
        return false;
    };
    EXPECT_TRUE(reached(50, 60));
    EXPECT_TRUE(reached(210, 80));
    for (const RectL& part : device->presented_parts()) EXPECT_LE(part.bottom, 140);
    EXPECT_NE(pixels(*device), still);

    // So do rows written with another key, or copied rows that differ.
    scene.draw(*device, 4, 7);
    // This frame settles the changed texture, so that the next one differs from it in nothing but
    // the key.
    device->present();
    scene.draw(*device, 4, 8);
    device->present();
    // The pixels are the same under key 8, so the new key alone is enough to have the rows drawn
    // again.
    ASSERT_EQ(device->presented_parts().size(), 1u);
    EXPECT_EQ(device->presented_parts()[0].top, 0);
    // Row 15 belongs to the block written without a key, so here a single changed bit must be
    // noticed. The part still starts at row 0, which shows that parts can reach beyond the rows
    // that changed.
    scene.rows[std::size_t(kWidth) * 15] ^= 1;
    scene.draw(*device, 4, 8);
    device->present();
    ASSERT_EQ(device->presented_parts().size(), 1u);
    EXPECT_EQ(device->presented_parts()[0].top, 0);
    EXPECT_EQ(pixels(*device)[std::size_t(kWidth) * 15], scene.rows[std::size_t(kWidth) * 15]);
}

TEST(DeviceFrames, WritingWhatAWaitingDrawReadsDrawsItFirst) {
    auto d3d = Direct3D::create(kSdkVersion);
    struct Case {
        const char* what;
        bool render_target;
    } cases[] = {{"a locked texture", false}, {"a render target drawn into", true}};
    for (const Case& c : cases) {
        auto device = make_device(*d3d);
        auto expected_device = make_device(*d3d);
        std::shared_ptr<Texture> picture[2];
        for (int i = 0; i < 2; ++i) {
            Device& d = i == 0 ? *device : *expected_device;
            if (c.render_target) {
                ASSERT_EQ(d.create_texture(32, 32, 1, kUsageRenderTarget, kFormatA8R8G8B8, kPoolDefault, picture[i]),
                          kOk);
            } else {
                picture[i] = texture(d, 32, 32, 9);
            }
        }
        // Draws a quad from a picture and then turns the picture white within the same frame. With
        // read_between the quad is carried out before the change, which gives the expected result.
        // Without it the device has to see by itself that a waiting draw still needs the old
        // picture.
        auto frame = [&](Device& d, std::shared_ptr<Texture>& t, bool read_between) {
            std::shared_ptr<Surface> back;
            // The back buffer is held here because set_render_target replaces it, and it must be
            // put back before the quad is drawn.
            d.get_render_target(0, back);
            if (c.render_target) {
                d.set_render_target(0, t->surface_level(0));
                d.clear(0, nullptr, kClearTarget, 0xFF3060A0u, 1, 0);
                d.set_render_target(0, back);
            }
            d.clear(0, nullptr, kClearTarget, 0xFF000000u, 1, 0);
            d.set_texture(0, t);
            sprite_states(d, false, false);
            quad(d, 9.5f, 9.5f, 41.5f, 41.5f, 0xFFFFFFFFu);
            if (read_between) pixels(d);
            // The picture changes after the draw that read it.
            if (c.render_target) {
                d.set_render_target(0, t->surface_level(0));
                d.clear(0, nullptr, kClearTarget, 0xFFFFFFFFu, 1, 0);
                d.set_render_target(0, back);
            } else {
                LockedRect r;
                ASSERT_EQ(t->lock_rect(0, r, nullptr, 0), kOk);
                std::memset(r.bits, 0xFF, 32 * 32 * 4);
                t->unlock_rect(0);
            }
            d.set_texture(0, nullptr);
        };
        frame(*device, picture[0], false);
        device->present();
        frame(*expected_device, picture[1], true);
        EXPECT_EQ(first_difference(pixels(*device), pixels(*expected_device)), "same") << c.what;
        // Pixel (20, 20) shows texel (10, 10), opaque and not white in either picture. White here
        // would mean that the quad was drawn from the changed picture, a mistake that comparing
        // two equally wrong devices could hide.
        EXPECT_NE(pixels(*device)[20 * kWidth + 20], 0xFFFFFFFFu) << c.what;
    }
}

}  // namespace
}  // namespace platform::d3d9::frames_test
