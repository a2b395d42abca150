// Background music from a playlist file: tracks in list order or at random, cross-faded by music ids.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill::kestrel {

// The game owns one, updates it every frame and switches playlists from screens and scripts.
// All sound goes through the engine's music functions; each start of a track registers it under
// a new music id, unregistered once its fade-out has ended.
class MusicPlayer {
public:
    MusicPlayer();
    // Stops the current track at once and unregisters the faded tracks that have stopped.
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Reads the playlist (one file name a line, through the archive layer). False when it cannot
    // be opened, and then nothing changes. Line ends (LF or CR LF) are dropped and empty lines
    // skipped. The current track plays on and keeps its place in the list.
    bool load_playlist(const std::string& path);
    // Starts the player with the next track; while a track plays it fades over to the next.
    void play();
    // Fades the current track out; the next play starts from the first track.
    void stop();
    // Fades the current track out and the next one in (nothing while the sound device is not ready).
    void next_track();
    // Once a frame: unregisters faded tracks and follows an ended track with the next.
    void update();
    // Pauses and resumes all music; suspended, nothing moves on.
    void suspend();
    void resume();
    // Stops the current track at once, without a fade.
    void stop_now();

    bool is_playing() const;
    bool is_suspended() const;
    // 0 in list order, 1 at random; any other value chooses no next track.
    int32_t order_mode() const;
    void set_order_mode(int32_t mode);
    const std::string& playlist_name() const;
    void set_fade_in_speed(double speed);
    void set_fade_out_speed(double speed);
    double fade_in_speed() const;
    double fade_out_speed() const;

    // What it plays: the list, the current entry (-1 for none) and its music id (-1 for none).
    const std::vector<std::string>& tracks() const;
    int32_t current_index() const;
    int32_t current_id() const;

private:
    struct Record;
    std::unique_ptr<Record> record_;
};

}  // namespace quill::kestrel
