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

platform::os::RecursiveLock gSoundLock;
std::map<int, int32_t> gUserCounts;
std::set<std::string> gFailedNames;
std::map<int32_t, Brio::SoundInstance*> gHandles;
uint32_t gNextHandle = 1;
int32_t gNextMusicId = 0;

Brio::ImageHost& Host() {
    static Brio::ImageHost fallback;  // no application: silent stand-ins
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? *host : fallback;
}

Brio::SoundManager& Sounds() { return *Host().GetSoundManager(); }
Brio::MusicInterface& Music() { return *Host().GetMusicInterface(); }

std::string WithBackslashes(std::string name) {
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return name;
}

// Folder (without separator, empty when none), file name without extension, and extension (with its dot).
void SplitName(const std::string& name, std::string& folder, std::string& file, std::string& extension) {
    const size_t slash = name.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
    file = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = file.rfind('.');
    extension = dot == std::string::npos ? std::string() : file.substr(dot);
    if (dot != std::string::npos) file.resize(dot);
}

bool Exists(const std::string& path) {
    if (PakInterface* pak = GetPakInterface()) return pak->FileExists(path);
    return platform::os::file_exists(path);
}

Brio::SoundInstance* Instance(int handle) {
    const auto found = gHandles.find(handle);
    return found == gHandles.end() ? nullptr : found->second;
}

}  // namespace

int load_sound(const std::string& name, bool force) {
    platform::os::ScopedLock lock(gSoundLock);
    const std::string key = WithBackslashes(name);
    if (!force && gFailedNames.count(key)) return -1;
    std::string folder, file, extension;
    SplitName(key, folder, file, extension);
    const std::string path = folder.empty() ? file : folder + "\\" + file;
    int id = Sounds().LoadSound(path);
    if (id == -1 && !force) {
        gFailedNames.insert(key);
        return -1;
    }
    if (id == -1) {
        create_missing_sound_file(path + ".wav");
        id = Sounds().LoadSound(path);
        if (id == -1) {
            gFailedNames.insert(key);
            quill::log_error().open() << "can't load sound: " << key
                                      << " num loaded sources: " << Sounds().GetNumSounds() << '\n';
            return -1;
        }
    }
    ++gUserCounts[id];
    return id;
}

void release_sound(int id) {
    if (id == -1) return;
    platform::os::ScopedLock lock(gSoundLock);
    const int32_t count = gUserCounts[id] - 1;
    gUserCounts[id] = count;
    if (count <= 0) {
        Sounds().ReleaseSound(id);
        gUserCounts.erase(id);
    }
}

int play_sound(int id, bool looping) {
    for (auto it = gHandles.begin(); it != gHandles.end();) {
        if (!it->second->IsPlaying()) {
            it->second->Release();
            it = gHandles.erase(it);
        } else {
            ++it;
        }
    }
    if (id == -1) return 0;
    Brio::SoundInstance* instance = Sounds().GetSoundInstance(id);
    if (!instance) return 0;
    if (gNextHandle == 0) gNextHandle = 1;
    const uint32_t handle = gNextHandle++;
    instance->Play(looping, false);
    gHandles[static_cast<int32_t>(handle)] = instance;
    return static_cast<int32_t>(handle);
}

int play_sound_by_name(const std::string& name, bool looping, bool force) {
    const int id = load_sound(name, force);
    if (id == -1) return 0;
    const int handle = play_sound(id, looping);
    release_sound(id);  // the playing instance keeps its samples; the id stays only while others use it
    return handle;
}

int play_random_sound(const std::string& name, bool looping) {
    std::string folder, file, extension;
    SplitName(name, folder, file, extension);
    std::vector<std::string> candidates;
    static const char* const kTypes[] = {".wav", ".ogg", ".mp3", ".au"};
    for (int n = 0; n < 10000; ++n) {
        const std::string candidate = (folder.empty() ? std::string() : folder + "\\") + file + "_" + std::to_string(n);
        bool exists = false;
        if (!extension.empty()) {
            exists = Exists(candidate + extension);
        } else {
            for (const char* type : kTypes) {
                if (Exists(candidate + type)) {
                    exists = true;
                    break;
                }
            }
        }
        if (!exists) break;
        candidates.push_back(candidate + extension);
    }
    if (candidates.empty()) return play_sound_by_name(name, looping, true);
    const double r = platform::effects_rand();
    const size_t index = static_cast<size_t>(r / platform::rand_max * static_cast<double>(candidates.size() - 1) + 0.5);
    return play_sound_by_name(candidates[std::min(index, candidates.size() - 1)], looping, true);
}

