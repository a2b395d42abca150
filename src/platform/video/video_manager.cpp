// The video kit over libtheora and libogg: header parsing, frame decoding and colour
// conversion, the frame queue with its clock, and the worker thread.
#include "platform/video/video_manager.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/os/worker_pace.h"

namespace platform::video {

// The decoder of one pass over the file; a new one is made to start again from the top.
struct TheoraStream {
    // Shared, not copied: a restart in work() opens a fresh decoder over these same bytes.
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    size_t pos = 0;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool stream_ready = false;
    th_info info{};
    th_comment comment{};
    // Allocated by th_decode_headerin while the headers are read, needed by th_decode_alloc, and
    // freed in the destructor.
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int serial = 0;
    // The index given to a frame whose packet carries no granule position; one past the last
    // decoded frame.
    std::int64_t next_index = 0;

    TheoraStream() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    // open_stream may give up at any stage, so whatever may not have been made yet is tested
    // before it is freed.
    ~TheoraStream() {
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        if (stream_ready) ogg_stream_clear(&stream);
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_sync_clear(&sync);
    }
    // A copy would free the same library buffers twice.
    TheoraStream(const TheoraStream&) = delete;
    TheoraStream& operator=(const TheoraStream&) = delete;

    // Hands the next 4 KiB of the file to the page reader; false at the end.
    bool feed() {
        if (pos >= data->size()) return false;
        const size_t n = std::min<size_t>(4096, data->size() - pos);
        char* buffer = ogg_sync_buffer(&sync, long(n));
        if (!buffer) return false;
        std::memcpy(buffer, data->data() + pos, n);
        ogg_sync_wrote(&sync, long(n));
        pos += n;
        return true;
    }
    // A negative result means bytes were skipped to find a page, so it asks again without feeding;
    // only 0 needs more data. The page points into the sync buffer, so it must be given to a
    // stream before the next call here.
    bool next_page(ogg_page& page) {
        for (;;) {
            const int r = ogg_sync_pageout(&sync, &page);
            if (r > 0) return true;
            if (r == 0 && !feed()) return false;
        }
    }
};

namespace {

// Bounds one picture to 4096 x 4096 words, which is 64 MiB.
constexpr int kMaxSide = 4096;
// Clock and frame times compare with this slack: times given as floats are not exact.
constexpr double kTimeEpsilon = 1e-5;

// Reads the headers of the first Theora stream; none when the bytes hold none.
std::unique_ptr<TheoraStream> open_stream(std::shared_ptr<const std::vector<std::uint8_t>> data) {
    auto s = std::make_unique<TheoraStream>();
    s->data = std::move(data);
    ogg_page page;
    ogg_packet packet;
    int headers = 0;
    bool pending = false;  // the first page after the stream starts, not yet given to the stream
    // Stream starts: find the Theora one.
    while (s->next_page(page)) {
        // Ogg puts the start pages of all multiplexed streams before any other page, so the first
        // page without the flag ends the search. It is already read and must be kept.
        if (!ogg_page_bos(&page)) {
            pending = true;
            break;
        }
        // Each start page gets a trial stream of its own, because only its first packet tells
        // whether it is Theora. Once one is accepted, later streams are passed over.
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&page));
        ogg_stream_pagein(&test, &page);
        if (!s->stream_ready && ogg_stream_packetout(&test, &packet) > 0 &&
            th_decode_headerin(&s->info, &s->comment, &s->setup, &packet) > 0) {
            // The struct copy hands the trial stream's buffers over to s, which is why this branch
            // does not clear test.
            s->stream = test;
            s->stream_ready = true;
            s->serial = ogg_page_serialno(&page);
            headers = 1;
        } else {
            ogg_stream_clear(&test);
        }
    }
    if (!s->stream_ready) return nullptr;
    // The other two headers.
    while (headers < 3) {
        int r;
        while (headers < 3 && (r = ogg_stream_packetout(&s->stream, &packet)) != 0) {
            // A gap or a bad packet among the headers is fatal, unlike in decode_frame: no decoder
            // can be set up without all three.
            if (r < 0 || th_decode_headerin(&s->info, &s->comment, &s->setup, &packet) <= 0) return nullptr;
            ++headers;
        }
        if (headers == 3) break;
        // The held page goes in before another is read, since next_page would overwrite it and its
        // packets would be lost.
        if (pending) {
            pending = false;
        } else if (!s->next_page(page)) {
            return nullptr;
        }
        if (ogg_page_serialno(&page) == s->serial) ogg_stream_pagein(&s->stream, &page);
    }
    // When the headers were complete without the held page, it still goes to the stream so that
    // decoding starts with nothing missing.
    if (pending && ogg_page_serialno(&page) == s->serial) ogg_stream_pagein(&s->stream, &page);
    const th_info& i = s->info;
    // convert reads the planes without bounds checks, so the picture must lie inside the coded
    // frame. The rate's two parts must be non-zero because the frame duration is their quotient.
    if (i.pic_width == 0 || i.pic_height == 0 || i.pic_width > kMaxSide || i.pic_height > kMaxSide ||
        i.fps_numerator == 0 || i.fps_denominator == 0 || i.pic_x + i.pic_width > i.frame_width ||
        i.pic_y + i.pic_height > i.frame_height)
        return nullptr;
    s->decoder = th_decode_alloc(&s->info, s->setup);
    if (!s->decoder) return nullptr;
    return s;
}

