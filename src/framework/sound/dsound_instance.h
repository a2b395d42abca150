// A sound instance over a duplicate of the loaded sound's buffer.
#pragma once

#include "framework/sound/sound_instance.h"
#include "platform/audio/wave_format.h"

#include <cstdint>
#include <memory>

namespace platform::audio {
// Declares a sound instance that owns its duplicate buffer and keeps the playback state beside it.
// Volume and pan are each held as a base part and an own part, combined when applied, and a null
// buffer marks a silent instance that still accepts calls.
class SoundBuffer;
}

namespace Brio {

class DSoundManager;

class DSoundInstance : public SoundInstance {
public:
    // Duplicates `source` (none makes a silent instance). A failed duplication is logged and
    // leaves the instance silent.
    DSoundInstance(DSoundManager* manager, platform::audio::SoundBuffer* source);
    ~DSoundInstance() override;
    DSoundInstance(const DSoundInstance&) = delete;
    DSoundInstance& operator=(const DSoundInstance&) = delete;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void FadeOut(bool stop_when_done, double speed, bool auto_release) override;
    void FadeIn(double speed) override;
    void SetAutoRelease(bool auto_release) override { mAutoRelease = auto_release; }
    void SetPosition(float seconds) override;
    float GetLength() override;
    void AdjustPitch(double semitones) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool auto_release) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return mVolume; }
    void Update() override;

    // Takes bytes, not seconds; GetLength divides them by the format's byte rate.
    void SetLength(uint32_t bytes) { mLength = mBuffer ? bytes : 0; }
    bool HasBuffer() const { return mBuffer != nullptr; }
    bool GetAutoRelease() const { return mAutoRelease; }
    platform::audio::SoundBuffer* GetBuffer() const { return mBuffer.get(); }

private:
    void ApplyVolume();

    // Not owned. Each volume change reads it, so it must stay alive while the instance is in use.
    DSoundManager* mManager;
    platform::audio::SoundBuffer* mSourceBuffer;
    std::unique_ptr<platform::audio::SoundBuffer> mBuffer;
    bool mAutoRelease = false;
    // Set by Play and left set by Stop, so it means "was ever started", not "is playing".
    bool mHasPlayed = false;
    bool mReleased = false;
    bool mStopWhenFaded = false;
    // Added to mVolume by each Update: negative fades out, positive fades in, 0 means no fade.
    double mFadeSpeed = 0.0;
    int mBasePan = 0;
    int mPan = 0;
    double mBaseVolume = 1.0;
    double mVolume = 1.0;
    uint32_t mDefaultFrequency = 44100;
    platform::audio::WaveFormat mFormat;
    uint32_t mLength = 0;
};

}  // namespace Brio
