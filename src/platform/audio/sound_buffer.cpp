// Sound buffers over the process mixer.
#include "platform/audio/sound_buffer.h"

#include "platform/audio/mixer.h"
#include "platform/audio/output.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace platform::audio {

// The samples of a buffer and its duplicates: the bytes as written (what Lock exposes) and,
// for 8-bit buffers, their 16-bit form that the mixer reads.
struct SoundBuffer::Samples {
    // bytes is the requested size, and the vectors follow from it: 8-bit data keeps one wide entry
    // per byte beside narrow, 16-bit data keeps one per two bytes and leaves narrow empty.
    WaveFormat format;
    std::uint32_t bytes = 0;
    std::vector<std::int16_t> wide;    // 16-bit samples: the buffer's own storage for 16-bit data
    std::vector<std::uint8_t> narrow;  // 8-bit data as written

    // Rounds down, so a trailing partial frame isn't played: 10 bytes with a block_align of 4 give
    // 2 frames.
    std::uint32_t frames() const { return bytes / format.block_align; }
    // The bytes callers may write. For 16-bit data this is the mixer's own storage; for 8-bit data
    // it is a separate copy that Unlock has to convert.
    std::uint8_t* raw() {
        return format.bits_per_sample == 8 ? narrow.data() : reinterpret_cast<std::uint8_t*>(wide.data());
    }
};

// A drop of 2000 hundredths (20 dB) divides the amplitude by 10, hence the divisor: -2000 gives
// 0.1 and -600 gives about 0.5. The lower bound returns a true zero, where the formula would leave
// 0.00001.
float attenuation_gain(std::int32_t hundredths_db) {
    if (hundredths_db <= kVolumeSilent) return 0.0f;
    if (hundredths_db >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredths_db / 2000.0));
}

// mixer_ is set only on buffers that took a voice and counted themselves as an output user, so a
// primary buffer undoes nothing. The voice goes first, because close_output may drop the last user
// and the mixer with it.
SoundBuffer::~SoundBuffer() {
    if (mixer_) {
        if (voice_ >= 0) mixer_->destroy_voice(voice_);
        close_output();
    }
}

std::int32_t SoundBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, void** data, std::uint32_t* length) {
    if (!data || !length) return kSoundErrInvalidParam;
    *data = nullptr;
    *length = 0;
    if (primary_ || !samples_) return kSoundErrInvalidCall;
    // Rejecting an offset at or past the end also keeps the subtraction that clips the length from
    // wrapping. In a 100-byte buffer, offset 90 with 50 bytes yields a length of 10.
    if (offset >= samples_->bytes) return kSoundErrInvalidParam;
    *data = samples_->raw() + offset;
    *length = std::min(bytes, samples_->bytes - offset);
    return kSoundOk;
}

// Recovers the offset from the pointer Lock returned and converts just that range. 16-bit data
// needs no work, since the caller wrote straight into the samples the mixer reads.
std::int32_t SoundBuffer::Unlock(void* data, std::uint32_t length) {
    if (primary_ || !samples_) return kSoundErrInvalidCall;
    auto* start = static_cast<std::uint8_t*>(data);
    std::uint8_t* raw = samples_->raw();
    // A pointer exactly at the end is accepted; the clipped length is then 0 and nothing is
    // converted.
    if (!start || start < raw || start > raw + samples_->bytes) return kSoundErrInvalidParam;
    const std::uint32_t offset = static_cast<std::uint32_t>(start - raw);
    length = std::min(length, samples_->bytes - offset);
    if (samples_->format.bits_per_sample == 8) {
        for (std::uint32_t i = offset; i < offset + length; ++i) {
            // Unsigned 8-bit samples centre on 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            samples_->wide[i] = static_cast<std::int16_t>((static_cast<int>(raw[i]) - 128) * 256);
        }
    }
    return kSoundOk;
}

std::int32_t SoundBuffer::Play(std::uint32_t flags) {
    // The primary buffer has no voice, so playing it succeeds without doing anything; a secondary
    // buffer without a voice is an error.
    if (primary_ || voice_ < 0) return primary_ ? kSoundOk : kSoundErrInvalidCall;
    looping_ = (flags & kPlayLooping) != 0;
    mixer_->play(voice_, looping_);
    return kSoundOk;
}

std::int32_t SoundBuffer::Stop() {
    if (voice_ >= 0) mixer_->stop(voice_);
    return kSoundOk;
}

