// Sound buffers on the process output (SDL's dummy driver, paused so rendering is driven here).
#include "platform/audio/sound_buffer.h"

#include "platform/audio/mixer.h"
#include "platform/audio/output.h"

#include <gtest/gtest.h>

#include "support/scoped_variable.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace platform::audio {
namespace {

// Stops the output before a test touches a buffer, so voices move on just by the frames that
// Render asks for and the expected positions do not depend on timing. The running flag is set
// through a free function and not through device_, so it outlives the fixture and TearDown has to
// turn it on again for later tests.
class SoundBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SoundDevice::Create(&device_), kSoundOk);
        set_output_running(false);
    }
    void TearDown() override { set_output_running(true); }

    // Checks with EXPECT because gtest's ASSERT macros work only in functions returning void. The
    // description points at a local WaveFormat, so it must not be kept past this call.
    std::unique_ptr<SoundBuffer> Make(unsigned channels, uint32_t rate, unsigned bits, uint32_t bytes) {
        const WaveFormat format = pcm_format(channels, rate, bits);
        BufferDescription description;
        description.flags = 0x80EA;
        description.bytes = bytes;
        description.format = &format;
        std::unique_ptr<SoundBuffer> buffer;
        EXPECT_EQ(device_->CreateSoundBuffer(description, &buffer), kSoundOk);
        return buffer;
    }

    // The length check comes before the memcpy because a shorter lock would be overrun. A failed
    // ASSERT leaves Fill alone, not the test that called it.
    void Fill(SoundBuffer& buffer, const void* bytes, uint32_t size) {
        void* data = nullptr;
        uint32_t length = 0;
        ASSERT_EQ(buffer.Lock(0, size, &data, &length), kSoundOk);
        ASSERT_EQ(length, size);
        std::memcpy(data, bytes, size);
        ASSERT_EQ(buffer.Unlock(data, length), kSoundOk);
    }

    // Gives interleaved stereo: frame i has its left sample at 2 * i and its right one at 2 * i +
    // 1. Rendering also moves the playing voices on, so a second call continues where the first
    // ended.
    std::vector<int16_t> Render(int frames) {
        std::vector<int16_t> out(2 * static_cast<size_t>(frames));
        device_->mixer()->render(out.data(), frames);
        return out;
    }

    std::unique_ptr<SoundDevice> device_;
};

TEST_F(SoundBufferTest, VolumeInHundredthsOfDecibelsAndPan) {
    auto buffer = Make(1, 44100, 16, 200);
    const std::vector<int16_t> ones(100, 20000);
    Fill(*buffer, ones.data(), 200);
    ASSERT_EQ(buffer->SetVolume(-600), kSoundOk);  // -6 dB: about half
    ASSERT_EQ(buffer->SetPan(kPanLeft), kSoundOk);
    ASSERT_EQ(buffer->Play(0), kSoundOk);
    uint32_t status = 0;
    buffer->GetStatus(&status);
    EXPECT_EQ(status, kStatusPlaying);
    const auto out = Render(10);
    // Volume -600 is -6 dB, a factor of 10^(-6/20) = 0.501, so 20000 becomes about 10020. Panned
    // fully left, the right sample must be exactly 0.
    EXPECT_NEAR(out[0], 20000 * 0.501, 20);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(buffer->SetVolume(1), kSoundErrInvalidParam);
    EXPECT_EQ(buffer->SetVolume(kVolumeSilent), kSoundOk);
    // This renders frames 10 to 19 of the 100 in the buffer, so the zero comes from the volume and
    // not from the sound having ended.
    EXPECT_EQ(Render(10)[0], 0);
}

