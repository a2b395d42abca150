// The farm's controls for the dialog spots.
#include "farm/hud/sv_dialog_views.h"

#include "farm/hud/sv_string_button.h"

namespace sun_vale {

// Supplies the dialogs with the farm's string buttons, putting itself in place as the current
// creator when built.
SVDialogViews::SVDialogViews() { set_dialog_views(this); }

SVDialogViews::~SVDialogViews() {
    // A creator registered later must stay in place when this one goes.
    if (dialog_views() == this) set_dialog_views(nullptr);
}

std::shared_ptr<quill::kestrel_game::gui::ButtonWithSpots> SVDialogViews::make_string_button(
    quill::kestrel::Control* parent, const std::string& style_path, const std::string& manager_id,
    const std::u16string& caption) {
    auto button = std::make_shared<SVStringButton>(parent, style_path, manager_id, caption, true);
    // The button takes its size from its own spots.
    button->set_dimensions(button->spots_size());
    return button;
}

void SVDialogViews::set_caption(quill::kestrel_game::gui::ButtonWithSpots& button, const std::u16string& caption) {
    // A button of another type is left as it is.
    if (auto* string_button = dynamic_cast<SVStringButton*>(&button)) string_button->set_caption(caption);
}

}  // namespace sun_vale
