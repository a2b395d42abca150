// Registers the adventure's dialog control with the scenes' dialog managers before main.
#include "adventure/interface/wt_dialog_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/objects/wt_dialog_control_creator.h"

namespace quill::wander_trail {

namespace {

struct WTDialogControlRegistration {
    WTDialogControlRegistration() {
        set_wt_dialog_control_maker(
            [](const boost::shared_ptr<kestrel_game::gui::DialogSpotFactory>& spot_factory,
               const boost::shared_ptr<kestrel_game::gui::DialogResources>& resources,
               const boost::shared_ptr<kestrel_game::gui::DialogPageActionDispatcher>& action_dispatcher,
               const std::string& dialog_path, const std::string& manager_id,
               const kestrel_game::logic::ActionListReader& read_actions,
               const kestrel_game::gui::DialogPage::SoundPlayer& play_sound, bool design_mode,
               int start_page) -> boost::shared_ptr<kestrel_game::gui::DialogControl> {
                return boost::make_shared<WTDialogControl>(spot_factory, resources, action_dispatcher, dialog_path,
                                                           manager_id, read_actions, play_sound, design_mode,
                                                           start_page);
            });
    }
};

const WTDialogControlRegistration wt_dialog_control_registration;

}  // namespace

}  // namespace quill::wander_trail
