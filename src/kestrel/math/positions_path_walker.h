// Moves a point along a positions path at a speed, forwards or backwards, once or in a loop.
#pragma once

#include <cstdint>

#include "kestrel/math/gravity_path.h"

namespace quill::kestrel {

// The path must outlive the walker. The position is recomputed from time x speed on the current
// segment, so raising the speed mid-segment moves the point further along that whole segment at
// once (the flying items accelerate that way).
class PositionsPathWalker {
public:
    explicit PositionsPathWalker(const PositionsPath* path) : path_(path) {}

    void set_speed(float speed) { speed_ = speed; }
    float speed() const { return speed_; }
    void set_loop(bool loop) { loop_ = loop; }

    // Starts at the first position (the last one when reversed); an empty path throws as
    // PositionsPath::position does.
    void start(bool reverse);
    // Advances by the elapsed time. A looping walk over a path of no length stays where it is.
    void update(float elapsed);

    math::Point2<float> position() const { return position_; }
    bool is_finished() const { return finished_; }
    bool is_reverse() const { return reverse_; }
    // Distance travelled over the path's length; a path of no length is 1 once the walk is over.
    float progress() const;

    // Where the segment from the current index ends: the next index in the walk's direction, the
    // other end when looping, or -1 at an end without loop.
    std::int32_t next_index() const { return index_after(index_); }
    // Ends the walk as if the path were done; the point stays where it is.
    void finish();

private:
    std::int32_t index_after(std::int32_t index) const;
    // Begins the segment from `index_`; false when there is no next position.
    bool begin_segment();
    // The position on the current segment for the current time; the time left over beyond its end.
    float place_on_segment();

    const PositionsPath* path_;
    float speed_ = 1.0f;
    float time_ = 0.0f;
    std::int32_t index_ = 0;
    math::Point2<float> segment_start_;
    math::Point2<float> position_;
    math::Point2<float> segment_delta_;
    float segment_length_ = 0.0f;
    bool segment_active_ = false;
    bool finished_ = true;
    bool reverse_ = false;
    float travelled_ = 0.0f;
    float total_length_ = 0.0f;
    bool loop_ = false;
};

}  // namespace quill::kestrel
