// A Hermite spline over keys in time with Kochanek-Bartels tangents.
#include "game_base/controllers/cubic_interpolator.h"

#include <algorithm>
#include <cstdint>

#include "quill/io/stream.h"

namespace quill::g {

namespace {

void write_curve_value(io::OStream& out, float value) { out.write_int(value); }

void write_curve_value(io::OStream& out, const math::Vector2<float>& value) {
    out.write_int(value.x);
    out.write_int(value.y);
}

bool read_curve_value(io::IStream& in, float& value) { return in.read_amount(value, "curve value"); }

bool read_curve_value(io::IStream& in, math::Vector2<float>& value) {
    return in.read_amount(value.x, "curve value") && in.read_amount(value.y, "curve value");
}

}  // namespace

template <class T>
void CubicInterpolator<T>::add_key(const T& value, float time) {
    keys_.push_back(Key{value, time, T{}, T{}});
    prepared_ = false;
}

template <class T>
void CubicInterpolator<T>::clear_keys() {
    keys_.clear();
    prepared_ = false;
}

template <class T>
void CubicInterpolator<T>::set_start_tangent(const T& tangent) {
    start_tangent_ = tangent;
    has_start_tangent_ = true;
    prepared_ = false;
}

template <class T>
void CubicInterpolator<T>::set_end_tangent(const T& tangent) {
    end_tangent_ = tangent;
    has_end_tangent_ = true;
    prepared_ = false;
}

template <class T>
void CubicInterpolator<T>::set_bias(float bias) {
    bias_ = bias;
    prepared_ = false;
}

template <class T>
void CubicInterpolator<T>::set_tension(float tension) {
    tension_ = tension;
    prepared_ = false;
}

template <class T>
void CubicInterpolator<T>::set_continuity(float continuity) {
    continuity_ = continuity;
    prepared_ = false;
}

template <class T>
void CubicInterpolator<T>::prepare() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Key& key = keys_[i];
        if (i == 0) {
            // A single key has no neighbour to take a slope from.
            key.out_tangent = has_start_tangent_ ? start_tangent_ : n > 1 ? keys_[1].value - keys_[0].value : T{};
        } else if (i == n - 1) {
            key.in_tangent = has_end_tangent_ ? end_tangent_ : keys_[n - 1].value - keys_[n - 2].value;
        } else {
            const T a = (key.value - keys_[i - 1].value) * (1 + bias_);
            const T b = (keys_[i + 1].value - key.value) * (1 - bias_);
            const T half_step = (b - a) * 0.5f;
            key.out_tangent = (a + half_step * (1 + continuity_)) * (1 - tension_);
            key.in_tangent = (a + half_step * (1 - continuity_)) * (1 - tension_);
        }
    }
    prepared_ = true;
}

template <class T>
T CubicInterpolator<T>::value_at(float time) {
    if (keys_.empty()) return T{};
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
    return p.value * (2 * s3 - 3 * s2 + 1) + p.out_tangent * (s3 - 2 * s2 + s) + k.value * (3 * s2 - 2 * s3) +
           k.in_tangent * (s3 - s2);
}

template <class T>
io::OStream& CubicInterpolator<T>::save(io::OStream& out) const {
    out.write_int(std::int32_t(1));
    out.write_int(bias_);
    out.write_int(tension_);
    out.write_int(continuity_);
    out.write_int(static_cast<std::int32_t>(keys_.size()));
    for (const Key& key : keys_) {
        write_curve_value(out, key.value);
        out.write_int(key.time);
        write_curve_value(out, key.out_tangent);
        write_curve_value(out, key.in_tangent);
    }
    out.write_bool(prepared_);
    out.write_bool(has_start_tangent_);
    out.write_bool(has_end_tangent_);
    write_curve_value(out, start_tangent_);
    write_curve_value(out, end_tangent_);
    return out;
}

template <class T>
io::IStream& CubicInterpolator<T>::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_amount(bias_, "curve's bias");
    in.read_amount(tension_, "curve's tension");
    in.read_amount(continuity_, "curve's continuity");
    std::int32_t count = 0;
    keys_.clear();
    if (in.read_count(count, true)) {
        // Keys are read one by one: a damaged count runs into the end of the stream, never
        // into a huge allocation.
        for (std::int32_t i = 0; i < count; ++i) {
            Key key;
            if (!read_curve_value(in, key.value) || !in.read_seconds(key.time, "curve key's time") ||
                !read_curve_value(in, key.out_tangent) || !read_curve_value(in, key.in_tangent)) {
                break;
            }
            keys_.push_back(key);
        }
    }
    in.read_bool(prepared_);
    in.read_bool(has_start_tangent_);
    in.read_bool(has_end_tangent_);
    read_curve_value(in, start_tangent_);
    read_curve_value(in, end_tangent_);
    return in;
}

template class CubicInterpolator<float>;
template class CubicInterpolator<math::Vector2<float>>;

}  // namespace quill::g
