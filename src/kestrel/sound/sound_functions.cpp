// The engine's sound and music functions.
#include "kestrel/sound/sound_functions.h"

#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/sound/music_interface.h"
#include "framework/sound/sound_instance.h"
#include "framework/sound/sound_manager.h"
#include "platform/os/file_system.h"
#include "platform/os/path.h"
#include "platform/os/recursive_lock.h"
#include "platform/os/safe_save.h"
#include "platform/random.h"
#include "quill/log/log_channel.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace quill::kestrel {

namespace {

// Loads and plays sounds and music through the application's sound manager and music interface, or
// through a fallback host when no application exists. A load adds a user to the sound's id and a
// release takes one away, with the sound manager told to let go at zero. Playing turns an id into
// a handle, and the calls that stop, fade or query a playing sound look that handle up first, so
// an old or unknown one has no effect. The lock covers loading, releasing and resetting. Music
// takes a shorter path: its ids come from a counter here and go straight to the music interface.
platform::os::RecursiveLock g_sound_lock;
// Users per sound id. An entry goes away when its last user does, so a missing id counts as 0.
std::map<int, int32_t> g_user_counts;
// Names as requested, with backslashes and any extension: "a/b.wav" and "a/b" are two entries
// although both load "a\b".
std::set<std::string> g_failed_names;
// Each entry owns its instance: whoever erases an entry must call Release on the instance first.
std::map<int32_t, Brio::SoundInstance*> g_handles;
uint32_t g_next_handle = 1;
int32_t g_next_music_id = 0;

Brio::ImageHost& image_host() {
    static Brio::ImageHost fallback;  // no application: silent stand-ins
    // Asked for on every call, so an application that appears after the fallback was built is
    // picked up.
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? *host : fallback;
}

Brio::SoundManager& sound_manager() { return *image_host().GetSoundManager(); }
Brio::MusicInterface& music_interface() { return *image_host().GetMusicInterface(); }

std::string with_backslashes(std::string name) {
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return name;
}

// Folder (without separator, empty when none), file name without extension, and extension (with its dot).
void split_name(const std::string& name, std::string& folder, std::string& file, std::string& extension) {
    const size_t slash = name.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
    file = slash == std::string::npos ? name : name.substr(slash + 1);
    // The dot is searched in the file name only, so the dot in "v1.2/click" does not pass for the
    // start of an extension.
    const size_t dot = file.rfind('.');
    extension = dot == std::string::npos ? std::string() : file.substr(dot);
    if (dot != std::string::npos) file.resize(dot);
}

bool sound_file_exists(const std::string& path) {
    // With a pak interface its answer is final, and the plain file system is asked only without
    // one.
    if (PakInterface* pak = GetPakInterface()) return pak->FileExists(path);
    return platform::os::file_exists(path);
}

Brio::SoundInstance* sound_instance(int handle) {
    const auto found = g_handles.find(handle);
    return found == g_handles.end() ? nullptr : found->second;
}

}  // namespace

int load_sound(const std::string& name, bool force) {
    platform::os::ScopedLock lock(g_sound_lock);
    const std::string key = with_backslashes(name);
    if (!force && g_failed_names.count(key)) return -1;
    std::string folder, file, extension;
    split_name(key, folder, file, extension);
    // The extension is dropped before loading: "ui/click.ogg" is requested as "ui\click".
    const std::string path = folder.empty() ? file : folder + "\\" + file;
    int id = sound_manager().LoadSound(path);
    if (id == -1 && !force) {
        g_failed_names.insert(key);
        return -1;
    }
    if (id == -1) {
        // Outside designer mode this writes nothing, and the second load is then a plain retry.
        create_missing_sound_file(path + ".wav");
        id = sound_manager().LoadSound(path);
        if (id == -1) {
            g_failed_names.insert(key);
            quill::log_error().open() << "can't load sound: " << key
                                      << " num loaded sources: " << sound_manager().GetNumSounds() << '\n';
            return -1;
        }
    }
    // Counted only after a successful load, so each id handed out is matched by one release_sound.
    ++g_user_counts[id];
    return id;
}

