// A sound manager on SDL's dummy audio output, paused so tests render the mix themselves, working in
// a fresh data folder that is the current folder.
#pragma once

#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/sound/dsound_manager.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"
#include "sound_gen.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Gives a test an initialized sound manager in a scratch folder, with the output paused so that
// Render pulls the mix on demand. SetUp enters the folder and clears cached paths before it
// creates the manager, and TearDown undoes this in nearly the reverse order. Derived fixtures that
// override SetUp must call this one first.
class SoundFixture : public ::testing::Test {
protected:
    // Just a non-null value that must not be dereferenced.
    static void* Window() { return reinterpret_cast<void*>(1); }

    void SetUp() override {
        old_folder_ = std::filesystem::current_path();
        ASSERT_EQ(chdir(temp_.root().c_str()), 0);
        Brio::SetAppDataFolder(temp_.at("user"));
        ResetPakInterface();
        platform::os::reset_path_cache();
        manager_ = std::make_unique<Brio::DSoundManager>(Window(), false);
        ASSERT_TRUE(manager_->IsInitialized());
        platform::audio::set_output_running(false);
    }

    void TearDown() override {
        manager_.reset();
        platform::audio::set_output_running(true);
        ResetPakInterface();
        // Leaves the scratch folder before temp_ is destroyed.
        std::filesystem::current_path(old_folder_);
        Brio::SetAppDataFolder("");
    }

    // Stereo frames rendered from the process output.
    std::vector<int16_t> Render(int frames) {
        std::vector<int16_t> out(2 * static_cast<size_t>(frames));
        platform::audio::output_mixer()->render(out.data(), frames);
        return out;
    }

    static int LastSoundingFrame(const std::vector<int16_t>& out) {
        // Walks back from the end and returns a count, not an index: sound in frame 0 alone gives
        // 1, and complete silence gives 0.
        for (size_t i = out.size(); i >= 2; i -= 2) {
            if (out[i - 2] != 0 || out[i - 1] != 0) return static_cast<int>(i / 2);
        }
        return 0;
    }

    std::string WriteTone(const std::string& name, double seconds, int rate = 22050, int channels = 1) {
        // The tone has half of full scale, so its peak is near 16384.
        return temp_.put(name, sound_gen::Wave(sound_gen::Tone(440, seconds, rate, channels, 0.5), channels, rate));
    }

    sunvale_test::ScratchFolder temp_;
    std::filesystem::path old_folder_;
    std::unique_ptr<Brio::DSoundManager> manager_;
};
