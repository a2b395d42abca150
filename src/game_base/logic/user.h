// One player profile: display name, folder, one-time flags and named profile objects.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <set>
#include <string>

#include "game_base/logic/base_profile_object.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game::logic {

class User {
public:
    using ProfileObjects = std::map<std::string, boost::shared_ptr<BaseProfileObject>>;

    User(const std::u16string& name, const std::string& folder) : name_(name), folder_(folder) {}
    virtual ~User() = default;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    const std::u16string& name() const { return name_; }
    // The decimal number of the user's folder under the profiles folder.
    const std::string& folder() const { return folder_; }
    ProfileObjects& profile_objects() { return profile_objects_; }
    const ProfileObjects& profile_objects() const { return profile_objects_; }
    std::set<std::string>& flags() { return flags_; }
    const std::set<std::string>& flags() const { return flags_; }

    // One-time events (tips shown, locations completed); names are compared exactly.
    void set_flag(const std::string& name) { flags_.insert(name); }
    void reset_flag(const std::string& name) { flags_.erase(name); }
    bool has_flag(const std::string& name) const { return flags_.count(name) != 0; }
    void clear_flags() { flags_.clear(); }

    // Stores the object under its name when no entry has that name (an entry holding an empty
    // pointer counts); false, with the map unchanged, otherwise or for an empty pointer.
    bool add_profile_object(const boost::shared_ptr<BaseProfileObject>& object);
    // Empties the entry's pointer; the name stays.
    void reset_profile_object(const std::string& name);
    boost::shared_ptr<BaseProfileObject> profile_object(const std::string& name) const;
    // Updates each non-empty profile object in name order; an object may empty entries (its
    // own included) or add others while it is updated, but must not erase map entries.
    void update_profile_objects(float seconds);

    // What a derived profile appends to "user.dat".
    virtual void save_extra(io::OStream& /*out*/) const {}
    virtual void load_extra(io::IStream& /*in*/) {}

private:
    std::u16string name_;
    std::string folder_;
    ProfileObjects profile_objects_;
    std::set<std::string> flags_;
};

}  // namespace quill::kestrel_game::logic
