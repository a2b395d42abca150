// The software Direct3D device: fill rules, stage ops, blending, fog, formats, 3D vertices with
// clipping, wire frames, device loss, and the vector kernels against their scalar forms.
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"
#include "platform/d3d9/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace platform::d3d9 {
namespace {

// Matches the vertex format 0x2C4 set in Fixture: position and rhw, diffuse and specular, then two
// coordinate pairs. The vertices are already in screen space, so no transform applies, and rhw is
// the inverse of the distance used for perspective and fog.
struct SV {
    float x, y, z, rhw;
    std::uint32_t diffuse, specular;
    float u1, v1, u2, v2;
};

// Gives each test its own device with culling off and an opaque black picture. The states a test
// sets end with its Fixture, so scenes that are compared with each other start from the same
// defaults. The switch for the vector kernels lies outside it and has to be put back by the test.
struct Fixture {
    explicit Fixture(int w = 64, int h = 64) {
        d3d = Direct3D::create(kSdkVersion);
        PresentParameters p;
        p.back_buffer_width = std::uint32_t(w);
        p.back_buffer_height = std::uint32_t(h);
        EXPECT_EQ(d3d->create_device(0, kDeviceTypeHal, nullptr, 0, p, device), kOk);
        device->set_fvf(0x2C4);
        device->set_render_state(kRsCullMode, kCullNone);
        device->clear(0, nullptr, kClearTarget, 0xFF000000u, 1, 0);
    }
    // Returns the whole word, alpha included. Tests that care for colour alone mask it with
    // 0xFFFFFF.
    std::uint32_t at(int x, int y) {
        std::shared_ptr<Surface> back;
        device->get_back_buffer(back);
        return back->argb()[y * int(back->width()) + x];
    }
    std::vector<std::uint32_t> frame() {
        std::shared_ptr<Surface> back;
        device->get_back_buffer(back);
        return std::vector<std::uint32_t>(back->argb(), back->argb() + back->width() * back->height());
    }
    // Copies all the bytes in one go, so the texels must be packed without padding between rows
    // and the count must match the level: 32 by 16 texels of four bytes are 2048.
    std::shared_ptr<Texture> texture(int w, int h, Format f, const void* texels, int bytes) {
        std::shared_ptr<Texture> t;
        EXPECT_EQ(device->create_texture(std::uint32_t(w), std::uint32_t(h), 1, kUsageNone, f, kPoolManaged, t), kOk);
        LockedRect r;
        EXPECT_EQ(t->lock_rect(0, r, nullptr, 0), kOk);
        std::memcpy(r.bits, texels, size_t(bytes));
        t->unlock_rect(0);
        return t;
    }
    // A screen quad from (x0, y0) to (x1, y1) with texture coordinates 0..1 on both sets.
    void quad(float x0, float y0, float x1, float y1, std::uint32_t diffuse = 0xFFFFFFFFu, float rhw = 1) {
        const SV q[4] = {{x0, y0, 0, rhw, diffuse, 0, 0, 0, 0, 0},
                         {x1, y0, 0, rhw, diffuse, 0, 1, 0, 1, 0},
                         {x0, y1, 0, rhw, diffuse, 0, 0, 1, 0, 1},
                         {x1, y1, 0, rhw, diffuse, 0, 1, 1, 1, 1}};
        EXPECT_EQ(device->draw_primitive_up(kTriangleStrip, 2, q, sizeof(SV)), kOk);
    }
    std::unique_ptr<Direct3D> d3d;
    // Declared after d3d and so destroyed before it: the device goes first, then the object that
    // made it.
    std::unique_ptr<Device> device;
};

TEST(SoftwareDevice, FillRuleCoversEachPixelOnce) {
    Fixture f;
    // Additive: a pixel covered twice would read 200.
    f.device->set_render_state(kRsAlphaBlendEnable, 1);
    // One and one as factors add the colours, so 0x64 drawn twice becomes 0xC8 and fails the
    // colour check below.
    f.device->set_render_state(kRsSrcBlend, kBlendOne);
    f.device->set_render_state(kRsDestBlend, kBlendOne);
    f.device->set_texture_stage_state(0, kTssColorOp, kTopSelectArg2);
    f.device->set_texture_stage_state(0, kTssAlphaOp, kTopSelectArg2);
    f.device->clear(0, nullptr, kClearTarget, 0, 1, 0);
    f.quad(9.5f, 9.5f, 29.5f, 19.5f, 0xFF646464u);
    f.quad(29.5f, 9.5f, 39.5f, 19.5f, 0xFF646464u);  // sharing an edge
    // The fan's triangles share two inner edges at odd fractions and slopes, where a loose fill
    // rule would cover pixels twice.
    const SV fan[5] = {{45.3f, 30.1f, 0, 1, 0xFF646464u, 0, 0, 0, 0, 0},
                       {60.7f, 33.2f, 0, 1, 0xFF646464u, 0, 0, 0, 0, 0},
                       {58.1f, 50.9f, 0, 1, 0xFF646464u, 0, 0, 0, 0, 0},
                       {41.6f, 55.5f, 0, 1, 0xFF646464u, 0, 0, 0, 0, 0},
                       {40.2f, 40.4f, 0, 1, 0xFF646464u, 0, 0, 0, 0, 0}};
    f.device->draw_primitive_up(kTriangleFan, 3, fan, sizeof(SV));
    int lit = 0;
    for (std::uint32_t p : f.frame()) {
        EXPECT_TRUE((p & 0xFFFFFF) == 0 || (p & 0xFFFFFF) == 0x646464) << std::hex << p;
        lit += (p & 0xFFFFFF) != 0;
    }
    // The first quad covers 20 by 10 pixels and the second 10 by 10, together 300. The fan has an
    // area of about 387, so 200 more is a loose lower bound that still fails when a triangle is
    // lost.
    EXPECT_GT(lit, 300 + 200);
    // From 9.5 to 39.5 the two quads cover columns 10 to 39, and from 9.5 to 19.5 rows 10 to 19.
    // The four places checked are just inside the corners and just past the right and bottom
    // edges.
    EXPECT_EQ(f.at(10, 10) & 0xFFFFFF, 0x646464u);
    EXPECT_EQ(f.at(39, 19) & 0xFFFFFF, 0x646464u);
    EXPECT_EQ(f.at(40, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(f.at(10, 20) & 0xFFFFFF, 0u);
}

TEST(SoftwareDevice, StageOpsAndTextureFormats) {
    Fixture f;
    const std::uint16_t r565[1] = {0xF800};   // red
    const std::uint16_t a4444[1] = {0x80F0};  // alpha 0x88, red 0x00, green 0xFF
    const std::uint8_t p8[1] = {3};
    // The expected values follow channel by channel from a red texel. Modulate gives 0xFF * 0x80 /
    // 0xFF = 0x80; add caps red at 0xFF and leaves 0x80 in the others; add signed takes half off,
    // so red stays 0xFF and the others end at 0; subtract gives 0xFF - 0x40 = 0xBF.
    struct Case {
        const char* what;
        Format format;
        const void* texel;
        int bytes;
        std::uint32_t op, arg1, arg2;
        std::uint32_t diffuse;
        std::uint32_t expect;  // colour only
    } cases[] = {
        {"565 texture, select", kFormatR5G6B5, r565, 2, kTopSelectArg1, kTaTexture, kTaDiffuse, 0xFF00FF00u, 0xFF0000u},
        {"4444 texture, select", kFormatA4R4G4B4, a4444, 2, kTopSelectArg1, kTaTexture, kTaDiffuse, 0, 0x00FF00u},
        {"palette texture", kFormatP8, p8, 1, kTopSelectArg1, kTaTexture, kTaDiffuse, 0, 0x123456u},
        {"modulate", kFormatR5G6B5, r565, 2, kTopModulate, kTaTexture, kTaDiffuse, 0xFF808080u, 0x800000u},
        {"add saturates", kFormatR5G6B5, r565, 2, kTopAdd, kTaTexture, kTaDiffuse, 0xFF808080u, 0xFF8080u},
        {"add signed", kFormatR5G6B5, r565, 2, kTopAddSigned, kTaTexture, kTaDiffuse, 0xFF808080u, 0xFF0000u},
        {"subtract", kFormatR5G6B5, r565, 2, kTopSubtract, kTaTexture, kTaDiffuse, 0xFF400000u, 0xBF0000u},
        {"texture factor", kFormatR5G6B5, r565, 2, kTopSelectArg1, kTaTFactor, kTaDiffuse, 0, 0x0000FFu},
    };
    std::uint32_t palette[256] = {};
    // The palette texel is 3, so this is the one entry that the case reads.
    palette[3] = 0xFF123456u;
    for (const Case& c : cases) {
        auto t = f.texture(1, 1, c.format, c.texel, c.bytes);
        // The palette belongs to the texture's level and not to the device, so it is set on each
        // new texture before the draw.
        if (c.format == kFormatP8) t->level0().set_palette(palette);
        f.device->set_texture(0, t);
        f.device->set_render_state(kRsTextureFactor, 0xFF0000FFu);
        f.device->set_texture_stage_state(0, kTssColorOp, c.op);
        f.device->set_texture_stage_state(0, kTssColorArg1, c.arg1);
        f.device->set_texture_stage_state(0, kTssColorArg2, c.arg2);
        f.device->set_texture_stage_state(0, kTssAlphaOp, kTopSelectArg2);
        f.device->set_texture_stage_state(0, kTssAlphaArg2, kTaDiffuse);
        f.device->clear(0, nullptr, kClearTarget, 0xFF000000u, 1, 0);
        // The quad covers pixels 0 to 3 both ways, and the one read lies inside it. Alpha is
        // forced to opaque because the cases give colours only.
        f.quad(-0.5f, -0.5f, 3.5f, 3.5f, c.diffuse | 0xFF000000u);
        EXPECT_EQ(f.at(1, 1) & 0xFFFFFFu, c.expect) << c.what;
    }
}

TEST(SoftwareDevice, AlphaTestBlendFactorsAndSeparateAlpha) {
    Fixture f;
    f.device->set_texture_stage_state(0, kTssColorOp, kTopSelectArg2);
    f.device->set_texture_stage_state(0, kTssAlphaOp, kTopSelectArg2);
    f.device->set_render_state(kRsAlphaTestEnable, 1);
    // The comparison is strict, so alpha equal to the reference is dropped and one step more
    // passes.
    f.device->set_render_state(kRsAlphaFunc, kCmpGreater);
    f.device->set_render_state(kRsAlphaRef, 0x80);
    f.quad(-0.5f, -0.5f, 8.5f, 8.5f, 0x80FFFFFFu);  // alpha 0x80 fails "greater than 0x80"
    EXPECT_EQ(f.at(2, 2), 0xFF000000u);
    f.quad(-0.5f, -0.5f, 8.5f, 8.5f, 0x81FFFFFFu);
    EXPECT_EQ(f.at(2, 2), 0x81FFFFFFu);
    // Left on, the test would reject the last quad, whose alpha is 0x20.
    f.device->set_render_state(kRsAlphaTestEnable, 0);

    // Inverse destination colour: the generic blend.
    f.device->set_render_state(kRsAlphaBlendEnable, 1);
    f.device->set_render_state(kRsSrcBlend, kBlendInvDestColor);
    f.device->set_render_state(kRsDestBlend, kBlendZero);
    f.device->clear(0, nullptr, kClearTarget, 0xFF204060u, 1, 0);
    f.quad(-0.5f, -0.5f, 8.5f, 8.5f, 0xFFFFFFFFu);
    // White times the inverse of the destination gives 0xFF - 0x20 = 0xDF, then 0xBF and 0x9F.
    // Alpha goes through the same factors, and as the destination's is 0xFF it ends at 0.
    EXPECT_EQ(f.at(2, 2), 0x00DFBF9Fu);
    // Colour over, alpha kept at the larger of both.
    f.device->set_render_state(kRsSrcBlend, kBlendSrcAlpha);
    f.device->set_render_state(kRsDestBlend, kBlendInvSrcAlpha);
    f.device->set_render_state(kRsSeparateAlphaBlendEnable, 1);
    f.device->set_render_state(kRsBlendOpAlpha, kOpMax);
    f.device->clear(0, nullptr, kClearTarget, 0x40000000u, 1, 0);
    f.quad(-0.5f, -0.5f, 8.5f, 8.5f, 0x20FFFFFFu);
    // The maximum takes the larger alpha as it is, without factors. Blended like the colour it
    // would come to about 0x3C: 0x20 * 0x20 / 255 plus 0x40 * 0xDF / 255.
    EXPECT_EQ(f.at(2, 2) >> 24, 0x40u);
    EXPECT_EQ((f.at(2, 2) >> 16) & 255, 0x20u);
}

TEST(SoftwareDevice, VectorKernelsMatchTheirScalarForms) {
    if (!detail::vector_paths_on()) GTEST_SKIP() << "no vector kernels on this processor";
    // Draws the same picture by either path. The switch is set before the device exists, and the
    // random numbers start from the same seed on each call, so the path is the one thing that
    // differs between two calls.
    auto scene = [](bool vector) {
        detail::set_vector_paths(vector);
        Fixture f(96, 80);
        std::vector<std::uint32_t> base(32 * 16), light(8 * 8);
        std::uint32_t s = 99;
        // A linear congruential generator in wrapping unsigned arithmetic. It makes texels with
        // scattered colours and alphas that are the same in every run.
        for (auto& p : base) p = (s = s * 1664525u + 1013904223u);
        // Its top rows clear: runs of eight that the blends leave alone.
        for (int i = 0; i < 32 * 5; ++i) base[size_t(i)] &= 0x00FFFFFFu;
        for (auto& p : light) p = 0xFF000000u | ((s = s * 1664525u + 1013904223u) >> 8);
        f.device->set_texture(0, f.texture(32, 16, kFormatA8R8G8B8, base.data(), 32 * 16 * 4));
        f.device->set_texture(1, f.texture(8, 8, kFormatA8R8G8B8, light.data(), 8 * 8 * 4));
        f.device->set_texture_stage_state(1, kTssColorOp, kTopModulate);
        f.device->set_texture_stage_state(1, kTssAlphaOp, kTopModulate);
        f.device->set_texture_stage_state(0, kTssAlphaOp, kTopModulate);
        f.device->set_texture_stage_state(0, kTssAlphaArg2, kTaDiffuse);
        for (std::uint32_t st = 0; st < 2; ++st) {
            f.device->set_sampler_state(st, kSampMagFilter, kFilterLinear);
            f.device->set_sampler_state(st, kSampAddressU, st ? kAddressWrap : kAddressClamp);
        }
        f.device->set_render_state(kRsAlphaBlendEnable, 1);
        f.device->set_render_state(kRsFogEnable, 1);
        f.device->set_render_state(kRsFogTableMode, kFogLinear);
        // Render states are 32-bit words, so a floating-point value has to go through float_state.
        f.device->set_render_state(kRsFogEnd, float_state(4));
        f.device->set_render_state(kRsFogColor, 0xFF405060u);
        // The last two draw an opaque texture over: opaque pixels are written as they are.
        std::vector<std::uint32_t> opaque(base);
        for (auto& p : opaque) p |= 0xFF000000u;
        const std::uint32_t blends[6][2] = {{kBlendSrcAlpha, kBlendInvSrcAlpha}, {kBlendSrcAlpha, kBlendOne},
                                            {kBlendZero, kBlendSrcColor},        {kBlendSrcAlpha, kBlendInvSrcAlpha},
                                            {kBlendSrcAlpha, kBlendInvSrcAlpha}, {kBlendSrcAlpha, kBlendInvSrcAlpha}};
        for (int k = 0; k < 6; ++k) {
            // The opaque texture stays bound for the last two rounds, once with the plain blend
            // and once with separate alpha.
            if (k == 4) f.device->set_texture(0, f.texture(32, 16, kFormatA8R8G8B8, opaque.data(), 32 * 16 * 4));
            f.device->set_render_state(kRsSrcBlend, blends[k][0]);
            f.device->set_render_state(kRsDestBlend, blends[k][1]);
            // Rounds 3 and 5 keep the larger alpha, so that operation meets both the translucent
            // and the opaque texture.
            f.device->set_render_state(kRsSeparateAlphaBlendEnable, k == 3 || k == 5);
            f.device->set_render_state(kRsBlendOpAlpha, kOpMax);
            // Scaled, at fractions, with a varying colour and distance.
            const std::uint32_t a = k >= 4 ? 0xFF000000u : 0;
            // The four rhw values differ, so depth, fog and texture steps vary along both
            // directions. Coordinates from -0.2 to 1.3 reach past the texture and bring in the
            // clamping.
            const SV q[4] = {{1.3f + k * 7, 2.7f, 0, 1.0f, 0xFFFF8040u, 0, -0.2f, 0.1f, 0, 0},
                             {70.9f, 5.1f + k * 3, 0, 0.5f, 0xC080FF20u | a, 0, 1.3f, 0.0f, 3, 0},
                             {4.2f, 77.5f, 0, 0.7f, 0x80FFFFFFu | a, 0, 0.1f, 1.2f, 0, 2},
                             {90.6f, 70.3f - k * 5, 0, 0.3f, 0xFF102030u, 0, 1.0f, 1.0f, 3, 2}};
            f.device->draw_primitive_up(kTriangleStrip, 2, q, sizeof(SV));
        }
        return f.frame();
    };
    // The declarators are evaluated in order, which leaves the kernels off after the scalar scene.
    // The next line turns them on again for later tests.
    const std::vector<std::uint32_t> vector = scene(true), scalar = scene(false);
    detail::set_vector_paths(true);
    int differ = 0;
    // Counts the differences so that a broken kernel gives one failure with a total, not one for
    // each pixel.
    for (size_t i = 0; i < vector.size(); ++i) differ += vector[i] != scalar[i];
    EXPECT_EQ(differ, 0);
}

// The sprite states drawn in one pass per span where the vector kernels run: stage 1 modulating
// the colour (a light map), the alpha (the game's mask), both, or off; point and bilinear; fog
// flat, varying or off; alpha test above a reference or off; over, additive and opaque writes;
// Gouraud and flat colours; clear, opaque and translucent texels; coordinates reaching past the
// clamped textures. Each frame must be the stage-by-stage pipeline's, word for word.
TEST(SoftwareDevice, SpriteStatesInOnePassDrawAsStageByStage) {
    if (!detail::vector_paths_on()) GTEST_SKIP() << "no vector kernels on this processor";
    struct Stage1 {
        std::uint32_t color_op, color_arg1, color_arg2, alpha_op, alpha_arg1, alpha_arg2;
    };
    // In order: a light map on the colour, a mask on the alpha, both, and the stage off. The
    // texture is now the first and now the second argument, so a fast path that knows one order
    // only would show up.
    const Stage1 forms[] = {{kTopModulate, kTaTexture, kTaCurrent, kTopSelectArg2, kTaTexture, kTaCurrent},
                            {kTopSelectArg2, kTaTexture, kTaCurrent, kTopModulate, kTaCurrent, kTaTexture},
                            {kTopModulate, kTaCurrent, kTaTexture, kTopModulate, kTaTexture, kTaCurrent},
                            {kTopDisable, kTaTexture, kTaCurrent, kTopDisable, kTaTexture, kTaCurrent}};
    auto scene = [&](bool vector, int form) {
        detail::set_vector_paths(vector);
        // Odd sizes make it likely that spans do not end on a multiple of eight, so the leftover
        // pixels at their ends are drawn too.
        Fixture f(131, 97);
        std::vector<std::uint32_t> sprite(29 * 19), light(8 * 8);
        std::uint32_t s = 41u + std::uint32_t(form);
        for (auto& p : sprite) p = (s = s * 1664525u + 1013904223u);
        // Clear rows on top, opaque ones below them: runs of eight pixels that skip the blend.
        for (int i = 0; i < 29 * 5; ++i) sprite[size_t(i)] &= 0x00FFFFFFu;
        // Rows 0 to 4 are clear and rows 5 to 10 opaque. Rows 11 to 18 keep their random alpha, so
        // both shortcuts and the full blend are met in one sprite.
        for (int i = 29 * 5; i < 29 * 11; ++i) sprite[size_t(i)] |= 0xFF000000u;
        for (auto& p : light) p = (s = s * 1664525u + 1013904223u);
        Device& dev = *f.device;
        dev.set_texture(0, f.texture(29, 19, kFormatA8R8G8B8, sprite.data(), int(sprite.size() * 4)));
        dev.set_texture(1, f.texture(8, 8, kFormatA8R8G8B8, light.data(), int(light.size() * 4)));
        dev.set_texture_stage_state(0, kTssAlphaOp, kTopModulate);
        dev.set_texture_stage_state(0, kTssAlphaArg2, kTaDiffuse);
        const Stage1& st1 = forms[form];
        dev.set_texture_stage_state(1, kTssColorOp, st1.color_op);
        dev.set_texture_stage_state(1, kTssColorArg1, st1.color_arg1);
        dev.set_texture_stage_state(1, kTssColorArg2, st1.color_arg2);
        dev.set_texture_stage_state(1, kTssAlphaOp, st1.alpha_op);
        dev.set_texture_stage_state(1, kTssAlphaArg1, st1.alpha_arg1);
        dev.set_texture_stage_state(1, kTssAlphaArg2, st1.alpha_arg2);
        dev.set_render_state(kRsFogColor, 0xFF304050u);
        dev.set_render_state(kRsFogEnd, float_state(5));
        dev.set_render_state(kRsSrcBlend, kBlendSrcAlpha);
        // The states change with different periods, so 24 rounds bring many combinations together.
        // Changing a period or the count changes which ones are covered.
        for (int k = 0; k < 24; ++k) {
            for (std::uint32_t st = 0; st < 2; ++st) {
                // Filters are chosen per stage: at k = 0 stage 0 takes points and stage 1 is
                // bilinear, at k = 1 both are bilinear, and at k = 2 it is the reverse of the
                // first.
                const std::uint32_t filter = (k + st) % 3 ? kFilterLinear : kFilterPoint;
                dev.set_sampler_state(st, kSampMagFilter, filter);
                dev.set_sampler_state(st, kSampMinFilter, filter);
                dev.set_sampler_state(st, kSampAddressU, kAddressClamp);
                // Mirroring comes up at k = 6, 13 and 20, among rounds that otherwise clamp.
                dev.set_sampler_state(st, kSampAddressV, k % 7 == 6 ? kAddressMirror : kAddressClamp);
            }
            dev.set_render_state(kRsFogEnable, k % 3 != 0);
            dev.set_render_state(kRsFogVertexMode, kFogLinear);
            dev.set_render_state(kRsAlphaTestEnable, k % 4 != 1);
            dev.set_render_state(kRsAlphaFunc, kCmpGreater);
            dev.set_render_state(kRsAlphaRef, k % 5 == 2 ? 0x60 : 0);
            dev.set_render_state(kRsAlphaBlendEnable, k % 6 != 5);
            dev.set_render_state(kRsDestBlend, k % 4 == 3 ? kBlendOne : kBlendInvSrcAlpha);
            // At the sprite's size on whole pixels now and then, else scaled, moved by fractions and
            // with texture coordinates past both ends.
            const bool at_size = k % 5 == 0;
            // At size, k = 5 gives x = 45 - 9.5 = 35.5, so the 29 texels fall on columns 36 to 64
            // one to one. At k = 0 the sprite starts at -9.5 and is cut by the left edge.
            const float x = float((k * 29) % 100) - 9.5f + (at_size ? 0 : 0.37f), y = float((k * 17) % 70) - 7.5f;
            const float w = at_size ? 29 : 12.0f + float(k % 7) * 9.3f, h = at_size ? 19 : 10.0f + float(k % 5) * 7.1f;
            const float lo = at_size ? 0 : -0.3f, hi = at_size ? 1 : 1.4f;
            // Half in perspective (rhw differs between the top and bottom rows), which the one pass leaves.
            const float r0 = 1.0f / (1 + k % 4), r1 = k % 2 ? r0 : 0.2f;
            // The shift binds more tightly than the or, so 20 random bits are laid over the lower
            // part and the alpha stays 0xE0. The generator moves on only in rounds where k % 3 is
            // not 1, which is the same for both paths.
            const std::uint32_t d0 = k % 3 == 1 ? 0xFFFFFFFFu : 0xE0C0A080u | (s = s * 1664525u + 1013904223u) >> 12;
            const std::uint32_t d1 = k % 3 == 1 ? d0 : 0x90FFE0D0u;
            const SV q[4] = {{x, y, 0, r0, d0, 0, lo, lo, 0.1f, 0},
                             {x + w, y, 0, r0, d1, 0, hi, lo, 2.2f, 0},
                             {x, y + h, 0, r0 == r1 ? r0 : r1, d1, 0, lo, hi, 0.1f, 1.3f},
                             {x + w, y + h, 0, r0 == r1 ? r0 : r1, d0, 0, hi, hi, 2.2f, 1.3f}};
            dev.draw_primitive_up(kTriangleStrip, 2, q, sizeof(SV));
        }
        return f.frame();
    };
    for (int form = 0; form < 4; ++form) {
        // Both scenes use the same form and so the same seed, 41 plus the form. Each form gets its
        // own texels, and the last scene drawn leaves the kernels off until the end of the test.
        const std::vector<std::uint32_t> vector = scene(true, form), scalar = scene(false, form);
        int differ = 0;
        for (size_t i = 0; i < vector.size(); ++i) differ += vector[i] != scalar[i];
        EXPECT_EQ(differ, 0) << "stage 1 form " << form;
    }
    detail::set_vector_paths(true);
}

TEST(SoftwareDevice, TransformedTrianglesClipFogAndTextureTransforms) {
    Fixture f(64, 64);
    // This format has a position of x, y and z without rhw, so the vertices go through the
    // transforms and the clipping.
    f.device->set_fvf(0x2C2);
    // A perspective projection looking down +z, near 1, far 100.
    Matrix proj;
    const float n = 1, fa = 100;
    proj.m[0] = 1;
    proj.m[5] = 1;
    // With m[11] set to 1, w becomes the distance z. Depth is then 0 at z = 1 and (101.01 - 1.01)
    // / 100 = 1 at z = 100.
    proj.m[10] = fa / (fa - n);
    proj.m[11] = 1;
    proj.m[14] = -n * fa / (fa - n);
    proj.m[15] = 0;
    f.device->set_transform(kProjection, proj);
    f.device->set_texture_stage_state(0, kTssColorOp, kTopSelectArg2);
    f.device->set_texture_stage_state(0, kTssAlphaOp, kTopSelectArg2);
    // One float shorter than SV, as there is no rhw, so draws must pass sizeof(V3) as the stride.
    struct V3 {
        float x, y, z;
        std::uint32_t diffuse, specular;
        float u1, v1, u2, v2;
    };
    // A floor running from behind the camera to far away: the near plane cuts it.
    const V3 floor[4] = {{-5, -1, -5, 0xFFFFFFFFu, 0, 0, 0, 0, 0},
                         {5, -1, -5, 0xFFFFFFFFu, 0, 1, 0, 0, 0},
                         {-5, -1, 50, 0xFFFFFFFFu, 0, 0, 1, 0, 0},
                         {5, -1, 50, 0xFFFFFFFFu, 0, 1, 1, 0, 0}};
    f.device->set_render_state(kRsFogEnable, 1);
    f.device->set_render_state(kRsFogTableMode, kFogExp);
    // Exponential fog leaves e^(-0.2 * distance) of the colour. The floor one unit below the eye
    // meets row 63 at a distance of about 1.03, where 81 percent of the white remains, red about
    // 207. Row 33 lies at 32, where almost nothing remains and the fog's blue shows.
    f.device->set_render_state(kRsFogDensity, float_state(0.2f));
    f.device->set_render_state(kRsFogColor, 0xFF0000FFu);
    EXPECT_EQ(f.device->draw_primitive_up(kTriangleStrip, 2, floor, sizeof(V3)), kOk);
    // Near rows (bottom) are white, far rows (towards the horizon) blue.
    EXPECT_GT((f.at(32, 63) >> 16) & 255, 200u);
    EXPECT_LT((f.at(32, 33) >> 16) & 255, 60u);
    EXPECT_GT(f.at(32, 33) & 255, 200u);
    // The horizon is at row 32, where the floor's distance grows without end. A vertex behind the
    // camera that was divided and not clipped could put floor up here.
    EXPECT_EQ(f.at(32, 20), 0xFF000000u);  // above the horizon

    // A texture transform moves coordinates: (u, v, 1) times the matrix, translation in row 3.
    f.device->set_render_state(kRsFogEnable, 0);
    // Fog is off and the picture cleared, so what is read below comes from the square alone.
    f.device->clear(0, nullptr, kClearTarget, 0xFF000000u, 1, 0);
    const std::uint32_t texels[2] = {0xFFFF0000u, 0xFF00FF00u};
    f.device->set_texture(0, f.texture(2, 1, kFormatA8R8G8B8, texels, 8));
    f.device->set_texture_stage_state(0, kTssColorOp, kTopSelectArg1);
    // The third coordinate has to be asked for, because the translation works through it.
    f.device->set_texture_stage_state(0, kTssTextureTransformFlags, kTtffCount3);
    Matrix shift;
    // Index 8 is the first element of the third row, so it adds 0.5 to u. Without it u stays below
    // 0.4, within the red texel; with it pixel (10, 10) gets about 0.56 and reads the green one.
    shift.m[8] = 0.5f;
    f.device->set_transform(kTexture0, shift);
    // With an identity projection the positions are clip coordinates already, and -1 to 1 fills
    // the picture.
    f.device->set_transform(kProjection, Matrix{});
    const V3 square[4] = {{-1, 1, 0.5f, 0xFFFFFFFFu, 0, 0, 0, 0, 0},
                          {1, 1, 0.5f, 0xFFFFFFFFu, 0, 0.4f, 0, 0, 0},
                          {-1, -1, 0.5f, 0xFFFFFFFFu, 0, 0, 1, 0, 0},
                          {1, -1, 0.5f, 0xFFFFFFFFu, 0, 0.4f, 1, 0, 0}};
    f.device->draw_primitive_up(kTriangleStrip, 2, square, sizeof(V3));
    EXPECT_EQ(f.at(10, 10), 0xFF00FF00u);
}

TEST(SoftwareDevice, WireframeDrawsOnlyEdges) {
    Fixture f;
    f.device->set_texture_stage_state(0, kTssColorOp, kTopSelectArg2);
    f.device->set_render_state(kRsFillMode, kFillWireframe);
    f.quad(10, 10, 40, 40, 0xFFFFFFFFu);
    EXPECT_EQ(f.at(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(f.at(25, 10), 0xFFFFFFFFu);
    // The strip's two triangles share the edge from (40, 10) to (10, 40), where x + y is 50. Both
    // (25, 25) and (30, 20) lie on it, while (30, 30) is inside the second triangle and must stay
    // black.
    EXPECT_EQ(f.at(25, 25), 0xFFFFFFFFu);  // the strip's diagonal
    EXPECT_EQ(f.at(30, 20), 0xFFFFFFFFu);
    EXPECT_EQ(f.at(30, 30), 0xFF000000u);
}

TEST(SoftwareDevice, LossAndReset) {
    Fixture f;
    std::shared_ptr<Texture> target;
    ASSERT_EQ(f.device->create_texture(8, 8, 1, kUsageRenderTarget, kFormatA8R8G8B8, kPoolDefault, target), kOk);
    LockedRect locked;
    EXPECT_EQ(target->lock_rect(0, locked, nullptr, 0), kInvalidCall);  // read it with get_render_target_data
    EXPECT_EQ(f.device->present(), kOk);
    // From here the device goes from lost to not reset to working. A present while lost fails and
    // is not counted, and draws still report success, as quad checks.
    f.device->force_lost();
    EXPECT_EQ(f.device->test_cooperative_level(), kDeviceLost);
    EXPECT_EQ(f.device->present(), kDeviceLost);
    EXPECT_EQ(f.device->present_count(), 1u);
    f.quad(0, 0, 8, 8);  // accepted, drawn nowhere
    // Reset is refused as long as the device is lost, whatever its parameters. allow_reset moves
    // it to the state in which reset is tried.
    EXPECT_EQ(f.device->reset(PresentParameters{}), kDeviceLost);
    f.device->allow_reset();
    EXPECT_EQ(f.device->test_cooperative_level(), kDeviceNotReset);
    // A render target still held refuses the reset; released, it goes through.
    PresentParameters p;
    p.back_buffer_width = 32;
    p.back_buffer_height = 16;
    // target lives in the default pool, and a reference to it still exists. The refusal leaves the
    // device able to reset, as the same parameters go through once the reference is dropped.
    EXPECT_EQ(f.device->reset(p), kInvalidCall);
    target.reset();
    EXPECT_EQ(f.device->reset(p), kOk);
    EXPECT_EQ(f.device->test_cooperative_level(), kOk);
    std::shared_ptr<Surface> back;
    f.device->get_back_buffer(back);
    EXPECT_EQ(back->width(), 32u);
    // Fixture had set culling to none, so another value here shows that the reset put the states
    // back.
    EXPECT_EQ(f.device->render_state(kRsCullMode), std::uint32_t(kCullCcw));  // states back to defaults
}

TEST(Direct3DObject, ModesCapsAndRefusals) {
    auto d3d = Direct3D::create(kSdkVersion);
    ASSERT_TRUE(d3d);
    // Creation answers an SDK version it does not know with null and not with an object that fails
    // later.
    EXPECT_FALSE(Direct3D::create(31));
    DisplayMode mode;
    EXPECT_EQ(d3d->get_adapter_display_mode(0, mode), kOk);
    EXPECT_GT(mode.width, 0u);
    EXPECT_GE(d3d->get_adapter_mode_count(0, kFormatX8R8G8B8), 1u);
    // A desktop in an unknown format makes device creation fail. The same Direct3D object succeeds
    // once a usable mode is set, so the failure leaves nothing behind.
    d3d->set_display_mode(DisplayMode{800, 600, 60, kFormatUnknown});
    PresentParameters p;
    std::unique_ptr<Device> device;
    EXPECT_EQ(d3d->create_device(0, kDeviceTypeHal, nullptr, 0, p, device), kNotAvailable);
    d3d->set_display_mode(DisplayMode{800, 600, 60, kFormatX8R8G8B8});
    Caps caps;
    caps.max_texture_width = caps.max_texture_height = 256;
    // The caps go in before the device is made. The limit itself is allowed: 256 texels pass and
    // 512 are refused.
    d3d->set_caps(caps);
    ASSERT_EQ(d3d->create_device(0, kDeviceTypeHal, nullptr, 0, p, device), kOk);
    std::shared_ptr<Texture> t;
    EXPECT_EQ(device->create_texture(512, 8, 1, kUsageNone, kFormatA8R8G8B8, kPoolManaged, t), kInvalidCall);
    EXPECT_EQ(device->create_texture(256, 8, 1, kUsageNone, kFormatA8R8G8B8, kPoolManaged, t), kOk);
}

}  // namespace
}  // namespace platform::d3d9

namespace platform::d3d9 {
namespace {

// The states the game sets for its sprites, drawn over each other at fractional places, scaled,
// in perspective and flat, as strips and lists: two stages (the sprite by the Gouraud colour, a
// light map by its own coordinates), clamped and wrapped, point and bilinear, linear, exponential
// and no fog, alpha test above 0 and off, over, additive and opaque writes. The frame's checksum
// was taken from the device's first, stage-by-stage pipeline: fast paths draw the same words.
std::uint64_t game_states_frame_checksum() {
    Fixture f(203, 151);
    std::vector<std::uint32_t> sprite(40 * 24), light(16 * 16);
    // The fixed seed feeds the texels and, further down, the vertex colours. One more or one fewer
    // step of the generator changes everything after it and so the known checksum.
    std::uint32_t s = 7;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            s = s * 1664525u + 1013904223u;
            const int dx = x - 20, dy = y - 12;
            // Alpha falls with the square of the distance from the centre: 255 there, 255 - 2 *
            // 121 = 13 at eleven texels, and held at 0 from twelve on, where the difference would
            // be negative. This gives a soft round sprite with clear corners.
            const std::uint32_t a = std::uint32_t(std::max(0, 255 - (dx * dx + dy * dy) * 2));
            sprite[size_t(y * 40 + x)] = a << 24 | (s >> 8);
        }
    for (auto& p : light) p = 0xFF000000u | ((s = s * 1664525u + 1013904223u) >> 8);
    f.device->set_texture(0, f.texture(40, 24, kFormatA8R8G8B8, sprite.data(), int(sprite.size() * 4)));
    f.device->set_texture(1, f.texture(16, 16, kFormatA8R8G8B8, light.data(), int(light.size() * 4)));
    Device& dev = *f.device;
    dev.set_texture_stage_state(0, kTssColorOp, kTopModulate);
    dev.set_texture_stage_state(0, kTssColorArg1, kTaTexture);
    dev.set_texture_stage_state(0, kTssColorArg2, kTaDiffuse);
    dev.set_texture_stage_state(0, kTssAlphaOp, kTopModulate);
    dev.set_texture_stage_state(0, kTssAlphaArg1, kTaTexture);
    dev.set_texture_stage_state(0, kTssAlphaArg2, kTaDiffuse);
    dev.set_texture_stage_state(1, kTssColorOp, kTopModulate);
    dev.set_texture_stage_state(1, kTssColorArg1, kTaTexture);
    dev.set_texture_stage_state(1, kTssColorArg2, kTaCurrent);
    dev.set_texture_stage_state(1, kTssAlphaOp, kTopSelectArg2);
    dev.set_texture_stage_state(1, kTssAlphaArg2, kTaCurrent);
    // Stage 1 reads the second coordinate pair, so the light map lies across the sprite
    // independently of the sprite's own texture.
    dev.set_texture_stage_state(1, kTssTexCoordIndex, 1);
    dev.set_render_state(kRsAlphaBlendEnable, 1);
    dev.set_render_state(kRsSrcBlend, kBlendSrcAlpha);
    dev.set_render_state(kRsDestBlend, kBlendInvSrcAlpha);
    dev.set_render_state(kRsFogColor, 0xFF506070u);
    dev.set_render_state(kRsFogStart, float_state(1));
    dev.set_render_state(kRsFogEnd, float_state(6));
    dev.set_render_state(kRsFogDensity, float_state(0.3f));
    std::uint64_t sum = 1469598103934665603ull;
    for (int k = 0; k < 48; ++k) {
        // The periods 5, 3 and 7 share no factor, so the settings do not keep turning up in the
        // same company. Within 48 rounds all pairs of the first two occur.
        const bool two_stages = k % 5 != 4, linear = k % 3 != 2, wrap = k % 7 == 3;
        dev.set_texture_stage_state(1, kTssColorOp, two_stages ? kTopModulate : kTopDisable);
        for (std::uint32_t st = 0; st < 2; ++st) {
            dev.set_sampler_state(st, kSampMagFilter, linear ? kFilterLinear : kFilterPoint);
            dev.set_sampler_state(st, kSampMinFilter, linear ? kFilterLinear : kFilterPoint);
            dev.set_sampler_state(st, kSampAddressU, wrap ? kAddressWrap : kAddressClamp);
            // Wrapping downwards applies to the light map alone; the sprite wraps at most
            // sideways.
            dev.set_sampler_state(st, kSampAddressV, wrap && st ? kAddressWrap : kAddressClamp);
        }
        dev.set_render_state(kRsFogEnable, k % 4 != 3);
        dev.set_render_state(kRsFogVertexMode, k % 2 ? kFogExp : kFogLinear);
        dev.set_render_state(kRsAlphaTestEnable, k % 6 != 5);
        dev.set_render_state(kRsAlphaFunc, kCmpGreater);
        // The higher reference comes at k = 7, 18, 29 and 40. At 29 the alpha test is off, so it
        // must have no effect there.
        dev.set_render_state(kRsAlphaRef, k % 11 == 7 ? 0x40 : 0);
        dev.set_render_state(kRsDestBlend, k % 9 == 8 ? kBlendOne : kBlendInvSrcAlpha);
        dev.set_render_state(kRsAlphaBlendEnable, k % 13 != 12);
        // Every eighth sprite at its size on whole pixels, as the game draws most of them.
        const bool at_size = k % 8 == 1;
        // At k = 1 x is 37 - 12.5 = 24.5, so the 40 texels fall on columns 25 to 64 one to one.
        // Other rounds get fractions that shift with k, so that sampling between texels is tested.
        const float x = at_size ? float((k * 37) % 170) - 12.5f : float((k * 37) % 170) - 11.3f + k * 0.13f;
        const float y = at_size ? float((k * 53) % 120) - 9.5f : float((k * 53) % 120) - 9.6f;
        const float w = at_size ? 40.0f : 18.0f + float(k % 9) * 13.7f,
                    h = at_size ? 24.0f : 14.0f + float(k % 7) * 9.1f;
        const bool flat = k % 3 != 0 || at_size;
        // Flat rounds keep one rhw on all corners, from 1 down to 0.2, so the distance used by the
        // fog still changes from sprite to sprite. The others run from 1 to 0.18 down the sprite.
        const float r0 = flat ? 1.0f / (1.0f + k % 5) : 1.0f, r1 = flat ? r0 : 0.18f;
        const std::uint32_t c = 0xFF000000u | (s = s * 1664525u + 1013904223u) >> 8;
        const std::uint32_t d0 = k % 4 == 0 ? 0xFFFFFFFFu : c, d1 = k % 4 == 0 ? d0 : 0xC0F0A060u;
        const float lu = float(k % 4) * 0.2f, lv = float(k % 3) * 0.25f;
        const float skew = at_size ? 0.0f : float(k % 3), lean = at_size ? 0.0f : float(k % 5);
        const SV q[4] = {{x, y, 0, r0, d0, 0, 0, 0, lu, lv},
                         {x + w, y + skew, 0, r0, d1, 0, 1, 0, lu + 0.7f, lv},
                         {x + lean, y + h, 0, r1, d1, 0, 0, 1, lu, lv + 0.6f},
                         {x + w, y + h, 0, r1, d0, 0, 1, 1, lu + 0.7f, lv + 0.6f}};
        if (k % 2) {
            dev.draw_primitive_up(kTriangleStrip, 2, q, sizeof(SV));
        } else {
            // The list repeats the strip's two triangles, with the second one's corners turned so
            // that both wind the same way.
            const SV list[6] = {q[0], q[1], q[2], q[2], q[1], q[3]};
            dev.draw_primitive_up(kTriangleList, 2, list, sizeof(SV));
        }
    }
    std::set<std::uint32_t> colours;
    for (std::uint32_t p : f.frame()) {
        // Xor and then multiply makes the sum depend on the order of the words, so pixels that
        // merely changed places are noticed as well.
        sum = (sum ^ p) * 1099511628211ull;
        colours.insert(p);
    }
    EXPECT_GT(colours.size(), 5000u);  // a picture, not a few flat colours
    return sum;
}

TEST(SoftwareDevice, GameStatesDrawTheirKnownFrame) {
    // Remembered because the processor may have no vector kernels. In that case both sums come
    // from the scalar path, and the known value below is the check that counts.
    const bool vector = detail::vector_paths_on();
    const std::uint64_t drawn = game_states_frame_checksum();
    detail::set_vector_paths(false);
    const std::uint64_t scalar = game_states_frame_checksum();
    detail::set_vector_paths(vector);
    EXPECT_EQ(drawn, scalar);
    // Comparing the two paths misses a change made to both alike; the constant catches it. It
    // holds for exactly this scene, so any change to the sizes, seed or states above needs a new
    // value.
    EXPECT_EQ(drawn, 13938058096334889811ull);
}

}  // namespace
}  // namespace platform::d3d9
