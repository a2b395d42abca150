// The software mixer: voices over shared 16-bit PCM, mixed into 44.1 kHz stereo with saturation.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

// The rate every mixer renders at, in frames per second (two samples a frame).
constexpr int kOutputRate = 44100;

// Voices play 16-bit interleaved frames (1 or 2 channels) at their own rate, with a gain per output
// channel, a loop region and a position in sub-frame steps. Every call is thread-safe; the lock is
// held only for the call's few field updates or for one render, and render never allocates, frees
// or blocks on anything but that lock, so it can run on the audio device's thread.
class Mixer {
public:
    explicit Mixer(int voice_capacity = 256);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A stopped voice without samples, or -1 when every voice (up to the limit) is taken.
    int create_voice();
    // Stops the voice and frees it; the samples' owner is let go after the lock is left.
    void destroy_voice(int voice);

    // Points the voice at `frames` frames of `channels` (1 or 2) interleaved samples, which `owner`
    // keeps alive while the voice holds them. Stops the voice, rewinds it and clears its loop region.
    void set_samples(int voice, const std::int16_t* samples, std::uint32_t frames, int channels,
                     std::shared_ptr<const void> owner);
    // The rate the samples play at, in Hz (1 to 1,000,000; the mixer steps through them accordingly).
    void set_rate(int voice, std::uint32_t hz);
    // Linear gains 0.0 to 1.0 of the left and right output (a mono voice feeds both).
    void set_gains(int voice, float left, float right);
    // A looping voice jumps from `end` back to `start` (frames; end 0 means the last frame).
    void set_loop_region(int voice, std::uint32_t start, std::uint32_t end);

    // Starts or continues from the current position; a voice that reaches the end of a non-looping
    // play stops and rewinds to 0.
    void play(int voice, bool looping);
    // Stops where it is (play continues from there).
    void stop(int voice);
    // Changes whether a voice loops without starting or stopping it.
    void set_looping(int voice, bool looping);
    void set_position(int voice, std::uint32_t frame);
    std::uint32_t position(int voice) const;
    bool playing(int voice) const;

    // Gain over every voice (0.0 to 1.0).
    void set_master_gain(float gain);
    float master_gain() const;

    // Lowers the number of voices create_voice may hand out (never above the capacity): running
    // out of voices can then be seen without making hundreds of them.
    void set_voice_limit(int limit);
    int voices_in_use() const;
    int voices_playing() const;

    // Mixes every playing voice into `frames` stereo frames of signed 16-bit samples. Sums beyond
    // the 16-bit range saturate.
    void render(std::int16_t* out, int frames);

private:
    struct Voice;
    void mix_voice(Voice& voice, std::int32_t* accumulator, int frames);
    void deactivate(int voice);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<int> active_;  // playing voices; capacity reserved so render never grows it
    std::vector<int> free_;
    int limit_;
    int in_use_ = 0;
    float master_gain_ = 1.0f;
};

}  // namespace platform::audio
