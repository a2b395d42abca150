// The player's skill events: kills counted against chains of steps from the events table of
// "xml/locations/skills.xml" ("character/events"), each completed step adding pending growth
// to a skill key until the game screen takes it.
#pragma once

#include <list>
#include <map>
#include <string>

#include "farm/rules/game_events.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Skills;

class SkillEvents : public GameEventsListener {
public:
    struct Stage {
        float value = 0.0f;                       // occurrences still needed
        std::map<std::string, float> increments;  // growth granted; only the sum counts
    };
    using Chain = std::list<Stage>;

    // Tells whether a skill key is at its limit; the profile's skills.
    explicit SkillEvents(const Skills* skills = nullptr) : skills_(skills) {}

    void set_skills(const Skills* skills) { skills_ = skills; }

    // The chains become the events table of the data; the pending growth stays.
    void load_events();
    // "attack_specific_<bug>": a fresh copy of the generic chain "kill_bugs_specific" starts
    // unless the skill is at its limit; the first stage loses one occurrence and, at 0 or
    // below, adds the sum of its increments to the pending growth and goes. Only the player's
    // own kills count: the rise says the player's clicks now hurt that pest more, and the
    // helper's bites, its fire and the fly-catcher's catches are none of them.
    void bug_killed_by_player(Bug& bug) override;
    void count(const std::string& key, const std::string& generic_key);

    // False when nothing is pending; otherwise the pending growth moves into `out`.
    bool take_skill_ups(std::map<std::string, float>& out);
    const std::map<std::string, float>& skill_ups() const { return skill_ups_; }
    const std::map<std::string, Chain>& chains() const { return chains_; }
    std::map<std::string, Chain>& chains() { return chains_; }

    // Version 0, the pending growth, the chains with their stages (each stage with version 0).
    void save(quill::io::OStream& out) const;
    // Clears each map before reading it. A negative count (other than the -2 marker) fails the
    // stream; what was read before the failure stays.
    void read(quill::io::IStream& in);

private:
    const Skills* skills_;
    std::map<std::string, float> skill_ups_;
    std::map<std::string, Chain> chains_;
};

}  // namespace sun_vale