// The index of the last frame of the stream, from the granule positions of its pages; -1 when none.
std::int64_t last_frame_index(const TheoraStream& s) {
    // Scans with its own reader, so the position of s stays where decoding will begin. From s it
    // takes only the bytes, the serial number and the decoder that interprets granule positions.
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::int64_t last = -1;
    size_t pos = 0;
    ogg_page page;
    for (;;) {
        const int r = ogg_sync_pageout(&sync, &page);
        if (r > 0) {
            // A position of -1 marks a page on which no packet ends, and start pages hold only a
            // header; neither names a frame.
            if (ogg_page_serialno(&page) == s.serial && ogg_page_granulepos(&page) >= 0 && !ogg_page_bos(&page))
                last = std::max<std::int64_t>(last, th_granule_frame(s.decoder, ogg_page_granulepos(&page)));
            continue;
        }
        if (r < 0) continue;
        if (pos >= s.data->size()) break;
        const size_t n = std::min<size_t>(65536, s.data->size() - pos);
        char* buffer = ogg_sync_buffer(&sync, long(n));
        std::memcpy(buffer, s.data->data() + pos, n);
        ogg_sync_wrote(&sync, long(n));
        pos += n;
    }
    ogg_sync_clear(&sync);
    return last;
}

inline std::uint32_t clamp8(int v) { return std::uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// The picture region of the decoded planes as 0xFFRRGGBB words (BT.601, video range).
void convert(const th_info& info, th_ycbcr_buffer planes, std::vector<std::uint32_t>& out) {
    const int w = int(info.pic_width), h = int(info.pic_height);
    out.resize(size_t(w) * size_t(h));
    // Shifts from luma to chroma coordinates: 4:2:0 halves both directions, 4:2:2 only the
    // horizontal one, 4:4:4 neither.
    const int xs = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int ys = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    const int px = int(info.pic_x), py = int(info.pic_y);
    for (int y = 0; y < h; ++y) {
        // Chroma is looked up from the position in the coded frame, not in the picture, as the
        // offset may be odd. With pic_y 1, picture row 1 is frame row 2 and uses chroma row 1,
        // where y >> 1 would give row 0.
        const int fy = py + y;
        const unsigned char* luma = planes[0].data + std::ptrdiff_t(fy) * planes[0].stride;
        const unsigned char* blue_diff = planes[1].data + std::ptrdiff_t(fy >> ys) * planes[1].stride;
        const unsigned char* red_diff = planes[2].data + std::ptrdiff_t(fy >> ys) * planes[2].stride;
        std::uint32_t* row = out.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            const int fx = px + x;
            // Fixed point with 8 fraction bits; 128 rounds. With neutral chroma, luma 16 gives 128
            // >> 8 = 0 and luma 235 gives 65390 >> 8 = 255. Luma 255 gives 278, hence the clamp.
            const int c = 298 * (int(luma[fx]) - 16) + 128;
            const int d = int(blue_diff[fx >> xs]) - 128, e = int(red_diff[fx >> xs]) - 128;
            row[x] = 0xFF000000u | (clamp8((c + 409 * e) >> 8) << 16) | (clamp8((c - 100 * d - 208 * e) >> 8) << 8) |
                     clamp8((c + 516 * d) >> 8);
        }
    }
}

