// The video kit: Ogg Theora clips decoded on the manager's worker thread into frame queues.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::video {

// Output modes of decoded frames; only 32-bit ARGB words (0xFFRRGGBB) are made.
enum OutputMode : std::int32_t { kOutputArgb32 = 5 };

// One decoded picture: width x height words 0xFFRRGGBB, rows from the top.
struct VideoFrame {
    std::vector<std::uint32_t> pixels;
    // Start on the clip's time line (seconds); looping clips keep counting up.
    double time = 0;
    std::uint64_t generation = 0;
};

class VideoManager;
struct TheoraStream;

// A clip made by a manager. The calls below are for the one thread that owns the clip; the
// manager's worker decodes ahead into the frame queue.
class VideoClip {
public:
    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Seconds from the first frame's start to the last frame's end.
    float duration() const { return duration_; }
    // The frame-rate numerator of the Theora header.
    int fps_numerator() const { return fps_num_; }

    int queue_length() const;
    // Decoded frames waiting in the queue.
    int ready_frames() const;
    // Frames decoded ahead at most (1 or more); frames already waiting stay.
    void set_queue_length(int length);

    // Moves the clock to `seconds` and decodes from there.
    void seek(float seconds);
    // Advances the clock by `step` seconds while playing.
    void update(float step);
    // The clock on the clip: 0 .. duration (looping clips wrap).
    float time() const;
    void set_auto_restart(bool on);
    bool auto_restart() const;
    void pause();
    void play();
    bool paused() const;
    // Pauses with the clock at 0.
    void stop();

    // The frame due at the clock (older frames are dropped), or none when none is ready yet.
    // Stays valid until pop_frame.
    const VideoFrame* next_frame();
    void pop_frame();

    // The stream ended (or could not be decoded further) and a non-looping clip will make no
    // more frames.
    bool decoding_finished() const;
    // Waits (without polling) until `count` frames are ready or decoding has finished; false
    // when the time ran out first.
    bool wait_ready(int count, int timeout_ms) const;
    // Waits until the frame due at the clock is decoded (a later one is, decoding has finished or
    // the queue is full), so that next_frame does not depend on the worker's pace; false when
    // the time ran out first.
    bool wait_due_frame(int timeout_ms);

private:
    friend class VideoManager;
    VideoClip(VideoManager& manager, std::unique_ptr<TheoraStream> stream);
    // Worker side: decodes one frame when there is room; false when there is nothing to do.
    bool work();
    void wake_worker() const;

    VideoManager& manager_;
    std::unique_ptr<TheoraStream> stream_;  // touched by the worker only
    double loop_base_ = 0;                  // worker only: the time line's start of this pass
    int width_ = 0, height_ = 0, fps_num_ = 0;
    double frame_duration_ = 0;
    float duration_ = 0;

    mutable std::mutex lock_;
    mutable std::condition_variable ready_;
    std::deque<VideoFrame> queue_;
    std::vector<VideoFrame> spare_;
    int queue_length_ = 16;
    double clock_ = 0;
    bool paused_ = false;
    bool auto_restart_ = false;
    bool finished_ = false;
    // A seek waiting for the worker, and the generation frames must carry to be kept.
    bool seek_pending_ = false;
    double seek_to_ = 0;
    std::uint64_t generation_ = 0;
};

// Owns its clips and one worker thread that decodes for all of them; deleting the manager ends
// the thread and the clips.
class VideoManager {
public:
    VideoManager();
    ~VideoManager();
    VideoManager(const VideoManager&) = delete;
    VideoManager& operator=(const VideoManager&) = delete;

    // A clip over the bytes of an Ogg file; none when they hold no decodable Theora stream.
    VideoClip* create_clip(std::shared_ptr<const std::vector<std::uint8_t>> data, OutputMode mode = kOutputArgb32);
    void destroy_clip(VideoClip* clip);
    size_t clip_count() const;
    bool worker_running() const;
    // Test control: while held the worker decodes nothing (on return it has stopped).
    void hold(bool on);

private:
    friend class VideoClip;
    void run();
    void wake();

    mutable std::mutex lock_;
    // Held by the worker through each pass over the clips, so none is destroyed under it.
    std::mutex work_lock_;
    std::condition_variable wake_cv_;
    bool wake_ = false;
    bool stop_ = false;
    bool held_ = false;
    std::vector<std::unique_ptr<VideoClip>> clips_;
    std::thread worker_;
};

}  // namespace platform::video
