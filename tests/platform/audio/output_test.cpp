// The output pulled by a scenario's clock: no device, and the voices move on only by the
// milliseconds the caller gives, fractions of a frame carried over.
#include "platform/audio/output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"

namespace platform::audio {
namespace {

TEST(PulledOutput, VoicesMoveOnlyByTheGivenMilliseconds) {
    ASSERT_EQ(output_mixer(), nullptr) << "another test left the output open";
    set_output_pulled(true);
    Mixer* mixer = open_output();
    ASSERT_NE(mixer, nullptr);
    EXPECT_FALSE(output_is_silent()) << "not the fallback of a machine without sound";
    const int voice = mixer->create_voice();
    auto samples = std::make_shared<std::vector<std::int16_t>>(1000, std::int16_t(100));
    mixer->set_samples(voice, samples->data(), 1000, 1, samples);
    mixer->set_rate(voice, kOutputRate);
    mixer->play(voice, false);
    EXPECT_EQ(mixer->position(voice), 0u) << "no audio thread pulls it";
    for (int step = 0; step < 10; ++step) advance_output(1);
    EXPECT_EQ(mixer->position(voice), 441u) << "ten times 44.1 frames";
    advance_output(30);
    EXPECT_FALSE(mixer->playing(voice));
    mixer->destroy_voice(voice);
    close_output();
    set_output_pulled(false);
    EXPECT_EQ(output_mixer(), nullptr);
    advance_output(10);  // nothing open: nothing happens
}

}  // namespace
}  // namespace platform::audio
