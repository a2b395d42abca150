// A pest on the farm field. So far a pest keeps its kind name (which keys its settings, its death
// sound and the skill its kills raise), its place and its farm, and is saved with the farm; its
// life, movement, attacks, drops and drawing join it with the pests.
#pragma once

#include <string>

#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class Farm;

class Bug : public quill::io::Object {
public:
    using PointF = quill::math::Point2<float>;

    // For the object factory: the farm hands itself over after loading.
    Bug() = default;
    // A type that still carries a difficulty prefix ("hardcore-ant") loads the plain kind: all
    // through the first "-" is dropped.
    explicit Bug(const std::string& type) : Bug(type, PointF(0.0f, 0.0f), nullptr) {}
    Bug(const std::string& type, const PointF& position, Farm* farm);
    Bug(const Bug&) = delete;
    Bug& operator=(const Bug&) = delete;

    const std::string& name() const { return name_; }
    const PointF& position() const { return position_; }
    void set_position(const PointF& position) { position_ = position; }
    Farm* farm() const { return farm_; }
    void set_farm(Farm* farm) { farm_ = farm; }

    virtual void update(float /*seconds*/) {}
    // The share of its speed the pest loses to the plants around it; 0 before every effect pass.
    float slow() const { return slow_; }
    void set_slow(float slow) { slow_ = slow; }
    // The refresh step of a day's end.
    virtual void refresh() {}

    // Version 0, the name and the position.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::string name_;
    PointF position_{0.0f, 0.0f};
    Farm* farm_ = nullptr;
    float slow_ = 0.0f;
};

// The boss pest of a farm, made from a boss description's name.
class BossBug : public quill::io::Object {
public:
    using PointF = quill::math::Point2<float>;

    BossBug() = default;
    BossBug(const std::string& name, const PointF& position, Farm* farm)
        : name_(name), position_(position), farm_(farm) {}

    const std::string& name() const { return name_; }
    const PointF& position() const { return position_; }
    Farm* farm() const { return farm_; }
    void set_farm(Farm* farm) { farm_ = farm; }

    // Version 0, the name and the position.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::string name_;
    PointF position_{0.0f, 0.0f};
    Farm* farm_ = nullptr;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Bug, "class quill::sun_vale::Bug")
QUILL_TYPE_NAME(sun_vale::BossBug, "class quill::sun_vale::BossBug")
