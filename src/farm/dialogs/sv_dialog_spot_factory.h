// The farm's dialog spot kinds: their names, their commands with the parameters each reads, and
// the spots they make.
#pragma once

#include <string>

#include "game_base/dialogs/dialog_spot_factory.h"
#include "game_base/logic/action.h"

namespace sun_vale {

class Game;
class QuestDialogHost;

// The person and the say-balloon, made alike by every farm dialog's factory (the tutorial's too);
// null for another kind.
boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot> make_person_or_balloon_spot(
    const std::string& kind, const std::string& path, const std::string& manager_id, quill::kestrel::Control* owner,
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, bool editable, Game* game);

// Owned by the dialog screen's manager. The kinds whose spots are not built yet make nothing,
// so a page simply lacks them.
class SVDialogSpotFactory : public quill::kestrel_game::gui::DialogSpotFactory {
public:
    // `screen` and `game` may be null (a page without buttons that need them).
    SVDialogSpotFactory(const quill::kestrel_game::logic::ActionListReader& read_actions, Game* game,
                        QuestDialogHost* screen, const std::string& quest_path);

    boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot> create_spot(
        const std::string& kind, const std::string& path, const std::string& manager_id, quill::kestrel::Control* owner,
        const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, bool design_mode) override;
    // "string_button; buttons_baloon; person; sv_baloon; sv_fill_rect; sv_animation; sv_quest_result_spot".
    std::string spot_kinds() override;
    // Empty for a kind without commands.
    std::string command_kinds(const std::string& kind) override;
    // The command's parameters from its node, by the command word (the action's name).
    void read_command(quill::kestrel_game::logic::Action& command,
                      quill::kestrel::KestrelPropertyHolder& holder) override;

    const std::string& quest_path() const { return quest_path_; }

private:
    quill::kestrel_game::logic::ActionListReader read_actions_;
    QuestDialogHost* screen_;
    Game* game_;
    std::string quest_path_;
};

}  // namespace sun_vale
