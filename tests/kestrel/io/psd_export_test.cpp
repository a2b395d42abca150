// PSD export: the written bytes, records of layers and groups, the merged preview, failures.
#include "kestrel/io/psd_export.h"

#include "framework/graphics/memory_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "../log_capture.h"
#include "support/scratch_folder.h"

using quill::kestrel::export_psd;
using quill::kestrel::PSDLayer;
using quill::kestrel::PSDLayerPtr;
using quill::kestrel::PSDLayersGroup;

namespace {

// Calls pixel row by row, left to right, which is the order SetBits is given the buffer in. Values
// are 0xAARRGGBB, as the plane shifts in the byte test show.
boost::shared_ptr<Brio::MemoryImage> psd_image(int width, int height, std::uint32_t (*pixel)(int x, int y)) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
    auto image = boost::shared_ptr<Brio::MemoryImage>(new Brio::MemoryImage());
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

// Red carries the column, green the row and blue is constant, so swapped planes, rows or columns
// change the bytes. Pixel (3, 2) is 0xFF030240.
std::uint32_t psd_gradient(int x, int y) { return 0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | 0x40; }

// A null image is allowed and gives a layer with empty bounds, which the tests of names and groups
// use.
boost::shared_ptr<PSDLayer> psd_layer(const std::string& name, int x, int y,
                                      const boost::shared_ptr<Brio::MemoryImage>& image) {
    auto layer = boost::shared_ptr<PSDLayer>(new PSDLayer());
    layer->set_name(name);
    layer->set_position({x, y});
    layer->set_image(image);
    return layer;
}

// The big-endian bytes the file should hold.
struct PsdBytes {
    std::string data;
    // Keeps just the low byte of v, so u16 and u32 can pass shifted values on without masking
    // them. Returning the object lets calls be chained in file order.
    PsdBytes& u8(std::uint32_t v) {
        data += static_cast<char>(v);
        return *this;
    }
    // The high byte goes first: u16(1005) appends 0x03, then 0xED.
    PsdBytes& u16(std::uint32_t v) { return u8(v >> 8).u8(v); }
    PsdBytes& u32(std::uint32_t v) { return u16(v >> 16).u16(v); }
    PsdBytes& text(const std::string& t) {
        data += t;
        return *this;
    }
};

// Reads a written file back, checking every length it states against what follows.
struct ParsedRecord {
    // Signed, because a layer may start left of or above the canvas.
    std::int32_t top = 0, left = 0, bottom = 0, right = 0;
    // Each length counts the two-byte compression word as well as the pixels, so an empty channel
    // has length 2.
    std::vector<std::uint32_t> channel_lengths;
    std::uint8_t opacity = 0, flags = 0;
    std::string name;
    // Bytes taken by the length byte, the name and its padding together.
    std::size_t padded_name = 0;
    int section = 0;  // 2 folder, 3 divider
    // Plane bytes without the compression word. They stay empty until every record has been read,
    // since the pixel data comes after the last record.
    std::vector<std::string> channels;
};

struct ParsedPsd {
    std::uint32_t width = 0, height = 0;
    std::vector<ParsedRecord> records;
    std::string merged;  // red, green, blue, alpha planes
    // Planes lie one after another, each in rows. On an 8 x 2 canvas, plane 1 at (4, 0) is byte 1
    // * 8 * 2 + 0 * 8 + 4 = 20.
    std::uint8_t merged_at(int plane, int x, int y) const {
        return static_cast<std::uint8_t>(merged[std::size_t(plane) * width * height + std::size_t(y) * width + x]);
    }
};

// A cursor over the file's bytes. Both reading methods move it through take, so the bounds check
// there covers every read.
class PsdReader {
public:
    explicit PsdReader(const std::string& bytes) : bytes_(bytes) {}
    std::uint32_t u(int size) {
        std::uint32_t v = 0;
        // The cast to an unsigned byte matters where char is signed: 0xFF would otherwise widen to
        // all ones and overwrite the higher bytes already gathered.
        for (int i = 0; i < size; ++i) v = v << 8 | static_cast<std::uint8_t>(take(1)[0]);
        return v;
    }
    std::string take(std::size_t n) {
        // Comparing n with what remains, instead of adding it to at_, cannot wrap for a huge
        // length. at_ never passes the size, so the subtraction cannot wrap either.
        if (n > bytes_.size() - at_) throw std::runtime_error("file ends early");
        at_ += n;
        return bytes_.substr(at_ - n, n);
    }
    std::size_t at() const { return at_; }
    // Called where a stated length should run out. A wrong length then fails with the name of its
    // section, not later as garbled fields.
    void expect_at(std::size_t end, const char* what) {
        if (at_ != end) throw std::runtime_error(std::string("length of ") + what + " is wrong");
    }

private:
    // A reference, not a copy, so the string must outlive the reader.
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Accepts just the form these tests expect: version 1, four channels, normal blending and
// uncompressed planes. Anything else throws, which GoogleTest reports as a failure of the running
// test.
ParsedPsd parse_psd(const std::string& bytes) {
    PsdReader in(bytes);
    ParsedPsd psd;
    if (in.take(4) != "8BPS" || in.u(2) != 1) throw std::runtime_error("not a PSD file");
    in.take(6);
    if (in.u(2) != 4) throw std::runtime_error("channels");
    psd.height = in.u(4);
    psd.width = in.u(4);
    // Depth and colour mode are skipped here; the byte-for-byte test pins them to 8 and 3.
    in.take(4);
    in.take(in.u(4));  // colour mode data
    in.take(in.u(4));  // image resources
    const std::size_t section_end = in.u(4) + in.at();
    const std::size_t info_end = in.u(4) + in.at();
    // The layer count is stored negated in 16 bits, which in PSD marks the first alpha channel as
    // the merged picture's transparency. 0xFFFF gives 0x10000 - 0xFFFF = 1 layer.
    const std::uint32_t count = 0x10000 - in.u(2);
    for (std::uint32_t r = 0; r < count; ++r) {
        ParsedRecord record;
        // The cast brings negative edges back: 0xFFFFFFFD becomes -3.
        record.top = std::int32_t(in.u(4));
        record.left = std::int32_t(in.u(4));
        record.bottom = std::int32_t(in.u(4));
        record.right = std::int32_t(in.u(4));
        const std::uint32_t channels = in.u(2);
        for (std::uint32_t c = 0; c < channels; ++c) {
            in.u(2);
            record.channel_lengths.push_back(in.u(4));
        }
        if (in.take(8) != "8BIMnorm") throw std::runtime_error("blend mode");
        record.opacity = std::uint8_t(in.u(1));
        in.u(1);
        record.flags = std::uint8_t(in.u(1));
        in.u(1);
        const std::size_t extra_end = in.u(4) + in.at();
        in.take(in.u(4));  // mask
        in.take(in.u(4));  // blending ranges
        const std::size_t name_start = in.at();
        // A single byte holds the name's length, which is why names are limited to 255 bytes.
        record.name = in.take(in.u(1));
        // Pads the length byte and name to a multiple of four. "abc" takes 4 bytes and needs none;
        // "abcd" takes 5 and needs 3. The outer remainder turns a padding of 4 into 0.
        in.take((4 - (in.at() - name_start) % 4) % 4);
        record.padded_name = in.at() - name_start;
        // Bytes left over mean a section block, which marks a folder or a divider. Plain layers
        // have none and keep section 0.
        if (in.at() < extra_end) {
            if (in.take(8) != "8BIMlsct" || in.u(4) != 4) throw std::runtime_error("section");
            record.section = int(in.u(4));
        }
        in.expect_at(extra_end, "extra data");
        psd.records.push_back(record);
    }
    // Pixel data follows all the records, in the same order of layers and channels, so it needs a
    // second pass with the lengths gathered in the first.
    for (ParsedRecord& record : psd.records) {
        for (std::uint32_t length : record.channel_lengths) {
            if (in.u(2) != 0) throw std::runtime_error("compression");
            // The length includes the compression word just read, so a channel of length 2 takes
            // nothing more.
            record.channels.push_back(in.take(length - 2));
        }
    }
    in.expect_at(info_end, "layer information");
    in.take(in.u(4));  // global mask
    in.expect_at(section_end, "layer and mask section");
    if (in.u(2) != 0) throw std::runtime_error("merged compression");
    // The merged picture states no length of its own; it follows from the canvas size and four
    // planes of one byte per pixel.
    psd.merged = in.take(std::size_t(psd.width) * psd.height * 4);
    in.expect_at(bytes.size(), "the file");
    return psd;
}

class PsdExportTest : public sunvale_test::ScratchFolderTest {
protected:
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    ParsedPsd export_and_parse(int width, int height, const std::vector<PSDLayerPtr>& layers) {
        const std::string path = at("scene.psd");
        EXPECT_TRUE(export_psd(width, height, layers, path));
        return parse_psd(sunvale_test::file_bytes(path));
    }
};

}  // namespace

TEST_F(PsdExportTest, OneLayerWritesExactlyTheseBytes) {
    const std::string path = at("one.psd");
    ASSERT_TRUE(export_psd(20, 20, {psd_layer("", 5, 5, psd_image(10, 10, psd_gradient))}, path));

    PsdBytes expected;
    expected.text("8BPS").u16(1).u32(0).u16(0).u16(4).u32(20).u32(20).u16(8).u16(3);
    expected.u32(0);
    // The 28 bytes are signature 4, id 2, empty name 2, length 4 and data 16, the data being two
    // axes of 8 bytes.
    expected.u32(28).text("8BIM").u16(1005).u16(0).u32(16);
    for (int axis = 0; axis < 2; ++axis) expected.u32(0x0047FFB8).u16(1).u16(2);
    // Count 2, one record of 114, four compression words and four planes of 100 pixels: 524 in
    // all. The record is bounds 16, channel count 2, channel table 24, blend key 8, four single
    // bytes, extra length 4 and extra data 56.
    const std::uint32_t layer_info = 2 + 114 + 8 + 4 * 100;
    // The outer length is 8 more, for the inner length field and the empty global mask's length.
    // 0xFFFF is a count of -1, one layer.
    expected.u32(layer_info + 8).u32(layer_info).u16(0xFFFF);
    expected.u32(5).u32(5).u32(15).u32(15).u16(4);
    // Alpha has id -1 and comes first, then red, green and blue. Each length is 2 + 10 * 10 = 102.
    for (std::uint32_t id : {0xFFFFu, 0u, 1u, 2u}) expected.u16(id).u32(102);
    // The extra data is two length fields and 40 bytes of blending ranges, 48 together, then 8 for
    // the name: its length byte and "Unnamed", which replaces the empty name.
    expected.text("8BIMnorm").u8(255).u8(0).u8(8).u8(0).u32(48 + 8).u32(0).u32(40);
    for (int range = 0; range < 5; ++range) expected.u16(0).u16(65535).u16(0).u16(65535);
    expected.u8(7).text("Unnamed");
    // Layer planes follow the channel table, alpha first, while the merged picture further down
    // puts alpha last.
    for (int shift : {24, 16, 8, 0}) {
        expected.u16(0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) expected.u8(psd_gradient(x, y) >> shift);
    }
    // An empty global mask, then the single compression word shared by all merged planes.
    expected.u32(0).u16(0);
    for (int shift : {16, 8, 0, 24}) {  // red, green, blue, alpha
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool on_layer = x >= 5 && x < 15 && y >= 5 && y < 15;
                // Where no layer lies, the merged picture is opaque white, so all four planes hold
                // 255.
                expected.u8(on_layer ? (psd_gradient(x - 5, y - 5) | 0xFF000000u) >> shift : 255);
            }
    }
    const std::string written = sunvale_test::file_bytes(path);
    // Sizes are compared first so that the loop cannot run past the expected bytes; the loop then
    // names the first byte that differs.
    ASSERT_EQ(written.size(), expected.data.size());
    for (std::size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i], expected.data[i]) << "byte " << i;
}

