// A perk of the hero or the helper, made from its catalogue node "root/game/perks/perk.<n>":
// levels 0 to "levels_count", each with bonuses that add to the game's bonus totals and
// conditions that must hold before the perk may rise to it. Only the level is saved; the rest
// comes from the catalogue when the game binds the perk.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Condition;
class Game;
class PerkBonus;

class Perk : public quill::io::Object {
public:
    using Substitutions = std::map<std::u16string, std::u16string>;

    struct LevelData {
        std::vector<boost::shared_ptr<PerkBonus>> bonuses;
        std::vector<boost::shared_ptr<Condition>> conditions;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };
    using Levels = std::map<std::int32_t, boost::shared_ptr<LevelData>>;

    // For the object factory: no path, no holder, no levels.
    Perk();
    // Holds the node in the common document; nothing is read until the game binds the perk.
    explicit Perk(const std::string& path);
    ~Perk() override;
    Perk(const Perk&) = delete;
    Perk& operator=(const Perk&) = delete;

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    std::int32_t level() const { return level_; }
    // Sets the level as a loaded profile would, kept within the levels the catalogue has.
    void set_level(std::int32_t level);
    std::int32_t levels_count() const { return levels_count_; }
    bool is_helper_perk() const { return helper_perk_; }
    bool has_common_desc() const { return common_desc_; }
    const Levels& levels() const { return levels_; }

    // Bonuses created afterwards take the game.
    void set_game(Game* game) { game_ = game; }
    Game* game() const { return game_; }
    // Reads the catalogue node when a game is set: name, levels with their bonuses and
    // conditions, the helper flag and the description mode.
    void rebind();
    // A new career starts at level 0.
    void reset_level() { level_ = 0; }
    // Drops the level records (their bonuses point at the game that ends).
    void clear_levels() { levels_.clear(); }

    // Every condition of the level holds; none counts as met.
    bool level_conditions_met(std::int32_t level) const;
    // Below "levels_count" and the next level's conditions hold.
    bool can_level_up() const { return level_ < levels_count_ && level_conditions_met(level_ + 1); }
    // One level more, below the top only, applying the new level's bonuses; the caller has
    // asked can_level_up.
    void level_up();
    // Applies the bonuses of levels 0 to the current one to the game's fresh totals.
    void apply_all_bonuses() const;

    // "root/perks/<name>/@name"; empty for a nameless perk at its top level.
    std::string name_text_key() const;
    // "root/perks/<name>/@desc", or "root/perks/<name>_<level>/@desc" without a common
    // description; empty for a nameless perk, or for the next level at the top level.
    std::string desc_text_key(bool next_level) const;
    // "data/perks/<name>" of the group "common".
    std::string image_path() const { return "data/perks/" + name_; }
    // "%<kind>%" with the sums of the bonuses of the levels shown (the next or the current,
    // from level 0 when asked), and "%level%" with the level shown.
    void fill_substitutions(Substitutions& substitutions, bool next_level, bool from_level_zero) const;

    void on_levels_count_changed(std::int32_t count);
    void on_bonus_count_changed(std::int32_t level, std::int32_t count);
    void on_condition_count_changed(std::int32_t level, std::int32_t count);

    // Version 0, then the level.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void bind_properties();
    // A saved or designer-set level beyond the catalogue would leave levels without records.
    void clamp_level();

    std::string path_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::string name_;
    Levels levels_;
    std::int32_t levels_count_ = 0;
    std::int32_t level_ = 0;
    bool helper_perk_ = false;
    Game* game_ = nullptr;
    bool common_desc_ = true;
    // The catalogue has been read, so levels_count is known.
    bool bound_ = false;
};

}  // namespace sun_vale
QUILL_TYPE_NAME(sun_vale::Perk, "class quill::sun_vale::Perk")
