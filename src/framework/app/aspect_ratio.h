// A reduced width:height ratio, for telling wide sizes from 4:3 ones.
#pragma once

#include <cstdint>

namespace Brio {

struct AspectRatio {
    int32_t mNumerator = 1;
    int32_t mDenominator = 1;

    AspectRatio() = default;
    AspectRatio(int32_t numerator, int32_t denominator) { Set(numerator, denominator); }

    // Stores a:b reduced by the greatest common divisor (1024:768 becomes 4:3).
    void Set(int32_t numerator, int32_t denominator) {
        int32_t a = numerator < 0 ? -numerator : numerator;
        int32_t b = denominator < 0 ? -denominator : denominator;
        while (b != 0) {
            int32_t t = a % b;
            a = b;
            b = t;
        }
        if (a == 0) a = 1;
        mNumerator = numerator / a;
        mDenominator = denominator / a;
    }

    bool operator==(const AspectRatio& other) const {
        return mNumerator == other.mNumerator && mDenominator == other.mDenominator;
    }
    bool operator!=(const AspectRatio& other) const { return !(*this == other); }
};

}  // namespace Brio
