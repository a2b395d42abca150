// The window picture's copy: which parts changed, and parts copied onto a scaled surface giving
// the same surface as the whole picture copied.
#include "platform/window/shown_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace platform::window {
namespace {

// Checks how a kept copy of a picture is compared with a newer one, tile by tile, and how the
// parts found are copied onto a surface at another scale. Pictures are filled from a seeded
// generator, so runs repeat exactly. A ShownPicture first has to receive a picture through keep or
// copy; changed_parts then compares against it, and without a kept picture of the same size it
// reports the whole. The central test demands that copying parts gives the same surface as copying
// everything.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h, std::uint32_t seed) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h)) {
        std::mt19937 random(seed);
        for (std::uint32_t& p : pixels) p = random();
    }
    // Pixels lie row by row without padding, so the pitch is simply four bytes per pixel of width.
    std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    int pitch() const { return width * 4; }
};

bool same_rect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Keeps a picture, alters the given points and returns the parts found. A null list of rectangles
// means that the whole picture is compared.
std::vector<Rect> parts_after(const std::vector<Point>& changes, const std::vector<Rect>* within = nullptr) {
    Picture picture(200, 70, 1);
    ShownPicture shown;
    shown.keep(picture.pixels.data(), picture.width, picture.height, picture.pitch(),
               {Rect{0, 0, picture.width, picture.height}});
    // Flipping the lowest bit is sure to change the pixel, whatever value the generator gave it.
    for (const Point& p : changes) picture.at(p.x, p.y) ^= 1;
    return shown.changed_parts(picture.pixels.data(), picture.width, picture.height, picture.pitch(), within);
}

TEST(ShownPicture, ChangedPartsAreTheChangedTilesJoined) {
    // Tiles are 64 x 16; the 200 x 70 picture's last column is 8 wide, its last band 6 high.
    struct Case {
        const char* name;
        std::vector<Point> changes;
        std::vector<Rect> parts;
    };
    // Pixel (70, 20) lies in column 70 / 64 = 1 and band 20 / 16 = 1, so its tile starts at (64,
    // 16). Tiles join sideways first, then downwards when the columns are the same.
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"one pixel", {{70, 20}}, {{64, 16, 64, 16}}},
        {"tiles side by side join", {{10, 0}, {70, 5}}, {{0, 0, 128, 16}}},
        {"tiles apart stay apart", {{10, 0}, {150, 0}}, {{0, 0, 64, 16}, {128, 0, 64, 16}}},
        {"the same columns down the bands join", {{10, 0}, {10, 20}, {10, 40}}, {{0, 0, 64, 48}}},
        {"other columns below start a part", {{10, 0}, {70, 20}}, {{0, 0, 64, 16}, {64, 16, 64, 16}}},
        {"edge tiles are cut to the picture", {{199, 69}}, {{192, 64, 8, 6}}},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> got = parts_after(c.changes);
        ASSERT_EQ(got.size(), c.parts.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(same_rect(got[i], c.parts[i])) << c.name << ": part " << i << " is " << got[i].x << ","
                                                       << got[i].y << " " << got[i].width << "x" << got[i].height;
    }
}

TEST(ShownPicture, ChangedPartsWithinRectanglesLookOnlyAtTheirTiles) {
    // The drawer says what it drew again: tiles it did not reach are not compared.
    const std::vector<Rect> within{{70, 20, 10, 30}, {199, 69, 1, 1}};
    const std::vector<Rect> got = parts_after({{10, 0}, {75, 21}, {79, 40}, {150, 20}, {199, 69}}, &within);
    ASSERT_EQ(got.size(), 2u);
    // Bands 1 and 2 changed and join to a height of 32; band 3 was compared but is the same. The
    // changes at (10, 0) and (150, 20) lie in tiles outside the list and go unreported.
    EXPECT_TRUE(same_rect(got[0], {64, 16, 64, 32}));
    EXPECT_TRUE(same_rect(got[1], {192, 64, 8, 6}));
    EXPECT_TRUE(parts_after({{10, 0}}, &within).empty());
    // An empty list differs from a null one: nothing was drawn, so nothing is compared.
    const std::vector<Rect> none;
    EXPECT_TRUE(parts_after({{75, 21}}, &none).empty());
}