TEST_F(PsdExportTest, NamesArePaddedToFourBytesAndCutAt255) {
    const std::string long_name(300, 'n');
    const ParsedPsd psd = export_and_parse(
        4, 4, {psd_layer("abc", 0, 0, nullptr), psd_layer("abcd", 0, 0, nullptr), psd_layer(long_name, 0, 0, nullptr)});
    ASSERT_EQ(psd.records.size(), 3u);
    EXPECT_EQ(psd.records[0].padded_name, 4u);
    EXPECT_EQ(psd.records[1].padded_name, 8u);
    EXPECT_EQ(psd.records[2].name, long_name.substr(0, 255));
    // 1 + 255 = 256 is already a multiple of four, so the cut name gets no padding.
    EXPECT_EQ(psd.records[2].padded_name, 256u);
    // No image: empty bounds and channels of the compression word alone.
    EXPECT_EQ(psd.records[0].channel_lengths, (std::vector<std::uint32_t>{2, 2, 2, 2}));
    EXPECT_EQ(psd.records[0].bottom, 0);
}

TEST_F(PsdExportTest, GroupsAreFramedByADividerAndTheirOwnRecord) {
    auto inner = boost::shared_ptr<PSDLayersGroup>(new PSDLayersGroup(""));
    inner->add_layer(psd_layer("deep", 0, 0, nullptr));
    auto group = boost::shared_ptr<PSDLayersGroup>(new PSDLayersGroup("trees"));
    // Hiding the group should change the flags of its own record alone, from 8 to 10; its children
    // keep 8.
    group->set_visible(false);
    group->add_layer(psd_layer("oak", 1, 1, psd_image(1, 1, psd_gradient)));
    group->add_layer(inner);
    const ParsedPsd psd = export_and_parse(4, 4, {psd_layer("ground", 0, 0, nullptr), group});

    struct Expected {
        const char* name;
        int section;
        std::uint8_t flags;
    };
    // Records run from bottom to top: a divider opens a group, its children follow, and the record
    // with the group's name closes it. The nested group repeats this inside "trees", and its empty
    // name becomes "Unnamed".
    const Expected expected[] = {{"ground", 0, 8}, {"__layer_group_", 3, 8}, {"oak", 0, 8},   {"__layer_group_", 3, 8},
                                 {"deep", 0, 8},   {"Unnamed", 2, 8},        {"trees", 2, 10}};
    ASSERT_EQ(psd.records.size(), std::size(expected));
    for (std::size_t i = 0; i < psd.records.size(); ++i) {
        EXPECT_EQ(psd.records[i].name, expected[i].name) << i;
        EXPECT_EQ(psd.records[i].section, expected[i].section) << i;
        EXPECT_EQ(psd.records[i].flags, expected[i].flags) << i;
    }
    // A hidden group still shows its children in the merged picture.
    EXPECT_EQ(psd.merged_at(0, 1, 1), 0);
}