TEST_F(SoundBufferTest, EightBitSamplesPlayUnsignedAndDuplicatesShareThem) {
    auto buffer = Make(1, 22050, 8, 64);
    const std::vector<uint8_t> bytes(64, 0xC0);  // +64 above the unsigned midpoint
    Fill(*buffer, bytes.data(), 64);
    std::unique_ptr<SoundBuffer> copy;
    ASSERT_EQ(device_->DuplicateSoundBuffer(*buffer, &copy), kSoundOk);
    ASSERT_EQ(copy->SetFrequency(44100), kSoundOk);
    copy->Play(0);
    const auto out = Render(100);
    // The byte 0xC0 is 192, less the midpoint 128 is 64, and times 256 gives the 16-bit value
    // 16384.
    EXPECT_EQ(out[0], 64 * 256);
    EXPECT_EQ(out[2 * 60], 64 * 256);
    EXPECT_EQ(out[2 * 70], 0);  // played at double speed: 64 frames last 64 output frames, not 128
    uint32_t hz = 0;
    buffer->GetFrequency(&hz);
    EXPECT_EQ(hz, 22050u);  // the original keeps its own
    // The same two rates are refused for a new buffer in RefusesFormatsItCannotPlay.
    EXPECT_EQ(copy->SetFrequency(99), kSoundErrInvalidParam);
    EXPECT_EQ(copy->SetFrequency(100001), kSoundErrInvalidParam);

    // The buffer was duplicated without trouble above, so this refusal can come only from the
    // failure set here.
    device_->SetDuplicateFailure(kSoundErrOutOfMemory);
    std::unique_ptr<SoundBuffer> refused;
    EXPECT_EQ(device_->DuplicateSoundBuffer(*buffer, &refused), kSoundErrOutOfMemory);
    EXPECT_EQ(refused, nullptr);
}

TEST_F(SoundBufferTest, RefusesFormatsItCannotPlay) {
    struct Case {
        unsigned channels;
        uint32_t rate;
        unsigned bits;
        uint32_t bytes;
    };
    // Each row strays from mono, 44100 Hz, 16 bits and 100 bytes in one field, so an accepted row
    // points at the check that let it through. Two bytes would be a single frame, and 0x10000000
    // is 256 MiB.
    const Case cases[] = {
        {0, 44100, 16, 100}, {3, 44100, 16, 100}, {1, 99, 16, 100},           {1, 100001, 16, 100},
        {1, 44100, 12, 100}, {1, 44100, 16, 2},   {1, 44100, 16, 0x10000000},
    };
    for (const Case& c : cases) {
        const WaveFormat format = pcm_format(c.channels, c.rate, c.bits);
        BufferDescription description;
        description.bytes = c.bytes;
        description.format = &format;
        std::unique_ptr<SoundBuffer> buffer;
        EXPECT_EQ(device_->CreateSoundBuffer(description, &buffer), kSoundErrInvalidParam)
            << c.channels << " " << c.rate << " " << c.bits << " " << c.bytes;
        EXPECT_EQ(buffer, nullptr);
    }
}

TEST_F(SoundBufferTest, SystemVolumeIsTheOutputGain) {
    auto buffer = Make(1, 44100, 16, 20);
    const std::vector<int16_t> ones(10, 10000);
    Fill(*buffer, ones.data(), 20);
    set_system_volume(65535 / 2);
    buffer->Play(0);
    // 65535 / 2 is 32767 in whole numbers, so 10000 comes out just under 5000, and the tolerance
    // takes up the rounding.
    EXPECT_NEAR(Render(1)[0], 5000, 2);
    // The system volume is not part of the fixture, so it goes back to full here. The check above
    // does not end the test when it fails, so this line still runs.
    set_system_volume(65535);
    EXPECT_EQ(system_volume(), 65535u);
}

TEST(SoundOutput, WithoutADeviceTheSilentDriverPlaysOn) {
    const std::vector<std::pair<const char*, bool>> drivers = {{"dummy", false}, {"no-such-driver", true}};
    for (const auto& [driver, silent] : drivers) {
        // SDL takes its driver from this variable when audio is opened, so it has to be set before
        // open_output. It stays in scope until the output has been closed.
        sunvale_test::ScopedVariable configured("SDL_AUDIODRIVER", std::string(driver));
        Mixer* mixer = open_output();
        ASSERT_NE(mixer, nullptr) << driver;
        EXPECT_EQ(output_is_silent(), silent) << driver;
        close_output();
        EXPECT_FALSE(output_is_silent()) << "closed";
    }
}

}  // namespace
}  // namespace platform::audio
