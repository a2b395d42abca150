// Image decoders and writers: fixtures made here decode to the expected pixels, damaged files
// answer none, and ReadImage picks formats and alpha images by its name rules.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "framework/imagelib/image_lib.h"
#include "framework/services/pak_interface.h"
#include "framework/services/pak_writer.h"
#include "image_fixtures.h"
#include "support/scratch_folder.h"

using namespace fixtures;
using ImageLib::Image;

namespace {

using Decoder = Image* (*)(const uint8_t*, size_t, const std::string&);

std::unique_ptr<Image> Decode(Decoder decoder, const Bytes& bytes) {
    return std::unique_ptr<Image>(decoder(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "fixture"));
}

std::vector<uint32_t> Pixels(const Image& image) {
    return std::vector<uint32_t>(image.mBits, image.mBits + size_t(image.mWidth) * image.mHeight);
}

// An opaque pattern with distinct rows and columns.
uint32_t Pattern(int x, int y) {
    return 0xFF000000u | uint32_t(x * 37 & 0xFF) << 16 | uint32_t(y * 53 & 0xFF) << 8 | uint32_t((x ^ y) * 11 & 0xFF);
}

std::vector<uint32_t> PatternPixels(int w, int h) {
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(Pattern(x, y));
    return out;
}

}  // namespace

TEST(ImageLibPng, EveryLayoutArrivesAsEightBitArgb) {
    struct Case {
        const char* what;
        PngSpec spec;
        std::vector<uint32_t> expected;
    };
    std::vector<Case> cases;
    {
        PngSpec s{3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2}, {0xFF0000, 0x00FF00, 0x0000FF}, {0x80, 0x00}};
        cases.push_back({"palette with tRNS", s, {0x80FF0000, 0x0000FF00, 0xFF0000FF}});
    }
    {
        PngSpec s{4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {3, 2, 1, 0}, {0x102030, 0x405060, 0x708090, 0xA0B0C0}, {}};
        cases.push_back({"2-bit palette", s, {0xFFA0B0C0, 0xFF708090, 0xFF405060, 0xFF102030}});
    }
    {
        PngSpec s{2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {0xFFFF, 0x8000, 0x0100, 0x4000, 0, 0, 0, 0xFFFF}, {}, {}};
        cases.push_back({"16-bit RGBA", s, {0x40FF8001, 0xFF000000}});
    }
    {
        PngSpec s{3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 0x80, 0xFF}, {}, {}};
        cases.push_back({"grey", s, {0xFF000000, 0xFF808080, 0xFFFFFFFF}});
    }
    {
        PngSpec s{4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {0, 1, 2, 3}, {}, {}};
        cases.push_back({"2-bit grey", s, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}});
    }
    {
        PngSpec s{2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {0x8000, 0xFFFF, 0x1000, 0}, {}, {}};
        cases.push_back({"16-bit grey with alpha", s, {0xFF808080, 0x00101010}});
    }
    {
        // Interlaced: seven passes over a picture larger than one 8x8 block.
        const int w = 19, h = 13;
        PngSpec s{w, h, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}};
        for (uint32_t p : PatternPixels(w, h)) {
            s.samples.push_back(p >> 16 & 0xFF);
            s.samples.push_back(p >> 8 & 0xFF);
            s.samples.push_back(p & 0xFF);
        }
        cases.push_back({"interlaced RGB", s, PatternPixels(w, h)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = Decode(ImageLib::DecodePng, MakePng(c.spec));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->mWidth, c.spec.width);
        EXPECT_EQ(image->mHeight, c.spec.height);
        EXPECT_EQ(Pixels(*image), c.expected);
    }
}

