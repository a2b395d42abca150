// The engine's sound functions over a mixer without a device, and an optional music interface of
// the test's, installed as the process's host while the scope lives. Sounds load by paths in the
// current folder; with the mixer standing a started sound plays until it is stopped or the test
// renders the mix.
#pragma once

#include <memory>

#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/sound/dsound_manager.h"
#include "framework/sound/music_interface.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"

namespace farm_test {

class SoundHostScope : public Brio::ImageHost {
public:
    explicit SoundHostScope(Brio::MusicInterface* music = nullptr)
        : sounds_(std::make_unique<Brio::DSoundManager>(reinterpret_cast<void*>(1), false)), music_(music) {
        ::ResetPakInterface();
        platform::os::reset_path_cache();
        platform::audio::set_output_running(false);
        Brio::ImageHost::SetProcessHost(this);
        quill::kestrel::reset_sound_state();
    }
    ~SoundHostScope() override {
        quill::kestrel::reset_sound_state();
        Brio::ImageHost::SetProcessHost(nullptr);
        sounds_.reset();
        platform::audio::set_output_running(true);
    }
    SoundHostScope(const SoundHostScope&) = delete;
    SoundHostScope& operator=(const SoundHostScope&) = delete;

    Brio::SoundManager* GetSoundManager() override { return sounds_.get(); }
    Brio::MusicInterface* GetMusicInterface() override {
        return music_ ? music_ : Brio::ImageHost::GetMusicInterface();
    }

private:
    std::unique_ptr<Brio::DSoundManager> sounds_;
    Brio::MusicInterface* music_;
};

}  // namespace farm_test
