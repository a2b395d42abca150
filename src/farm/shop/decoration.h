// A decoration of a farm: levels the player buys, each with its art and its bonuses to the farm.
// So far the decoration reads its name, system flag, highest level and the bonuses of each level;
// its drawing on the field, shop entry and designer choosers join it with the shop.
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
namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Farm;
class Game;

// The node "root/locations/<location>/decorations/decoration.<n>" of the common document:
// "max_level", "name", "system"; each level "levels/level_<i>" lists "bonus_count" bonuses
// "bonus.<j>" with "name" and "bonus_value".
class Decoration : public quill::io::Object {
public:
    struct LevelBonus {
        std::string name;
        float value = 0.0f;
    };

    // For the object factory: the farm calls set_game after loading.
    Decoration();
    Decoration(const std::string& path, const std::string& location, Game* game);
    ~Decoration() override;
    Decoration(const Decoration&) = delete;
    Decoration& operator=(const Decoration&) = delete;

    // Stores the game and binds the node again; the level stays.
    void set_game(Game* game);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const std::string& location() const { return location_; }
    std::int32_t level() const { return level_; }
    std::int32_t max_level() const { return max_level_; }
    bool is_system() const { return system_; }
    bool can_raise() const { return level_ < max_level_; }
    // The level becomes l; the farm rebuilds its bonuses afterwards.
    void set_level(std::int32_t level);
    // Adds the level's bonuses of the farm's seven kinds to its bonus record.
    void add_level_bonuses(std::int32_t level, Farm& farm) const;
    const std::vector<LevelBonus>& level_bonuses(std::int32_t level) const;

    // The render of the current level's art
    // "data/game/farms/a3d/<location>/decoration/<name>/<name>_<level>.a3d", made again when the
    // level changed; empty without a name.
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> current_art();

    // Version 0, level, location, path.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void bind();
    void set_max_level(std::int32_t max_level);

    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::map<std::int32_t, std::shared_ptr<quill::kestrel::KestrelPropertyHolder>> level_holders_;
    std::map<std::int32_t, std::vector<LevelBonus>> bonuses_;
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> art_;
    std::string art_path_;
    std::string name_;
    std::string location_;
    std::string path_;
    std::int32_t level_ = 0;
    std::int32_t max_level_ = 0;
    bool system_ = false;
    Game* game_ = nullptr;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Decoration, "class quill::sun_vale::Decoration")
