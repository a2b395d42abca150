// The animations of one creature kind (pests, boss pests, the helper), shared by every creature
// whose animations come from the same folder under "data/bugs".
#pragma once

namespace sun_vale {

// The resource manager keeps one per folder name, made empty on the first request; the creature
// code of the farm field fills and uses it.
class CreatureAnimationSet {
public:
    CreatureAnimationSet() = default;
    CreatureAnimationSet(const CreatureAnimationSet&) = delete;
    CreatureAnimationSet& operator=(const CreatureAnimationSet&) = delete;
};

}  // namespace sun_vale
