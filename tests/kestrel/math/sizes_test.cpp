// Fitting sizes into boxes, and powers of two.
#include "kestrel/math/sizes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace quill::kestrel {
namespace {

TEST(Sizes, FitSizeKeepsTheAspectAndCentres) {
    math::Dimensions2<int> size{200, 100};
    math::Point2<int> offset;
    // Size is both input and result: 200 x 100 is scaled by 0.5 to 100 x 50, and the 50 rows left
    // over are split into an offset of 25.
    fit_size({100, 100}, size, offset);
    EXPECT_EQ(size.width, 100);
    EXPECT_EQ(size.height, 50);
    EXPECT_EQ(offset, math::Point2<int>(0, 25));
    size = {10, 10};
    // Small sizes are enlarged too. The factor is the smaller of 30 / 10 and 20 / 10, so 10 x 10
    // becomes 20 x 20 with (30 - 20) / 2 = 5 at the side.
    fit_size({30, 20}, size, offset);
    EXPECT_EQ(size.width, 20);
    EXPECT_EQ(offset, math::Point2<int>(5, 0));
    size = {0, 10};
    fit_size({30, 20}, size, offset);
    EXPECT_EQ(size.width, 0) << "no area, no aspect: unchanged";
    math::Dimensions2<float> fsize{10, 10};
    math::Point2<float> foffset;
    fit_size({30.0f, 20.0f}, fsize, foffset);
    EXPECT_FLOAT_EQ(fsize.width, 20);
    EXPECT_FLOAT_EQ(foffset.x, 5);
}

TEST(Sizes, NextPowerOfTwo) {
    // Zero gives 1 and a power of two stays as it is. Above 0x80000000 no larger power fits into
    // 32 bits, so the value is left unchanged.
    for (auto [in, out] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 1},
                                                                     {1, 1},
                                                                     {3, 4},
                                                                     {1024, 1024},
                                                                     {1025, 2048},
                                                                     {0x80000000u, 0x80000000u},
                                                                     {0x80000001u, 0x80000001u}}) {
        uint32_t value = in;
        next_power_of_two(value);
        EXPECT_EQ(value, out) << in;
    }
}

}  // namespace
}  // namespace quill::kestrel
