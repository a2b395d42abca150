// Tracks of timed keys: linear interpolators blend the two keys around a time, discrete ones
// hold the last key reached. Keys are kept sorted by time with unique times.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "kestrel/a3d/record_io.h"
#include "kestrel/a3d/rgba_f.h"
#include "quill/io/object.h"
#include "quill/io/stream.h"
#include "quill/math/matrix4.h"
#include "quill/type_name.h"

namespace quill::g {

template <class T>
struct LinearKey {
    T value{};
    float time = 0;
};

template <class T>
struct DiscreteKey {
    T value{};
    float time = 0;
};

struct LinearFloatKey {
    float value = 0;
    float time = 0;
};

struct DiscreteFloatKey {
    float value = 0;
    float time = 0;
};

inline float blend(float a, float b, float u) { return a + (b - a) * u; }
inline math::Vector3f blend(const math::Vector3f& a, const math::Vector3f& b, float u) { return math::lerp(a, b, u); }
inline math::Quaternionf blend(const math::Quaternionf& a, const math::Quaternionf& b, float u) {
    return math::slerp(a, b, u);
}
inline kestrel::a3d::RgbaF blend(const kestrel::a3d::RgbaF& a, const kestrel::a3d::RgbaF& b, float u) {
    return kestrel::a3d::lerp(a, b, u);
}

// The key set and time range shared by both families.
template <class Key>
class KeyTrack : public io::Object {
public:
    using key_type = Key;
    using value_type = std::decay_t<decltype(std::declval<Key>().value)>;

    // Time of the first key; the largest float while none was read or added.
    float min_time() const { return min_time_; }
    // Time of the last key; the smallest positive normal float while none was read or added.
    float max_time() const { return max_time_; }
    void set_times(float min_time, float max_time) {
        min_time_ = min_time;
        max_time_ = max_time;
    }
    std::size_t key_count() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }
    void clear_keys() { keys_.clear(); }

    // Inserts the key (a key at a time already held is dropped), then takes the time of the
    // added key as the end of the range and the first key's time as its start: callers add
    // keys in time order.
    void add_key(const Key& key) {
        insert_key(key);
        max_time_ = key.time;
        min_time_ = keys_.front().time;
    }

protected:
    // False when a key of that time is held already (the first one stays).
    bool insert_key(const Key& key) {
        auto at =
            std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Key& k, float t) { return k.time < t; });
        if (at != keys_.end() && !(key.time < at->time)) return false;
        keys_.insert(at, key);
        return true;
    }
    // Index of the first key whose time is greater than t.
    std::size_t upper_bound(float t) const {
        return static_cast<std::size_t>(
            std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; }) -
            keys_.begin());
    }
    // Reads count keys (value, then time) until the stream fails.
    void read_keys(io::IStream& in) {
        std::uint32_t count = 0;
        if (!in.read_int(count)) return;
        for (std::uint32_t i = 0; i < count; ++i) {
            Key key;
            if (!read_key_value(in, key.value) || !in.read_int(key.time)) return;
            insert_key(key);
        }
    }
    void write_keys(io::OStream& out) const {
        out.write_int(min_time_);
        out.write_int(max_time_);
        out.write_int(static_cast<std::uint32_t>(keys_.size()));
        for (const Key& key : keys_) {
            write_key_value(out, key.value);
            out.write_int(key.time);
        }
    }

    float min_time_ = FLT_MAX;
    float max_time_ = FLT_MIN;
    std::vector<Key> keys_;
};

// Blends linearly (spherically for rotations) between the keys around a time; before the first
// key and after the last one it holds their values.
template <class Key>
class LinearInterpolator : public KeyTrack<Key> {
public:
    using value_type = typename KeyTrack<Key>::value_type;
    static constexpr std::int32_t kMarker = -255;
    static constexpr std::int32_t kMarkerOld = -256;

    // The value at t; a track without keys gives the neutral value of its type.
    value_type value(float t) const {
        const auto& keys = this->keys_;
        if (keys.empty()) return value_type();
        std::size_t i = this->upper_bound(t);
        if (i == 0) return keys.front().value;
        if (i == keys.size()) return keys.back().value;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        return blend(a.value, b.value, (t - a.time) / (b.time - a.time));
    }

    // The last key at or before t (the first key before every key) and the key after it when t
    // lies between two keys; null where there is none.
    void bracket(float t, const Key*& at_or_before, const Key*& after) const {
        const auto& keys = this->keys_;
        at_or_before = after = nullptr;
        if (keys.empty()) return;
        std::size_t i = this->upper_bound(t);
        at_or_before = &keys[i == 0 ? 0 : i - 1];
        if (i > 0 && i < keys.size()) after = &keys[i];
    }

