// Decoders: the shapes and lengths of good files, and a clear refusal of damaged ones.
#include "platform/audio/sound_decoders.h"

#include "sound_gen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::audio {
namespace {

using Decoder = bool (*)(const void*, std::size_t, DecodedSound&, std::string&);

// Hands over pointer and length, so zero bytes inside the data count and an empty string arrives
// as length 0.
bool Decode(Decoder decoder, const std::string& bytes, DecodedSound& out, std::string& error) {
    return decoder(bytes.data(), bytes.size(), out, error);
}

TEST(SoundDecoders, DecodeWhatTheGeneratorMakes) {
    DecodedSound out;
    std::string error;
    // Half a second at 22050 Hz is 11025 frames, or 22050 samples over two channels.
    const auto tone = sound_gen::Tone(440, 0.5, 22050, 2, 0.5);
    ASSERT_TRUE(Decode(decode_wav, sound_gen::Wave(tone, 2, 22050), out, error)) << error;
    EXPECT_EQ(out.frames, 11025u);
    // PCM comes back sample for sample. Vorbis is lossy, so below only its shape and length are
    // compared.
    EXPECT_EQ(out.samples, tone);

    ASSERT_TRUE(Decode(decode_vorbis, sound_gen::OggVorbis(tone, 2, 22050), out, error)) << error;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.rate, 22050u);
    EXPECT_EQ(out.frames, 11025u);

    ASSERT_TRUE(Decode(decode_mpeg, sound_gen::MpegLayer1(10, 1, true), out, error)) << error;
    EXPECT_EQ(out.channels, 1);
    EXPECT_EQ(out.rate, 44100u);
    EXPECT_EQ(out.frames, 3840u);
    int loud = 0;
    // Counts samples well above silence, since a decoder that returned zeros of the right length
    // would pass the other checks.
    for (int16_t s : out.samples) loud += std::abs(s) > 1000 ? 1 : 0;
    EXPECT_GT(loud, 1000);

    ASSERT_TRUE(Decode(decode_mpeg, sound_gen::MpegLayer1(4, 2, false), out, error)) << error;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.frames, 1536u);

    ASSERT_TRUE(Decode(decode_module, sound_gen::ProTrackerModule(), out, error)) << error;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.rate, 44100u);
    ASSERT_EQ(out.order_frames.size(), 2u);
    EXPECT_EQ(out.order_frames[0], 0u);
    // order_frames holds the frame at which an order starts. The second starts near 0.96 s, about
    // frame 42336, so two orders last 1.92 s.
    EXPECT_NEAR(out.order_frames[1] / 44100.0, 0.96, 0.01);
    EXPECT_GE(out.frames / 44100.0, 1.92);  // two orders, and the last notes' tail
    EXPECT_LT(out.frames / 44100.0, 2.1);
}

// The samples of an MPEG stream are allocated once, from the length the stream tells; a stream cut
// short still gives what it holds.
TEST(SoundDecoders, MpegSamplesAreAllocatedOnceFromTheStreamLength) {
    const std::string mpeg = sound_gen::MpegLayer1(200, 2, false);
    DecodedSound out;
    std::string error;
    ASSERT_TRUE(Decode(decode_mpeg, mpeg, out, error)) << error;
    EXPECT_EQ(out.frames, 200u * 384u);
    // Equal capacity and size show that the vector was reserved exactly, as growth by steps would
    // normally leave spare room. Here that is 200 * 384 * 2 = 153600 samples.
    EXPECT_EQ(out.samples.capacity(), out.samples.size());

    // Half the stream and 7 bytes more leave 100 whole frames and the start of another. The
    // fragment adds no samples, though room for a 101st frame is allowed.
    ASSERT_TRUE(Decode(decode_mpeg, mpeg.substr(0, mpeg.size() / 2 + 7), out, error)) << error;
    EXPECT_EQ(out.frames, 100u * 384u);
    EXPECT_LE(out.samples.capacity(), 101u * 384u * 2u);
}

TEST(SoundDecoders, RefuseDamagedData) {
    const auto tone = sound_gen::Tone(440, 0.2, 22050, 1, 0.5);
    const std::string ogg = sound_gen::OggVorbis(tone, 1, 22050);
    const std::string mpeg = sound_gen::MpegLayer1(3, 1, true);
    const std::string module = sound_gen::ProTrackerModule();
    std::string bad_rate = sound_gen::Wave(tone, 1, 22050);
    // In this header the format tag sits at byte 20, the channel count at 22 and the rate at 24,
    // all little-endian. Four bytes of 0x7F make a rate of 2139062143 Hz.
    bad_rate[24] = bad_rate[25] = bad_rate[26] = bad_rate[27] = '\x7F';
    std::string no_channels = sound_gen::Wave(tone, 1, 22050);
    no_channels[22] = 0;
    std::string float_wave = sound_gen::Wave(tone, 1, 22050);
    // Tag 3 is IEEE float, where plain PCM is 1.
    float_wave[20] = 3;
    struct Case {
        const char* what;
        Decoder decoder;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty wave", decode_wav, ""},
        {"wave header only", decode_wav, sound_gen::Wave(tone, 1, 22050).substr(0, 12)},
        {"absurd rate", decode_wav, bad_rate},
        {"zero channels", decode_wav, no_channels},
        {"float wave", decode_wav, float_wave},
        {"ogg header only", decode_vorbis, ogg.substr(0, 60)},
        {"ogg noise", decode_vorbis, std::string(4000, '\x55')},
        {"mpeg cut in its first frame", decode_mpeg, mpeg.substr(0, 100)},
        {"mpeg noise", decode_mpeg, std::string(3000, '\x11')},
        {"module noise", decode_module, std::string(3000, '\x22')},
        {"module cut", decode_module, module.substr(0, 600)},
    };
    for (const Case& c : cases) {
        DecodedSound out;
        std::string error;
        // A refusal means false together with a message. Sound and error are new for each case, so
        // a message cannot be left over from the one before.
        EXPECT_FALSE(Decode(c.decoder, c.bytes, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace platform::audio