std::int32_t SoundBuffer::SetCurrentPosition(std::uint32_t byte) {
    if (voice_ < 0) return kSoundErrInvalidCall;
    // The mixer counts frames while callers count bytes. A byte inside a frame rounds down to its
    // start: with a block_align of 4, byte 10 selects frame 2, which GetCurrentPosition reports as
    // byte 8.
    mixer_->set_position(voice_, byte / samples_->format.block_align);
    return kSoundOk;
}

std::int32_t SoundBuffer::GetCurrentPosition(std::uint32_t* byte) const {
    if (!byte) return kSoundErrInvalidParam;
    *byte = voice_ >= 0 ? mixer_->position(voice_) * samples_->format.block_align : 0;
    return voice_ >= 0 ? kSoundOk : kSoundErrInvalidCall;
}

std::int32_t SoundBuffer::GetStatus(std::uint32_t* status) const {
    if (!status) return kSoundErrInvalidParam;
    *status = 0;
    // looping_ keeps the mode of the last Play even after the voice stops, so it is reported only
    // while the mixer says the voice is playing.
    if (voice_ >= 0 && mixer_->playing(voice_)) *status = kStatusPlaying | (looping_ ? kStatusLooping : 0);
    return kSoundOk;
}

// Combines volume and pan into the two channel gains. Pan only attenuates the side it moves away
// from: volume -2000 with pan 600 gives about 0.05 on the left and 0.1 on the right. Without a
// voice the values stay stored in the buffer.
void SoundBuffer::apply_gains() {
    if (voice_ < 0) return;
    const float gain = attenuation_gain(volume_);
    const float left = pan_ >= kPanRight ? 0.0f : pan_ > 0 ? attenuation_gain(-pan_) : 1.0f;
    const float right = pan_ <= kPanLeft ? 0.0f : pan_ < 0 ? attenuation_gain(pan_) : 1.0f;
    mixer_->set_gains(voice_, gain * left, gain * right);
}

std::int32_t SoundBuffer::SetVolume(std::int32_t volume) {
    if (volume < kVolumeSilent || volume > 0) return kSoundErrInvalidParam;
    volume_ = volume;
    apply_gains();
    return kSoundOk;
}

std::int32_t SoundBuffer::GetVolume(std::int32_t* volume) const {
    if (!volume) return kSoundErrInvalidParam;
    *volume = volume_;
    return kSoundOk;
}

std::int32_t SoundBuffer::SetPan(std::int32_t pan) {
    if (pan < kPanLeft || pan > kPanRight) return kSoundErrInvalidParam;
    pan_ = pan;
    apply_gains();
    return kSoundOk;
}

std::int32_t SoundBuffer::GetPan(std::int32_t* pan) const {
    if (!pan) return kSoundErrInvalidParam;
    *pan = pan_;
    return kSoundOk;
}

std::int32_t SoundBuffer::SetFrequency(std::uint32_t hz) {
    if (primary_ || !samples_) return kSoundErrInvalidCall;
    // Zero is replaced before the range check, so the format's own rate must pass the same limits.
    if (hz == 0) hz = samples_->format.samples_per_sec;
    if (hz < kMinFrequency || hz > kMaxFrequency) return kSoundErrInvalidParam;
    frequency_ = hz;
    if (voice_ >= 0) mixer_->set_rate(voice_, hz);
    return kSoundOk;
}

std::int32_t SoundBuffer::GetFrequency(std::uint32_t* hz) const {
    if (!hz) return kSoundErrInvalidParam;
    *hz = primary_ ? primary_format_.samples_per_sec : frequency_;
    return kSoundOk;
}

std::int32_t SoundBuffer::GetFormat(WaveFormat* format) const {
    if (!format) return kSoundErrInvalidParam;
    *format = primary_ ? primary_format_ : samples_->format;
    return kSoundOk;
}

std::int32_t SoundBuffer::SetFormat(const WaveFormat& format) {
    if (!primary_) return kSoundErrInvalidCall;
    if (!playable_format(format)) return kSoundErrInvalidParam;
    primary_format_ = format;
    return kSoundOk;
}

std::uint32_t SoundBuffer::Bytes() const { return samples_ ? samples_->bytes : 0; }

std::int32_t SoundDevice::Create(std::unique_ptr<SoundDevice>* device) {
    if (!device) return kSoundErrInvalidParam;
    // Destroys a device already held there first, so its claim on the output is released before
    // the new one is counted.
    device->reset();
    Mixer* mixer = open_output();
    if (!mixer) return kSoundErrNoDriver;
    device->reset(new SoundDevice);
    (*device)->mixer_ = mixer;
    return kSoundOk;
}

