// Frame tables: the regular grid, and frame-data files written, read back and read damaged.
#include "kestrel/resources/animation_data.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

#include <string>

#include "../data_folder.h"
#include "framework/graphics/memory_image.h"
#include "quill/io/file_stream.h"
#include "quill/io/stream.h"

namespace quill::kestrel {
namespace {

// Checks that a grid is cut into cells by arithmetic alone, and that a frame table written to disk
// comes back equal or is refused whole. The helper takes the offsets first and then the rectangle,
// and the tests compare entire frames built with it. The file tests save through the class or
// write raw values through the fixture, then load by bare name. A refused load must leave the
// table already in memory as it was.
AnimationFrame frame(int ox, int oy, int l, int t, int r, int b) {
    AnimationFrame f;
    f.offset_x = ox;
    f.offset_y = oy;
    f.left = l;
    f.top = t;
    f.right = r;
    f.bottom = b;
    return f;
}

TEST(AnimationData, RegularGridGoesColumnByColumn) {
    Brio::MemoryImage image;
    image.Create(256, 128);
    image.mColumns = 4;
    image.mRows = 2;
    const AnimationRegularData grid(image);
    ASSERT_EQ(grid.frame_count(), 8u);
    EXPECT_EQ(grid.frame_size().width, 64);
    EXPECT_EQ(grid.frame_size().height, 64);
    // With 2 rows, index 1 is column 0, row 1, so its top is 64; index 2 starts column 1 at left
    // 64.
    EXPECT_EQ(grid.frame(1), frame(0, 0, 0, 64, 64, 128));
    EXPECT_EQ(grid.frame(2), frame(0, 0, 64, 0, 128, 64));
    EXPECT_EQ(grid.frame(8), AnimationFrame()) << "past the end: six zeros";

    const AnimationRegularData thirds(100, 10, 3, 1);
    // 100 / 3 rounds down to 33, so the last cell ends at 99 and one pixel column belongs to no
    // frame.
    EXPECT_EQ(thirds.frame_size().width, 33);
    EXPECT_EQ(thirds.frame(2).right, 99);
    // Zero columns must give an empty grid rather than a division by zero.
    EXPECT_EQ(AnimationRegularData(10, 10, 0, 2).frame_count(), 0u);
}

class FrameFiles : public ::testing::Test {
protected:
    // A file with the stream header, then whatever `body` writes.
    template <class Body>
    void write(const std::string& name, Body body) {
        io::OFStream out(folder_.file(name).c_str());
        body(out);
        out.close();
    }
    kestrel_test::DataFolder folder_;
};

TEST_F(FrameFiles, RoundTripAndTheLongCountForm) {
    AnimationOptimizedData saved;
    saved.set_frames({frame(1, 2, 3, 4, 5, 6), frame(-1, 0, 10, 20, 30, 40)}, {7, 9});
    ASSERT_TRUE(saved.save("walk_anim.dat"));
    AnimationOptimizedData loaded;
    ASSERT_TRUE(loaded.load("walk_anim.dat"));
    EXPECT_EQ(loaded.frames(), saved.frames());
    EXPECT_EQ(loaded.frame_size().width, 7);
    EXPECT_EQ(loaded.frame_size().height, 9);

    write("long_anim.dat", [](io::OStream& out) {
        out.write_char(0);
        // The first number is negative and the frame count follows it: -2, then 3, loads three
        // frames.
        out.write_int(std::int32_t(-2));
        out.write_int(std::int32_t(3));
        for (int i = 0; i < 3; ++i) {
            out.write_char(0);
            // On disk the rectangle comes before the offsets, the reverse of frame(): for i = 2
            // the values 2, 0, 3, 1, 5, 6 read back as frame(5, 6, 2, 0, 3, 1).
            for (int v : {i, 0, i + 1, 1, 5, 6}) out.write_int(std::int32_t(v));
        }
        out.write_int(std::int32_t(4));
        out.write_int(std::int32_t(4));
    });
    ASSERT_TRUE(loaded.load("long_anim.dat"));
    ASSERT_EQ(loaded.frame_count(), 3u);
    EXPECT_EQ(loaded.frame(2), frame(5, 6, 2, 0, 3, 1));
}

TEST_F(FrameFiles, MissingOrDamagedFilesChangeNothing) {
    AnimationOptimizedData data;
    // One frame is the state each failed load below must preserve; the damaged two-frame file
    // would show up as another count.
    data.set_frames({frame(1, 1, 1, 1, 1, 1)}, {1, 1});
    EXPECT_FALSE(data.load("absent_anim.dat"));

    AnimationOptimizedData whole;
    whole.set_frames({frame(1, 2, 3, 4, 5, 6), frame(7, 8, 9, 10, 11, 12)}, {3, 3});
    ASSERT_TRUE(whole.save("whole_anim.dat"));
    const std::string bytes = sunvale_test::file_bytes(folder_.file("whole_anim.dat"));
    // Cut anywhere after the header: never a crash, never a half-read table.
    for (std::size_t keep = 17; keep < bytes.size(); keep += 3) {
        folder_.write("cut_anim.dat", bytes.substr(0, keep));
        EXPECT_FALSE(data.load("cut_anim.dat")) << keep;
        EXPECT_EQ(data.frame_count(), 1u);
    }
    // A count far beyond the data.
    write("huge_anim.dat", [](io::OStream& out) {
        out.write_char(0);
        // The count claims 2147483647 frames, yet only a single byte follows it.
        out.write_int(std::int32_t(0x7FFFFFFF));
        out.write_char(0);
    });
    EXPECT_FALSE(data.load("huge_anim.dat"));
    EXPECT_EQ(data.frame_count(), 1u);

    // Numbers that drawing would overflow adding them up, or rectangles turned inside out.
    struct Damage {
        const char* what;
        AnimationFrame frame;
        math::Dimensions2<int> cell;
    } damages[] = {
        {"right before left", frame(0, 0, 5, 0, 4, 1), {3, 3}},
        {"bottom before top", frame(0, 0, 0, 5, 1, 4), {3, 3}},
        {"huge offset", frame(-0x7FFFFFFF, 0, 0, 0, 1, 1), {3, 3}},
        {"huge rectangle", frame(0, 0, -0x7FFFFFFF, 0, 0x7FFFFFFF, 1), {3, 3}},
        {"negative cell", frame(0, 0, 0, 0, 1, 1), {-1, 3}},
        {"huge cell", frame(0, 0, 0, 0, 1, 1), {3, 0x7FFFFFFF}},
    };
    // Saving accepts these values, so the refusal has to come from load. The huge rectangle, for
    // example, is 4294967294 wide, which does not fit an int.
    for (const Damage& d : damages) {
        AnimationOptimizedData bad;
        bad.set_frames({d.frame}, d.cell);
        ASSERT_TRUE(bad.save("bad_anim.dat")) << d.what;
        EXPECT_FALSE(data.load("bad_anim.dat")) << d.what;
        EXPECT_EQ(data.frame_count(), 1u) << d.what;
    }
}

}  // namespace
}  // namespace quill::kestrel
