// The mixer: level, length, pan, pitch, loops and saturation of rendered voices.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace platform::audio {
namespace {

// A voice over `frames` mono frames of value `value`, kept alive by the returned owner.
std::shared_ptr<std::vector<int16_t>> Constant(Mixer& mixer, int voice, uint32_t frames, int16_t value) {
    // The mixer gets the raw pointer and a shared owner of the same buffer. Rate and playback are
    // left to the caller.
    auto samples = std::make_shared<std::vector<int16_t>>(frames, value);
    mixer.set_samples(voice, samples->data(), frames, 1, samples);
    return samples;
}

std::vector<int16_t> Render(Mixer& mixer, int frames) {
    // Two values a frame, left then right, so frame k is at out[2 * k] and out[2 * k + 1].
    std::vector<int16_t> out(2 * static_cast<size_t>(frames));
    mixer.render(out.data(), frames);
    return out;
}

int NonZeroFrames(const std::vector<int16_t>& out) {
    // A frame counts if either channel is non-zero, so a voice panned to one side is still
    // measured in full, but a zero sample inside a voice is not counted.
    int n = 0;
    for (size_t i = 0; i < out.size(); i += 2) n += (out[i] != 0 || out[i + 1] != 0) ? 1 : 0;
    return n;
}

TEST(Mixer, RendersLevelLengthAndPan) {
    Mixer mixer(8);
    const int voice = mixer.create_voice();
    auto owner = Constant(mixer, voice, 1000, 10000);
    // At the output rate one source frame gives one output frame, so 1000 of the 1500 rendered
    // frames sound and the rest are silence.
    mixer.set_rate(voice, kOutputRate);
    mixer.set_gains(voice, 0.5f, 0.0f);
    mixer.play(voice, false);
    const auto out = Render(mixer, 1500);
    EXPECT_NEAR(out[0], 5000, 1);
    EXPECT_EQ(out[1], 0);  // panned hard left
    EXPECT_EQ(NonZeroFrames(out), 1000);
    EXPECT_FALSE(mixer.playing(voice));
    EXPECT_EQ(mixer.position(voice), 0u);  // a finished voice rewinds
    EXPECT_EQ(mixer.voices_playing(), 0);
}

TEST(Mixer, PitchChangesSpeedAndFrequency) {
    Mixer mixer(8);
    const int voice = mixer.create_voice();
    // 441 Hz sine at 44.1 kHz: 100 frames a cycle.
    auto samples = std::make_shared<std::vector<int16_t>>(44100);
    // The 0.3 shift keeps samples off the exact zeros of the sine, which NonZeroFrames would
    // otherwise miss.
    for (size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = static_cast<int16_t>(20000 * std::sin(2 * M_PI * (i + 0.3) / 100.0));
    mixer.set_samples(voice, samples->data(), 44100, 1, samples);
    mixer.set_rate(voice, 2 * kOutputRate);
    mixer.play(voice, false);
    const auto out = Render(mixer, 44100);
    EXPECT_NEAR(NonZeroFrames(out), 22050, 2);  // twice as fast, so half as long
    int crossings = 0;
    // Compares the sign of neighbouring left samples. The 22000 frames stay inside the roughly
    // 22050 that sound, and two crossings a cycle give 2 * 882 * 22000 / 44100 = 880.
    for (size_t i = 2; i < 2 * 22000; i += 2) crossings += (out[i - 2] < 0) != (out[i] < 0) ? 1 : 0;
    EXPECT_NEAR(crossings, 2 * 882 * 22000 / 44100, 3);  // 882 Hz
}

TEST(Mixer, LoopsRegionAndStopsOnlyWhenAsked) {
    Mixer mixer(8);
    const int voice = mixer.create_voice();
    auto samples = std::make_shared<std::vector<int16_t>>(100);
    for (int i = 0; i < 100; ++i) (*samples)[i] = static_cast<int16_t>(i < 50 ? 1000 : 2000);
    mixer.set_samples(voice, samples->data(), 100, 1, samples);
    mixer.set_rate(voice, kOutputRate);
    // Frames 0 to 49 hold 1000 and frames 50 to 99 hold 2000, so the value heard tells the intro
    // from the loop. The end, 100, is one past the last frame.
    mixer.set_loop_region(voice, 50, 100);
    mixer.play(voice, true);
    const auto out = Render(mixer, 400);
    EXPECT_EQ(out[2 * 10], 1000);  // the intro once
    EXPECT_EQ(out[2 * 60], 2000);
    EXPECT_EQ(out[2 * 399], 2000);  // then the loop part only
    // After 400 frames, four times the sample's length, the voice is still playing, so it takes
    // stop() to silence it.
    EXPECT_TRUE(mixer.playing(voice));
    mixer.stop(voice);
    EXPECT_EQ(NonZeroFrames(Render(mixer, 10)), 0);
}

// The sum is 16 * 29000 + 16 * 30000 = 944000, far above 32767; cut down to 16 bits it would come
// out as 26496.
TEST(Mixer, LoudVoicesSaturateInsteadOfWrapping) {
    Mixer mixer(64);
    std::vector<std::shared_ptr<std::vector<int16_t>>> owners;
    for (int i = 0; i < 32; ++i) {
        const int voice = mixer.create_voice();
        owners.push_back(Constant(mixer, voice, 256, i % 2 ? 30000 : 29000));
        mixer.set_rate(voice, kOutputRate);
        mixer.play(voice, false);
    }
    auto out = Render(mixer, 100);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[199], 32767);
    // Negating the samples in place reaches the playing voices, because they read these same
    // buffers. The two renders use 200 of the 256 frames, so no voice ends before the negative
    // limit is checked.
    for (auto& owner : owners) {
        for (int16_t& s : *owner) s = static_cast<int16_t>(-s);
    }
    out = Render(mixer, 100);
    EXPECT_EQ(out[0], -32768);
}

TEST(Mixer, MasterGainAndVoiceLimit) {
    Mixer mixer(4);
    // The limit of 1 applies below the 4 given to the constructor, so the second create_voice
    // returns -1.
    mixer.set_voice_limit(1);
    const int voice = mixer.create_voice();
    EXPECT_EQ(mixer.create_voice(), -1);
    auto owner = Constant(mixer, voice, 100, 8000);
    mixer.set_rate(voice, kOutputRate);
    mixer.set_master_gain(0.25f);
    mixer.play(voice, false);
    // One frame of 8000 * 0.25 gives 2000, and leaves the voice still playing when it is
    // destroyed.
    EXPECT_NEAR(Render(mixer, 1)[0], 2000, 1);
    mixer.destroy_voice(voice);
    EXPECT_EQ(mixer.voices_in_use(), 0);
    EXPECT_EQ(NonZeroFrames(Render(mixer, 10)), 0);
    // Destroying the voice frees its place under the limit, so a new one can be created.
    EXPECT_GE(mixer.create_voice(), 0);
}

}  // namespace
}  // namespace platform::audio
