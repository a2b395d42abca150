// Timing of an animated image's cels.
#pragma once

#include <cstdint>
#include <vector>

namespace Brio {

struct CelAnimation {
    enum AnimType { ANIM_NONE = 0, ANIM_ONCE = 1, ANIM_PINGPONG = 2, ANIM_LOOP = 3 };

    int32_t mAnimType = ANIM_NONE;
    int32_t mFrameDelay = 1;
    int32_t mFrameCount = 1;
    std::vector<int32_t> mPerFrameDelay;
    std::vector<int32_t> mFrameMap;
    int32_t mTotalTime = 0;

    // Far more cels than an image holds; a manifest's rows or columns beyond it are damage.
    static constexpr int32_t kMostFrames = 1 << 16;

    // Run once the record was filled from the manifest: establishes counts (1 to kMostFrames)
    // and delays of at least 1, the ping-pong frame map and the total time of one pass (held
    // to the largest int).
    void SetUp(int32_t frameCount, int32_t beginDelay, int32_t endDelay);
};

}  // namespace Brio