// Decodes the next frame into out; false at the end of the stream.
bool decode_frame(TheoraStream& s, VideoFrame& out, std::int64_t& index) {
    ogg_packet packet;
    ogg_page page;
    for (;;) {
        const int r = ogg_stream_packetout(&s.stream, &packet);
        if (r > 0) {
            ogg_int64_t granule = -1;
            const int d = th_decode_packetin(s.decoder, &packet, &granule);
            // A duplicate frame is not an error: the previous picture is output again and takes
            // its own place on the time line.
            if (d != 0 && d != TH_DUPFRAME) continue;  // a damaged packet is skipped
            th_ycbcr_buffer planes;
            if (th_decode_ycbcr_out(s.decoder, planes) != 0) continue;
            convert(s.info, planes, out.pixels);
            // The granule position gives the true index even after skipped packets, so later
            // frames keep their proper times; counting on is the fallback.
            index = granule >= 0 ? th_granule_frame(s.decoder, granule) : s.next_index;
            s.next_index = index + 1;
            return true;
        }
        if (r < 0) continue;  // a gap in the stream: go on after it
        if (!s.next_page(page)) return false;
        if (ogg_page_serialno(&page) == s.serial) ogg_stream_pagein(&s.stream, &page);
    }
}

}  // namespace

// ---------------------------------------------------------------- clip

VideoClip::VideoClip(VideoManager& manager, std::unique_ptr<TheoraStream> stream)
    : manager_(manager), stream_(std::move(stream)) {
    const th_info& i = stream_->info;
    width_ = int(i.pic_width);
    height_ = int(i.pic_height);
    fps_num_ = int(i.fps_numerator);
    // Seconds per frame, the inverse of the rate: 25/1 gives 0.04.
    frame_duration_ = double(i.fps_denominator) / double(i.fps_numerator);
    const std::int64_t last = last_frame_index(*stream_);
    // The last frame's own length counts too: last index 299 at 0.04 s gives 300 * 0.04 = 12 s. A
    // duration of 0 means that no frame position was found, and it also keeps work() from looping.
    duration_ = last >= 0 ? float(double(last + 1) * frame_duration_) : 0.0f;
}

// Defined here because destroying stream_ needs the complete TheoraStream, which the header only
// declares.
VideoClip::~VideoClip() = default;

// Takes the manager's lock. Callers release the clip's lock_ first, so the two are never held
// together.
void VideoClip::wake_worker() const { manager_.wake(); }

int VideoClip::queue_length() const {
    std::lock_guard<std::mutex> guard(lock_);
    return queue_length_;
}

int VideoClip::ready_frames() const {
    std::lock_guard<std::mutex> guard(lock_);
    return int(queue_.size());
}

void VideoClip::set_queue_length(int length) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // With a length of 0 work() would never see room for a frame, and the clip would stall.
        queue_length_ = std::max(1, length);
    }
    wake_worker();
}

void VideoClip::seek(float seconds) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Frames go to spare_ so that work() can reuse their pixel storage instead of allocating
        // it for each picture.
        for (VideoFrame& f : queue_) spare_.push_back(std::move(f));
        queue_.clear();
        clock_ = std::max(0.0, double(seconds));
        seek_pending_ = true;
        // Kept apart from clock_, which update may move on before the worker takes up the seek.
        seek_to_ = clock_;
        finished_ = false;
        // Makes a frame being decoded right now stale: work() compares generations before
        // queueing, so no picture from before the seek slips in after it.
        ++generation_;
    }
    wake_worker();
}

void VideoClip::update(float step) {
    std::lock_guard<std::mutex> guard(lock_);
    // The clock is neither wrapped nor stopped at the end, because frame times of a looping clip
    // keep counting up as well; only time() folds it.
    if (!paused_) clock_ += double(step);
}

float VideoClip::time() const {
    std::lock_guard<std::mutex> guard(lock_);
    if (duration_ <= 0) return 0;
    // On a looping 10 s clip a clock of 23 reads as 3; without looping it reads as 10.
    if (auto_restart_) return float(std::fmod(clock_, double(duration_)));
    return float(std::min(clock_, double(duration_)));
}

void VideoClip::set_auto_restart(bool on) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        auto_restart_ = on;
        // Lets a clip that had ended go on: the worker hits the end of the stream again and this
        // time reopens it.
        if (on) finished_ = false;
    }
    wake_worker();
}

bool VideoClip::auto_restart() const {
    std::lock_guard<std::mutex> guard(lock_);
    return auto_restart_;
}

void VideoClip::pause() {
    std::lock_guard<std::mutex> guard(lock_);
    paused_ = true;
}

void VideoClip::play() {
    std::lock_guard<std::mutex> guard(lock_);
    paused_ = false;
}

