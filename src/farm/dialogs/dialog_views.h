// What the dialog spots show without knowing the GUI: the farm's string buttons of a buttons
// balloon. The farm's GUI implements the creator and registers it at start-up; without one a
// balloon has no buttons.
#pragma once

#include <memory>
#include <string>

#include "game_base/gui/button_with_spots.h"

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class DialogViews {
public:
    virtual ~DialogViews();

    // A string button added to the parent, laid out from the style node of the manager, showing
    // the caption as it is, bound to no property holder and with the default click sounds. It
    // takes the size of its spots.
    virtual std::shared_ptr<quill::kestrel_game::gui::ButtonWithSpots> make_string_button(
        quill::kestrel::Control* parent, const std::string& style_path, const std::string& manager_id,
        const std::u16string& caption) = 0;
    // The caption of a button made above.
    virtual void set_caption(quill::kestrel_game::gui::ButtonWithSpots& button, const std::u16string& caption) = 0;
};

// The registered creator, or null.
DialogViews* dialog_views();
// Registers the creator (null unregisters); the caller keeps it alive while registered.
void set_dialog_views(DialogViews* views);

}  // namespace sun_vale
