// The software mixer: block-wise fixed-point mixing with saturation at the end.
#include "platform/audio/mixer.h"

#include "platform/audio/mix_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::audio {

namespace {

// Turns the playing voices into interleaved 16-bit stereo. The voices sit in one fixed table:
// free_ holds the ids that can be handed out, active_ the ids to be mixed, and a voice's
// active_slot is its index in active_. Public methods take mutex_, while deactivate and mix_voice
// rely on the caller holding it. render keeps the lock for its whole call, so a change made from
// another thread takes effect between two render calls. For each block it has mix_voice add every
// active voice into a 32-bit accumulator, drops the voices that ended, and clamps the sums into
// the output.
constexpr int kBlock = 256;  // frames mixed per pass over the voices
constexpr std::uint64_t kOne = std::uint64_t{1} << 32;

// Full gain is 32768, so (s * 32768) >> 15 gives s back unchanged, and even -32768 * 32768 = -2^30
// fits in 32 bits. A gain of 0.5 under a master of 0.5 gives 8192.
std::int32_t gain_q15(float gain, float master) {
    const float g = std::clamp(gain * master, 0.0f, 1.0f);
    return static_cast<std::int32_t>(std::lround(g * 32768.0f));
}

// Unit step, whole-frame position: straight runs the compiler vectorises.
template <int Channels>
void mix_unit(const std::int16_t* __restrict src, std::int32_t* __restrict acc, int count, std::int32_t gl,
              std::int32_t gr) {
    for (int i = 0; i < count; ++i) {
        const std::int32_t l = src[Channels * i];
        // Stereo reads 2i + 1 here; mono reads i again, so its one sample feeds both sides.
        const std::int32_t r = src[Channels * i + Channels - 1];
        acc[2 * i] += (l * gl) >> 15;
        acc[2 * i + 1] += (r * gr) >> 15;
    }
}

}  // namespace

// Outside the lock, playing is true exactly when active_slot is not -1. The mixer never reads
// through owner; holding it keeps alive whatever the caller tied to samples.
struct Mixer::Voice {
    const std::int16_t* samples = nullptr;
    std::uint32_t frames = 0;
    int channels = 1;
    std::uint64_t pos = 0;  // frames, 32.32 fixed point (a whole number of 1/65536)
    std::uint64_t step = kOne;
    std::uint32_t loop_start = 0;
    std::uint32_t loop_end = 0;  // 0: the end of the samples
    float gain_l = 1.0f;
    float gain_r = 1.0f;
    bool used = false;
    bool playing = false;
    bool looping = false;
    int active_slot = -1;
    std::shared_ptr<const void> owner;
};

Mixer::Mixer(int voice_capacity) : voices_(static_cast<std::size_t>(std::max(voice_capacity, 1))) {
    limit_ = static_cast<int>(voices_.size());
    active_.reserve(voices_.size());
    free_.reserve(voices_.size());
    // Pushed in descending order so that the back of the list, which is taken first, is id 0.
    for (int i = limit_ - 1; i >= 0; --i) free_.push_back(i);
}

Mixer::~Mixer() = default;

int Mixer::create_voice() {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty free_ means the table is full; limit_ may refuse earlier. Either way the caller
    // gets -1.
    if (free_.empty() || in_use_ >= limit_) return -1;
    const int id = free_.back();
    free_.pop_back();
    Voice& v = voices_[static_cast<std::size_t>(id)];
    // Setters such as set_gains also accept ids that are not in use, so whatever they left behind
    // is cleared here.
    v = Voice{};
    v.used = true;
    ++in_use_;
    return id;
}

// Removes by moving the last entry into the gap: taking voice 4 out of [4, 7, 2] leaves [2, 7],
// with voice 2 now in slot 0. The position is kept.
void Mixer::deactivate(int voice) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.playing = false;
    if (v.active_slot < 0) return;
    const int slot = v.active_slot;
    const int moved = active_.back();
    active_[static_cast<std::size_t>(slot)] = moved;
    voices_[static_cast<std::size_t>(moved)].active_slot = slot;
    active_.pop_back();
    // Must come last: when the voice is itself the last entry, moved is the same voice and the
    // slot was just written back.
    v.active_slot = -1;
}