TEST_F(PsdExportTest, MergedPictureBlendsVisibleLayersInsideTheCanvas) {
    // At (-3, 0) only columns 3 and 4 of a 5-wide white-on-red ramp land, at x 0 and 1.
    auto shifted = psd_layer("shifted", -3, 0, psd_image(5, 1, [](int x, int) { return 0xFF000000u | x * 40u << 16; }));
    // Opaque black, so the white expected at x 2 shows that a hidden layer is left out.
    auto hidden = psd_layer("hidden", 2, 0, psd_image(1, 1, [](int, int) { return 0xFF000000u; }));
    hidden->set_visible(false);
    // Alpha 0 with colour bits set: the colour must not leak into the white at x 3.
    auto clear = psd_layer("clear", 3, 0, psd_image(1, 1, [](int, int) { return 0x00123456u; }));
    // Half-covering white over white: each rounded term is 128, yet the sum stays 255.
    auto half = psd_layer("half", 4, 0, psd_image(1, 1, [](int, int) { return 0x80FFFFFFu; }));
    auto faint = psd_layer("faint", 5, 0, psd_image(1, 1, [](int, int) { return 0xFF000000u; }));
    faint->set_opacity(10);  // opacity does not take part
    // Covers x 6 to 9 on a canvas 8 wide, so columns 8 and 9 must be cut off and not wrap into the
    // next row.
    auto past = psd_layer("past", 6, 0, psd_image(4, 1, [](int, int) { return 0xFF000000u; }));
    const ParsedPsd psd = export_and_parse(8, 2, {shifted, hidden, clear, half, faint, past});

    struct Pixel {
        int x, y;
        std::uint8_t red, green, alpha;
    };
    // Ramp columns 3 and 4 give red 3 * 40 = 120 and 4 * 40 = 160. The last entry lies in row 1,
    // which no layer touches.
    const Pixel pixels[] = {{0, 0, 120, 0, 255},   {1, 0, 160, 0, 255}, {2, 0, 255, 255, 255}, {3, 0, 255, 255, 255},
                            {4, 0, 255, 255, 255}, {5, 0, 0, 0, 255},   {7, 0, 0, 0, 255},     {0, 1, 255, 255, 255}};
    for (const Pixel& p : pixels) {
        EXPECT_EQ(psd.merged_at(0, p.x, p.y), p.red) << p.x << "," << p.y;
        EXPECT_EQ(psd.merged_at(1, p.x, p.y), p.green) << p.x << "," << p.y;
        EXPECT_EQ(psd.merged_at(3, p.x, p.y), p.alpha) << p.x << "," << p.y;
    }
    // Hidden layers are still written as records, with the hidden bit added: 8 + 2 = 10.
    EXPECT_EQ(psd.records[1].flags, 10);
    EXPECT_EQ(psd.records[4].opacity, 10);
    // The record keeps the layer's full bounds; only the merged picture is clipped to the canvas.
    EXPECT_EQ(psd.records[0].left, -3);
}

