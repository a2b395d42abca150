// The scene's sound groups: reading them, playing their sounds after their pauses, and fading.
#include "adventure/objects/sounds_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <vector>

#include "adventure/core/adventure_files.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/ambient_sounds_manager.h"
#include "adventure/objects/scene_resources_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Plays a scene's grouped sounds, each after a random pause, through an AmbientSoundsManager.
// Attaching opens the scene's sounds node, whose "groups" list leads to set_groups, and each
// group's "sounds" list leads to set_group_sounds; both reuse entries already known by name. That
// is how state read by load before attaching keeps its timers, volumes and flags. on_update then
// counts the timers down, starts sounds, notices those that ended and moves the volume fades. An
// element's ambient_id ties it to a sound in the manager, and -1 means it is waiting.
QUILL_REGISTER_FACTORY(quill::wander_trail::SoundsSceneObject)

namespace quill::wander_trail {

namespace {

using kestrel::KestrelPropertyHolder;
using properties::make_property_value_updater;
using properties::make_value_updater;

std::vector<std::string> sound_group_names(const std::string& list) {
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, list.c_str());
    // Empty pieces are dropped so that a stray semicolon does not make a group or sound without a
    // name.
    names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
    return names;
}

}  // namespace

// Gives a pause in seconds around the range: a whole step, half a second back, plus hundredths.
// With non-negative draws, 2 to 5 gives 2 - 0.5 + (0 to 2) + (0 to 0.99), so 1.5 to 4.49. A
// minimum of 0 can give a value below 0, which on_update takes as due at once. An empty or
// reversed range gives the minimum without drawing.
float random_delay(const SoundsSceneObject::Delay& delay) {
    const int min = delay.x;
    const int max = delay.y;
    if (max <= min) return static_cast<float>(min);
    // Drawn in separate statements because the order of two calls inside one sum is not fixed by
    // the language.
    const int first = platform::effects_rand();
    const int second = platform::effects_rand();
    return static_cast<float>(min) - 0.5f + static_cast<float>(first % (max - min)) +
           static_cast<float>(second % 100) / 100.0f;
}

SoundsSceneObject::SoundsSceneObject() = default;
SoundsSceneObject::~SoundsSceneObject() = default;

io::OStream& SoundsSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(groups_.size()));
    for (const auto& [name, group] : groups_) {
        out.write_std_string(name);
        out.write_bool(group->enabled);
        // This is the volume a running fade is heading for, as set_group_volume stores it at once;
        // fades themselves are not saved.
        out.write_int(group->volume);
        out.write_int(static_cast<std::int32_t>(group->elements.size()));
        for (const auto& [sound, element] : group->elements) {
            out.write_std_string(sound);
            out.write_int(element->timer);
        }
    }
    return out;
}

io::IStream& SoundsSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    groups_.clear();
    std::int32_t group_count = 0;
    in.read_int(group_count);
    for (std::int32_t g = 0; g < group_count && in.good(); ++g) {
        std::string name;
        auto group = boost::make_shared<SoundGroup>();
        in.read_string(name);
        in.read_bool(group->enabled);
        in.read_amount(group->volume, "sound group's volume");
        std::int32_t element_count = 0;
        in.read_int(element_count);
        for (std::int32_t e = 0; e < element_count && in.good(); ++e) {
            std::string sound;
            auto element = boost::make_shared<SoundGroupElement>();
            in.read_string(sound);
            in.read_seconds(element->timer, "sound's timer");
            // An element or group goes into its map only if the stream is still good, so a record
            // cut short is not kept half read.
            if (in.good()) group->elements[sound] = element;
        }
        if (in.good()) groups_[name] = group;
    }
    return in;
}

void SoundsSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    ambients_ = boost::make_shared<AmbientSoundsManager>();
    const std::string scene_name = scene() ? scene()->name() : std::string();
    sounds_node_ = std::make_shared<KestrelPropertyHolder>(scene_sounds_path(scene_name), scene_name);
    // A local holder: the fade-in time is read once for this attach and does not follow later
    // changes.
    KestrelPropertyHolder common(common_params_path(), kestrel::kCommonPropertyManagerId);
    fade_in_left_ = common.get_float("attach_scene_ambients_fade_in_time", 0.0f);
    // Comes last because set_groups uses both sounds_node_ and ambients_.
    sounds_node_->get_string(
        "groups", "", make_property_value_updater<std::string>([this](const std::string& list) { set_groups(list); }));
}

void SoundsSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    sounds_node_.reset();
    for (auto& [name, group] : groups_) {
        for (auto& [sound, element] : group->elements) {
            if (element->ambient_id != -1) {
                // After take_ambients there is no manager here, so the id is just forgotten and
                // the sound plays on with whoever took it.
                if (ambients_) ambients_->remove(element->ambient_id);
                element->ambient_id = -1;
            }
            element->node.reset();
        }
        group->node.reset();
    }
    // Fades refer to sounds by id, and the ids mean nothing once this manager is let go. The
    // groups and their timers stay for the next attach.
    fades_.clear();
    ambients_.reset();
}

void SoundsSceneObject::set_groups(const std::string& list) {
    std::map<std::string, boost::shared_ptr<SoundGroup>> old;
    // The old map serves as a store to pick from: a group still listed keeps its volume, flag and
    // timers, and the others go when it is destroyed at the end.
    old.swap(groups_);
    if (ambients_) ambients_->clear();
    const std::string scene_name = scene() ? scene()->name() : std::string();
    for (const std::string& name : sound_group_names(list)) {
        const auto kept = old.find(name);
        boost::shared_ptr<SoundGroup> group = kept != old.end() ? kept->second : boost::make_shared<SoundGroup>();
        // Must be in the map before its "sounds" are asked for, because set_group_sounds finds the
        // group by name.
        groups_[name] = group;
        // Every sound stopped with the clear above.
        for (auto& [sound, element] : group->elements) element->ambient_id = -1;
        group->node = std::make_shared<KestrelPropertyHolder>(sounds_node_->name() + "/" + name, scene_name);
        group->node->get_string("sounds", "",
                                make_property_value_updater<std::string>(
                                    [this, name](const std::string& sounds) { set_group_sounds(name, sounds); }));
    }
    fades_.clear();
}

// Rebuilds one group's elements from its list. The group is looked up by name and not held by the
// updater, so a call for a group that is gone does nothing.
void SoundsSceneObject::set_group_sounds(const std::string& group_name, const std::string& list) {
    const auto found = groups_.find(group_name);
    if (found == groups_.end()) return;
    SoundGroup& group = *found->second;
    std::map<std::string, boost::shared_ptr<SoundGroupElement>> old;
    old.swap(group.elements);
    WanderTrailScene* owner = dynamic_cast<WanderTrailScene*>(scene());
    const std::string scene_name = owner ? owner->name() : std::string();
    for (const std::string& sound : sound_group_names(list)) {
        const auto kept = old.find(sound);
        const bool fresh = kept == old.end();
        boost::shared_ptr<SoundGroupElement> element = fresh ? boost::make_shared<SoundGroupElement>() : kept->second;
        group.elements[sound] = element;
        element->node = std::make_shared<KestrelPropertyHolder>(group.node->name() + "/" + sound, scene_name);
        element->node->get_point("start_delay", element->start_delay, make_value_updater(&element->start_delay));
        element->node->get_point("delay", element->delay, make_value_updater(&element->delay));
        // A kept sound that was playing is stopped, and starts again when its timer, drawn when it
        // last started, runs out; a looping one has a timer of 0 and restarts at the next update.
        if (element->ambient_id != -1 && ambients_) ambients_->remove(element->ambient_id);
        element->ambient_id = -1;
        // Only new sounds wait for the start delay, drawn after the property is bound above; kept
        // and loaded ones go on with the timer they had.
        if (fresh) element->timer = random_delay(element->start_delay);
        if (is_design_mode() && owner) {
            std::int32_t kind = 0;
            const auto& resources = owner->resources();
            if (!resources || !resources->resource_kind(scene_sound_id(sound), kind))
                kestrel::create_missing_sound_file(scene_folder(scene_name) + "/sounds/" + sound + ".wav");
        }
    }
    // Sounds no longer listed stop with their elements.
    if (ambients_)
        for (const auto& [sound, element] : old)
            if (!group.elements.count(sound) && element->ambient_id != -1) ambients_->remove(element->ambient_id);
}

