// Walking positions paths.
#include "kestrel/math/positions_path_walker.h"

#include <cmath>

namespace quill::kestrel {

namespace {

math::Point2<float> as_float(const PositionsPath::Position& p) {
    return math::Point2<float>(static_cast<float>(p.x), static_cast<float>(p.y));
}

float distance(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

}  // namespace

void PositionsPathWalker::start(bool reverse) {
    reverse_ = reverse;
    const std::size_t size = path_->size();
    index_ = reverse && size > 0 ? static_cast<std::int32_t>(size - 1) : 0;
    position_ = as_float(path_->position(static_cast<std::size_t>(index_)));
    total_length_ = 0.0f;
    for (std::size_t i = 1; i < size; ++i) {
        const math::Point2<float> a = as_float(path_->position(i - 1));
        const math::Point2<float> b = as_float(path_->position(i));
        total_length_ += distance(b.x - a.x, b.y - a.y);
    }
    travelled_ = 0.0f;
    segment_delta_ = math::Point2<float>();
    time_ = 0.0f;
    segment_active_ = false;
    finished_ = false;
}

std::int32_t PositionsPathWalker::index_after(std::int32_t index) const {
    const std::int32_t size = static_cast<std::int32_t>(path_->size());
    if (!reverse_) {
        if (index + 1 < size) return index + 1;
        return loop_ ? 0 : -1;
    }
    if (index - 1 >= 0) return index - 1;
    return loop_ ? size - 1 : -1;
}

bool PositionsPathWalker::begin_segment() {
    segment_start_ = as_float(path_->position(static_cast<std::size_t>(index_)));
    const std::int32_t next = index_after(index_);
    if (next < 0) return false;
    const math::Point2<float> end = as_float(path_->position(static_cast<std::size_t>(next)));
    segment_delta_ = math::Point2<float>(end.x - segment_start_.x, end.y - segment_start_.y);
    segment_length_ = distance(segment_delta_.x, segment_delta_.y);
    return true;
}

float PositionsPathWalker::place_on_segment() {
    const float covered = time_ * speed_;
    if (segment_length_ == 0.0f) {
        position_ = segment_start_;
        return covered / speed_;
    }
    float fraction = covered / segment_length_;
    float left_over = 0.0f;
    if (fraction > 1.0f) {
        fraction = 1.0f;
        left_over = (covered - segment_length_) / speed_;
    }
    position_ = math::Point2<float>(segment_start_.x + fraction * segment_delta_.x,
                                    segment_start_.y + fraction * segment_delta_.y);
    return left_over;
}

void PositionsPathWalker::update(float elapsed) {
    if (finished_ || !(speed_ > 0.0f)) return;
    if (!segment_active_) {
        segment_active_ = begin_segment();
        if (!segment_active_) {
            finish();
            return;
        }
    }
    time_ += elapsed;
    // Looping over a path of no length would pass its segments for ever without using the time up.
    if (loop_ && !(total_length_ > 0.0f)) {
        position_ = segment_start_;
        return;
    }
    for (;;) {
        const float left_over = place_on_segment();
        if (left_over == 0.0f) {
            travelled_ += elapsed * speed_;
            return;
        }
        // The walk ends on the last position it reached, so the index stays on it.
        const std::int32_t next = index_after(index_);
        if (next < 0) {
            finish();
            return;
        }
        index_ = next;
        if (!begin_segment()) {
            finish();
            return;
        }
        time_ = left_over;
    }
}

void PositionsPathWalker::finish() {
    travelled_ = total_length_;
    finished_ = true;
}

float PositionsPathWalker::progress() const {
    if (!(total_length_ > 0.0f)) return finished_ ? 1.0f : 0.0f;
    return travelled_ / total_length_;
}

}  // namespace quill::kestrel
