// A Hermite spline over keys in time with Kochanek-Bartels tangents.
#include "game_base/controllers/cubic_interpolator.h"

#include <algorithm>
#include <cstdint>

#include "quill/io/stream.h"

namespace quill::g {

void CubicInterpolator<float>::add_key(float value, float time) {
    keys_.push_back(Key{value, time, 0, 0});
    prepared_ = false;
}

void CubicInterpolator<float>::set_start_tangent(float tangent) {
    start_tangent_ = tangent;
    has_start_tangent_ = true;
    prepared_ = false;
}

void CubicInterpolator<float>::set_end_tangent(float tangent) {
    end_tangent_ = tangent;
    has_end_tangent_ = true;
    prepared_ = false;
}

void CubicInterpolator<float>::prepare() {
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Key& key = keys_[i];
        if (i == 0) {
            // A single key has no neighbour to take a slope from.
            key.out_tangent = has_start_tangent_ ? start_tangent_ : n > 1 ? keys_[1].value - keys_[0].value : 0;
        } else if (i == n - 1) {
            key.in_tangent = has_end_tangent_ ? end_tangent_ : keys_[n - 1].value - keys_[n - 2].value;
        } else {
            const float a = (1 + bias_) * (key.value - keys_[i - 1].value);
            const float b = (1 - bias_) * (keys_[i + 1].value - key.value);
            key.out_tangent = (1 - tension_) * (a + (b - a) / 2 * (1 + continuity_));
            key.in_tangent = (1 - tension_) * (a + (b - a) / 2 * (1 - continuity_));
        }
    }
    prepared_ = true;
}

float CubicInterpolator<float>::value_at(float time) {
    if (keys_.empty()) return 0;
    if (!prepared_) prepare();
    if (time < keys_.front().time) return keys_.front().value;
    std::size_t q = 1;
    while (q < keys_.size() && !(keys_[q].time > time)) ++q;
    if (q == keys_.size()) return keys_.back().value;
    const Key& p = keys_[q - 1];
    const Key& k = keys_[q];
    const float s = (time - p.time) / (k.time - p.time);
    const float s2 = s * s;
    const float s3 = s * s2;
    return (2 * s3 - 3 * s2 + 1) * p.value + (s3 - 2 * s2 + s) * p.out_tangent + (3 * s2 - 2 * s3) * k.value +
           (s3 - s2) * k.in_tangent;
}

io::OStream& CubicInterpolator<float>::save(io::OStream& out) const {
    out.write_int(std::int32_t(1));
    out.write_int(bias_);
    out.write_int(tension_);
    out.write_int(continuity_);
    out.write_int(static_cast<std::int32_t>(keys_.size()));
    for (const Key& key : keys_) {
        out.write_int(key.value);
        out.write_int(key.time);
        out.write_int(key.out_tangent);
        out.write_int(key.in_tangent);
    }
    out.write_bool(prepared_);
    out.write_bool(has_start_tangent_);
    out.write_bool(has_end_tangent_);
    out.write_int(start_tangent_);
    out.write_int(end_tangent_);
    return out;
}

io::IStream& CubicInterpolator<float>::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(bias_);
    in.read_int(tension_);
    in.read_int(continuity_);
    std::int32_t count = 0;
    keys_.clear();
    if (in.read_count(count, true)) {
        // Keys are read one by one: a damaged count runs into the end of the stream, never
        // into a huge allocation.
        for (std::int32_t i = 0; i < count; ++i) {
            Key key;
            if (!in.read_int(key.value) || !in.read_int(key.time) || !in.read_int(key.out_tangent) ||
                !in.read_int(key.in_tangent)) {
                break;
            }
            keys_.push_back(key);
        }
    }
    in.read_bool(prepared_);
    in.read_bool(has_start_tangent_);
    in.read_bool(has_end_tangent_);
    in.read_int(start_tangent_);
    in.read_int(end_tangent_);
    return in;
}

}  // namespace quill::g
