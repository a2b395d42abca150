// A bonus: an effect on the running game made by name and applied at once.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <map>
#include <string>

namespace sun_vale {

class Game;

class Bonus {
public:
    virtual ~Bonus() = default;
    virtual void apply(Game& game) = 0;
};

// The game's bonuses by name: each name makes a new bonus on request.
class BonusRegistry {
public:
    using Maker = std::function<boost::shared_ptr<Bonus>()>;

    // Replaces an earlier maker of the name.
    void register_bonus(const std::string& name, Maker maker) { makers_[name] = std::move(maker); }
    // A new bonus of that name; empty for a name without maker.
    boost::shared_ptr<Bonus> create(const std::string& name) const {
        const auto found = makers_.find(name);
        return found != makers_.end() && found->second ? found->second() : boost::shared_ptr<Bonus>();
    }

private:
    std::map<std::string, Maker> makers_;
};

}  // namespace sun_vale
