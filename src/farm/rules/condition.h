// One requirement a decoration level, a global shop item or a perk level states, read from its
// node: a mark held (or not), the farm's best quality, a skill, the hero's or helper's level, a
// perk's level, the difficulty, items held or a decoration's level. Changing "type" in the
// designer switches which of the node's properties belong to the condition.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Game;

class Condition {
public:
    // Binds "type" of the node in the manager of that id; its handler runs at once.
    Condition(const std::string& path, Game* game, const std::string& manager_id);
    ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    void set_game(Game* game) { game_ = game; }
    Game* game() const { return game_; }

    // Whether the requirement holds for the game; false without a game.
    bool is_active() const;

    // Stores the type, binds the kind's properties and hides the others.
    void on_type_changed(const std::string& type);
    // A property of the key in the node is marked hidden from the designer (and never saved).
    void hide_property(const std::string& key);

    const std::string& path() const { return path_; }
    const std::string& type() const { return type_; }
    const std::string& name() const { return name_; }
    const std::string& location() const { return location_; }
    std::int32_t value() const { return value_; }
    bool have_skill() const { return have_skill_; }

private:
    void bind_text(const char* key, std::string* target);
    void bind_int(const char* key, std::int32_t* target);
    bool items_held() const;
    bool decoration_reached() const;
    bool perk_reached() const;

    std::string path_;
    std::string type_;
    std::string name_;
    std::string location_;
    std::int32_t value_ = 0;
    bool have_skill_ = false;
    Game* game_ = nullptr;
    std::string manager_id_;
    // Last, so its bindings go before the members they write.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale
