// A Hermite spline over keys in time with Kochanek-Bartels tangents, and its stream form; over
// single floats and over plane vectors.
#pragma once

#include <vector>

#include "quill/io/object.h"
#include "quill/math/point2.h"

namespace quill::g {

// T is float or math::Vector2<float>: each value is written as its floats in turn.
template <class T>
class CubicInterpolator : public io::Object {
public:
    struct Key {
        T value{};
        float time = 0;
        T out_tangent{};  // used when the curve leaves the key
        T in_tangent{};   // used when the curve arrives at the key
    };

    CubicInterpolator() = default;

    void add_key(const T& value, float time);
    void clear_keys();
    // Replace the computed tangent of the first or last key (value units per segment).
    void set_start_tangent(const T& tangent);
    void set_end_tangent(const T& tangent);
    void set_bias(float bias);
    void set_tension(float tension);
    void set_continuity(float continuity);

    // Sorts the keys by time (equal times keep their order) and computes their tangents.
    void prepare();
    // The curve at a time: the first key's value before it, the last key's after it; zero for a
    // curve without keys.
    T value_at(float time);

    const std::vector<Key>& keys() const { return keys_; }
    float bias() const { return bias_; }
    float tension() const { return tension_; }
    float continuity() const { return continuity_; }
    bool prepared() const { return prepared_; }

    // Version 1; bias, tension, continuity; the keys (count, then value, time, out and in
    // tangents); the flags; the two end tangents.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

private:
    std::vector<Key> keys_;
    float bias_ = 0;
    float tension_ = 0;
    float continuity_ = 0;
    bool prepared_ = false;
    bool has_start_tangent_ = false;
    bool has_end_tangent_ = false;
    T start_tangent_{};
    T end_tangent_{};
};

extern template class CubicInterpolator<float>;
extern template class CubicInterpolator<math::Vector2<float>>;

}  // namespace quill::g