void Mixer::destroy_voice(int voice) {
    std::shared_ptr<const void> owner;  // released after the lock
    std::lock_guard<std::mutex> lock(mutex_);
    // The used check stops a second destroy from pushing the id onto free_ twice, which would give
    // two callers the same voice.
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[static_cast<std::size_t>(voice)].used)
        return;
    // Has to precede the reset below, which wipes active_slot and would leave a stale id in
    // active_.
    deactivate(voice);
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    owner = std::move(v.owner);
    v = Voice{};
    free_.push_back(voice);
    --in_use_;
}

void Mixer::set_samples(int voice, const std::int16_t* samples, std::uint32_t frames, int channels,
                        std::shared_ptr<const void> owner) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    deactivate(voice);
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    // Null samples or zero frames clear both fields, and play then refuses the voice. Rate and
    // gains survive a change of samples.
    v.samples = frames ? samples : nullptr;
    v.frames = samples ? frames : 0;
    v.channels = channels == 2 ? 2 : 1;
    v.pos = 0;
    v.loop_start = v.loop_end = 0;
    v.owner.swap(owner);  // the previous owner leaves with `owner` after the lock
}

void Mixer::set_rate(int voice, std::uint32_t hz) {
    // A rate of 0 would give a zero step, by which mix_voice divides. A rate equal to kOutputRate
    // gives exactly kOne.
    hz = std::clamp<std::uint32_t>(hz, 1, 1000000);
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    // Steps are whole numbers of 1/65536 frame (a rate within 0.7 Hz of the asked one, so every
    // whole hertz keeps a step of its own): positions then stay 16.16 within a block, which the
    // vector loop steps four frames at a time.
    voices_[static_cast<std::size_t>(voice)].step = ((std::uint64_t{hz} << 16) / kOutputRate) << 16;
}

void Mixer::set_gains(int voice, float left, float right) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.gain_l = std::clamp(left, 0.0f, 1.0f);
    v.gain_r = std::clamp(right, 0.0f, 1.0f);
}

void Mixer::set_loop_region(int voice, std::uint32_t start, std::uint32_t end) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    // The end is exclusive and is checked against the current samples, so set_samples must come
    // first; it also clears the region. With 1000 frames, (200, 5000) loops from 200 to the end,
    // and (800, 500) becomes 0 to 500. The start thus stays below the end, which the wrap in
    // mix_voice needs.
    const std::uint32_t last = end == 0 || end > v.frames ? v.frames : end;
    v.loop_end = last == v.frames ? 0 : last;
    v.loop_start = start < last ? start : 0;
}

void Mixer::play(int voice, bool looping) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    // mix_voice computes end - 1, so a voice without frames must never become active.
    if (!v.used || v.frames == 0) return;
    // The position is left alone: playing after stop resumes, and playing an active voice only
    // changes its looping.
    v.looping = looping;
    v.playing = true;
    if (v.active_slot < 0) {
        v.active_slot = static_cast<int>(active_.size());
        active_.push_back(voice);  // capacity reserved: never reallocates
    }
}

void Mixer::stop(int voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    deactivate(voice);
}

void Mixer::set_looping(int voice, bool looping) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    voices_[static_cast<std::size_t>(voice)].looping = looping;
}

void Mixer::set_position(int voice, std::uint32_t frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    // A frame past the end is held at the end: a voice that doesn't loop then finishes without a
    // sound, a looping one wraps.
    v.pos = std::uint64_t{std::min(frame, v.frames)} << 32;
}

std::uint32_t Mixer::position(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return 0;
    return static_cast<std::uint32_t>(voices_[static_cast<std::size_t>(voice)].pos >> 32);
}

bool Mixer::playing(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    return voices_[static_cast<std::size_t>(voice)].playing;
}

void Mixer::set_master_gain(float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_gain_ = std::clamp(gain, 0.0f, 1.0f);
}

float Mixer::master_gain() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return master_gain_;
}

void Mixer::set_voice_limit(int limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Voices above a lowered limit keep running; create_voice refuses until enough are destroyed.
    limit_ = std::clamp(limit, 0, static_cast<int>(voices_.size()));
}

int Mixer::voices_in_use() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return in_use_;
}

int Mixer::voices_playing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(active_.size());
}