bool VideoClip::paused() const {
    std::lock_guard<std::mutex> guard(lock_);
    return paused_;
}

void VideoClip::stop() {
    pause();
    seek(0);
}

const VideoFrame* VideoClip::next_frame() {
    bool dropped = false;
    const VideoFrame* frame = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The front frame goes only when its successor is due too. With frames at 0.00, 0.04 and
        // 0.08 and the clock at 0.05, the first is dropped and 0.04 is shown.
        while (queue_.size() >= 2 && queue_[1].time <= clock_ + kTimeEpsilon) {
            spare_.push_back(std::move(queue_.front()));
            queue_.pop_front();
            dropped = true;
        }
        // The pointer outlives the lock because the worker only appends, and appending to a deque
        // leaves references to its elements valid.
        if (!queue_.empty() && queue_.front().time <= clock_ + kTimeEpsilon) frame = &queue_.front();
    }
    if (dropped) wake_worker();
    return frame;
}

void VideoClip::pop_frame() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (queue_.empty()) return;
        spare_.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    wake_worker();
}

bool VideoClip::decoding_finished() const {
    std::lock_guard<std::mutex> guard(lock_);
    return finished_;
}

bool VideoClip::wait_due_frame(int timeout_ms) {
    // One fixed deadline, so repeated waits in the loop share the same time budget.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        // The frames before the due one go, as next_frame drops them, so the worker has room to
        // decode up to the clock.
        bool dropped = false;
        while (queue_.size() >= 2 && queue_[1].time <= clock_ + kTimeEpsilon) {
            spare_.push_back(std::move(queue_.front()));
            queue_.pop_front();
            dropped = true;
        }
        // Frames are queued in time order, so once the last one lies after the clock, nothing
        // still to be decoded can be due.
        const bool decided = !queue_.empty() && queue_.back().time > clock_ + kTimeEpsilon;
        // While a seek is pending, the queue says nothing yet about the new position.
        if (!seek_pending_ && (finished_ || decided || int(queue_.size()) >= queue_length_)) return true;
        if (dropped) {
            // The lock is released for the wake, so the worker may queue frames meanwhile;
            // everything is checked again before sleeping.
            guard.unlock();
            wake_worker();
            guard.lock();
            continue;
        }
        if (ready_.wait_until(guard, deadline) == std::cv_status::timeout) return false;
    }
}

bool VideoClip::wait_ready(int count, int timeout_ms) const {
    std::unique_lock<std::mutex> guard(lock_);
    // The worker stops at queue_length_ frames, so a larger count is normally met only by the end
    // of decoding or runs into the timeout.
    return ready_.wait_for(guard, std::chrono::milliseconds(timeout_ms),
                           [&] { return int(queue_.size()) >= count || finished_; });
}

bool VideoClip::work() {
    bool restart = false;
    double skip_until = -1;
    std::uint64_t generation;
    VideoFrame frame;
    {
        // State is copied under the lock, decoding runs without it, and the result is published
        // under it again, so the owner's calls do not wait for a decode.
        std::lock_guard<std::mutex> guard(lock_);
        if (seek_pending_) {
            seek_pending_ = false;
            restart = true;
            skip_until = seek_to_;
        }
        generation = generation_;
        // A seek goes ahead even when the clip was finished; otherwise a finished clip or a full
        // queue means no work.
        if (!restart && (finished_ || int(queue_.size()) >= queue_length_)) return false;
        if (!spare_.empty()) {
            frame = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    if (restart) {
        // Seeking decodes forward from the top, since most Theora frames build on earlier ones;
        // the cost grows with the target time.
        auto fresh = open_stream(stream_->data);
        if (fresh) stream_ = std::move(fresh);
        loop_base_ = 0;
    }
    bool looped = false;
    for (;;) {
        std::int64_t index = 0;
        if (!decode_frame(*stream_, frame, index)) {
            bool again;
            {
                std::lock_guard<std::mutex> guard(lock_);
                again = auto_restart_ && !looped && duration_ > 0;
            }
            auto fresh = again ? open_stream(stream_->data) : nullptr;
            if (!fresh) {
                std::lock_guard<std::mutex> guard(lock_);
                // If a seek came in meanwhile, this end belongs to the old position and must not
                // mark the clip finished.
                if (generation == generation_) finished_ = true;
                ready_.notify_all();
                return true;
            }
            stream_ = std::move(fresh);
            // Times run on across passes: on a 10 s clip the second pass starts at 10.0. A looping
            // seek to 12 therefore skips the whole first pass and lands 2 s into the second.
            loop_base_ += double(duration_);
            looped = true;  // a loop that gives no frame at all ends here
            continue;
        }
        looped = false;
        // For a seek to 0.05 with 0.04 s frames, frame 0 ends at 0.04 and is skipped, while frame
        // 1, covering 0.04 to 0.08, is kept.
        frame.time = loop_base_ + double(index) * frame_duration_;
        // Frames that end before the seek target are passed over.
        // The same tolerance as next_frame, so the first kept frame is the one it shows.
        if (skip_until >= 0 && frame.time + frame_duration_ <= skip_until + kTimeEpsilon) continue;
        break;
    }
    frame.generation = generation;
    std::lock_guard<std::mutex> guard(lock_);
    // A frame overtaken by a seek is discarded; returning true still makes the worker call again
    // and take up that seek.
    if (generation == generation_) queue_.push_back(std::move(frame));
    ready_.notify_all();
    return true;
}

// ---------------------------------------------------------------- manager

VideoManager::VideoManager() {
    wake_ = false;
    worker_ = std::thread([this] { run(); });
}

VideoManager::~VideoManager() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Set under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep.
        stop_ = true;
    }
    wake_cv_.notify_all();
    // The thread must be gone before the clips are, as it works on them through plain pointers.
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> guard(work_lock_);
    clips_.clear();
}

