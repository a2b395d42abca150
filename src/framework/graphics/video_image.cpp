// Video images: the time bookkeeping, and the Theora image over the video kit.
#include "framework/graphics/video_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/services/pak_interface.h"
#include "platform/os/worker_pace.h"
#include "platform/video/video_manager.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {

// Videos larger than this are refused rather than read into memory.
constexpr int64_t kMaxVideoBytes = int64_t(1) << 30;

std::shared_ptr<const std::vector<uint8_t>> ReadWhole(const std::string& path) {
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return nullptr;
    std::shared_ptr<std::vector<uint8_t>> bytes;
    if (PakFileSeek(file, 0, SEEK_END) == 0) {
        const int64_t size = PakFileTell(file);
        if (size > 0 && size <= kMaxVideoBytes && PakFileSeek(file, 0, SEEK_SET) == 0) {
            bytes = std::make_shared<std::vector<uint8_t>>(size_t(size));
            if (PakFileRead(bytes->data(), 1, int(size), file) != int(size)) bytes.reset();
        }
    }
    PakFileClose(file);
    return bytes;
}

}  // namespace

VideoImage::VideoImage(ImageHost* app) : MemoryImage(app) { ForceAlphaFlags(false, false); }

void VideoImage::SetTime(float seconds) {
    mPreviousTime = mCurrentTime;
    mCurrentTime = seconds;
    if (mCurrentTime != mPreviousTime) SeekToCurrentTime();
}

TheoraVideoImage::TheoraVideoImage(ImageHost* app) : VideoImage(app) {}

TheoraVideoImage::~TheoraVideoImage() { Close(); }

float TheoraVideoImage::GetDuration() { return mClip ? mClip->duration() : 0.0f; }

platform::video::VideoClip* TheoraVideoImage::Open(const std::string& path) {
    mPath = path;
    mStarted = false;
    if (!mManager) mManager = std::make_unique<platform::video::VideoManager>();
    std::shared_ptr<const std::vector<uint8_t>> bytes = ReadWhole(path);
    mClip = bytes ? mManager->create_clip(std::move(bytes), platform::video::kOutputArgb32) : nullptr;
    if (!mClip) {
        quill::log_error().open() << "video \"" << path << "\" cannot be played\n";
        return nullptr;
    }
    if (mPlayMode == 3) mClip->set_auto_restart(true);
    mClip->set_queue_length(mDeepPrecache ? 10 : 5);
    Create(mClip->width(), mClip->height());
    // Create marks every image as carrying alpha; a video frame is opaque.
    ForceAlphaFlags(false, false);
    return mClip;
}

void TheoraVideoImage::Close() {
    if (mClip && mManager) {
        mManager->destroy_clip(mClip);
        mManager.reset();
    }
    mClip = nullptr;
}

bool TheoraVideoImage::StartConditionMet() {
    if (mStarted) return true;
    // In a scenario the clip starts at its first look, with the frames it waits for decoded.
    if (platform::os::workers_ordered())
        platform::os::wait_for_worker("the first frames of video \"" + mPath + "\"", [this](uint32_t ms) {
            return mClip->wait_ready(std::max(mClip->queue_length() / 2, 1), int(ms));
        });
    const int ready = mClip->ready_frames();
    // A clip with fewer frames than half the queue starts once it is all decoded.
    if (ready >= mClip->queue_length() / 2 || (ready > 0 && mClip->decoding_finished())) mStarted = true;
    return mStarted;
}

void TheoraVideoImage::Control(int32_t kind) {
    if (!mClip || !mManager) return;
    switch (kind) {
    case 0: mClip->stop(); break;
    case 1:
        mClip->set_auto_restart(false);
        mClip->play();
        break;
    case 2: mClip->pause(); break;
    case 3:
        mClip->set_auto_restart(true);
        mClip->play();
        break;
    default: break;
    }
}

void TheoraVideoImage::RefreshFrame() {
    if (!mClip || !mManager || !StartConditionMet()) return;
    if (mCurrentTime == mLastFrameTime) return;
    mLastFrameTime = mCurrentTime;
    CopyCurrentFrame();
}

void TheoraVideoImage::SeekToCurrentTime() {
    if (!mClip || !mManager || !StartConditionMet()) return;
    if (mCurrentTime == mLastFrameTime) return;
    if (mCurrentTime > mLastFrameTime) {
        const float step = mCurrentTime - mLastFrameTime;
        // A jump further than the queue reaches is a seek; the clock then stands at the new time
        // already, so it does not advance by the jump as well.
        if (step > float(mClip->fps_numerator()) * float(mClip->queue_length()) / 1000.0f) mClip->seek(mCurrentTime);
        else mClip->update(step);
        mLastFrameTime = mCurrentTime;
    } else {
        if (mCurrentTime <= 0.01f) {
            const std::string path = mPath;
            Close();
            if (!Open(path)) return;
        }
        mClip->seek(mCurrentTime);
        mLastFrameTime = mCurrentTime;
        mClip->update(0);
    }
    CopyCurrentFrame();
}

void TheoraVideoImage::CopyCurrentFrame() {
    mClip->set_queue_length(mDeepPrecache ? 10 : 5);
    // In a scenario the frame due at the clock is shown, however far behind the decoder is.
    if (platform::os::workers_ordered())
        platform::os::wait_for_worker("the frame of video \"" + mPath + "\" at its clock",
                                      [this](uint32_t ms) { return mClip->wait_due_frame(int(ms)); });
    const platform::video::VideoFrame* frame = mClip->next_frame();
    if (!frame) return;
    const size_t n = size_t(mWidth) * size_t(mHeight);
    if (frame->pixels.size() == n && n > 0) {
        Lock lock(this, Rect(0, 0, mWidth, mHeight), LOCK_WRITEONLY);
        if (lock.mPixels) std::memcpy(lock.mPixels, frame->pixels.data(), n * sizeof(uint32_t));
    }
    mClip->pop_frame();
}

}  // namespace Brio
