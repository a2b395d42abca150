// The farm's dialog control: the engine's, as the farm's dialog manager makes it.
#pragma once

#include "game_base/dialogs/dialog_control.h"

namespace sun_vale {

class SVDialogControl : public quill::kestrel_game::gui::DialogControl {
public:
    using DialogControl::DialogControl;

    void advance(float seconds) override { DialogControl::advance(seconds); }
};

}  // namespace sun_vale
