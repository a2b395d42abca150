// A Hermite spline over keys in time with Kochanek-Bartels tangents, and its stream form.
#pragma once

#include <vector>

#include "quill/io/object.h"

namespace quill::g {

template <class T>
class CubicInterpolator;

template <>
class CubicInterpolator<float> : public io::Object {
public:
    struct Key {
        float value = 0;
        float time = 0;
        float out_tangent = 0;  // used when the curve leaves the key
        float in_tangent = 0;   // used when the curve arrives at the key
    };

    CubicInterpolator() = default;

    void add_key(float value, float time);
    // Replace the computed tangent of the first or last key (value units per segment).
    void set_start_tangent(float tangent);
    void set_end_tangent(float tangent);

    // The curve at a time: the first key's value before it, the last key's after it; 0 for a
    // curve without keys.
    float value_at(float time);

    const std::vector<Key>& keys() const { return keys_; }
    float bias() const { return bias_; }
    float tension() const { return tension_; }
    float continuity() const { return continuity_; }

    // Version 1; bias, tension, continuity; the keys (count, then value, time, out and in
    // tangents); the flags; the two end tangents.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

private:
    void prepare();

    std::vector<Key> keys_;
    float bias_ = 0;
    float tension_ = 0;
    float continuity_ = 0;
    bool prepared_ = false;
    bool has_start_tangent_ = false;
    bool has_end_tangent_ = false;
    float start_tangent_ = 0;
    float end_tangent_ = 0;
};

}  // namespace quill::g
