// Profile objects and flags of one user.
#include "game_base/logic/user.h"

namespace quill::kestrel_game::logic {

bool User::add_profile_object(const boost::shared_ptr<BaseProfileObject>& object) {
    if (!object) return false;
    return profile_objects_.emplace(object->name(), object).second;
}

void User::reset_profile_object(const std::string& name) {
    const auto found = profile_objects_.find(name);
    if (found == profile_objects_.end()) return;
    // Moved out first: the object's destructor may look at the map.
    boost::shared_ptr<BaseProfileObject> released;
    released.swap(found->second);
}

boost::shared_ptr<BaseProfileObject> User::profile_object(const std::string& name) const {
    const auto found = profile_objects_.find(name);
    return found == profile_objects_.end() ? boost::shared_ptr<BaseProfileObject>() : found->second;
}

void User::update_profile_objects(float seconds) {
    // The live map: an object emptied by an earlier update is skipped, and the pointer is held
    // during the call, so an object may empty its own entry. Map iterators survive insertions.
    for (auto it = profile_objects_.begin(); it != profile_objects_.end(); ++it) {
        if (!it->second) continue;
        const boost::shared_ptr<BaseProfileObject> object = it->second;
        object->update(seconds);
    }
}

}  // namespace quill::kestrel_game::logic
