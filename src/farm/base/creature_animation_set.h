// The direction animations of one animation kind ("move", "stand" ...) of the creatures that
// asked for it: pests, boss pests and the helper, loaded once per creature and shared by every
// creature of the same name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"

namespace sun_vale {

class SVResourceManager;

// The resource manager keeps one per kind name, made on the first request. A creature's files are
// "data/bugs/" + folder + "/" + kind + "_" + direction name + ".a3d", loaded under the group "bugs".
class CreatureAnimationSet {
public:
    using Animations = std::vector<AnimationHandle>;

    // Loads through `resources`, which outlives the set.
    CreatureAnimationSet(const std::string& kind_name, SVResourceManager& resources);
    CreatureAnimationSet(const CreatureAnimationSet&) = delete;
    CreatureAnimationSet& operator=(const CreatureAnimationSet&) = delete;

    // The eight animations in direction order (left, right, up, down, left_up, right_up,
    // left_down, right_down) of the creature key: the name, + "_reflect" for the reflected
    // variant. The first request reads "anim_one" (default true) of "root/" + category + "/" +
    // name + "/anims/" (or "/anims/reflect/") + kind in the document "bugs": one "right" file
    // for all eight, or the five up and right files with the left ones sharing the right ones.
    // A missing file leaves its slots empty.
    const Animations& directions(const std::string& name, const std::string& folder, bool reflected,
                                 const std::string& category);
    bool has_animations(const std::string& key) const { return animations_.count(key) != 0; }
    // The file of one direction; a key keeps the folder its first call gave.
    const std::string& direction_file(const std::string& key, const std::string& folder, int direction);
    void fill_directions(const std::string& key, const std::string& folder, Animations& animations, bool anim_one);

    const std::string& kind_name() const { return kind_name_; }

private:
    AnimationHandle load_direction(const std::string& key, const std::string& folder, int direction);

    std::string kind_name_;
    std::map<std::string, Animations> animations_;
    std::map<std::string, std::vector<std::string>> paths_;
    SVResourceManager* resources_;
};

}  // namespace sun_vale
