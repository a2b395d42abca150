// Video images: memory images whose pixels are the current frame of a playing video.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/memory_image.h"

namespace platform::video {
class VideoClip;
class VideoManager;
}  // namespace platform::video

namespace Brio {

// The time bookkeeping of a video image; made opaque (no transparency, no alpha).
class VideoImage : public MemoryImage {
public:
    explicit VideoImage(ImageHost* app = nullptr);

    // Moves the video to `seconds`; the time it already has changes nothing.
    void SetTime(float seconds);
    void SetPlayMode(int32_t mode) { mPlayMode = mode; }
    void SetDeepPrecache(bool on) { mDeepPrecache = on; }

    virtual float GetDuration() = 0;
    virtual platform::video::VideoClip* Open(const std::string& path) = 0;
    virtual void Close() = 0;
    virtual void SeekToCurrentTime() = 0;
    virtual void RefreshFrame() = 0;
    // 0 stop, 1 play once, 2 pause, 3 play looping.
    virtual void Control(int32_t kind) = 0;

    float mCurrentTime = 0;
    float mPreviousTime = 0;
    // 3 loops.
    int32_t mPlayMode = 1;
    bool mDeepPrecache = false;
};

// Plays Ogg Theora files through the video kit, which decodes on its own worker thread.
class TheoraVideoImage : public VideoImage {
public:
    explicit TheoraVideoImage(ImageHost* app = nullptr);
    ~TheoraVideoImage() override;

    float GetDuration() override;
    // Reads the file through the archive layer; none when it holds no playable Theora stream.
    platform::video::VideoClip* Open(const std::string& path) override;
    void Close() override;
    void SeekToCurrentTime() override;
    void RefreshFrame() override;
    void Control(int32_t kind) override;

    platform::video::VideoClip* GetClip() const { return mClip; }
    platform::video::VideoManager* GetManager() const { return mManager.get(); }
    bool HasStarted() const { return mStarted; }

    float mLastFrameTime = 0;

private:
    // Nothing shows until half the frame queue is decoded (or the whole clip, when shorter).
    bool StartConditionMet();
    void CopyCurrentFrame();

    bool mStarted = false;
    platform::video::VideoClip* mClip = nullptr;
    std::unique_ptr<platform::video::VideoManager> mManager;
    std::string mPath;
};

}  // namespace Brio
