// Background music by mode.
#include "adventure/core/music_mode_player.h"

#include <utility>

#include "adventure/core/adventure_files.h"
#include "adventure/core/object_names_listing.h"
#include "framework/services/pak_interface.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/os/file_system.h"
#include "platform/random.h"

namespace quill::wander_trail {

namespace {

// The fade of a song left behind by a change of mode.
constexpr double kModeChangeFadeSpeed = 0.008;

}  // namespace

// Number 0 is the song without a suffix: mode "farm" gives ".../musics/farm.ogg" for 0 and
// ".../musics/farm_2.ogg" for 2.
std::string music_file_path(const std::string& mode, std::int32_t number) {
    return data_folder() + "/musics/" + mode + (number == 0 ? std::string() : "_" + std::to_string(number)) + ".ogg";
}

bool music_file_exists(const std::string& path) {
    if (PakInterface* archives = GetPakInterface()) return archives->FileExists(path);
    return platform::os::file_exists(path);
}

void MusicModePlayer::set_music_mode(const std::string& mode) {
    if (mode == mode_) return;
    // current_song_ keeps its id through the fade: on_update waits until that song no longer
    // plays, unloads it, and only then starts a song of the new mode.
    if (current_song_ >= 0 && kestrel::is_music_playing(current_song_))
        kestrel::fade_out_music(current_song_, true, kModeChangeFadeSpeed);
    queue_.clear();
    mode_ = mode;
    // No pause is owed before the first song of a mode, whatever was left of the old mode's.
    time_left_ = 0;
    if (mode_.empty()) return;
    auto cached = settings_.find(mode_);
    if (cached == settings_.end()) {
        std::pair<float, bool> settings{0.0f, false};
        if (kestrel::property_managers() && kestrel::common_manager()) {
            kestrel::KestrelPropertyHolder holder("root/common/music/" + mode_, kestrel::kCommonPropertyManagerId);
            settings.first = holder.get_float("song_delay", 0.0f);
            settings.second = holder.get_bool("random_shuffle", false);
        }
        // What the first selection finds is kept for the player's lifetime, defaults included.
        cached = settings_.emplace(mode_, settings).first;
    }
    song_delay_ = cached->second.first;
    random_shuffle_ = cached->second.second;
}

void MusicModePlayer::on_update(float seconds) {
    if (current_song_ >= 0 && !kestrel::is_music_playing(current_song_)) {
        kestrel::unload_music(current_song_);
        current_song_ = -1;
    }
    if (current_song_ >= 0 || mode_.empty()) return;
    time_left_ -= seconds;
    if (time_left_ > 0) return;
    // The pause is set as a song starts but runs down only while none plays, because of the early
    // return above. With a delay of 5 and updates of 0.5, the tenth update, counting the one that
    // notices the song's end, starts the next. A song that fails to load is dropped from the queue
    // and the next waits a full delay.
    time_left_ = song_delay_;
    if (queue_.empty()) refill(-1);
    // Only the last song of a round is remembered, so that refill can keep the next round from
    // opening with it.
    const std::int32_t last = queue_.size() == 1 ? queue_.front() : -1;
    if (!queue_.empty()) {
        const int id = kestrel::load_music(music_file_path(mode_, queue_.front()));
        if (id >= 0) {
            current_song_ = id;
            kestrel::play_music(id, 0, true);
        }
        queue_.pop_front();
    }
    if (queue_.empty()) refill(last);
}

void MusicModePlayer::refill(std::int32_t avoid) {
    queue_.clear();
    // A mode names files of the music folder only.
    if (!is_plain_listing_name(mode_)) return;
    if (music_file_exists(music_file_path(mode_, 0))) queue_.push_back(0);
    // Probing stops at the first missing number; the cap only guards against a runaway folder.
    for (std::int32_t n = 1; n < 1000 && music_file_exists(music_file_path(mode_, n)); ++n) queue_.push_back(n);
    // A lone song returns before `avoid` is looked at, so it may repeat.
    if (!random_shuffle_ || queue_.size() <= 1) return;
    // Each entry swaps with one at or before its own place, itself included.
    for (std::size_t i = 1; i < queue_.size(); ++i)
        std::swap(queue_[i], queue_[static_cast<std::size_t>(platform::effects_rand()) % (i + 1)]);
    // With `avoid` 2, a shuffled 2, 0, 1 becomes 0, 1, 2: the song just played moves to the end.
    if (avoid >= 0 && queue_.front() == avoid) {
        queue_.pop_front();
        queue_.push_back(avoid);
    }
}

}  // namespace quill::wander_trail
