// The creatures' direction animations of one kind.
#include "farm/base/creature_animation_set.h"

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/directions.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

// Builds and caches, per creature key, a list of animation handles indexed by direction. A first
// request reads one flag from the property document, derives the file paths, loads through the
// resource manager and stores the list; later requests return the stored list without touching the
// document or the files.
CreatureAnimationSet::CreatureAnimationSet(const std::string& kind_name, SVResourceManager& resources)
    : kind_name_(kind_name), resources_(&resources) {}

const CreatureAnimationSet::Animations& CreatureAnimationSet::directions(const std::string& name,
                                                                         const std::string& folder, bool reflected,
                                                                         const std::string& category) {
    // The reflected variant gets its own cache entry, but its file names carry no mark of it: only
    // the folder passed in can lead to different files.
    const std::string key = reflected ? name + "_reflect" : name;
    auto found = animations_.find(key);
    // Lists with empty slots count as found too, so a missing file is not tried again by this set.
    if (found != animations_.end()) return found->second;
    bool anim_one = true;
    {
        quill::kestrel::KestrelPropertyHolder holder(
            "root/" + category + "/" + name + (reflected ? "/anims/reflect/" : "/anims/") + kind_name_, "bugs");
        anim_one = holder.get_bool("anim_one", true);
    }
    // Map references stay valid when other keys are added, so callers may hold the returned list
    // while more creatures load.
    Animations& animations = animations_[key];
    fill_directions(key, folder, animations, anim_one);
    return animations;
}

const std::string& CreatureAnimationSet::direction_file(const std::string& key, const std::string& folder,
                                                        int direction) {
    std::vector<std::string>& files = paths_[key];
    // Paths are built once per key: kind "move" with folder "x" gives "data/bugs/x/move_right.a3d"
    // for the right direction.
    if (files.empty()) {
        for (int d = 0; d < kDirectionCount; ++d)
            files.push_back("data/bugs/" + folder + "/" + kind_name_ + "_" + direction_name(d) + ".a3d");
    }
    // The function returns a reference, so an out-of-range direction needs a string that outlives
    // the call.
    static const std::string none;
    return direction >= 0 && direction < kDirectionCount ? files[static_cast<std::size_t>(direction)] : none;
}

AnimationHandle CreatureAnimationSet::load_direction(const std::string& key, const std::string& folder, int direction) {
    return resources_->get_animation("bugs", direction_file(key, folder, direction));
}

void CreatureAnimationSet::fill_directions(const std::string& key, const std::string& folder, Animations& animations,
                                           bool anim_one) {
    // Sizes the list first, because the code below writes by index.
    animations.assign(kDirectionCount, AnimationHandle());
    if (anim_one) {
        animations.assign(kDirectionCount, load_direction(key, folder, direction_right));
        return;
    }
    for (const int d : {direction_up, direction_right_up, direction_right, direction_right_down, direction_down})
        animations[static_cast<std::size_t>(d)] = load_direction(key, folder, d);
    // The left slots copy handles already loaded, so these lines must stay after the loop.
    animations[direction_left_up] = animations[direction_right_up];
    animations[direction_left] = animations[direction_right];
    animations[direction_left_down] = animations[direction_right_down];
}

}  // namespace sun_vale
