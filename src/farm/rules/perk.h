// A perk of the player or the helper, made from its node "root/game/perks/perk.<n>": its name,
// its level and highest level, whether it is the helper's, and the bonuses of its levels. The
// least the running game asks; the perk screens and the perks' own effects join it later.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Game;
struct GameBonuses;

class Perk {
public:
    // Reads "name" (the node's last part), "max_level" (1) and "helper" (false) of the node.
    explicit Perk(const std::string& path);
    virtual ~Perk();

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    std::int32_t level() const { return level_; }
    void set_level(std::int32_t level) { level_ = level; }
    std::int32_t max_level() const { return max_level_; }
    bool is_helper() const { return helper_; }
    // Whether the next level's conditions hold; none are read yet, so they always do.
    virtual bool next_level_conditions_hold() const { return true; }
    // Below its highest level and its next level's conditions hold.
    bool can_rise() const { return level_ < max_level_ && next_level_conditions_hold(); }

    // One level more, below the highest only; an attached game takes the new bonuses at once.
    void raise();
    // "root/perks/" + name + "/@name" and "/@desc" in the skin; the icon "data/perks/" + name.
    std::string name_key() const { return "root/perks/" + name_ + "/@name"; }
    std::string description_key() const { return "root/perks/" + name_ + "/@desc"; }
    std::string icon_path() const { return "data/perks/" + name_; }
    // "%int%" and "%float%" become the next level's "int" and "float" values.
    void fill_placeholders(std::map<std::u16string, std::u16string>& placeholders) const;

    // Adds, for every level reached, "level.<n>/bonus" (a key) with its "int" and "float" values.
    void add_bonuses(GameBonuses& bonuses) const;
    void attach(Game* game) { game_ = game; }
    void detach() { game_ = nullptr; }
    Game* game() const { return game_; }
    // Starts what the perk does for the attached game; nothing yet.
    void start_effects() {}
    // Back to level 0, as a new profile has it.
    void clear() { level_ = 0; }

    // Version 0 and the level.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    std::string path_;
    std::string name_;
    std::int32_t level_ = 0;
    std::int32_t max_level_ = 1;
    bool helper_ = false;
    Game* game_ = nullptr;
};

}  // namespace sun_vale
