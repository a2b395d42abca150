// How the scene's dialog manager makes the adventure's dialog control without including the
// interface folder: the adventure's wiring (`wire_adventure`) sets the interface's maker.
#pragma once

#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "game_base/dialogs/dialog_page.h"
#include "game_base/logic/action.h"

namespace quill::kestrel_game::gui {
class DialogControl;
class DialogPageActionDispatcher;
class DialogResources;
class DialogSpotFactory;
}  // namespace quill::kestrel_game::gui

namespace quill::wander_trail {

// Takes the engine dialog control's construction arguments, in its order.
using WTDialogControlMaker = boost::function<boost::shared_ptr<kestrel_game::gui::DialogControl>(
    const boost::shared_ptr<kestrel_game::gui::DialogSpotFactory>& spot_factory,
    const boost::shared_ptr<kestrel_game::gui::DialogResources>& resources,
    const boost::shared_ptr<kestrel_game::gui::DialogPageActionDispatcher>& action_dispatcher,
    const std::string& dialog_path, const std::string& manager_id,
    const kestrel_game::logic::ActionListReader& read_actions,
    const kestrel_game::gui::DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page)>;

// The registered maker; empty before the interface registers one.
const WTDialogControlMaker& wt_dialog_control_maker();
void set_wt_dialog_control_maker(const WTDialogControlMaker& maker);

}  // namespace quill::wander_trail
