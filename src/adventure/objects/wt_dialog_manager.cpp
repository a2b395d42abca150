// The adventure's dialog control for the scene's dialogs.
#include "adventure/objects/wt_dialog_manager.h"

#include "adventure/objects/wt_dialog_control_creator.h"
#include "game_base/dialogs/dialog_control.h"

namespace quill::wander_trail {

// Chooses at each call who builds a dialog's control. The registered maker is looked up afresh, so
// one set after this manager was constructed still takes effect, and both routes receive the same
// arguments in the same order.
boost::shared_ptr<kestrel_game::gui::DialogControl> WTDialogManager::create_control(
    const boost::shared_ptr<kestrel_game::gui::DialogSpotFactory>& spot_factory,
    const boost::shared_ptr<kestrel_game::gui::DialogResources>& resources,
    const boost::shared_ptr<kestrel_game::gui::DialogPageActionDispatcher>& action_dispatcher,
    const std::string& dialog_path, const std::string& manager_id,
    const kestrel_game::logic::ActionListReader& read_actions,
    const kestrel_game::gui::DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page) {
    if (const WTDialogControlMaker& maker = wt_dialog_control_maker())
        return maker(spot_factory, resources, action_dispatcher, dialog_path, manager_id, read_actions, play_sound,
                     design_mode, start_page);
    // The base is named explicitly because an unqualified call would be virtual and enter this
    // override again without end.
    return DialogManager::create_control(spot_factory, resources, action_dispatcher, dialog_path, manager_id,
                                         read_actions, play_sound, design_mode, start_page);
}

}  // namespace quill::wander_trail
