// Controllers that drive one value of their target from a linear track (or a constant without
// one), and their form bound to a setter of the target's class.
#pragma once

#include <cfloat>

#include "kestrel/a3d/controlled_obj.h"
#include "kestrel/a3d/interpolator.h"
#include "quill/io/pointer_io.h"

namespace quill::g {

template <class T>
class LinearController : public Controller {
public:
    using Interpolator = LinearInterpolator<LinearKey<T>>;

    // Nothing when disabled; else the track's value at the local time (the constant without a
    // track) goes to apply.
    void update(float t) override {
        if (!enabled()) return;
        const float local = local_time(t);
        apply(interpolator_ ? interpolator_->value(local) : constant_);
    }

    // Hands the value to the target.
    virtual void apply(T value) = 0;

    const SharedRef<Interpolator>& interpolator() const { return interpolator_; }
    void set_interpolator(const SharedRef<Interpolator>& interpolator) { interpolator_ = interpolator; }
    const T& constant() const { return constant_; }
    void set_constant(const T& constant) { constant_ = constant; }
    float range_begin() const { return range_begin_; }
    float range_end() const { return range_end_; }

    io::OStream& save(io::OStream& out) const override {
        Controller::save(out);
        write_u8(out, 0);
        io::write_item(out, interpolator_);
        write_key_value(out, constant_);
        return out;
    }

    // After reading, the range (and so begin and end) spans the track's keys.
    io::IStream& load(io::IStream& in) override {
        Controller::load(in);
        std::uint8_t version = 0;
        if (read_u8(in, version)) {
            io::read_item(in, interpolator_);
            read_key_value(in, constant_);
        }
        range_begin_ = FLT_MAX;
        range_end_ = 0;
        if (interpolator_) {
            if (interpolator_->min_time() < range_begin_) range_begin_ = interpolator_->min_time();
            if (interpolator_->max_time() > range_end_) range_end_ = interpolator_->max_time();
        }
        set_begin(range_begin_);
        set_end(range_end_);
        return in;
    }

private:
    SharedRef<Interpolator> interpolator_;
    T constant_{};
    float range_begin_ = 0;
    float range_end_ = 1;
};

// Applies the value through a setter of the target's class; a target of another class (a
// controller put on the wrong object by a damaged file) is left alone.
template <class Obj, class T, void (Obj::*Setter)(T)>
class MethodLinearController : public LinearController<T> {
public:
    void apply(T value) override {
        if (auto* object = dynamic_cast<Obj*>(this->target())) (object->*Setter)(value);
    }
};

}  // namespace quill::g
