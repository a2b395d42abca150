// The player of a scene's sparkles. Objects of blink type "small" get a random blink in turn, in
// scene order, one every few seconds (a random delay between a minimum and a maximum, in steps of
// a hundredth of the range); objects of every other blink type show their animation continuously
// while they are visible and blinking. The action "enable_blink" switches an object's blink.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "adventure/objects/wt_scene_object.h"
#include "quill/insertion_ordered.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game {
class Animation3DRenderable;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class MaterialSceneObject;
class TrackedRenderables;

class BlinksSceneObject : public WTSceneObject {
public:
    using AnimationPtr = boost::shared_ptr<kestrel_game::Animation3DRenderable>;
    using ObjectRef = boost::weak_ptr<MaterialSceneObject>;

    BlinksSceneObject();
    ~BlinksSceneObject() override;

    // A 4-byte version 1, then the base record; the blink state is rebuilt from the objects.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // The scene has a visible material object of that name that has blink settings.
    bool is_blink_enabled(const std::string& name) const;

    float time_to_blink() const { return time_to_blink_; }
    float blink_delay_min() const { return blink_delay_min_; }
    float blink_delay_max() const { return blink_delay_max_; }
    const InsertionOrderedMap<ObjectRef, AnimationPtr>& permanent_blinks() const { return permanent_blinks_; }

private:
    void on_enable_blink(const kestrel_game::logic::BaseAction& message);
    void random_blink();
    void collect_permanent_blinks();
    void update_permanent_blinks();
    // The sparkle of the object's blink type; empty when none is made.
    AnimationPtr make_sparkle(const MaterialSceneObject& object);

    float blink_delay_min_ = 5;
    float blink_delay_max_ = 10;
    float time_to_blink_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> settings_holder_;
    std::int32_t next_candidate_ = 0;
    std::vector<ObjectRef> candidates_;
    // By the object's ownership, in scene order (then the order blinks were switched on): the
    // sparkles are made, and draw their random offsets, in that order.
    InsertionOrderedMap<ObjectRef, AnimationPtr> permanent_blinks_;
    bool rescan_ = true;
    std::int32_t permanent_countdown_ = 2;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::unique_ptr<TrackedRenderables> effects_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::BlinksSceneObject, "class quill::wander_trail::BlinksSceneObject")
