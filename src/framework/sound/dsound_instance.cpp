// Sound instances: volume, pan, pitch and fades over a duplicated buffer.
#include "framework/sound/dsound_instance.h"

#include "framework/sound/dsound_manager.h"
#include "framework/sound/sound_volume.h"
#include "platform/audio/sound_buffer.h"
#include "quill/log/log_channel.h"

#include <cstdio>

namespace Brio {

namespace {

// Plays one sound through its own duplicate of a loaded buffer, with volume, pan, pitch and
// position held per instance. The constructor makes the duplicate; when there is none, the buffer
// calls are skipped and Play returns false. The setters store a value and push it to the buffer,
// folding the manager's volume into the result. Fades advance only when Update is called, and
// auto-release takes effect only when IsReleased is polled.
const char* ResultName(int32_t result) {
    switch (result) {
    case platform::audio::kSoundErrAllocated: return "DSERR_ALLOCATED";
    case platform::audio::kSoundErrInvalidCall: return "DSERR_INVALIDCALL";
    case platform::audio::kSoundErrUninitialized: return "DSERR_UNINITIALIZED";
    case platform::audio::kSoundErrOutOfMemory: return "DSERR_OUTOFMEMORY";
    case platform::audio::kSoundErrInvalidParam: return "DSERR_INVALIDPARAM";
    default: return nullptr;
    }
}

}  // namespace

DSoundInstance::DSoundInstance(DSoundManager* manager, platform::audio::SoundBuffer* source)
    : mManager(manager), mSourceBuffer(source) {
    if (!source || !manager->GetDevice()) return;
    const int32_t result = manager->GetDevice()->DuplicateSoundBuffer(*source, &mBuffer);
    if (result != platform::audio::kSoundOk) {
        // The sound stays silent rather than ending the game.
        const char* name = ResultName(result);
        // Room for "0x", eight digits and the terminator, used when ResultName has no name for the
        // code.
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
        quill::log_error().open() << "Sound buffer not duplicated (" << (name ? name : code)
                                  << "); the sound instance is silent\n";
        mBuffer.reset();
        return;
    }
    mBuffer->GetFormat(&mFormat);
    mBuffer->GetFrequency(&mDefaultFrequency);
    ApplyVolume();
}

DSoundInstance::~DSoundInstance() = default;

void DSoundInstance::ApplyVolume() {
    if (!mBuffer) return;
    // The three factors multiply: an own volume of 0.5, a base of 1.0 and a manager volume of 0.5
    // give 0.25 before the conversion to attenuation.
    mBuffer->SetVolume(VolumeToAttenuation(mVolume * mBaseVolume * mManager->GetVolume()));
}

void DSoundInstance::Release() {
    Stop();
    mReleased = true;
}

void DSoundInstance::SetBaseVolume(double volume) {
    mBaseVolume = volume;
    ApplyVolume();
}

void DSoundInstance::SetBasePan(int pan) {
    mBasePan = pan;
    if (mBuffer) mBuffer->SetPan(mBasePan + mPan);
}

void DSoundInstance::FadeOut(bool stop_when_done, double speed, bool auto_release) {
    if (!mBuffer) return;
    mFadeSpeed = -speed;
    mStopWhenFaded = stop_when_done;
    mAutoRelease = auto_release;
}

void DSoundInstance::FadeIn(double speed) {
    if (!mBuffer) return;
    mVolume = 0.0;
    mFadeSpeed = speed;
}

void DSoundInstance::SetPosition(float seconds) {
    // The negated test turns away NaN as well as negative times. At 176400 bytes a second, 0.5
    // seconds becomes byte 88200.
    if (!mBuffer || !(seconds >= 0.0f)) return;
    mBuffer->SetCurrentPosition(static_cast<uint32_t>(seconds * mFormat.avg_bytes_per_sec));
}

float DSoundInstance::GetLength() {
    if (!mBuffer || mFormat.avg_bytes_per_sec == 0) return 0.0f;
    return static_cast<float>(mLength) / static_cast<float>(mFormat.avg_bytes_per_sec);
}

void DSoundInstance::AdjustPitch(double semitones) {
    if (!mBuffer) return;
    // Starts from the frequency read at construction, so repeated calls replace the pitch instead
    // of adding up.
    mBuffer->SetFrequency(PitchedFrequency(semitones, mDefaultFrequency));
}

void DSoundInstance::SetVolume(double volume) {
    mVolume = volume;
    ApplyVolume();
}

void DSoundInstance::SetPan(int pan) {
    mPan = pan;
    if (mBuffer) mBuffer->SetPan(mPan + mBasePan);
}

bool DSoundInstance::Play(bool looping, bool auto_release) {
    if (!mBuffer) return false;
    // Stop clears mAutoRelease, so the caller's value has to be stored after this call.
    Stop();
    mHasPlayed = true;
    mAutoRelease = auto_release;
    return mBuffer->Play(looping ? platform::audio::kPlayLooping : 0) == platform::audio::kSoundOk;
}

void DSoundInstance::Stop() {
    if (!mBuffer) return;
    mBuffer->Stop();
    mBuffer->SetCurrentPosition(0);
    mAutoRelease = false;
}

bool DSoundInstance::IsPlaying() {
    if (!mBuffer || !mHasPlayed) return false;
    uint32_t status = 0;
    mBuffer->GetStatus(&status);
    return (status & platform::audio::kStatusPlaying) != 0;
}

bool DSoundInstance::IsReleased() {
    // Without the mHasPlayed test, an auto-release instance would be released before its first
    // Play.
    if (!mReleased && mAutoRelease && mHasPlayed && !IsPlaying()) Release();
    return mReleased;
}

void DSoundInstance::Update() {
    if (!mBuffer || mFadeSpeed == 0.0) return;
    // One step per call. A fade out from 1.0 at speed 0.25 reaches exactly 0.0 on the fourth call
    // and ends on the fifth, when the volume first drops below zero.
    mVolume += mFadeSpeed;
    if (mVolume > mBaseVolume) {
        mVolume = mBaseVolume;
        mFadeSpeed = 0.0;
    } else if (mVolume < 0.0) {
        mVolume = 0.0;
        mFadeSpeed = 0.0;
        if (mStopWhenFaded) Stop();
    }
    ApplyVolume();
}

}  // namespace Brio