TEST(ImageLibJpeg, GreyAndCmykBecomeOpaqueRgb) {
    auto grey = Decode(ImageLib::DecodeJpeg, MakeJpeg(8, 8, 1, std::vector<uint8_t>(64, 0x80)));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->mBits[0], 0xFF808080u);

    // Adobe CMYK stores inverted inks: stored (C, M, Y, K) = (255, 128, 0, 200) means
    // red = 255 * 200 / 255, green = 128 * 200 / 255, blue = 0.
    std::vector<uint8_t> cmyk;
    for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {255, 128, 0, 200});
    auto color = Decode(ImageLib::DecodeJpeg, MakeJpeg(8, 8, 4, cmyk));
    ASSERT_TRUE(color);
    const uint32_t p = color->mBits[27];
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 200, 3);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 100, 3);
    EXPECT_NEAR(int(p & 0xFF), 0, 3);

    std::vector<uint8_t> rgb;
    for (int i = 0; i < 64; ++i) rgb.insert(rgb.end(), {10, 200, 90});
    auto plain = Decode(ImageLib::DecodeJpeg, MakeJpeg(8, 8, 3, rgb));
    ASSERT_TRUE(plain);
    EXPECT_NEAR(int(plain->mBits[9] >> 8 & 0xFF), 200, 2);
}

TEST(ImageLibGif, FramesDecodeWithTablesTransparencyAndInterlace) {
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    GifSpec spec;
    spec.width = 13;
    spec.height = 11;
    spec.palette = palette;
    // Runs and repeats so that the stream uses long table strings and the code-equals-next case.
    for (int y = 0; y < spec.height; ++y)
        for (int x = 0; x < spec.width; ++x) spec.indices.push_back(uint8_t((x / 3 + y) % 5));
    auto expected = [&](const GifSpec& s, int transparent) {
        std::vector<uint32_t> out;
        for (uint8_t i : s.indices) out.push_back(int(i) == transparent ? 0u : 0xFF000000u | palette[i]);
        return out;
    };

    auto plain = Decode(ImageLib::DecodeGif, MakeGif(spec));
    ASSERT_TRUE(plain);
    EXPECT_EQ(Pixels(*plain), expected(spec, -1));

    GifSpec interlaced = spec;
    interlaced.interlaced = true;
    interlaced.transparent = 2;
    interlaced.localTable = true;
    auto image = Decode(ImageLib::DecodeGif, MakeGif(interlaced));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixels(*image), expected(interlaced, 2));

    // Without any colour table the indices read as a grey ramp over the code size.
    GifSpec bare;
    bare.width = 4;
    bare.height = 1;
    bare.codeSize = 2;
    bare.indices = {0, 1, 2, 3};
    auto grey = Decode(ImageLib::DecodeGif, MakeGif(bare));
    ASSERT_TRUE(grey);
    EXPECT_EQ(Pixels(*grey), (std::vector<uint32_t>{0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}));

    // A picture long enough to fill the 4096-entry table, so the width reaches 12 and clears follow.
    GifSpec big;
    big.width = 300;
    big.height = 200;
    big.palette.resize(256);
    for (int i = 0; i < 256; ++i) big.palette[i] = uint32_t(i) * 0x010203u & 0xFFFFFF;
    for (int i = 0; i < big.width * big.height; ++i) big.indices.push_back(uint8_t((i * 7 + i / 91) & 0xFF));
    auto large = Decode(ImageLib::DecodeGif, MakeGif(big));
    ASSERT_TRUE(large);
    std::vector<uint32_t> want;
    for (uint8_t i : big.indices) want.push_back(0xFF000000u | big.palette[i]);
    EXPECT_EQ(Pixels(*large), want);
}

// Long runs make table strings of many tens of indices (and the code-equals-next case over them);
// a stream holding more indices than the picture ends in a string cut at the picture's end.
TEST(ImageLibGif, LongStringsAndAStringPastThePicture) {
    GifSpec spec;
    spec.width = 70;
    spec.height = 9;
    spec.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < spec.width * spec.height; ++i) spec.indices.push_back(uint8_t(i / 97 % 4));
    std::vector<uint32_t> want;
    for (uint8_t i : spec.indices) want.push_back(0xFF000000u | spec.palette[i]);
    auto runs = Decode(ImageLib::DecodeGif, MakeGif(spec));
    ASSERT_TRUE(runs);
    EXPECT_EQ(Pixels(*runs), want);

    // The same stream in a picture of 7 rows (the screen's and the frame's height).
    Bytes shorter = MakeGif(spec);
    shorter[8] = shorter[shorter.find(",") + 7] = 7;
    auto cut = Decode(ImageLib::DecodeGif, shorter);
    ASSERT_TRUE(cut);
    EXPECT_EQ(Pixels(*cut), std::vector<uint32_t>(want.begin(), want.begin() + 70 * 7));
}