void release_sound(int id) {
    if (id == -1) return;
    platform::os::ScopedLock lock(g_sound_lock);
    // With two users the count falls to 1 and the sound stays; the next release brings it to 0 and
    // unloads it.
    const int32_t count = g_user_counts[id] - 1;
    g_user_counts[id] = count;
    if (count <= 0) {
        sound_manager().ReleaseSound(id);
        g_user_counts.erase(id);
    }
}

int play_sound(int id, bool looping) {
    // Finished instances are cleared out here, at the next play, even when the id is -1. Until
    // then their handles still resolve. erase returns the following entry, which keeps the loop
    // valid while it removes.
    for (auto it = g_handles.begin(); it != g_handles.end();) {
        if (!it->second->IsPlaying()) {
            it->second->Release();
            it = g_handles.erase(it);
        } else {
            ++it;
        }
    }
    if (id == -1) return 0;
    Brio::SoundInstance* instance = sound_manager().GetSoundInstance(id);
    if (!instance) return 0;
    // The unsigned counter wraps to 0 after its largest value, and 0 means that nothing played, so
    // it is skipped.
    if (g_next_handle == 0) g_next_handle = 1;
    const uint32_t handle = g_next_handle++;
    instance->Play(looping, false);
    g_handles[static_cast<int32_t>(handle)] = instance;
    return static_cast<int32_t>(handle);
}

int play_sound_by_name(const std::string& name, bool looping, bool force) {
    const int id = load_sound(name, force);
    // Returning here keeps the release below paired with a load that succeeded.
    if (id == -1) return 0;
    const int handle = play_sound(id, looping);
    release_sound(id);  // the playing instance keeps its samples; the id stays only while others use it
    return handle;
}

int play_random_sound(const std::string& name, bool looping) {
    std::string folder, file, extension;
    split_name(name, folder, file, extension);
    std::vector<std::string> candidates;
    static const char* const k_types[] = {".wav", ".ogg", ".mp3", ".au"};
    // Variants must be numbered without gaps from 0: with _0, _1 and _3 present, the search ends
    // at _2 and finds two.
    for (int n = 0; n < 10000; ++n) {
        const std::string candidate = (folder.empty() ? std::string() : folder + "\\") + file + "_" + std::to_string(n);
        bool exists = false;
        if (!extension.empty()) {
            exists = sound_file_exists(candidate + extension);
        } else {
            // A name without extension matches a variant of any of these types. The candidate is
            // stored without one too, as loading drops it anyway.
            for (const char* type : k_types) {
                if (sound_file_exists(candidate + type)) {
                    exists = true;
                    break;
                }
            }
        }
        if (!exists) break;
        candidates.push_back(candidate + extension);
    }
    // The load is forced here, so a name that failed earlier is tried again.
    if (candidates.empty()) return play_sound_by_name(name, looping, true);
    const double r = platform::effects_rand();
    // Scales the random number to 0..count-1 and rounds to the nearest index. With 3 candidates, a
    // ratio of 0.5 gives 0.5 * 2 + 0.5 = 1.5, so index 1. The first and last variants cover half
    // the range of an inner one. The min below keeps the index inside the list.
    const size_t index = static_cast<size_t>(r / platform::rand_max * static_cast<double>(candidates.size() - 1) + 0.5);
    return play_sound_by_name(candidates[std::min(index, candidates.size() - 1)], looping, true);
}

void stop_sound(int handle) {
    Brio::SoundInstance* instance = sound_instance(handle);
    // A second stop with the same handle ends here, so the instance is released once.
    if (!instance) return;
    instance->Stop();
    instance->Release();
    g_handles.erase(handle);
}

bool is_sound_playing(int handle) {
    Brio::SoundInstance* instance = sound_instance(handle);
    return instance && instance->IsPlaying();
}

void set_sound_position(int handle, float seconds) {
    if (Brio::SoundInstance* instance = sound_instance(handle)) instance->SetPosition(seconds);
}