    io::OStream& save(io::OStream& out) const override {
        out.write_int(kMarker);
        this->write_keys(out);
        return out;
    }

    // The marked form clears the keys first; the old form (also a record without marker, read
    // from its first byte again) adds to them.
    io::IStream& load(io::IStream& in) override {
        std::int32_t marker = 0;
        if (!in.read_int(marker)) return in;
        if (marker == kMarker) this->keys_.clear();
        else if (marker != kMarkerOld && !step_back(in, 4)) return in;
        if (!in.read_int(this->min_time_) || !in.read_int(this->max_time_)) return in;
        this->read_keys(in);
        return in;
    }
};

// Holds the value of the last key reached (the first key's before it).
template <class Key>
class DiscreteInterpolator : public KeyTrack<Key> {
public:
    using value_type = typename KeyTrack<Key>::value_type;

    // The value at t; a track without keys gives the neutral value of its type.
    value_type value(float t) const {
        const auto& keys = this->keys_;
        if (keys.empty()) return value_type();
        std::size_t i = this->upper_bound(t);
        return keys[i == 0 ? 0 : i - 1].value;
    }

    io::OStream& save(io::OStream& out) const override {
        write_u8(out, 0);
        this->write_keys(out);
        return out;
    }

    io::IStream& load(io::IStream& in) override {
        std::uint8_t version = 0;
        if (!read_u8(in, version)) return in;
        if (!in.read_int(this->min_time_) || !in.read_int(this->max_time_)) return in;
        this->keys_.clear();
        this->read_keys(in);
        return in;
    }
};

// The tracks that streams name and the objects hold.
using LinearFloatTrack = LinearInterpolator<LinearKey<float>>;
using LinearFloatKeyTrack = LinearInterpolator<LinearFloatKey>;
using LinearIntTrack = LinearInterpolator<LinearKey<std::int32_t>>;
using LinearVector3Track = LinearInterpolator<LinearKey<math::Vector3f>>;
using LinearQuaternionTrack = LinearInterpolator<LinearKey<math::Quaternionf>>;
using LinearRgbaTrack = LinearInterpolator<LinearKey<kestrel::a3d::RgbaF>>;
using DiscreteFloatTrack = DiscreteInterpolator<DiscreteKey<float>>;
using DiscreteFloatKeyTrack = DiscreteInterpolator<DiscreteFloatKey>;
using DiscreteIntTrack = DiscreteInterpolator<DiscreteKey<std::int32_t>>;
using DiscreteVector3Track = DiscreteInterpolator<DiscreteKey<math::Vector3f>>;
using DiscreteQuaternionTrack = DiscreteInterpolator<DiscreteKey<math::Quaternionf>>;
using DiscreteStringTrack = DiscreteInterpolator<DiscreteKey<std::string>>;

}  // namespace quill::g

QUILL_TYPE_NAME(quill::g::LinearFloatTrack, "class quill::g::LinearInterpolator<struct quill::g::LinearKey<float> >")
QUILL_TYPE_NAME(quill::g::LinearFloatKeyTrack, "class quill::g::LinearInterpolator<struct quill::g::LinearFloatKey>")
QUILL_TYPE_NAME(quill::g::LinearVector3Track,
                "class quill::g::LinearInterpolator<struct quill::g::LinearKey<class quill::math::Vector3<float> > >")
QUILL_TYPE_NAME(
    quill::g::LinearQuaternionTrack,
    "class quill::g::LinearInterpolator<struct quill::g::LinearKey<class quill::math::Quaternion<float> > >")
QUILL_TYPE_NAME(quill::g::LinearRgbaTrack,
                "class quill::g::LinearInterpolator<struct quill::g::LinearKey<struct quill::kestrel::a3d::RgbaF> >")
QUILL_TYPE_NAME(quill::g::DiscreteFloatKeyTrack,
                "class quill::g::DiscreteInterpolator<struct quill::g::DiscreteFloatKey>")
QUILL_TYPE_NAME(
    quill::g::DiscreteVector3Track,
    "class quill::g::DiscreteInterpolator<struct quill::g::DiscreteKey<class quill::math::Vector3<float> > >")
QUILL_TYPE_NAME(
    quill::g::DiscreteQuaternionTrack,
    "class quill::g::DiscreteInterpolator<struct quill::g::DiscreteKey<class quill::math::Quaternion<float> > >")
QUILL_TYPE_NAME(quill::g::DiscreteStringTrack,
                "class quill::g::DiscreteInterpolator<struct quill::g::DiscreteKey<class "
                "std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> > > >")
