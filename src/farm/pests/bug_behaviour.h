// Extra pest behaviours chosen by name in a kind's "behaviours" list.
#pragma once

#include <memory>
#include <string>

#include "quill/io/object.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Bug;

// Called by its pest when the pest's animations are set up, every frame, at death and in the
// debug drawing. Saved with the pest (a back reference to it first).
class BugBehaviour : public quill::io::Object {
public:
    BugBehaviour() = default;
    explicit BugBehaviour(Bug* bug) : bug_(bug) {}

    Bug* bug() const { return bug_; }
    void set_bug(Bug* bug) { bug_ = bug; }

    virtual void start() {}
    virtual void update(float /*seconds*/) {}
    virtual void on_die() {}
    virtual void debug_draw(Brio::Graphics& /*g*/) {}
    // Binds the settings under "root/bugs/<pest>/behaviours/<name>"; nothing without a pest.
    virtual void read_settings() {}

    // Version 0 and the pest as a shared reference.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    Bug* bug_ = nullptr;
};

// Once the life falls to `bug_life_k` of the full life, the pest speeds up by `bug_speed_k` and
// walks with `animation_name`.
class ChangeAnimationByLifeBehaviour : public BugBehaviour {
public:
    ChangeAnimationByLifeBehaviour() = default;
    explicit ChangeAnimationByLifeBehaviour(Bug* bug);
    ~ChangeAnimationByLifeBehaviour() override;

    void start() override;
    void update(float seconds) override;
    void read_settings() override;
    bool changed() const { return changed_; }

    // The base record, version 0, `changed`; loading binds the settings again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    float bug_life_k_ = 0.5f;
    float bug_speed_k_ = 2.0f;
    std::string animation_name_ = "run";
    bool changed_ = false;
};

// At death, every plant whose anchor lies closer than `radius_pour` (times the pest's drawing
// scale) is watered.
class PourOnDieBehaviour : public BugBehaviour {
public:
    PourOnDieBehaviour() = default;
    explicit PourOnDieBehaviour(Bug* bug);
    ~PourOnDieBehaviour() override;

    void on_die() override;
    void debug_draw(Brio::Graphics& g) override;
    void read_settings() override;
    float radius_pour() const { return radius_pour_; }

    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    float radius_pour_ = 0.0f;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::BugBehaviour, "class quill::sun_vale::BugBehaviour")
QUILL_TYPE_NAME(sun_vale::ChangeAnimationByLifeBehaviour, "class quill::sun_vale::ChangeAnimationByLifeBehaviour")
QUILL_TYPE_NAME(sun_vale::PourOnDieBehaviour, "class quill::sun_vale::PourOnDieBehaviour")