TEST(ShownPicture, WithoutAPictureOfItsSizeTheWholeIsChanged) {
    Picture picture(100, 40, 2);
    ShownPicture shown;
    auto whole = [&](int w, int h) {
        const auto parts = shown.changed_parts(picture.pixels.data(), w, h, picture.pitch());
        return parts.size() == 1 && same_rect(parts[0], Rect{0, 0, w, h});
    };
    EXPECT_TRUE(whole(100, 40)) << "none kept";
    shown.keep(picture.pixels.data(), 100, 40, picture.pitch(), {Rect{0, 0, 100, 40}});
    EXPECT_TRUE(shown.changed_parts(picture.pixels.data(), 100, 40, picture.pitch()).empty());
    // The kept copy is 40 high, so a height of 30 cannot be compared with it, even though the
    // pixels are the same.
    EXPECT_TRUE(whole(100, 30)) << "another size";
    shown.forget();
    EXPECT_TRUE(whole(100, 40)) << "forgotten";
}

// A surface of 32-bit pixels with a border around the place, which no copy may touch.
struct Surface {
    int width, height;
    std::vector<std::uint32_t> pixels;
    // Both surfaces start from the same fill, so a pixel outside the place written by just one of
    // them shows up in the comparison.
    Surface(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0xDEADBEEFu) {}
};

TEST(ShownPicture, PartsCopiedOnAnyScaleGiveTheWholeCopysSurface) {
    const Rect places[] = {
        {3, 2, 200, 70},  // its own size
        {3, 2, 250, 87},  // magnified by 1.25, as 1024 x 768 full screen on 1280 x 1024
        {3, 2, 120, 42},  // reduced
    };
    for (const Rect& place : places) {
        Picture before(200, 70, 3), after = before;
        // Five points but three tiles: (100, 30), (101, 31) and (64, 16) share one.
        for (const Point& p : {Point{5, 5}, Point{100, 30}, Point{101, 31}, Point{199, 69}, Point{64, 16}})
            after.at(p.x, p.y) = 0xFF000000u | std::uint32_t(p.x * 1000 + p.y);
        // The place starts at (3, 2), so the extra 6 and 4 leave an equal border on opposite
        // sides.
        Surface in_parts(place.width + 6, place.height + 4), whole = in_parts;
        ShownPicture by_parts, at_once;
        // This copy also keeps the picture, which is what changed_parts compares with next.
        by_parts.copy(before.pixels.data(), 200, 70, before.pitch(), {Rect{0, 0, 200, 70}}, place,
                      in_parts.pixels.data(), in_parts.width * 4);
        const auto parts = by_parts.changed_parts(after.pixels.data(), 200, 70, after.pitch());
        ASSERT_EQ(parts.size(), 3u) << place.width;
        const auto written = by_parts.copy(after.pixels.data(), 200, 70, after.pitch(), parts, place,
                                           in_parts.pixels.data(), in_parts.width * 4);
        at_once.copy(after.pixels.data(), 200, 70, after.pitch(), {Rect{0, 0, 200, 70}}, place, whole.pixels.data(),
                     whole.width * 4);
        EXPECT_EQ(in_parts.pixels, whole.pixels) << "place " << place.width << "x" << place.height;
        std::size_t written_pixels = 0;
        for (const Rect& r : written) {
            EXPECT_GE(r.x, place.x);
            EXPECT_LE(r.x + r.width, place.x + place.width);
            written_pixels += std::size_t(r.width) * std::size_t(r.height);
        }
        // At full size the three tiles hold 1024 + 1024 + 48 = 2096 of 14000 pixels, well under
        // half; rewriting the whole place would fail here.
        EXPECT_LT(written_pixels, std::size_t(place.width) * std::size_t(place.height) / 2) << "only the parts";
        EXPECT_TRUE(by_parts.changed_parts(after.pixels.data(), 200, 70, after.pitch()).empty());
    }
}

TEST(ShownPicture, EachSurfacePixelShowsThePicturePixelUnderItsCentre) {
    Picture picture(4, 1, 4);
    Surface surface(5, 1);
    ShownPicture shown;
    shown.copy(picture.pixels.data(), 4, 1, picture.pitch(), {Rect{0, 0, 4, 1}}, {0, 0, 5, 1}, surface.pixels.data(),
               surface.width * 4);
    // Centres 0.5 .. 4.5 of five pixels over four: 0.4, 1.2, 2.0, 2.8, 3.6 picture pixels.
    const int expected[5] = {0, 1, 2, 2, 3};
    // The third centre falls exactly on the edge between pixels 1 and 2 and belongs to the
    // right-hand one.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(surface.pixels[std::size_t(x)], picture.at(expected[x], 0)) << x;
}

}  // namespace
}  // namespace platform::window