VideoClip* VideoManager::create_clip(std::shared_ptr<const std::vector<std::uint8_t>> data, OutputMode) {
    if (!data || data->empty()) return nullptr;
    // The headers are read on the caller's thread, so unusable data is reported at once and the
    // worker never sees it.
    std::unique_ptr<TheoraStream> stream = open_stream(std::move(data));
    if (!stream) return nullptr;
    std::unique_ptr<VideoClip> clip(new VideoClip(*this, std::move(stream)));
    VideoClip* raw = clip.get();
    {
        std::lock_guard<std::mutex> guard(lock_);
        clips_.push_back(std::move(clip));
    }
    wake();
    return raw;
}

void VideoManager::destroy_clip(VideoClip* clip) {
    // The worker finishes its pass first, so no clip is destroyed under it.
    std::lock_guard<std::mutex> work(work_lock_);
    // Same order as in run(): work_lock_ first, then lock_. The reverse could deadlock with the
    // worker. A pointer not in the list removes nothing.
    std::lock_guard<std::mutex> guard(lock_);
    clips_.erase(std::remove_if(clips_.begin(), clips_.end(), [clip](const auto& c) { return c.get() == clip; }),
                 clips_.end());
}

size_t VideoManager::clip_count() const {
    std::lock_guard<std::mutex> guard(lock_);
    return clips_.size();
}

bool VideoManager::worker_running() const { return worker_.joinable(); }

void VideoManager::hold(bool on) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The flag is set and lock_ released before waiting for work_lock_, because the worker
        // needs lock_ during its pass.
        held_ = on;
    }
    if (on) {
        // The pass under way ends before this returns.
        std::lock_guard<std::mutex> work(work_lock_);
    } else {
        wake();
    }
}

void VideoManager::wake() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The flag stays set until the worker clears it, so a wake that arrives while it is busy
        // is not lost.
        wake_ = true;
    }
    wake_cv_.notify_all();
}

void VideoManager::run() {
    for (;;) {
        platform::os::pause_worker_pass();
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_cv_.wait(guard, [this] { return (wake_ && !held_) || stop_; });
            if (stop_) return;
            // Cleared before the passes begin, so a wake during them causes another round instead
            // of being wiped out.
            wake_ = false;
        }
        for (;;) {
            bool worked = false;
            {
                // Taken anew for each pass, which gives destroy_clip and hold a chance to get in
                // between passes.
                std::lock_guard<std::mutex> work(work_lock_);
                std::vector<VideoClip*> list;
                {
                    // Held only to copy the list, so create_clip and wake need not wait for
                    // decoding. While held the list stays empty and the worker goes back to
                    // waiting.
                    std::lock_guard<std::mutex> guard(lock_);
                    if (stop_) return;
                    if (!held_)
                        for (const auto& c : clips_) list.push_back(c.get());
                }
                // work() stands first so that it runs for every clip even after one has worked.
                // Each clip gets at most one frame per pass, so none starves the others.
                for (VideoClip* c : list) worked = c->work() || worked;
            }
            if (!worked) break;
        }
    }
}

}  // namespace platform::video
