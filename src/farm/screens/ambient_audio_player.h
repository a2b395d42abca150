// The background soundscape of a screen: sound effects and music tracks listed in an ambient
// property document, played one after another with pauses ("sequence") or each on its own
// random timer ("random"). The host starts it once, updates it while it is the top screen and
// destroys it when it goes.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

// One playable unit of the soundscape.
class AudioUnitBase {
public:
    virtual ~AudioUnitBase() = default;
    virtual void load(const std::string& path) = 0;
    virtual void unload() = 0;
    virtual void update(float seconds) = 0;
    // True when something started.
    virtual bool play() = 0;
    virtual void stop() = 0;
    // 0 to 1; clamped.
    virtual void set_volume(float volume) = 0;
    virtual void fade_out(double speed) = 0;
    virtual bool is_playing() = 0;
};

// A sound effect. Each play starts a new instance; an earlier one plays on to its end, and only
// the newest is stopped, faded or asked about.
class SoundAmbient : public AudioUnitBase {
public:
    ~SoundAmbient() override;
    void load(const std::string& path) override;
    void unload() override;
    // Takes the fade step off the volume, stopping at silence.
    void update(float seconds) override;
    bool play() override;
    void stop() override;
    void set_volume(float volume) override;
    // The volume taken off at every update.
    void fade_out(double speed) override { fade_step_ = speed; }
    bool is_playing() override;
    int handle() const { return handle_; }

private:
    int sound_id_ = -1;
    int handle_ = 0;
    double fade_step_ = 0;
};

// A music track, played once per play.
class MusicAmbient : public AudioUnitBase {
public:
    ~MusicAmbient() override;
    void load(const std::string& path) override;
    void unload() override;
    void update(float /*seconds*/) override {}
    bool play() override;
    void stop() override;
    void set_volume(float volume) override;
    // The music player's own fade, stopping the track at its end.
    void fade_out(double speed) override;
    bool is_playing() override;

private:
    int music_id_ = -1;
};

// One entry "audio.<n>" of an ambient.
struct AmbientAudioInfo {
    // 0 sound, 1 music.
    int type = 0;
    std::string path;
    float time_interval_min = 0;
    float time_interval_max = 0;
    float pause = 0;
    float start_delay_min = 0;
    float start_delay_max = 0;
    // On the player's clock.
    float next_start_time = 0;
    // Made at the entry's first play.
    std::shared_ptr<AudioUnitBase> audio;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;

    // "sound" or "music"; anything else is written back as "sound".
    void set_type(const std::string& text);
};

// "min; max" in seconds; without ";" the maximum is 0.
std::pair<float, float> parse_interval(const std::string& text);

class AmbientAudioPlayer {
public:
    // The ambient node at `property_path` in the document registered under `manager_id`; nothing
    // is read or played yet.
    AmbientAudioPlayer(const std::string& property_path, const std::string& manager_id);
    // Stops and unloads every unit.
    ~AmbientAudioPlayer();
    AmbientAudioPlayer(const AmbientAudioPlayer&) = delete;
    AmbientAudioPlayer& operator=(const AmbientAudioPlayer&) = delete;

    // Reads the ambient and starts it: in sequence mode the first entry plays at once, in random
    // mode every entry waits for its first time. A second start begins again from the document.
    void start();
    // Advances the player's own clock and its schedule.
    void update(float seconds);
    // Stops and unloads every unit and forgets the entries.
    void stop();

    // The entries read from the document (none before start and after stop).
    std::size_t entry_count() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sun_vale