// The duration is stored twice: one copy counts down, the other stays as the divisor for the share
// done.
void SoundsSceneObject::add_fade(std::int32_t ambient_id, float start, float end, float duration) {
    fades_.push_back(SoundFade{ambient_id, start, end, duration, duration});
}

void SoundsSceneObject::on_update(float seconds) {
    if (!ambients_) return;
    ambients_->update(seconds);
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    SceneResourcesObject* resources = owner ? owner->resources().get() : nullptr;
    for (auto& [name, group] : groups_) {
        if (!group->enabled) continue;
        for (auto& [sound, element] : group->elements) {
            if (element->ambient_id == -1) {
                element->timer -= seconds;
                if (element->timer > 0) continue;
                // A delay of 0 to 0 means no pause at all, so the sound loops instead of being
                // started again and again.
                const bool loop = element->delay.x == 0 && element->delay.y == 0;
                element->ambient_id = resources ? ambients_->play(scene_sound_id(sound), *resources, loop) : -1;
                if (element->ambient_id != -1) ambients_->set_volume(element->ambient_id, group->volume);
                // Drawn now but counted only while the id is -1, so the pause begins after the
                // sound's end has been noticed. If the sound could not start, this is the wait
                // before the next try.
                element->timer = random_delay(element->delay);
                if (element->ambient_id != -1 && fade_in_left_ > 0)
                    add_fade(element->ambient_id, 0, group->volume, fade_in_left_);
            } else if (!ambients_->is_playing(element->ambient_id)) {
                ambients_->remove(element->ambient_id);
                element->ambient_id = -1;
            }
        }
    }
    // Runs after the groups, so a fade added above takes its first step in this same update,
    // replacing the full volume just set.
    for (auto fade = fades_.begin(); fade != fades_.end();) {
        fade->left -= seconds;
        if (fade->left <= 0) {
            ambients_->set_volume(fade->ambient_id, fade->end);
            fade = fades_.erase(fade);
            continue;
        }
        // Share of the fade done: from 1 to 0.2 over 4 seconds with 1 second left, t is 0.75 and
        // the volume 0.4.
        const float t = 1 - fade->left / fade->duration;
        ambients_->set_volume(fade->ambient_id, std::clamp(fade->start + (fade->end - fade->start) * t, 0.0f, 1.0f));
        ++fade;
    }
    // Lowered last, so sounds started in this update still saw the whole remainder.
    if (fade_in_left_ > 0) fade_in_left_ = std::max(0.0f, fade_in_left_ - seconds);
}

void SoundsSceneObject::enable_group(const std::string& name, bool enabled) {
    const auto found = groups_.find(name);
    if (found == groups_.end() || found->second->enabled == enabled) return;
    SoundGroup& group = *found->second;
    group.enabled = enabled;
    // Enabling needs no more: on_update skips disabled groups, so waiting timers stood still and
    // now go on.
    if (enabled) return;
    for (auto& [sound, element] : group.elements) {
        if (element->ambient_id == -1) continue;
        if (ambients_) ambients_->remove(element->ambient_id);
        element->ambient_id = -1;
        // A sound cut off here waits a new pause once the group is enabled again; a looping one
        // gets 0 and returns at the next update.
        element->timer = random_delay(element->delay);
    }
}

void SoundsSceneObject::set_group_volume(const std::string& name, float volume, float time) {
    const auto found = groups_.find(name);
    if (found == groups_.end() || found->second->volume == volume) return;
    SoundGroup& group = *found->second;
    if (ambients_)
        for (auto& [sound, element] : group.elements) {
            if (element->ambient_id == -1) continue;
            if (time > 0) add_fade(element->ambient_id, group.volume, volume, time);
            else ambients_->set_volume(element->ambient_id, volume);
        }
    // Set after the loop, as the fades start from the old volume. Sounds that start later take the
    // new one directly.
    group.volume = volume;
}

// Hands the playing sounds to the caller and leaves this object without a manager, so on_update
// does nothing until the next attach. It has to be called before on_game_detached for the sounds
// to go on, since detaching removes them from a manager still held here.
boost::shared_ptr<AmbientSoundsManager> SoundsSceneObject::take_ambients() {
    boost::shared_ptr<AmbientSoundsManager> taken;
    taken.swap(ambients_);
    return taken;
}

}  // namespace quill::wander_trail
