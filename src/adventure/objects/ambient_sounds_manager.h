// The playing ambient sounds of a scene by id: sound instances and music tracks, as the scene's
// resource list declares the names. The game takes a leaving scene's manager over to fade it out.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace quill::wander_trail {

class SceneResourcesObject;

class AmbientSoundsManager {
public:
    class Ambient {
    public:
        virtual ~Ambient() = default;
        virtual void update(float seconds) = 0;
        // True when something plays.
        virtual bool start(bool loop) = 0;
        // Clamped to 0..1, set in whole hundredths.
        virtual void set_volume(float volume) = 0;
        virtual void fade_out(float seconds) = 0;
        virtual bool is_playing() const = 0;
    };

    AmbientSoundsManager();
    ~AmbientSoundsManager();
    AmbientSoundsManager(const AmbientSoundsManager&) = delete;
    AmbientSoundsManager& operator=(const AmbientSoundsManager&) = delete;

    // The new ambient's id, or −1 when the name is no sound or music of the resources, or it
    // did not start. Ids are never reused.
    std::int32_t play(const std::string& name, SceneResourcesObject& resources, bool loop);
    // Drops the ambient, which stops it.
    void remove(std::int32_t id);
    void set_volume(std::int32_t id, float volume);
    // Updates the playing ambients and drops the others.
    void update(float seconds);
    bool empty() const { return ambients_.empty(); }
    void clear() { ambients_.clear(); }
    void fade_out(float seconds);
    bool is_playing(std::int32_t id) const;
    std::size_t size() const { return ambients_.size(); }
    // Empty for an id the manager does not hold.
    boost::shared_ptr<Ambient> ambient(std::int32_t id) const {
        const auto found = ambients_.find(id);
        return found == ambients_.end() ? nullptr : found->second;
    }

private:
    std::map<std::int32_t, boost::shared_ptr<Ambient>> ambients_;
    std::int32_t next_id_ = 0;
};

// A sound instance of the engine's sound functions.
class SoundAmbient : public AmbientSoundsManager::Ambient {
public:
    explicit SoundAmbient(int sound_id) : sound_id_(sound_id) {}
    ~SoundAmbient() override;
    // Lowers the volume by dt / fade-out time while fading, stopping at silence.
    void update(float seconds) override;
    bool start(bool loop) override;
    void set_volume(float volume) override;
    void fade_out(float seconds) override { fade_out_time_ = seconds; }
    bool is_playing() const override;
    int handle() const { return handle_; }

private:
    void stop();

    int sound_id_;
    int handle_ = 0;
    float fade_out_time_ = 0;
};

// A music track of the engine's music functions.
class MusicAmbient : public AmbientSoundsManager::Ambient {
public:
    explicit MusicAmbient(int music_id) : music_id_(music_id) {}
    ~MusicAmbient() override;
    void update(float /*seconds*/) override {}
    bool start(bool loop) override;
    void set_volume(float volume) override;
    // The music player's own fade, stopping the track at its end.
    void fade_out(float seconds) override;
    bool is_playing() const override;

private:
    int music_id_;
};

// The volume in whole hundredths: v clamped to 0..1, times 100, plus a half, truncated.
int volume_hundredths(float volume);

}  // namespace quill::wander_trail