void stop_sound(int handle) {
    Brio::SoundInstance* instance = Instance(handle);
    if (!instance) return;
    instance->Stop();
    instance->Release();
    gHandles.erase(handle);
}

bool is_sound_playing(int handle) {
    Brio::SoundInstance* instance = Instance(handle);
    return instance && instance->IsPlaying();
}

void set_sound_position(int handle, float seconds) {
    if (Brio::SoundInstance* instance = Instance(handle)) instance->SetPosition(seconds);
}

void fade_in_sound(int handle, double speed) {
    if (Brio::SoundInstance* instance = Instance(handle)) instance->FadeIn(speed);
}

void fade_out_sound(int handle, bool stop_when_done, double speed) {
    if (Brio::SoundInstance* instance = Instance(handle)) instance->FadeOut(stop_when_done, speed, false);
}

void set_sound_volume(int handle, double volume) {
    if (Brio::SoundInstance* instance = Instance(handle)) instance->SetVolume(volume);
}

void set_sound_volume_percent(int handle, int percent) { set_sound_volume(handle, percent / 100.0); }

double sound_volume(int handle) {
    Brio::SoundInstance* instance = Instance(handle);
    return instance ? instance->GetVolume() : 0.0;
}

float sound_length(int id) { return Sounds().GetSoundLength(id); }

void create_missing_sound_file(const std::string& path) {
    if (!Host().IsDesignMode() || Exists(path)) return;
    // Names come from data: the placeholder stays inside the data folder.
    std::string resolved;
    if (!platform::os::resolve_in_root(platform::os::current_folder(), path, resolved)) {
        quill::log_warning().open() << "no placeholder for sound \"" << path << "\": outside the data folder\n";
        return;
    }
    if (platform::os::file_exists(resolved)) return;
    const size_t slash = resolved.find_last_of('/');
    if (slash != std::string::npos && !platform::os::create_folders(resolved.substr(0, slash))) return;
    static const unsigned char kSilence[50] = {
        'R',  'I', 'F', 'F',  42,   0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 18,  0, 0, 0, 1, 0, 1, 0, 0x22,
        0x56, 0,   0,   0x44, 0xAC, 0, 0, 2, 0,   16,  0,   0,   0,   'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
    platform::os::save_file(resolved, kSilence, sizeof kSilence);
}

int load_music(const std::string& file_name) {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    Brio::MusicInterface* music = host ? host->GetMusicInterface() : nullptr;
    if (!music || !music->LoadMusic(gNextMusicId, file_name)) return -1;
    return gNextMusicId++;
}

void unload_music(int id) { Music().UnloadMusic(id); }
void play_music(int id, int offset, bool no_loop) { Music().PlayMusic(id, offset, no_loop); }
void stop_music(int id) { Music().StopMusic(id); }
void pause_all_music() { Music().PauseAllMusic(); }
void resume_all_music() { Music().ResumeAllMusic(); }
bool is_music_playing(int id) { return Music().IsPlaying(id); }
void fade_in_music(int id, int offset, double speed, bool no_loop) { Music().FadeIn(id, offset, speed, no_loop); }
void fade_out_music(int id, bool stop_when_faded, double speed) { Music().FadeOut(id, stop_when_faded, speed); }
void set_music_song_volume(int id, int percent) { Music().SetSongVolume(id, percent / 100.0); }

void set_sfx_volume(int percent) { Host().SetSfxVolume(percent / 100.0); }
void set_music_volume(int percent) { Host().SetMusicVolume(percent / 100.0); }

void reset_sound_state() {
    platform::os::ScopedLock lock(gSoundLock);
    for (auto& entry : gHandles) entry.second->Release();
    gHandles.clear();
    gUserCounts.clear();
    gFailedNames.clear();
    gNextHandle = 1;
    gNextMusicId = 0;
}

}  // namespace quill::kestrel
