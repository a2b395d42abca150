// The trophies of one player profile, read from the "trophy" document. A trophy has levels 0 to
// its "max_level"; each level names conditions that must all hold to reach it and bonuses that
// join the game's bonus record from then on.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Game;
class GameHost;

class Trophy : public quill::io::Object {
public:
    using Placeholders = std::map<std::u16string, std::u16string>;

    struct LevelTable {
        // Entry name (number suffix kept) to its value as text.
        quill::kestrel_game::logic::Action entries;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };
    using LevelTables = std::map<std::int32_t, LevelTable>;

    // For the object factory: no node is read.
    Trophy();
    Trophy(const std::string& name, const std::string& path, const std::string& manager_id);
    ~Trophy() override;

    // Binds the node's "max_level" and "enabled".
    void load();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    std::int32_t level() const { return level_; }
    std::int32_t max_level() const { return max_level_; }
    bool is_enabled() const { return enabled_; }
    const LevelTables& level_conditions() const { return level_conditions_; }
    const LevelTables& level_bonuses() const { return level_bonuses_; }

    // Enabled, below its highest level, and every condition of the next level holds.
    bool can_advance(Game* game) const;
    // Rises a level when it can, then applies the bonuses of the level it stands on.
    void advance(Game* game);
    void apply_level_bonuses(std::int32_t level, Game* game) const;

    // "%count%": the player's count and the target of the next level's last counted condition.
    const Placeholders& progress_placeholders(GameHost* session);
    // "%bonus_percent%": every bonus of levels 0 to the current one, in whole hundredths.
    const Placeholders& bonus_placeholders();

    // Version 0, name, path, manager id, level; the tables come from the document again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void on_max_level(std::int32_t count);
    void on_level_conditions(std::int32_t level, const std::string& text);
    void on_level_bonuses(std::int32_t level, const std::string& text);
    bool condition_holds(const std::string& kind, const std::string& value, Game* game) const;

    std::string name_;
    std::int32_t level_ = 0;
    std::int32_t max_level_ = 0;
    std::map<std::int32_t, std::shared_ptr<quill::kestrel::KestrelPropertyHolder>> level_text_holders_;
    LevelTables level_conditions_;
    LevelTables level_bonuses_;
    std::string path_;
    std::string manager_id_;
    bool enabled_ = true;
    Placeholders progress_placeholders_;
    Placeholders bonus_placeholders_;
    // Last, so its bindings go before the tables they fill.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

// Trophies stand in the order of their names (equal names in the order they came), so the first
// trophy ready, the field's trophy buttons, the bonus record and the saved record come out alike
// in every run, whatever order the trophies were made in.
class TrophyManager : public quill::io::Object {
public:
    using Trophies = std::vector<boost::shared_ptr<Trophy>>;

    // For the object factory: nothing is read.
    TrophyManager();
    // Binds the list's "trophys" at once.
    TrophyManager(const std::string& path, const std::string& manager_id);
    ~TrophyManager() override;
    TrophyManager(const TrophyManager&) = delete;
    TrophyManager& operator=(const TrophyManager&) = delete;

    void load();
    const Trophies& trophies() const { return trophies_; }

    // Version 0, path, manager id, then the trophies as shared objects. Reading keeps the saved
    // trophies with their levels, whatever the document lists now, in name order whatever order
    // the record holds them in.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void on_trophy_list(const std::string& text);
    void add(const boost::shared_ptr<Trophy>& trophy);

    std::string path_;
    std::string manager_id_;
    Trophies trophies_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Trophy, "class quill::sun_vale::Trophy")
QUILL_TYPE_NAME(sun_vale::TrophyManager, "class quill::sun_vale::TrophyManager")