void fade_in_sound(int handle, double speed) {
    if (Brio::SoundInstance* instance = sound_instance(handle)) instance->FadeIn(speed);
}

void fade_out_sound(int handle, bool stop_when_done, double speed) {
    if (Brio::SoundInstance* instance = sound_instance(handle)) instance->FadeOut(stop_when_done, speed, false);
}

void set_sound_volume(int handle, double volume) {
    if (Brio::SoundInstance* instance = sound_instance(handle)) instance->SetVolume(volume);
}

// Dividing by 100.0 keeps the fraction: 50 becomes 0.5, where integer division would give 0.
void set_sound_volume_percent(int handle, int percent) { set_sound_volume(handle, percent / 100.0); }

double sound_volume(int handle) {
    Brio::SoundInstance* instance = sound_instance(handle);
    return instance ? instance->GetVolume() : 0.0;
}

float sound_length(int id) { return sound_manager().GetSoundLength(id); }

void create_missing_sound_file(const std::string& path) {
    if (!image_host().IsDesignMode() || sound_file_exists(path)) return;
    // Names come from data: the placeholder stays inside the data folder.
    std::string resolved;
    if (!platform::os::resolve_in_root(platform::os::current_folder(), path, resolved)) {
        quill::log_warning().open() << "no placeholder for sound \"" << path << "\": outside the data folder\n";
        return;
    }
    // The first test may have asked the pak interface; this one looks at the disk, so an existing
    // file is not overwritten.
    if (platform::os::file_exists(resolved)) return;
    const size_t slash = resolved.find_last_of('/');
    // The folders must exist before the file is saved, and if they cannot be made no placeholder
    // is written.
    if (slash != std::string::npos && !platform::os::create_folders(resolved.substr(0, slash))) return;
    static const unsigned char k_silence[50] = {
        'R',  'I', 'F', 'F',  42,   0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 18,  0, 0, 0, 1, 0, 1, 0, 0x22,
        0x56, 0,   0,   0x44, 0xAC, 0, 0, 2, 0,   16,  0,   0,   0,   'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
    platform::os::save_file(resolved, k_silence, sizeof k_silence);
}

int load_music(const std::string& file_name) {
    // The host is asked for directly, not through the fallback, so without an application the load
    // answers -1.
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    Brio::MusicInterface* music = host ? host->GetMusicInterface() : nullptr;
    if (!music || !music->LoadMusic(g_next_music_id, file_name)) return -1;
    // The counter moves only after success: if loading as id 3 fails, the next song is tried as 3
    // again.
    return g_next_music_id++;
}

void unload_music(int id) { music_interface().UnloadMusic(id); }
void play_music(int id, int offset, bool no_loop) { music_interface().PlayMusic(id, offset, no_loop); }
void stop_music(int id) { music_interface().StopMusic(id); }
void pause_all_music() { music_interface().PauseAllMusic(); }
void resume_all_music() { music_interface().ResumeAllMusic(); }
bool is_music_playing(int id) { return music_interface().IsPlaying(id); }
void fade_in_music(int id, int offset, double speed, bool no_loop) {
    music_interface().FadeIn(id, offset, speed, no_loop);
}
void fade_out_music(int id, bool stop_when_faded, double speed) {
    music_interface().FadeOut(id, stop_when_faded, speed);
}
void set_music_song_volume(int id, int percent) { music_interface().SetSongVolume(id, percent / 100.0); }

void set_sfx_volume(int percent) { image_host().SetSfxVolume(percent / 100.0); }
void set_music_volume(int percent) { image_host().SetMusicVolume(percent / 100.0); }

void reset_sound_state() {
    platform::os::ScopedLock lock(g_sound_lock);
    // Instances are released before the map is cleared, as it holds the only pointers to them
    // here. Loaded sounds are not released, only their counts forgotten.
    for (auto& entry : g_handles) entry.second->Release();
    g_handles.clear();
    g_user_counts.clear();
    g_failed_names.clear();
    // Numbering starts over, so a handle kept from before the reset can come to name a new sound.
    g_next_handle = 1;
    g_next_music_id = 0;
}

}  // namespace quill::kestrel
