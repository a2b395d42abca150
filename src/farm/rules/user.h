// The farm game's player profile. So far it keeps the game modes the player has started, the
// skills and the weapon; the rest of the profile (experience, perks, trophies, shop items) joins
// it with the rules.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <set>
#include <string>

#include "farm/pests/skills.h"
#include "game_base/logic/user.h"

namespace sun_vale {

class Weapon;

class User : public quill::kestrel_game::logic::User {
public:
    User(const std::u16string& name, const std::string& folder) : quill::kestrel_game::logic::User(name, folder) {}

    // The starters add the mode of every game they show the map for.
    void add_started_mode(const std::string& mode) { started_modes_.insert(mode); }
    // The difficulty screen offers the tutorial for a mode the player never started.
    bool mode_not_started(const std::string& mode) const { return started_modes_.count(mode) == 0; }
    const std::set<std::string>& started_modes() const { return started_modes_; }

    // Clears the career's progress before a new adventure game; the started modes stay. The
    // progress it clears arrives with the rest of the profile.
    void reset_progress() {}

    Skills& skills() { return skills_; }
    const Skills& skills() const { return skills_; }
    // The equipped weapon; empty until the game gives one.
    const boost::shared_ptr<Weapon>& weapon() const { return weapon_; }
    void set_weapon(const boost::shared_ptr<Weapon>& weapon) { weapon_ = weapon; }

private:
    std::set<std::string> started_modes_;
    Skills skills_;
    boost::shared_ptr<Weapon> weapon_;
};

}  // namespace sun_vale