void Mixer::mix_voice(Voice& v, std::int32_t* acc, int frames) {
    const std::int32_t gl = gain_q15(v.gain_l, master_gain_);
    const std::int32_t gr = gain_q15(v.gain_r, master_gain_);
    const bool stereo = v.channels == 2;
    int done = 0;
    while (done < frames) {
        // The loop end counts only while looping; otherwise the voice plays on to the end of its
        // samples.
        const std::uint32_t end = v.looping && v.loop_end ? v.loop_end : v.frames;
        const std::uint64_t end_fp = std::uint64_t{end} << 32;
        if (v.pos >= end_fp) {
            if (!v.looping) {
                v.playing = false;
                // Rewinds so that the next play starts over; the rest of the block gets nothing
                // from this voice.
                v.pos = 0;
                return;
            }
            const std::uint64_t start_fp = std::uint64_t{v.loop_start} << 32;
            // The remainder keeps the overshoot and its fraction, even past several loop lengths:
            // with a loop of 100 to 110, position 133 becomes 103.
            v.pos = start_fp + (v.pos - end_fp) % (end_fp - start_fp);
            continue;
        }
        const std::uint64_t last_fp = std::uint64_t{end - 1} << 32;
        if (v.pos < last_fp) {
            // Rounds up to the number of output frames that start before the last frame, so each
            // still has a following frame to read. With 5 frames left and a step of 2 it is 3:
            // offsets 0, 2 and 4.
            const std::uint64_t reach = (last_fp - v.pos + v.step - 1) / v.step;
            const int count =
                static_cast<int>(std::min<std::uint64_t>(reach, static_cast<std::uint64_t>(frames - done)));
            std::int32_t* a = acc + 2 * done;
            // With no fraction, interpolation would return the sample itself, and a whole step
            // keeps the fraction at zero for the run.
            if (v.step == kOne && (v.pos & 0xFFFFFFFFu) == 0) {
                const std::int16_t* src = v.samples + (v.pos >> 32) * static_cast<std::uint64_t>(v.channels);
                if (stereo) mix_unit<2>(src, a, count, gl, gr);
                else mix_unit<1>(src, a, count, gl, gr);
            } else {
                detail::mix_interpolated()(v.samples, v.channels, a, count, v.pos, v.step, gl, gr);
            }
            v.pos += static_cast<std::uint64_t>(count) * v.step;
            done += count;
            continue;
        }
        // The last frame: interpolate towards the loop start, or hold it.
        const std::size_t ch = static_cast<std::size_t>(v.channels);
        const std::size_t idx = static_cast<std::size_t>(end - 1) * ch;
        const std::size_t next = (v.looping ? static_cast<std::size_t>(v.loop_start) * ch : idx);
        // The top 15 bits of the fraction: half a frame is 16384. At this width, even a full-scale
        // difference times f fits in 32 bits.
        const std::int32_t f = static_cast<std::int32_t>((v.pos >> 17) & 0x7FFF);
        const std::int32_t l0 = v.samples[idx], l1 = v.samples[next];
        const std::int32_t r0 = v.samples[idx + ch - 1], r1 = v.samples[next + ch - 1];
        acc[2 * done] += ((l0 + (((l1 - l0) * f) >> 15)) * gl) >> 15;
        acc[2 * done + 1] += ((r0 + (((r1 - r0) * f) >> 15)) * gr) >> 15;
        // May pass the end; the top of the loop deals with that, in the next block if this one is
        // now full.
        v.pos += v.step;
        ++done;
    }
}

void Mixer::render(std::int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    alignas(64) std::int32_t acc[2 * kBlock];
    while (frames > 0) {
        const int n = std::min(frames, kBlock);
        std::memset(acc, 0, sizeof(std::int32_t) * 2 * static_cast<std::size_t>(n));
        // Runs backwards because deactivate fills the gap with the last entry, which has already
        // been mixed; going forwards would skip it for this block.
        for (int i = static_cast<int>(active_.size()) - 1; i >= 0; --i) {
            const int id = active_[static_cast<std::size_t>(i)];
            Voice& v = voices_[static_cast<std::size_t>(id)];
            mix_voice(v, acc, n);
            if (!v.playing) deactivate(id);
        }
        // Clamping waits until all voices are summed, so 30000 + 10000 - 15000 comes out as 25000,
        // while a total of 40000 becomes 32767.
        for (int i = 0; i < 2 * n; ++i) out[i] = static_cast<std::int16_t>(std::clamp(acc[i], -32768, 32767));
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace platform::audio
