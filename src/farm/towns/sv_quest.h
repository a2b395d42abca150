// The game's quest: bound to the location it was made at, tested by the game's conditions,
// updated only in its town's current group, and when done it ends its sub-quests and hands back
// the talker animations no other open quest needs.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <set>
#include <string>

#include "game_base/quests/properties_base_quest.h"

namespace sun_vale {

class Game;

// Where the talkers of quest dialogs lie.
constexpr char kQuestTalkerFolder[] = "data/game/towns/quests/quest_a3d_talker/";

class SVQuest : public quill::kestrel::properties_quests::PropertiesBaseQuest {
public:
    explicit SVQuest(Game& game);
    ~SVQuest() override;

    // Version 1 and the location; a version-0 record keeps the location of construction.
    void write(quill::io::OStream& out) const override;
    void read(quill::io::IStream& in) override;
    // The "title_text" property: by default the quest header of its own path (with "own_title")
    // or of its top-level quest.
    void on_loaded() override;
    // Done: the talkers are handed back, then every sub-quest is set done.
    void on_quest_status_changed() override;
    bool try_condition(const quill::kestrel_game::logic::Action& conditions,
                       quill::kestrel::properties_quests::PropertiesBaseQuest& quest) override;
    // The quest's group is the current group of the current town's manager.
    bool is_current_quest() override;

    Game& game() const { return *game_; }
    const std::string& location() const { return location_; }

private:
    void hand_back_talkers();

    Game* game_;
    std::string location_;
};

class SVQuestBuilder : public quill::kestrel::properties_quests::PropertiesBaseQuestBuilder {
public:
    explicit SVQuestBuilder(Game& game) : game_(&game) {}
    boost::shared_ptr<quill::kestrel::properties_quests::PropertiesBaseQuest> create() override;

private:
    Game* game_;
};

// The file names of a person's talker animations: "<person>.a3d", then every file of the talker
// folder named "<person>_*.a3d" (archives first, then the disk), in lower case; sorted, once each.
std::set<std::string> talker_animation_names(const std::string& person);

}  // namespace sun_vale