// Damaged code streams (bytes of the image data changed at random) decode to some picture or
// none, never past the indices (the sanitizers watch).
TEST(ImageLibGif, DamagedCodeStreamsStayInsideThePicture) {
    GifSpec spec;
    spec.width = 40;
    spec.height = 30;
    spec.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080, 0x123456, 0x654321};
    for (int i = 0; i < spec.width * spec.height; ++i) spec.indices.push_back(uint8_t((i / 5 + i / 37) % 8));
    const Bytes good = MakeGif(spec);
    const size_t data = good.find(",") + 11;  // the code size byte, then the sub-blocks
    std::mt19937 rng(77);
    for (int round = 0; round < 300; ++round) {
        Bytes bad = good;
        for (int k = 0; k < 1 + round % 6; ++k) bad[data + 1 + rng() % (bad.size() - data - 3)] = char(rng());
        std::unique_ptr<Image> image(Decode(ImageLib::DecodeGif, bad));
        if (image) {
            EXPECT_EQ(Pixels(*image).size(), size_t(40 * 30));
        }
    }
}

TEST(ImageLibGif, CodeSizesAboveElevenAreRefused) {
    GifSpec spec;
    spec.width = 2;
    spec.height = 1;
    spec.palette = {0, 0xFFFFFF};
    spec.indices = {0, 1};
    Bytes bytes = MakeGif(spec);
    const size_t codeSizeAt = bytes.find(",") + 10;
    ASSERT_EQ(bytes[codeSizeAt], 2);
    bytes[codeSizeAt] = 12;
    EXPECT_FALSE(Decode(ImageLib::DecodeGif, bytes));
}

TEST(ImageLibTga, ThirtyTwoBitsAreFlippedOtherDepthsRefused) {
    const int w = 5, h = 3;
    std::vector<uint32_t> pixels = PatternPixels(w, h);
    pixels[0] = 0x12345678;  // alpha kept as stored
    auto image = Decode(ImageLib::DecodeTga, MakeTga(w, h, 32, pixels));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixels(*image), pixels);
    EXPECT_FALSE(Decode(ImageLib::DecodeTga, MakeTga(w, h, 24, pixels)));
}

TEST(ImageLibWebp, LosslessPicturesRoundTrip) {
    std::vector<uint32_t> pixels = PatternPixels(7, 6);
    pixels[3] = 0x80FF0000;
    auto image = Decode(ImageLib::DecodeWebp, MakeWebp(7, 6, pixels));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixels(*image), pixels);
}

TEST(ImageLibJ2k, DecodesThroughTheModuleAndAnswersNoneWithout) {
    sunvale_test::ScratchFolder folder;
    const std::vector<uint32_t> pixels = PatternPixels(9, 7);
    const std::string path = folder.put("pic.j2k", MakeJ2k(9, 7, pixels));
    ImageLib::FreeJ2kCodec();
    EXPECT_FALSE(std::unique_ptr<Image>(ImageLib::ReadJ2kImage(path)));

    ASSERT_TRUE(ImageLib::LoadJ2kCodec());
    std::unique_ptr<Image> image(ImageLib::ReadImage(folder.at("pic"), false));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixels(*image), pixels);

    // A picture 196612 pixels wide in tiles of 4 x 4: 49153 tiles of no data, which took the
    // decoder minutes, are refused from the header.
    Bytes tiny_tiles = MakeJ2k(4, 4, PatternPixels(4, 4));
    ASSERT_EQ(tiny_tiles.substr(0, 4), std::string("\xFF\x4F\xFF\x51"));
    tiny_tiles.replace(8, 4,
                       std::string("\x00\x03\x00\x04", 4));  // the width, after the marker's length and capabilities
    EXPECT_FALSE(Decode(ImageLib::DecodeJ2k, tiny_tiles));
    // The largest picture the header can declare, in tiles of one pixel: the count of tiles, and
    // of pixels, overflowed the check's signed 64-bit products.
    Bytes most_tiles = tiny_tiles;
    most_tiles.replace(8, 8, std::string(8, '\xFF'));                               // the width and the height
    most_tiles.replace(24, 8, std::string("\x00\x00\x00\x01\x00\x00\x00\x01", 8));  // the tile's
    EXPECT_FALSE(Decode(ImageLib::DecodeJ2k, most_tiles));
    ImageLib::FreeJ2kCodec();
}