TEST_F(PsdExportTest, NothingIsWrittenWithoutLayersOrWhereTheFileCannotBeMade) {
    const std::string path = at("scene.psd");
    EXPECT_FALSE(export_psd(10, 10, {}, path));
    // A list holding nothing but a null pointer counts as having no layers.
    EXPECT_FALSE(export_psd(10, 10, {PSDLayerPtr()}, path));
    EXPECT_FALSE(export_psd(0, 10, {psd_layer("a", 0, 0, nullptr)}, path));
    EXPECT_FALSE(export_psd(10, -1, {psd_layer("a", 0, 0, nullptr)}, path));
    EXPECT_FALSE(export_psd(10, 10, {psd_layer("a", 0, 0, nullptr)}, at("missing/scene.psd")));
    // None of the refused exports may leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(path));

    // A folder in the way of the file: the save cannot replace it, and says so.
    const std::string folder = at("taken.psd");
    // The inner folder keeps the target from being empty, so it cannot simply be replaced by a
    // file.
    ASSERT_TRUE(std::filesystem::create_directories(folder + "/inside"));
    {
        // Lives in its own block so that the default log goes back to its previous file when the
        // check is done.
        kestrel_test::LogCapture log(*this);
        EXPECT_FALSE(export_psd(4, 4, {psd_layer("b", 0, 0, nullptr)}, folder));
        EXPECT_NE(log.text().find("Cannot export PSD file"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
}
