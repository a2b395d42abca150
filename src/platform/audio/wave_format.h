// The PCM wave format record that sound buffers and decoders describe their samples with.
#pragma once

#include <cstdint>

namespace platform::audio {

// Format tag of plain integer PCM; the only one the sound buffers accept.
constexpr std::uint16_t kFormatPcm = 1;

// Frequencies a sound buffer accepts, in Hz (the range the game's pitch arithmetic clamps to).
constexpr std::uint32_t kMinFrequency = 100;
constexpr std::uint32_t kMaxFrequency = 100000;

// The 18-byte wave format: what the samples are, not where they live.
struct WaveFormat {
    std::uint16_t format_tag = kFormatPcm;
    std::uint16_t channels = 0;
    std::uint32_t samples_per_sec = 0;
    std::uint32_t avg_bytes_per_sec = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits_per_sample = 0;
    std::uint16_t extra_size = 0;
};

// A PCM format with the derived fields filled in.
inline WaveFormat pcm_format(unsigned channels, std::uint32_t rate, unsigned bits) {
    WaveFormat f;
    f.channels = static_cast<std::uint16_t>(channels);
    f.samples_per_sec = rate;
    f.bits_per_sample = static_cast<std::uint16_t>(bits);
    f.block_align = static_cast<std::uint16_t>(bits * channels / 8);
    f.avg_bytes_per_sec = rate * f.block_align;
    return f;
}

// True for formats the mixer plays: PCM, 1 or 2 channels, 8 or 16 bits, a rate in the buffer range.
inline bool playable_format(const WaveFormat& f) {
    return f.format_tag == kFormatPcm && (f.channels == 1 || f.channels == 2) &&
           (f.bits_per_sample == 8 || f.bits_per_sample == 16) && f.samples_per_sec >= kMinFrequency &&
           f.samples_per_sec <= kMaxFrequency;
}

}  // namespace platform::audio
