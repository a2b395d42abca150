// Set-up of a cel animation record after loading.
#include "framework/graphics/cel_animation.h"

#include <algorithm>
#include <climits>

namespace Brio {

// Settles a loaded record in an order that matters: the frame count is clamped first, the
// ping-pong map may then replace it, the delays are sized to that final count, and the total time
// is summed last.
void CelAnimation::SetUp(int32_t frameCount, int32_t beginDelay, int32_t endDelay) {
    mFrameCount = std::clamp(frameCount, 1, kMostFrames);
    mFrameDelay = std::max(mFrameDelay, 1);
    if (mAnimType == ANIM_PINGPONG && mFrameCount > 1) {
        mFrameMap.clear();
        for (int32_t i = 0; i < mFrameCount; ++i) mFrameMap.push_back(i);
        // The way back skips both end frames, so a repeat does not show them twice: 4 frames map
        // to 0 1 2 3 2 1 and count as 6.
        for (int32_t i = mFrameCount - 2; i >= 1; --i) mFrameMap.push_back(i);
    }
    if (!mFrameMap.empty()) mFrameCount = int32_t(mFrameMap.size());
    if (beginDelay > 0) {
        if (mPerFrameDelay.empty()) mPerFrameDelay.resize(1, 0);
        mPerFrameDelay.front() = beginDelay;
    }
    if (endDelay > 0) {
        // Grown first so that back() is the last frame's entry; the zeros added here become the
        // frame delay below.
        if (mPerFrameDelay.size() < size_t(mFrameCount)) mPerFrameDelay.resize(size_t(mFrameCount), 0);
        mPerFrameDelay.back() = endDelay;
    }
    if (!mPerFrameDelay.empty()) {
        // One delay per frame: missing ones take the frame delay, extra ones go.
        mPerFrameDelay.resize(size_t(mFrameCount), 0);
        int64_t total = 0;
        for (int32_t& delay : mPerFrameDelay) {
            if (delay < 1) delay = mFrameDelay;
            total += delay;
        }
        mTotalTime = int32_t(std::min<int64_t>(total, INT32_MAX));
    } else {
        mTotalTime = int32_t(std::min<int64_t>(int64_t(mFrameCount) * mFrameDelay, INT32_MAX));
    }
}

}  // namespace Brio