TEST(ImageLibDamage, CutOrOversizedFilesAnswerNone) {
    ASSERT_TRUE(ImageLib::LoadJ2kCodec());
    const std::vector<uint32_t> pixels = PatternPixels(24, 20);
    PngSpec png{24, 20, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {}, {}, {}};
    for (uint32_t p : pixels) png.samples.insert(png.samples.end(), {p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF, 0xFF});
    std::vector<uint8_t> grey(24 * 20, 0x40);
    GifSpec gif;
    gif.width = 24;
    gif.height = 20;
    gif.palette = {0, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 480; ++i) gif.indices.push_back(uint8_t(i % 4));

    struct Case {
        const char* what;
        Decoder decoder;
        Bytes bytes;
        // JPEG ends a cut file with an end marker and GIF keeps what it decoded, so a cut inside
        // their data may still give a picture of the full size.
        bool partialAllowed;
    };
    const Case cases[] = {
        {"png", ImageLib::DecodePng, MakePng(png), false},
        {"jpeg", ImageLib::DecodeJpeg, MakeJpeg(24, 20, 1, grey), true},
        {"gif", ImageLib::DecodeGif, MakeGif(gif), true},
        {"tga", ImageLib::DecodeTga, MakeTga(24, 20, 32, pixels), false},
        {"webp", ImageLib::DecodeWebp, MakeWebp(24, 20, pixels), false},
        {"j2k", ImageLib::DecodeJ2k, MakeJ2k(24, 20, pixels), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Decode(c.decoder, c.bytes));
        for (size_t cut : {size_t(0), size_t(1), size_t(7), size_t(20), c.bytes.size() / 3, c.bytes.size() / 2,
                           c.bytes.size() - 3}) {
            SCOPED_TRACE(cut);
            // A copy of exactly `cut` bytes, so the sanitizer sees any read past it.
            const std::unique_ptr<uint8_t[]> part(new uint8_t[cut + 1]);
            std::memcpy(part.get(), c.bytes.data(), cut);
            std::unique_ptr<Image> image(c.decoder(part.get(), cut, "cut"));
            if (image && c.partialAllowed && cut > 20) {
                EXPECT_EQ(image->mWidth, 24);
                EXPECT_EQ(image->mHeight, 20);
            } else {
                EXPECT_FALSE(image);
            }
        }
    }

    // Sizes past the end of the file, or zero.
    Bytes tga = MakeTga(2, 2, 32, PatternPixels(2, 2));
    tga[12] = tga[13] = char(0xFF);
    EXPECT_FALSE(Decode(ImageLib::DecodeTga, tga));
    tga[12] = tga[13] = 0;
    EXPECT_FALSE(Decode(ImageLib::DecodeTga, tga));
    Bytes bigGif = MakeGif(gif);
    const size_t frame = bigGif.find(",") + 5;
    bigGif[frame] = bigGif[frame + 1] = bigGif[frame + 2] = bigGif[frame + 3] = char(0xFF);
    std::unique_ptr<Image> partial(Decode(ImageLib::DecodeGif, bigGif));
    if (partial) {
        EXPECT_EQ(partial->mWidth, 65535);
    }
    bigGif[frame] = bigGif[frame + 1] = 0;
    EXPECT_FALSE(Decode(ImageLib::DecodeGif, bigGif));
    Bytes bigPng = MakePng(png);
    bigPng[16] = bigPng[17] = char(0x7F);  // width in the header; its checksum is now wrong too
    EXPECT_FALSE(Decode(ImageLib::DecodePng, bigPng));
    ImageLib::FreeJ2kCodec();
}

class ImageLibRead : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) { return folder.put(name, bytes); }
    std::unique_ptr<Image> Read(const std::string& name, bool alpha = true) {
        return std::unique_ptr<Image>(ImageLib::ReadImage(folder.at(name), alpha));
    }
    static Bytes Png(uint32_t rgb, int w = 2, int h = 2) {
        PngSpec s{w, h, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}};
        for (int i = 0; i < w * h; ++i)
            s.samples.insert(s.samples.end(), {rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF});
        return MakePng(s);
    }
    static Bytes Grey(uint8_t level, int w = 2, int h = 2) {
        return MakeJpeg(w, h, 1, std::vector<uint8_t>(size_t(w * h), level));
    }
    sunvale_test::ScratchFolder folder;
};

