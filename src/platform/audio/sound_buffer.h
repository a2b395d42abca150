// The sound-buffer device the framework's sound manager was written against, over the process mixer:
// static PCM buffers, their duplicates, volume in hundredths of a decibel, pan, frequency and status.
#pragma once

#include "platform/audio/wave_format.h"

#include <cstdint>
#include <memory>

namespace platform::audio {

class Mixer;

// Results, with the values the framework's messages name them by.
constexpr std::int32_t kSoundOk = 0;
constexpr std::int32_t kSoundErrAllocated = static_cast<std::int32_t>(0x8878000A);
constexpr std::int32_t kSoundErrInvalidCall = static_cast<std::int32_t>(0x88780032);
constexpr std::int32_t kSoundErrNoDriver = static_cast<std::int32_t>(0x88780078);
constexpr std::int32_t kSoundErrUninitialized = static_cast<std::int32_t>(0x887800AA);
constexpr std::int32_t kSoundErrOutOfMemory = static_cast<std::int32_t>(0x8007000E);
constexpr std::int32_t kSoundErrInvalidParam = static_cast<std::int32_t>(0x80070057);

// Buffer description flags (only "primary" changes anything here; the others are accepted).
constexpr std::uint32_t kBufferPrimary = 0x1;
constexpr std::uint32_t kBufferStatic = 0x2;
constexpr std::uint32_t kBufferSoftware = 0x8;
constexpr std::uint32_t kBufferFrequencyControl = 0x20;
constexpr std::uint32_t kBufferPanControl = 0x40;
constexpr std::uint32_t kBufferVolumeControl = 0x80;
constexpr std::uint32_t kBufferGlobalFocus = 0x8000;

constexpr std::uint32_t kPlayLooping = 0x1;
constexpr std::uint32_t kStatusPlaying = 0x1;
constexpr std::uint32_t kStatusLooping = 0x4;

// Volume and pan in hundredths of a decibel: -10000 is silence; a pan of -10000 silences the
// right side, +10000 the left.
constexpr std::int32_t kVolumeSilent = -10000;
constexpr std::int32_t kPanLeft = -10000;
constexpr std::int32_t kPanRight = 10000;

constexpr std::uint32_t kMinBufferBytes = 4;
constexpr std::uint32_t kMaxBufferBytes = 0x0FFFFFFF;

constexpr std::uint32_t kCooperativeNormal = 1;
constexpr std::uint32_t kCooperativePriority = 2;

struct BufferDescription {
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;             // 0 for the primary buffer
    const WaveFormat* format = nullptr;  // null for the primary buffer
};

// A buffer of PCM that plays through the process mixer. A duplicate shares the samples and has
// its own position, volume, pan and frequency. Keeps the output open while it exists.
class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Exposes `bytes` bytes from `offset` (clipped to the buffer) for writing; Unlock with the
    // same pointer and length makes what was written playable.
    std::int32_t Lock(std::uint32_t offset, std::uint32_t bytes, void** data, std::uint32_t* length);
    std::int32_t Unlock(void* data, std::uint32_t length);

    // Plays from the current position, looping with kPlayLooping.
    std::int32_t Play(std::uint32_t flags);
    // Stops where it is.
    std::int32_t Stop();
    std::int32_t SetCurrentPosition(std::uint32_t byte);
    std::int32_t GetCurrentPosition(std::uint32_t* byte) const;
    std::int32_t GetStatus(std::uint32_t* status) const;

    // Attenuation in hundredths of a decibel, -10000 (silence) to 0.
    std::int32_t SetVolume(std::int32_t volume);
    std::int32_t GetVolume(std::int32_t* volume) const;
    // -10000 (left only) to 10000 (right only).
    std::int32_t SetPan(std::int32_t pan);
    std::int32_t GetPan(std::int32_t* pan) const;
    // Playback rate in Hz, kMinFrequency to kMaxFrequency; 0 restores the format's own.
    std::int32_t SetFrequency(std::uint32_t hz);
    std::int32_t GetFrequency(std::uint32_t* hz) const;

    std::int32_t GetFormat(WaveFormat* format) const;
    // The primary buffer's output format (stored; the mixer's own format does not change).
    std::int32_t SetFormat(const WaveFormat& format);

    std::uint32_t Bytes() const;
    bool IsPrimary() const { return primary_; }

private:
    friend class SoundDevice;
    struct Samples;
    SoundBuffer() = default;
    void apply_gains();

    std::shared_ptr<Samples> samples_;
    Mixer* mixer_ = nullptr;
    int voice_ = -1;
    bool primary_ = false;
    bool looping_ = false;
    WaveFormat primary_format_;
    std::int32_t volume_ = 0;
    std::int32_t pan_ = 0;
    std::uint32_t frequency_ = 0;
};

// The device object: makes buffers and duplicates them. Holds the process output open.
class SoundDevice {
public:
    // kSoundErrNoDriver (and no device) when no audio output can be opened.
    static std::int32_t Create(std::unique_ptr<SoundDevice>* device);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Stored only: the mixer is shared by every window.
    std::int32_t SetCooperativeLevel(void* window, std::uint32_t level);
    std::uint32_t CooperativeLevel() const { return level_; }

    // A primary buffer (flags kBufferPrimary, no size or format) or a secondary buffer of PCM
    // (a playable format, kMinBufferBytes to kMaxBufferBytes), silent until written.
    std::int32_t CreateSoundBuffer(const BufferDescription& description, std::unique_ptr<SoundBuffer>* buffer);
    // A second buffer over the same samples; kSoundErrAllocated when no mixer voice is left.
    std::int32_t DuplicateSoundBuffer(const SoundBuffer& source, std::unique_ptr<SoundBuffer>* duplicate);

    // Makes every later duplication fail with `result` (kSoundOk restores them): the failure
    // paths of callers can be run without exhausting the mixer.
    void SetDuplicateFailure(std::int32_t result) { duplicate_failure_ = result; }

    Mixer* mixer() const { return mixer_; }

private:
    SoundDevice() = default;
    Mixer* mixer_ = nullptr;
    std::uint32_t level_ = kCooperativeNormal;
    std::int32_t duplicate_failure_ = kSoundOk;
};

// Linear gain of an attenuation in hundredths of a decibel (-10000 or less is 0).
float attenuation_gain(std::int32_t hundredths_db);

}  // namespace platform::audio
