// The dialog manager of an adventure scene: the engine's manager, making the adventure's dialog
// control to show a dialog.
#pragma once

#include "game_base/dialogs/dialog_manager.h"

namespace quill::wander_trail {

// Keeps no state of its own: what a dialog shows comes from the engine manager and the control.
class WTDialogManager : public kestrel_game::gui::DialogManager {
public:
    using DialogManager::DialogManager;

    // The adventure's control from exactly these arguments, through the maker the interface
    // registers; the engine's control while none is registered.
    boost::shared_ptr<kestrel_game::gui::DialogControl> create_control(
        const boost::shared_ptr<kestrel_game::gui::DialogSpotFactory>& spot_factory,
        const boost::shared_ptr<kestrel_game::gui::DialogResources>& resources,
        const boost::shared_ptr<kestrel_game::gui::DialogPageActionDispatcher>& action_dispatcher,
        const std::string& dialog_path, const std::string& manager_id,
        const kestrel_game::logic::ActionListReader& read_actions,
        const kestrel_game::gui::DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page) override;
};

}  // namespace quill::wander_trail
