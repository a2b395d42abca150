// The adventure's dialog control: the least the scene's dialogs need of it so far (the engine's
// control, made with the same arguments); its skip-page cursor comes with the control's own work.
#pragma once

#include "game_base/dialogs/dialog_control.h"

namespace quill::wander_trail {

class WTDialogControl : public kestrel_game::gui::DialogControl {
public:
    using DialogControl::DialogControl;
};

}  // namespace quill::wander_trail
