// The blinks object: its delays, random and permanent sparkles, its action and its record.
#include "adventure/objects/blinks_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/game_difficult_rules.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/tracked_renderables.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/render/animation3d_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

// Drives two kinds of sparkle from one update. Objects of blink type "small" wait in a list and
// take turns when a random timer runs out; objects of other types sit in a map that pairs each
// with its running animation, which is made or removed as the object shows or hides. Both kinds
// come from make_sparkle, which hands them to effects_, a member that is set between attach and
// detach. The enable_blink action switches one object and marks the small list for rebuilding.
QUILL_REGISTER_FACTORY(quill::wander_trail::BlinksSceneObject)

namespace quill::wander_trail {

namespace {

constexpr char kCommonBlinkPath[] = "root/common/blink";
constexpr char kSmallBlink[] = "small";
constexpr char kBlinkEffectsKey[] = "blinks";

bool is_small_blink(const MaterialSceneObject& object) {
    const auto* blink = object.blink_data();
    return blink && blink->blink_type == kSmallBlink;
}

// Without blink data an object belongs to neither group, so this is not the plain opposite of
// is_small_blink.
bool is_permanent_blink(const MaterialSceneObject& object) {
    const auto* blink = object.blink_data();
    return blink && blink->blink_type != kSmallBlink;
}

}  // namespace

BlinksSceneObject::BlinksSceneObject() : time_to_blink_(kestrel::effects_random_between(5, 10)) {}

BlinksSceneObject::~BlinksSceneObject() = default;

io::OStream& BlinksSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    return WTSceneObject::save(out);
}

// The reads must mirror save: the version comes off the stream first, or the base record would
// start four bytes early. Its value selects nothing here.
io::IStream& BlinksSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return WTSceneObject::load(in);
}

void BlinksSceneObject::on_game_attached() {
    WTSceneObject::on_game_attached();
    settings_holder_ =
        std::make_shared<kestrel::KestrelPropertyHolder>(kCommonBlinkPath, kestrel::kCommonPropertyManagerId);
    settings_holder_->get_float("blink_delay_min", 5.0f, properties::make_value_updater(&blink_delay_min_));
    settings_holder_->get_float("blink_delay_max", 10.0f, properties::make_value_updater(&blink_delay_max_));
    // Drawn again because the constructor used the fixed range 5 to 10, before the settings were
    // bound.
    time_to_blink_ = kestrel::effects_random_between(blink_delay_min_, blink_delay_max_);
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (dispatcher) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        connections_->connect(kestrel_game::logic::action_names::custom_action,
                              [this](const kestrel_game::logic::BaseAction& message) { on_enable_blink(message); });
    }
    // Made even without a dispatcher, since make_sparkle returns nothing while effects_ is empty.
    effects_ = std::make_unique<TrackedRenderables>(dispatcher);
}

void BlinksSceneObject::on_game_detached() {
    WTSceneObject::on_game_detached();
    // Back to the starting state, so that a later attach scans the scene afresh. next_candidate_
    // keeps its value, which random_blink brings back into range.
    rescan_ = true;
    permanent_countdown_ = 2;
    candidates_.clear();
    permanent_blinks_.clear();
    effects_.reset();
    connections_.reset();
    settings_holder_.reset();
}

void BlinksSceneObject::on_enable_blink(const kestrel_game::logic::BaseAction& message) {
    // The cast is unchecked: the handler relies on being connected to custom_action alone, whose
    // messages it takes to be ActionMessage.
    const auto& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    if (action.name() != "enable_blink") return;
    const auto name = action.params().find("object_name");
    const auto enable = action.params().find("enable");
    if (name == action.params().end() || enable == action.params().end()) return;
    auto* owner = wander_trail_scene();
    const boost::shared_ptr<MaterialSceneObject> object = owner ? owner->find_object(name->second) : nullptr;
    if (!object) return;
    // Any value other than the exact text "true" switches the blink off.
    if (enable->second == "true") {
        object->start_blink();
        // While the countdown runs nothing is added, because collect_permanent_blinks will clear
        // the map and find the object itself. The count check keeps a running animation from being
        // overwritten with null, which would lose the pointer needed to remove it.
        if (is_permanent_blink(*object) && permanent_countdown_ == 0 && !permanent_blinks_.count(object))
            permanent_blinks_[object] = nullptr;
    } else {
        object->stop_blink();
    }
    // Makes the next random_blink rebuild the small list, as the object may have joined or left
    // it.
    rescan_ = true;
}

void BlinksSceneObject::on_update(float seconds) {
    WTSceneObject::on_update(seconds);
    time_to_blink_ -= seconds;
    if (time_to_blink_ <= 0) {
        ProfileScope profile("BlinksSceneObject::on_update::blink");
        random_blink();
    }
    // With the starting value 2, the first update leaves 1 and the second reaches 0 and collects.
    // It then stays at 0, so the scan runs once per attach.
    if (permanent_countdown_ > 0 && --permanent_countdown_ == 0) {
        ProfileScope profile("BlinksSceneObject::on_update::init_permanent_blink");
        collect_permanent_blinks();
    }
    {
        ProfileScope profile("BlinksSceneObject::on_update::update permanent blink");
        update_permanent_blinks();
    }
    if (effects_) effects_->purge();
}

