// The farm's controls for the dialog spots: the string buttons of the buttons balloons.
#pragma once

#include "farm/dialogs/dialog_views.h"

namespace sun_vale {

// Registers itself while it lives (unless another creator took its place).
class SVDialogViews : public DialogViews {
public:
    SVDialogViews();
    ~SVDialogViews() override;
    SVDialogViews(const SVDialogViews&) = delete;
    SVDialogViews& operator=(const SVDialogViews&) = delete;

    std::shared_ptr<quill::kestrel_game::gui::ButtonWithSpots> make_string_button(
        quill::kestrel::Control* parent, const std::string& style_path, const std::string& manager_id,
        const std::u16string& caption) override;
    void set_caption(quill::kestrel_game::gui::ButtonWithSpots& button, const std::u16string& caption) override;
};

}  // namespace sun_vale
