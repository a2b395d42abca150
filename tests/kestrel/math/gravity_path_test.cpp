// Paths of positions: reading images, bounds, mirrors, turns and rounding.
#include "kestrel/math/gravity_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "framework/graphics/memory_image.h"

using quill::kestrel::GravityPath;
using Position = GravityPath::Position;

namespace {

// Copies the path out through its public accessors, so whole paths can be compared in order.
std::vector<Position> positions_of(const GravityPath& path) {
    std::vector<Position> out;
    for (std::size_t i = 0; i < path.size(); ++i) out.push_back(path.position(i));
    return out;
}

// A 4 x 3 image with the given pixels set, every other pixel 0.
struct Picture {
    Brio::MemoryImage image;
    explicit Picture(std::initializer_list<std::pair<Position, std::uint32_t>> pixels) {
        image.Create(4, 3);
        std::uint32_t* bits = image.GetBits();
        // Pixels are stored row by row, four to a row: position {2, 2} is index 2 * 4 + 2 = 10.
        for (const auto& [at, value] : pixels) bits[at.y * 4 + at.x] = value;
    }
};

TEST(GravityPath, ImagePixelsGiveThePathInValueOrder) {
    // Values 3, 1, 2 in scan order; alpha 0 with colour bits counts too.
    Picture rising({{{3, 0}, 3u}, {{0, 1}, 1u}, {{2, 2}, 2u}});
    // Pixels of value 0 are not part of the path; the others are sorted by value, so 1, 2, 3 visit
    // {0, 1}, {2, 2}, {3, 0}.
    const GravityPath path(&rising.image);
    EXPECT_EQ(positions_of(path), (std::vector<Position>{{0, 1}, {2, 2}, {3, 0}}));
    EXPECT_EQ(path.width(), 4);
    EXPECT_EQ(path.height(), 3);

    // One value throughout: scan order. Values compare unsigned, so an opaque pixel is late.
    Picture flat({{{2, 0}, 0xFF00FF00u}, {{1, 1}, 0xFF00FF00u}, {{0, 2}, 0xFF00FF00u}});
    EXPECT_EQ(positions_of(GravityPath(&flat.image)), (std::vector<Position>{{2, 0}, {1, 1}, {0, 2}}));
    // Read as signed, 0xFF000001 would be negative and come first.
    Picture unsigned_order({{{0, 0}, 0xFF000001u}, {{1, 0}, 0x7F000002u}});
    EXPECT_EQ(positions_of(GravityPath(&unsigned_order.image)), (std::vector<Position>{{1, 0}, {0, 0}}));

    // Empty images and no image.
    Picture blank({});
    EXPECT_EQ(GravityPath(&blank.image).size(), 0u);
    GravityPath kept;
    kept.add_position({5, 5});
    kept.load(nullptr);
    // Loading no image leaves the positions already there untouched.
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(GravityPath(nullptr).size(), 0u);
}

TEST(GravityPath, BuildingAndBounds) {
    GravityPath path;
    path.add_position({1, 1});
    path.insert_front({0, 0});
    const Position more[] = {{10, 5}, {2, 3}};
    path.add_positions(more, 2);
    EXPECT_EQ(positions_of(path), (std::vector<Position>{{0, 0}, {1, 1}, {10, 5}, {2, 3}}));
    EXPECT_TRUE(path.inside({0, 0}, {10, 5}));  // on the right and bottom edges
    EXPECT_FALSE(path.inside({0, 0}, {9, 5}));  // one column short
    // The position {0, 0} lies left of the rectangle, and one position outside is enough to fail.
    EXPECT_FALSE(path.inside({1, 0}, {20, 20}));
    GravityPath copy(path);
    path.clear();
    // An empty path is inside any rectangle, even this inverted one, as no position can lie
    // outside.
    EXPECT_TRUE(path.inside({100, 100}, {0, 0}));
    // The copy holds its own positions, so clearing the source does not reach it.
    EXPECT_EQ(copy.size(), 4u);
    path.assign(copy);
    EXPECT_EQ(positions_of(path), positions_of(copy));

    GravityPath empty;
    try {
        empty.position(0);
        FAIL() << "no position 0";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to take non-existent positions-path's position");
    }
    // With four positions, index 4 is the first one past the end.
    EXPECT_THROW(copy.position(4), std::runtime_error);
}

TEST(GravityPath, MirrorsMovesTurnsAndRounding) {
    Picture one({{{1, 2}, 9u}});
    GravityPath path(&one.image);
    path.mirror_x();
    path.mirror_y();
    // Mirroring uses the size taken from the image, 4 x 3: x becomes 4 - 1 - 1 = 2 and y becomes 3
    // - 1 - 2 = 0.
    EXPECT_EQ(path.position(0), (Position{2, 0}));
    path.move({-2, 10});
    EXPECT_EQ(path.position(0), (Position{0, 10}));

    GravityPath turn;
    turn.add_position({10, 0});
    // The float quarter turn is not exact, so the result has to be rounded to land on {0, 10}.
    turn.rotate(static_cast<float>(M_PI / 2), {0, 0});
    EXPECT_EQ(turn.position(0), (Position{0, 10}));
    turn.rotate(0.0f, {0, 0});
    EXPECT_EQ(turn.position(0), (Position{0, 10}));

    // Halves round up: -1.5 gives -1; a whole negative value stays what it is.
    GravityPath scaled;
    scaled.add_position({-3, 0});
    scaled.add_position({-3, 7});
    scaled.scale(0.5f, 1.0f, {0, 0});
    EXPECT_EQ(positions_of(scaled), (std::vector<Position>{{-1, 0}, {-1, 7}}));
    GravityPath whole;
    whole.add_position({-3, -3});
    whole.scale(1.0f, 1.0f, {0, 0});
    whole.rotate(0.0f, {0, 0});
    EXPECT_EQ(whole.position(0), (Position{-3, -3}));
    // Scaling is about the given centre: 1 + (-3 - 1) * 2 = -7 on both axes.
    whole.scale(2.0f, 2.0f, {1, 1});
    EXPECT_EQ(whole.position(0), (Position{-7, -7}));
}

}  // namespace
