// Sound files made from scratch for tests, benchmarks and sample content: WAVE, Sun audio, Ogg
// Vorbis (through libvorbisenc), MPEG-1 Layer I frames (our own encoder) and ProTracker modules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_gen {

// A sine tone: `seconds` of `channels` interleaved 16-bit samples at `rate`, peak `amplitude` (0 to 1).
std::vector<int16_t> Tone(double hz, double seconds, int rate, int channels, double amplitude);

// A plain RIFF WAVE file of 16-bit samples (or 8-bit: each sample's high byte, made unsigned).
std::string Wave(const std::vector<int16_t>& samples, int channels, int rate, int bits = 16);

// A Sun audio file: the 24-byte big-endian header and `data` as given.
std::string SunAudio(const std::string& data, uint32_t encoding, uint32_t rate, uint32_t channels);

// An Ogg Vorbis file of the samples (quality 0.4).
std::string OggVorbis(const std::vector<int16_t>& samples, int channels, int rate);

// `frames` MPEG-1 Layer I frames at 44.1 kHz (384 samples each). `tone` puts a steady tone in one
// subband (about 1.7 kHz); otherwise every subband carries changing values, as music would.
std::string MpegLayer1(int frames, int channels, bool tone);

// A four-channel ProTracker module: one looped sine sample, two orders of 8 rows each (about
// 0.96 s each), the second an octave higher.
std::string ProTrackerModule();

}  // namespace sound_gen
