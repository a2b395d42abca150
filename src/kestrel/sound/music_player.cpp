// The music player: reading playlists, choosing tracks and cross-fading them through music ids.
#include "kestrel/sound/music_player.h"

#include <list>

#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/sound/sound_manager.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

// Lines are read in pieces of at most this many bytes less one, as a C line reader with a buffer
// of this size gives them.
constexpr size_t kLineBuffer = 1024;

// False as well when there is no host or no sound manager yet, so next_track may be called that
// early.
bool sound_device_ready() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    Brio::SoundManager* sounds = host ? host->GetSoundManager() : nullptr;
    return sounds && sounds->IsInitialized();
}

}  // namespace

// A music id is held either in current_id or in fading. It moves to fading when its track is told
// to stop, and leaves that list when update finds it silent and unregisters it.
struct MusicPlayer::Record {
    bool playing = false;
    bool suspended = false;
    int32_t order_mode = 0;
    std::vector<std::string> tracks;
    int32_t current_id = -1;
    int32_t current_index = -1;
    std::list<int32_t> fading;
    double fade_in_speed = 0.002;
    double fade_out_speed = 0.002;
    std::string playlist_name;

    // Moves the id on instead of unloading it, because the track still sounds while it fades. A
    // second call does nothing, as current_id is then -1.
    void fade_out_current() {
        if (current_id == -1) return;
        fade_out_music(current_id, true, fade_out_speed);
        fading.push_back(current_id);
        current_id = -1;
    }
};

MusicPlayer::MusicPlayer() : record_(std::make_unique<Record>()) {}

MusicPlayer::~MusicPlayer() {
    Record& r = *record_;
    if (r.current_id != -1) {
        stop_music(r.current_id);
        unload_music(r.current_id);
    }
    for (int32_t id : r.fading) {
        if (!is_music_playing(id)) unload_music(id);
    }
}

bool MusicPlayer::load_playlist(const std::string& path) {
    PakFile* file = PakFileOpen(path, "r");
    if (!file) return false;
    std::string text;
    char chunk[4096];
    // A count of 0 or below ends the reading, so an error part way keeps the text read so far.
    for (int got; (got = PakFileRead(chunk, 1, int(sizeof chunk), file)) > 0;) text.append(chunk, size_t(got));
    PakFileClose(file);

    Record& r = *record_;
    r.playlist_name = path;
    r.tracks.clear();
    size_t at = 0;
    while (at < text.size()) {
        // A piece ends after a line feed or when the buffer is full.
        size_t end = at;
        while (end < text.size() && end - at < kLineBuffer - 1 && text[end] != '\n') ++end;
        // The line feed joins the piece only if there is room. A line of exactly 1023 characters
        // fills its piece, and the feed then forms a piece of its own that is emptied and skipped
        // below. A line of 1500 characters becomes two entries, of 1023 and 477.
        if (end < text.size() && text[end] == '\n' && end - at < kLineBuffer - 1) ++end;
        std::string piece = text.substr(at, end - at);
        at = end;
        // Both line ends go: a playlist written on Windows reads the same here. An empty line
        // names no file; keeping it would stop the music when its turn came.
        if (!piece.empty() && piece.back() == '\n') piece.pop_back();
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        if (!piece.empty()) r.tracks.push_back(std::move(piece));
    }
    return true;
}

void MusicPlayer::play() {
    // Set even when next_track starts nothing, for example with an empty list.
    record_->playing = true;
    next_track();
}

void MusicPlayer::stop() {
    ProfileScope scope("MusicPlayer::stop()");
    Record& r = *record_;
    r.playing = false;
    r.fade_out_current();
    r.current_index = -1;
}

void MusicPlayer::next_track() {
    // Tested before the fade-out, so that without a ready device the current track and index stay
    // as they are.
    if (!sound_device_ready()) return;
    Record& r = *record_;
    r.fade_out_current();
    if (r.tracks.empty()) return;
    const int32_t count = int32_t(r.tracks.size());
    int32_t index = 0;
    if (r.order_mode == 0) {
        // With three tracks the index goes from -1 to 0, then 1, 2 and back to 0. The >= also
        // catches an index left over from a longer playlist.
        index = r.current_index == -1 || r.current_index >= count - 1 ? 0 : r.current_index + 1;
    } else if (r.order_mode == 1) {
        // The count is above 0 here because an empty list has already returned. The same track can
        // come up twice in a row.
        index = platform::effects_rand() % count;
    } else {
        return;
    }
    // Kept even if loading fails, so the next call in list order goes on to the entry after it.
    r.current_index = index;
    r.current_id = load_music(r.tracks[size_t(index)]);
    if (r.current_id != -1) fade_in_music(r.current_id, 0, r.fade_in_speed, true);
}

void MusicPlayer::update() {
    ProfileScope scope("MusicPlayer::update()");
    Record& r = *record_;
    if (!r.playing || r.current_id == -1 || r.suspended) return;
    for (auto it = r.fading.begin(); it != r.fading.end();) {
        if (is_music_playing(*it)) {
            ++it;
            continue;
        }
        unload_music(*it);
        // The id is unloaded first, since erase destroys the element; erase then returns the
        // iterator to go on with.
        it = r.fading.erase(it);
    }
    // An ended track goes through next_track too, which puts its id on the fading list for a later
    // update to unregister.
    if (!is_music_playing(r.current_id)) next_track();
}

void MusicPlayer::suspend() {
    record_->suspended = true;
    pause_all_music();
}

void MusicPlayer::resume() {
    record_->suspended = false;
    resume_all_music();
}

// Unlike stop, this leaves playing and current_index alone, so the next play in list order
// continues after this track. The id goes on the fading list to be unregistered by update.
void MusicPlayer::stop_now() {
    Record& r = *record_;
    if (r.current_id == -1) return;
    stop_music(r.current_id);
    r.fading.push_back(r.current_id);
    r.current_id = -1;
}

bool MusicPlayer::is_playing() const { return record_->playing; }
bool MusicPlayer::is_suspended() const { return record_->suspended; }
int32_t MusicPlayer::order_mode() const { return record_->order_mode; }
// Takes effect at the next choice of a track; the current one plays on.
void MusicPlayer::set_order_mode(int32_t mode) { record_->order_mode = mode; }
const std::string& MusicPlayer::playlist_name() const { return record_->playlist_name; }
void MusicPlayer::set_fade_in_speed(double speed) { record_->fade_in_speed = speed; }
void MusicPlayer::set_fade_out_speed(double speed) { record_->fade_out_speed = speed; }
double MusicPlayer::fade_in_speed() const { return record_->fade_in_speed; }
double MusicPlayer::fade_out_speed() const { return record_->fade_out_speed; }
const std::vector<std::string>& MusicPlayer::tracks() const { return record_->tracks; }
// Can lie beyond tracks() after a shorter playlist was loaded, so compare it with the size before
// using it as an index.
int32_t MusicPlayer::current_index() const { return record_->current_index; }
int32_t MusicPlayer::current_id() const { return record_->current_id; }

}  // namespace quill::kestrel
