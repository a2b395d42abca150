// The farm game's list of player profiles: the engine's list, making farm profiles.
#pragma once

#include <string>

#include "game_base/logic/users.h"

namespace sun_vale {

class Users : public quill::kestrel_game::logic::Users {
public:
    explicit Users(const std::string& profiles_folder) : quill::kestrel_game::logic::Users(profiles_folder) {}

protected:
    boost::shared_ptr<quill::kestrel_game::logic::User> make_user(const std::u16string& name,
                                                                  const std::string& folder) override;
};

}  // namespace sun_vale
