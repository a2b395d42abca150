// The dialog spot of kind "sv_tutorial_baloon": the engine's text balloon that a target command
// points at a farm object, its text naming that object through a placeholder.
#pragma once

#include <string>

#include "game_base/dialogs/dialog_page_baloon_spot.h"

namespace sun_vale {

class Game;

class SVDialogPageTutorialBaloonSpot : public quill::kestrel_game::gui::DialogPageBaloonSpot {
public:
    // `game` may be null: no target is found then.
    SVDialogPageTutorialBaloonSpot(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                                   quill::kestrel::Control* owner, const std::string& path,
                                   const std::string& manager_id, bool editable, Game* game,
                                   const std::string& tutorial_path);
    ~SVDialogPageTutorialBaloonSpot() override;

    // Points at the target's object and, for a named object ("%bug_name%", "%veg_name%",
    // "%product_name%"), replaces the placeholders with that one name; nothing when the object
    // does not exist.
    void on_command(const quill::kestrel_game::logic::Action& command) override;

private:
    Game* game_;
    std::string tutorial_path_;
};

}  // namespace sun_vale
