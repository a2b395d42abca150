// The drawing plan of a memory image's rows, derived from its runs table once per image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brio {

// Per row, the pieces a blit that leaves transparent pixels alone draws, in order: long opaque runs,
// and spans of everything else for the blend. Transparent ends and long transparent runs are gaps.
// Short runs are merged into the spans around them, and a span before a long run takes a few of its
// pixels so its length is whole vector groups. Walking it has no dependent load from pixel to pixel,
// which the runs table has (each run's length says where the next one starts).
class RowPlan {
public:
    enum Kind : uint32_t { kBlend = 0, kOpaque = 1 };
    struct Piece {
        uint32_t start;  // first pixel of the row
        uint32_t end;    // one past the last
        uint32_t kind;
    };

    // Runs shorter than this join the span around them; vectors are this many pixels.
    static constexpr size_t kLongRun = 16;
    static constexpr size_t kVector = 8;

    // From the runs table of a width x height image (as MemoryImage::GetRLAlphaData makes it) and the
    // alpha of its pixels: pixel i is table[indices[i]] when bits is null.
    RowPlan(const uint8_t* runs, int32_t width, int32_t height, const uint32_t* bits, const uint32_t* table,
            const uint8_t* indices);

    // The runs table the plan was made from.
    const uint8_t* Runs() const { return mRuns; }
    const Piece* RowBegin(size_t row) const { return mPieces.data() + mRowStart[row]; }
    const Piece* RowEnd(size_t row) const { return mPieces.data() + mRowStart[row + 1]; }
    size_t Bytes() const { return mPieces.size() * sizeof(Piece) + mRowStart.size() * sizeof(uint32_t); }

private:
    const uint8_t* mRuns;
    std::vector<Piece> mPieces;
    std::vector<uint32_t> mRowStart;  // height + 1 offsets into mPieces
};

}  // namespace Brio
