// The ambient sounds of a scene and their two kinds.
#include "adventure/objects/ambient_sounds_manager.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "adventure/objects/scene_resources_object.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/sound/sound_functions.h"

namespace quill::wander_trail {

// Keeps the playing ambients in a map by id and puts sounds and music behind one interface. play
// picks the kind from the scene's resources and stores only an ambient that started. update has to
// run regularly, since it advances the sound fades and drops what has ended. Both kinds stop their
// playback when destroyed, so erasing the last reference silences them.
int volume_hundredths(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * 100.0f + 0.5f); }

AmbientSoundsManager::AmbientSoundsManager() = default;
AmbientSoundsManager::~AmbientSoundsManager() = default;

std::int32_t AmbientSoundsManager::play(const std::string& name, SceneResourcesObject& resources, bool loop) {
    std::int32_t kind = 0;
    if (!resources.resource_kind(name, kind)) return -1;
    boost::shared_ptr<Ambient> ambient;
    if (kind == kestrel_game::ResourcesWalker::sound)
        ambient = boost::make_shared<SoundAmbient>(resources.sound_id(name));
    else if (kind == kestrel_game::ResourcesWalker::music)
        ambient = boost::make_shared<MusicAmbient>(resources.music_id(name));
    // A kind that is neither sound nor music leaves the pointer empty. A failed start uses up no
    // id.
    if (!ambient || !ambient->start(loop)) return -1;
    const std::int32_t id = next_id_++;
    ambients_[id] = ambient;
    return id;
}

void AmbientSoundsManager::remove(std::int32_t id) { ambients_.erase(id); }

void AmbientSoundsManager::set_volume(std::int32_t id, float volume) {
    const auto found = ambients_.find(id);
    if (found != ambients_.end()) found->second->set_volume(volume);
}

void AmbientSoundsManager::update(float seconds) {
    for (auto entry = ambients_.begin(); entry != ambients_.end();) {
        if (entry->second->is_playing()) {
            entry->second->update(seconds);
            ++entry;
        } else {
            // erase returns the next entry, so only the other branch advances the iterator.
            entry = ambients_.erase(entry);
        }
    }
}

// Faded ambients stay in the map until update finds that they no longer play.
void AmbientSoundsManager::fade_out(float seconds) {
    for (auto& [id, ambient] : ambients_) ambient->fade_out(seconds);
}

bool AmbientSoundsManager::is_playing(std::int32_t id) const {
    const auto found = ambients_.find(id);
    return found != ambients_.end() && found->second->is_playing();
}

SoundAmbient::~SoundAmbient() { stop(); }

void SoundAmbient::stop() {
    if (handle_) kestrel::stop_sound(handle_);
    // A zero handle makes a second stop do nothing and is_playing return false, so the next
    // manager update drops the entry.
    handle_ = 0;
}

void SoundAmbient::update(float seconds) {
    if (fade_out_time_ <= 0 || !handle_) return;
    // The step is a share of full volume, not of the starting volume: with a 2 s fade, updates of
    // 0.5 s each take off 0.25, so a sound at 0.5 is silent after 1 s.
    const double volume = kestrel::sound_volume(handle_) - seconds / fade_out_time_;
    if (volume <= 0) stop();
    else kestrel::set_sound_volume(handle_, volume);
}

bool SoundAmbient::start(bool loop) {
    handle_ = kestrel::play_sound(sound_id_, loop);
    return handle_ != 0;
}

void SoundAmbient::set_volume(float volume) {
    if (handle_) kestrel::set_sound_volume_percent(handle_, volume_hundredths(volume));
}

bool SoundAmbient::is_playing() const { return handle_ && kestrel::is_sound_playing(handle_); }

MusicAmbient::~MusicAmbient() {
    if (music_id_ != -1) kestrel::stop_music(music_id_);
}

bool MusicAmbient::start(bool loop) {
    // An id of -1 stands for no track; the other methods test for it too.
    if (music_id_ == -1) return false;
    kestrel::play_music(music_id_, 0, !loop);
    return true;
}

void MusicAmbient::set_volume(float volume) {
    if (music_id_ != -1) kestrel::set_music_song_volume(music_id_, volume_hundredths(volume));
}

void MusicAmbient::fade_out(float seconds) {
    if (music_id_ != -1) kestrel::fade_out_music(music_id_, true, seconds / 100.0);
}

bool MusicAmbient::is_playing() const { return music_id_ != -1 && kestrel::is_music_playing(music_id_); }

}  // namespace quill::wander_trail