void BlinksSceneObject::random_blink() {
    // Rearmed before anything else, so that an early return still waits a full delay and the skip
    // below can override it with 0.
    time_to_blink_ = kestrel::effects_random_between(blink_delay_min_, blink_delay_max_);
    const WanderTrailScene* owner = wander_trail_scene();
    // Without a scene the flag stays set and the scan is put off to a later turn.
    if (rescan_ && owner) {
        rescan_ = false;
        candidates_.clear();
        for (std::int32_t i = 0; i < owner->objects_count(); ++i)
            if (const auto object = owner->object_at(i).lock())
                if (is_small_blink(*object)) candidates_.push_back(object);
    }
    if (candidates_.empty()) return;
    // The index grows past the end after the last turn, and a rescan can shorten the list. With
    // three candidates the turns go 0, 1, 2, then 3 wraps to 0.
    if (static_cast<std::size_t>(next_candidate_) >= candidates_.size()) next_candidate_ = 0;
    const auto object = candidates_[static_cast<std::size_t>(next_candidate_)].lock();
    // A candidate gone or hidden gives its turn to the next at the following update.
    if (!object || !object->is_visible() || object->scene() != owner) time_to_blink_ = 0;
    else make_sparkle(*object);
    ++next_candidate_;
}

void BlinksSceneObject::collect_permanent_blinks() {
    permanent_blinks_.clear();
    const WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return;
    for (std::int32_t i = 0; i < owner->objects_count(); ++i)
        if (const auto object = owner->object_at(i).lock())
            if (is_permanent_blink(*object)) permanent_blinks_[object] = nullptr;
}

void BlinksSceneObject::update_permanent_blinks() {
    for (auto entry = permanent_blinks_.begin(); entry != permanent_blinks_.end();) {
        const auto object = entry->first.lock();
        // A reference into the map entry, so assigning to it updates the map; it must not be used
        // after the erase below.
        AnimationPtr& animation = entry->second;
        if (!object) {
            if (animation) animation->remove();
            entry = permanent_blinks_.erase(entry);
            continue;
        }
        // An animation that has removed itself is dropped here, so the same pass can start a new
        // one if the object still shows.
        if (animation && animation->is_removed()) animation.reset();
        const bool show = object->is_visible() && object->blink_data();
        // When make_sparkle returns nothing the entry stays null and is tried again on the next
        // update.
        if (!animation && show) animation = make_sparkle(*object);
        else if (animation && !show) {
            animation->remove();
            animation.reset();
        }
        ++entry;
    }
}

BlinksSceneObject::AnimationPtr BlinksSceneObject::make_sparkle(const MaterialSceneObject& object) {
    const auto* blink = object.blink_data();
    const WanderTrailScene* owner = wander_trail_scene();
    if (!blink || !owner || !effects_) return nullptr;
    const bool small = blink->blink_type == kSmallBlink;
    if (small) {
        // Small sparkles are left out when the difficulty rules exist and are not normal; without
        // a game or rules they are shown. Permanent ones skip this test.
        const WanderTrailGame* game = owner->owner_wander_trail_game();
        if (game && game->difficult_rules() && !game->difficult_rules()->is_normal()) return nullptr;
    }
    const auto resources = owner->game_resources();
    const auto animation = resources ? resources->animation("blinks/" + blink->blink_type) : nullptr;
    if (!animation) return nullptr;
    auto sparkle = boost::make_shared<kestrel_game::Animation3DRenderable>();
    sparkle->set_animation(animation);
    // A small sparkle plays once and goes away by itself, as random_blink keeps no pointer to it.
    // A permanent one is removed through the map.
    if (small) sparkle->set_remove_when_finished();
    // One level above the object, so the sparkle is not hidden behind it.
    sparkle->set_level(object.deep_level() + 1);
    math::Point2<int> at = object.position();
    at.x += blink->offset.x;
    at.y += blink->offset.y;
    // The width test also guards the remainder against division by zero. With the object at x 100,
    // offset 5, width 40 and a draw of 83, x becomes 100 + 5 + 3 = 108.
    if (blink->area_dim.width > 0) at.x += platform::effects_rand() % blink->area_dim.width;
    if (blink->area_dim.height > 0) at.y += platform::effects_rand() % blink->area_dim.height;
    sparkle->set_position(at);
    effects_->add(sparkle, object.render_layer(), static_cast<std::int32_t>(owner->order()), kBlinkEffectsKey);
    return sparkle;
}

// Reports the object's state, not whether a sparkle is playing, and makes no difference between
// small and permanent types. No scene or an unknown name gives false.
bool BlinksSceneObject::is_blink_enabled(const std::string& name) const {
    const WanderTrailScene* owner = wander_trail_scene();
    const auto object = owner ? owner->find_object(name) : nullptr;
    return object && object->is_visible() && object->blink_data();
}

}  // namespace quill::wander_trail