SoundDevice::~SoundDevice() {
    if (mixer_) close_output();
}

std::int32_t SoundDevice::SetCooperativeLevel(void*, std::uint32_t level) {
    if (level < kCooperativeNormal || level > 3) return kSoundErrInvalidParam;
    level_ = level;
    return kSoundOk;
}

std::int32_t SoundDevice::CreateSoundBuffer(const BufferDescription& description,
                                            std::unique_ptr<SoundBuffer>* buffer) {
    if (!buffer) return kSoundErrInvalidParam;
    buffer->reset();
    std::unique_ptr<SoundBuffer> made(new SoundBuffer);
    if (description.flags & kBufferPrimary) {
        // On this and the other early returns the caller's pointer stays empty, as it was reset
        // above.
        if (description.bytes != 0 || description.format) return kSoundErrInvalidParam;
        made->primary_ = true;
        made->primary_format_ = pcm_format(2, 22050, 8);
        *buffer = std::move(made);
        return kSoundOk;
    }
    const WaveFormat* format = description.format;
    // Byte positions and frame counts are divided by block_align, while the mixer steps by
    // channels, so the two must agree: 16-bit stereo needs 2 * 16 / 8 = 4.
    if (!format || !playable_format(*format) || format->block_align != format->channels * format->bits_per_sample / 8 ||
        description.bytes < kMinBufferBytes || description.bytes > kMaxBufferBytes) {
        return kSoundErrInvalidParam;
    }
    auto samples = std::make_shared<SoundBuffer::Samples>();
    samples->format = *format;
    samples->bytes = description.bytes;
    try {
        // An odd 16-bit size is rounded up so that raw() covers the last byte: 5 bytes need 3
        // samples.
        samples->wide.assign(format->bits_per_sample == 8 ? description.bytes : (description.bytes + 1) / 2, 0);
        // 0x80 is the midpoint of unsigned 8-bit audio, matching the zeros in wide.
        if (format->bits_per_sample == 8) samples->narrow.assign(description.bytes, 0x80);
    } catch (const std::bad_alloc&) {
        return kSoundErrOutOfMemory;
    }
    // Taken after the allocations, so running out of memory leaves no voice to give back.
    const int voice = mixer_->create_voice();
    if (voice < 0) return kSoundErrAllocated;
    open_output();  // the buffer keeps the output (and so the mixer) alive
    made->mixer_ = mixer_;
    made->voice_ = voice;
    made->samples_ = samples;
    made->frequency_ = format->samples_per_sec;
    // The shared pointer goes along with the raw one, as the storage belongs to Samples and not to
    // this buffer alone.
    mixer_->set_samples(voice, samples->wide.data(), samples->frames(), format->channels, samples);
    mixer_->set_rate(voice, made->frequency_);
    *buffer = std::move(made);
    return kSoundOk;
}

std::int32_t SoundDevice::DuplicateSoundBuffer(const SoundBuffer& source, std::unique_ptr<SoundBuffer>* duplicate) {
    if (!duplicate) return kSoundErrInvalidParam;
    duplicate->reset();
    if (source.primary_ || !source.samples_) return kSoundErrInvalidCall;
    // Checked before a voice is taken, so a forced failure has nothing to undo.
    if (duplicate_failure_ != kSoundOk) return duplicate_failure_;
    const int voice = mixer_->create_voice();
    if (voice < 0) return kSoundErrAllocated;
    open_output();
    std::unique_ptr<SoundBuffer> made(new SoundBuffer);
    made->mixer_ = mixer_;
    made->voice_ = voice;
    // Sharing Samples means that a later Lock and Unlock on either buffer changes what both play.
    // The play position and looping mode are not carried over.
    made->samples_ = source.samples_;
    made->frequency_ = source.frequency_;
    made->volume_ = source.volume_;
    made->pan_ = source.pan_;
    const SoundBuffer::Samples& s = *source.samples_;
    mixer_->set_samples(voice, s.wide.data(), s.frames(), s.format.channels, source.samples_);
    mixer_->set_rate(voice, made->frequency_);
    // Needs mixer_ and voice_ set, as well as the copied volume and pan; without a voice it would
    // return early.
    made->apply_gains();
    *duplicate = std::move(made);
    return kSoundOk;
}

}  // namespace platform::audio
