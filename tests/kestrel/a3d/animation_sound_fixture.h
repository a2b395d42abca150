// A data folder with the engine's sound functions over a device-less mixer, for the tests of
// cue binding and playing instances.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/sound/bass_music_interface.h"
#include "framework/sound/dsound_manager.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"
#include "sound_gen.h"
#include "support/scratch_folder.h"

namespace a3d_test {

// Gives each sound test a scratch data folder as working directory and a process host whose sound
// and music managers are built on a dummy pointer while mixer output is stopped. SetUp changes
// folder before clearing the pak interface and path cache, so lookups from an earlier folder are
// not reused. The managers exist before the host is published; TearDown withdraws the host before
// destroying them. Tests place their files through put_tone and put, then open them by names
// relative to data/.
class SoundHost : public Brio::ImageHost {
public:
    Brio::SoundManager* GetSoundManager() override { return sounds.get(); }
    Brio::MusicInterface* GetMusicInterface() override { return music.get(); }
    std::unique_ptr<Brio::DSoundManager> sounds;
    std::unique_ptr<Brio::MusicInterface> music;
};

class AnimationSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_folder_ = std::filesystem::current_path();
        std::filesystem::create_directories(scratch_.at("data"));
        // A failed chdir leaves SetUp here and skips the test body, but TearDown still runs, with
        // both managers null.
        ASSERT_EQ(chdir(scratch_.at("data").c_str()), 0);
        Brio::SetAppDataFolder(scratch_.at("user"));
        ::ResetPakInterface();
        platform::os::reset_path_cache();
        host_.sounds = std::make_unique<Brio::DSoundManager>(reinterpret_cast<void*>(1), false);
        host_.music = std::make_unique<Brio::BassMusicInterface>(reinterpret_cast<void*>(1));
        platform::audio::set_output_running(false);
        Brio::ImageHost::SetProcessHost(&host_);
        quill::kestrel::reset_sound_state();
    }
    void TearDown() override {
        quill::kestrel::reset_sound_state();
        Brio::ImageHost::SetProcessHost(nullptr);
        host_.music.reset();
        host_.sounds.reset();
        platform::audio::set_output_running(true);
        std::filesystem::current_path(old_folder_);
    }
    // A tone file under data/.
    void put_tone(const std::string& name, double seconds) {
        const auto samples = sound_gen::Tone(440, seconds, 22050, 1, 0.5);
        // The size check keeps the subtraction from wrapping on short names. "a.ogg" becomes
        // Vorbis; a bare ".ogg" has just 4 characters and is written as a wave.
        const bool ogg = name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
        scratch_.put("data/" + name,
                     ogg ? sound_gen::OggVorbis(samples, 1, 22050) : sound_gen::Wave(samples, 1, 22050));
    }
    void put(const std::string& name, const std::string& bytes) { scratch_.put("data/" + name, bytes); }

    sunvale_test::ScratchFolder scratch_;
    std::filesystem::path old_folder_;
    SoundHost host_;
};

}  // namespace a3d_test
