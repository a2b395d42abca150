// Background music by mode: the songs of a mode ("data/musics/<mode>.ogg", then "<mode>_1.ogg",
// "<mode>_2.ogg" ... up to the first missing number) one after another, with the mode's pause
// between them, in file order or shuffled.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace quill::wander_trail {

// The file of song `number` of a mode.
std::string music_file_path(const std::string& mode, std::int32_t number);
// Through the archive layer when one is published, else the file system.
bool music_file_exists(const std::string& path);

// Main thread only. Modes' settings ("song_delay", "random_shuffle" of "root/common/music/<mode>")
// are read once per mode.
class MusicModePlayer {
public:
    MusicModePlayer() = default;
    // Leaves a song that still plays alone.
    ~MusicModePlayer() = default;
    MusicModePlayer(const MusicModePlayer&) = delete;
    MusicModePlayer& operator=(const MusicModePlayer&) = delete;

    // The same mode again does nothing; another fades the playing song out and starts the new
    // mode once it has stopped; the empty mode stops the music.
    void set_music_mode(const std::string& mode);
    void on_update(float seconds);

    const std::string& mode() const { return mode_; }
    std::int32_t current_song() const { return current_song_; }
    const std::deque<std::int32_t>& queue() const { return queue_; }

private:
    // The songs of the mode in order (shuffled when asked), never starting with `avoid`.
    void refill(std::int32_t avoid);

    std::string mode_;
    float song_delay_ = 0;
    bool random_shuffle_ = false;
    std::deque<std::int32_t> queue_;
    float time_left_ = 0;
    std::int32_t current_song_ = -1;
    std::map<std::string, std::pair<float, bool>> settings_;
};

}  // namespace quill::wander_trail
