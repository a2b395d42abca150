// The farm game's list of player profiles.
#include "farm/rules/users.h"

#include "farm/rules/user.h"

namespace sun_vale {

boost::shared_ptr<quill::kestrel_game::logic::User> Users::make_user(const std::u16string& name,
                                                                     const std::string& folder) {
    return boost::shared_ptr<quill::kestrel_game::logic::User>(new User(name, folder));
}

}  // namespace sun_vale
