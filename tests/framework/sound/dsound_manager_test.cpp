// The sound manager: ids, channels, instances, volume and pitch laws, fades and the silent manager.
#include "framework/sound/dsound_manager.h"

#include "framework/sound/dsound_instance.h"
#include "framework/sound/sound_volume.h"
#include "platform/audio/sound_buffer.h"
#include "sound_fixture.h"

#include <cmath>

namespace Brio {
namespace {

// Plays generated tones through the sound manager and checks the state it reports and the samples
// it mixes. A typical test writes a tone into the fixture's scratch folder, loads it to get an id,
// asks for an instance of that id and then calls Render. Rendering carries playback forward, while
// fades move by calls to Update, so a test controls both without waiting for real time. TestTick
// reads the shared gNow, which takes part once a test installs it with SetTickSource.
uint32_t gNow = 0;
uint32_t TestTick() { return gNow; }

using SoundManagerTest = SoundFixture;

TEST(SoundLaws, VolumeToAttenuationAndPitch) {
    // The curve has a hard floor: 0.05 still gives -1956, but 0.04 already drops to -10000.
    // Volumes above 1 count as 1, and negative or NaN input lands on the floor.
    const std::pair<double, int32_t> volumes[] = {{1.0, 0},      {0.5, -605}, {0.05, -1956},  {0.04, -10000},
                                                  {0.0, -10000}, {2.0, 0},    {-1.0, -10000}, {NAN, -10000}};
    for (const auto& [volume, attenuation] : volumes) EXPECT_EQ(VolumeToAttenuation(volume), attenuation) << volume;
    // Twelve steps double the rate: 22050 * 2^(12/12) = 44100.
    EXPECT_EQ(PitchedFrequency(12, 22050), 44100u);
    EXPECT_EQ(PitchedFrequency(-12, 22050), 11024u);  // 0.4999... truncated
    // Ten octaves down would be about 21 Hz, and the result is held at 100.
    EXPECT_EQ(PitchedFrequency(-120, 22050), 100u);
    // Four octaves up would be 705600 Hz, held at 100000.
    EXPECT_EQ(PitchedFrequency(48, 44100), 100000u);
}

TEST_F(SoundManagerTest, IdsFillFromTheTopAndANameLoadsOnce) {
    WriteTone("a.wav", 0.1);
    WriteTone("b.wav", 0.1);
    EXPECT_EQ(manager_->LoadSound("a"), 511);
    EXPECT_EQ(manager_->LoadSound("a"), 511);
    EXPECT_EQ(manager_->LoadSound("b"), 510);
    EXPECT_EQ(manager_->GetNumSounds(), 2);
    // This search answers from the bottom of the id range, whereas LoadSound by name filled 511
    // and 510 from the top.
    EXPECT_EQ(manager_->GetFreeSoundId(), 0);
    EXPECT_EQ(manager_->GetSoundFileName(510), "b");
    EXPECT_NEAR(manager_->GetSoundLength(511), 0.1, 0.001);
    EXPECT_EQ(manager_->LoadSound("missing"), -1);
    EXPECT_EQ(manager_->GetSoundFileName(509), "");  // a failed load leaves the id free and unnamed
    manager_->ReleaseSound(511);
    EXPECT_EQ(manager_->GetNumSounds(), 1);
    // The name is still found at 510, although the higher id 511 has just become free.
    EXPECT_EQ(manager_->LoadSound("b"), 510);

    // Valid ids run from 0 to 511, so -1 and 512 sit just outside either end.
    for (int id : {-1, 512, 100000}) {
        EXPECT_FALSE(manager_->LoadSound(id, "a"));
        EXPECT_FALSE(manager_->SetBaseVolume(id, 0.5));
        EXPECT_FALSE(manager_->SetBasePan(id, 100));
        EXPECT_EQ(manager_->GetSoundInstance(id), nullptr);
        EXPECT_EQ(manager_->GetSoundLength(id), 0.0f);
        EXPECT_EQ(manager_->GetSoundFileName(id), "");
        EXPECT_FALSE(manager_->SetFadeOutOnPlay(id, true, 0.1));
        manager_->ReleaseSound(id);  // nothing happens
    }
}

TEST_F(SoundManagerTest, ThirtyTwoChannelsAtMost) {
    WriteTone("a.wav", 0.1);
    const int id = manager_->LoadSound("a");
    // The instances are never played: handing one out is enough to occupy a channel.
    for (int i = 0; i < 32; ++i) ASSERT_NE(manager_->GetSoundInstance(id), nullptr) << i;
    EXPECT_EQ(manager_->GetSoundInstance(id), nullptr);
    int channels = 0, free_channels = 0, playing = 0;
    manager_->GetChannelCounts(channels, free_channels, playing);
    EXPECT_EQ(channels, 32);
    EXPECT_EQ(free_channels, 0);
    manager_->ReleaseChannels();
    // The sound itself outlives its channels, so the same id yields an instance without another
    // load.
    EXPECT_NE(manager_->GetSoundInstance(id), nullptr);
}

TEST_F(SoundManagerTest, InstancePlaysAtItsVolumePanAndPitch) {
    WriteTone("a.wav", 0.1, 22050);
    const int id = manager_->LoadSound("a");
    manager_->SetBaseVolume(id, 0.5);
    SoundInstance* instance = manager_->GetSoundInstance(id);
    ASSERT_NE(instance, nullptr);
    instance->SetPan(-10000);
    instance->AdjustPitch(12);  // 22050 Hz played at 44100: 0.05 s
    ASSERT_TRUE(instance->Play(false, false));
    EXPECT_TRUE(instance->IsPlaying());
    const auto out = Render(4410 * 2);
    EXPECT_NEAR(LastSoundingFrame(out), 2205, 2);
    // Samples alternate left and right. Full left pan must leave the odd positions at exactly
    // zero.
    int peak = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        peak = std::max(peak, std::abs(out[i]));
        EXPECT_EQ(out[i + 1], 0);
    }
    // The tone was written at half of full scale, 16384, and the base volume then lowers it
    // through the attenuation curve.
    EXPECT_NEAR(peak, 16384 * platform::audio::attenuation_gain(VolumeToAttenuation(0.5)), 100);
    EXPECT_FALSE(instance->IsPlaying());
    // The length ignores the pitch: still 0.1 s, though it sounded for half of that.
    EXPECT_NEAR(instance->GetLength(), 0.1, 0.001);
}

TEST_F(SoundManagerTest, FadesStopAtTheBaseVolumeAndAtSilence) {
    WriteTone("a.wav", 1.0);
    const int id = manager_->LoadSound("a");
    manager_->SetBaseVolume(id, 0.5);
    SoundInstance* instance = manager_->GetSoundInstance(id);
    instance->Play(true, false);
    instance->FadeIn(0.2);
    EXPECT_EQ(instance->GetVolume(), 0.0);
    // More updates than the fade needs, to show that the volume stays at the base of 0.5.
    for (int i = 0; i < 10; ++i) manager_->Update();
    EXPECT_DOUBLE_EQ(instance->GetVolume(), 0.5);

    // Steps of 0.3 take 0.5 to 0.2 and then to silence, so the stop falls on the second update.
    instance->FadeOut(true, 0.3, true);
    manager_->Update();
    EXPECT_TRUE(instance->IsPlaying());
    manager_->Update();
    EXPECT_EQ(instance->GetVolume(), 0.0);
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_FALSE(instance->IsReleased());  // stopping cleared auto release
}

TEST_F(SoundManagerTest, StoppedAutoReleaseInstancesGoAtTheNextSweep) {
    WriteTone("a.wav", 1.0);
    const int id = manager_->LoadSound("a");
    manager_->SetTickSource(TestTick);
    // gNow is a global and keeps this value after the test.
    gNow = 5000;
    SoundInstance* kept = manager_->GetSoundInstance(id);
    SoundInstance* once = manager_->GetSoundInstance(id);
    kept->Play(true, false);
    once->Play(true, true);
    manager_->StopAllSounds();
    // Must be read before GetChannelCounts: after that call the instance is gone and the pointer
    // is dead.
    EXPECT_TRUE(static_cast<DSoundInstance*>(once)->GetAutoRelease());
    int channels = 0, free_channels = 0, playing = 0;
    manager_->GetChannelCounts(channels, free_channels, playing);
    EXPECT_EQ(free_channels, 31);  // `once` is gone, `kept` stays
    EXPECT_EQ(playing, 0);
}

TEST_F(SoundManagerTest, AFailedDuplicationGivesASilentInstance) {
    WriteTone("a.wav", 0.1);
    const int id = manager_->LoadSound("a");
    manager_->GetDevice()->SetDuplicateFailure(platform::audio::kSoundErrAllocated);
    SoundInstance* instance = manager_->GetSoundInstance(id);
    ASSERT_NE(instance, nullptr);
    // The caller gets a usable object rather than null, and the failure shows in the answer of
    // Play.
    EXPECT_FALSE(instance->Play(false, false));
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_EQ(instance->GetLength(), 0.0f);
    manager_->GetDevice()->SetDuplicateFailure(platform::audio::kSoundOk);
}

TEST_F(SoundManagerTest, SystemVolumeAndMasterVolume) {
    manager_->SetMasterVolume(0.5);
    EXPECT_NEAR(manager_->GetMasterVolume(), 0.5, 0.0001);
    manager_->SetMasterVolume(1.0);
    manager_->SetVolume(0.25);
    EXPECT_EQ(manager_->GetVolume(), 0.25);
}

TEST_F(SoundManagerTest, WithoutADeviceEveryLoadAnswers511AndNothingSounds) {
    DSoundManager silent(nullptr, false);
    EXPECT_FALSE(silent.IsInitialized());
    WriteTone("a.wav", 0.1);
    EXPECT_EQ(silent.LoadSound("a"), 511);
    // No such file exists, so without a device the name is not checked.
    EXPECT_EQ(silent.LoadSound("whatever"), 511);
    EXPECT_EQ(silent.GetNumSounds(), 0);
    SoundInstance* instance = silent.GetSoundInstance(511);
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->Play(true, false));
    EXPECT_FALSE(instance->IsPlaying());
    instance->FadeIn(0.1);
    instance->Update();
    // 100 stereo frames make 200 samples.
    EXPECT_EQ(Render(100), std::vector<int16_t>(200, 0));
}

}  // namespace
}  // namespace Brio