TEST_F(ImageLibRead, ExtensionsPickTheDecoderAndOrderDecidesWithoutOne) {
    Write("x.PNG", Png(0x112233));
    auto upper = Read("x.PNG");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->mBits[0], 0xFF112233u);
    Write("y.bmp", Png(0x112233));
    EXPECT_FALSE(Read("y.bmp"));
    Write("y.jpeg", Grey(0x80));
    EXPECT_FALSE(Read("y.jpeg"));

    // Without an extension TGA and JPEG come before PNG.
    Write("z.png", Png(0x010203));
    Write("z.jpg", Grey(0x80));
    auto first = Read("z");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mBits[0], 0xFF808080u);
    auto named = Read("z.png");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->mBits[0], 0xFF010203u);
}

TEST_F(ImageLibRead, AlphaImagesBesideTheColourImageGiveItsAlpha) {
    Write("gfx/btn.png", Png(0x102030));
    Write("gfx/_btn.png", Png(0x000080));  // the blue byte is the alpha
    auto merged = Read("gfx/btn.png");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->mBits[3], 0x80102030u);
    EXPECT_EQ(Read("gfx/btn.png", false)->mBits[3], 0xFF102030u);

    // "name_" in any format comes second; a different size is ignored.
    Write("pic.jpg", Grey(0x20));
    Write("pic_.png", Png(0x000040, 3, 3));
    EXPECT_EQ(Read("pic.jpg")->mBits[0], 0xFF202020u);

    // Only the alpha image: its blue byte over the set colour.
    Write("mask_.png", Png(0x0000C0));
    ImageLib::AlphaOnlyColor = 0x00FF8000;
    auto alphaOnly = Read("mask");
    ImageLib::AlphaOnlyColor = 0x00FFFFFF;
    ASSERT_TRUE(alphaOnly);
    EXPECT_EQ(alphaOnly->mBits[0], 0xC0FF8000u);
    EXPECT_FALSE(Read("mask", false));
}

TEST_F(ImageLibRead, WritersRoundTrip) {
    Image image;
    ASSERT_TRUE(image.Allocate(6, 5));
    const std::vector<uint32_t> pixels = PatternPixels(6, 5);
    std::copy(pixels.begin(), pixels.end(), image.mBits);
    image.mBits[4] = 0x40ABCDEF;

    ASSERT_TRUE(ImageLib::WritePngImage(folder.at("out.png"), &image));
    auto png = Read("out.png", false);
    ASSERT_TRUE(png);
    EXPECT_EQ(Pixels(*png), Pixels(image));

    Image flat;
    ASSERT_TRUE(flat.Allocate(16, 16));
    std::fill(flat.mBits, flat.mBits + 256, 0x20C08040u);
    ASSERT_TRUE(ImageLib::WriteJpegImage(folder.at("out.jpg"), &flat, 95));
    auto jpeg = Read("out.jpg", false);
    ASSERT_TRUE(jpeg);
    const uint32_t p = jpeg->mBits[100];
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 0xC0, 3);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 0x80, 3);
    EXPECT_NEAR(int(p & 0xFF), 0x40, 3);

    EXPECT_FALSE(ImageLib::WritePngImage(folder.at("none/out.png"), &image));
}

TEST_F(ImageLibRead, ArchiveEntriesReadLikeFiles) {
    // The archive's entry wins over nothing on the disk; names match in any case, alpha images too.
    std::vector<pak_writer::Entry> entries = {{"gfx/Logo.png", Png(0x445566), 0}, {"gfx/_logo.png", Png(0x000033), 0}};
    std::string error;
    const std::string pak = folder.at("data.pak");
    ASSERT_TRUE(pak_writer::WriteArchive(pak, entries, error)) << error;
    ResetPakInterface();
    {
        PakInterface archives;
        ASSERT_TRUE(archives.AddArchive(pak));
        std::unique_ptr<Image> image(ImageLib::ReadImage("GFX/logo"));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->mBits[0], 0x33445566u);
    }
    ResetPakInterface();
}
