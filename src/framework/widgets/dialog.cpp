// The message dialog: its buttons beside it in the tree, layout, drawing, dragging and the modal wait.
#include "framework/widgets/dialog.h"

#include "framework/fonts/sys_font.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/dialog_button.h"
#include "framework/widgets/dialog_listener.h"
#include "framework/widgets/widget_manager.h"

namespace Brio {

// Builds a message box whose buttons are separate widgets beside it in the manager, not inside it.
// The dialog therefore passes on to them its adding, removal, reordering, resizing and label
// colours. Their clicks come back through ButtonClicked, which stores the button id in result and
// tells the listener; a stored result ends the loop in WaitForResult. GetPreferredHeight, Resize
// and Draw repeat the same spacing sums and must change together. The labels here are copied at
// construction, so a change reaches only dialogs made later.
std::u16string dialogYesLabel = u"YES";
std::u16string dialogNoLabel = u"NO";
std::u16string dialogOkLabel = u"OK";
std::u16string dialogCancelLabel = u"CANCEL";

namespace {

// The framework-wide defaults. A dialog works on its own copy, so one dialog's choices (black
// labels without a button image) never reach the next.
const int32_t kDialogDefaultColors[7][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255},
                                            {255, 255, 255}, {80, 80, 80},  {255, 255, 255}};

// Null when there is no process host. The constructor asks once, so a dialog keeps the listener it
// found then.
DialogListener* ProcessDialogListener() {
    ImageHost* host = ImageHost::GetProcessHost();
    return host ? host->GetDialogListener() : nullptr;
}

}  // namespace

// noButton exists only together with yesButton, which is why the layout code tests yesButton
// first. Modes other than the three handled here get no button. Without a button image the buttons
// are 24 pixels high.
Dialog::Dialog(Image* frameImage, Image* buttonImage, int32_t dialogId, bool modal, const std::u16string& headerText,
               const std::u16string& linesText, const std::u16string& footerText, int32_t mode)
    : dialogListener(ProcessDialogListener()),
      componentImage(frameImage),
      header(headerText),
      footer(footerText),
      lines(linesText),
      buttonMode(mode),
      buttonHeight(buttonImage ? buttonImage->GetHeight() : 24),
      id(dialogId),
      isModal(modal) {
    hasTransparencies = true;
    hasAlpha = true;
    if (mode == YesNo || mode == OkCancel) {
        yesButton = new DialogButton(buttonImage, kYesButtonId, this);
        noButton = new DialogButton(buttonImage, kNoButtonId, this);
        yesButton->label = mode == YesNo ? dialogYesLabel : dialogOkLabel;
        noButton->label = mode == YesNo ? dialogNoLabel : dialogCancelLabel;
    } else if (mode == FooterButton) {
        yesButton = new DialogButton(buttonImage, kYesButtonId, this);
        // The footer text becomes the button's label, so measuring and drawing both leave out the
        // footer line in this mode.
        yesButton->label = footer;
    }
    int32_t table[7][3];
    for (int i = 0; i < 7; ++i) {
        for (int c = 0; c < 3; ++c) table[i][c] = kDialogDefaultColors[i][c];
    }
    if (!buttonImage) {
        // Labels on the plain bevel buttons are black.
        for (int c = 0; c < 3; ++c) table[DialogButtonTextColor][c] = table[DialogButtonHiliteColor][c] = 0;
    }
    SetColorsRGB(table, 7);
}

// The dialog owns its buttons and both fonts, but not the images it was given.
Dialog::~Dialog() {
    // Each button leaves the tree as it is deleted.
    delete yesButton;
    delete noButton;
    delete headerFont;
    delete linesFont;
}

void Dialog::SetCursorId(int32_t cursorId) {
    if (ImageHost* app = ImageHost::GetProcessHost()) app->SetCursorId(cursorId);
}

// Runs before each measuring or drawing, so a font reset to null comes back as the default. The
// header font also serves the footer.
void Dialog::EnsureFonts() {
    if (!headerFont)
        headerFont = new SysFont(ImageHost::GetProcessHost(), "Arial Unicode MS", 14, 0, false, false, false);
    if (!linesFont)
        linesFont = new SysFont(ImageHost::GetProcessHost(), "Arial Unicode MS", 12, 0, false, false, false);
}

void Dialog::AddedToManager(WidgetManager* mgr) {
    Widget::AddedToManager(mgr);
    if (yesButton) mgr->AddWidget(yesButton);
    if (noButton) mgr->AddWidget(noButton);
}

// The buttons are only taken out of the manager, not deleted, so they are still there if the
// dialog is added again.
void Dialog::RemovedFromManager(WidgetManager* mgr) {
    Widget::RemovedFromManager(mgr);
    if (yesButton) mgr->RemoveWidget(yesButton);
    if (noButton) mgr->RemoveWidget(noButton);
}

// Raising the dialog alone could cover its sibling buttons, so each is put back in front of it.
// Before the dialog has a manager there is nothing to order.
void Dialog::OrderChanged() {
    if (!manager) return;
    if (yesButton) manager->PlaceInFront(yesButton, this);
    if (noButton) manager->PlaceInFront(noButton, this);
}

void Dialog::SetColor(int32_t index, const Color& color) {
    Widget::SetColor(index, color);
    // Only the two button text colours are passed on; for example, DialogButtonHiliteColor becomes
    // the buttons' HoverLabelColor. Any other index gives -1 and stays with the dialog.
    const int32_t buttonIndex = index == DialogButtonTextColor     ? ButtonWidget::LabelColor
                                : index == DialogButtonHiliteColor ? ButtonWidget::HoverLabelColor
                                                                   : -1;
    if (buttonIndex < 0) return;
    if (yesButton) yesButton->SetColor(buttonIndex, color);
    if (noButton) noButton->SetColor(buttonIndex, color);
}

void Dialog::SetButtonFont(Font* font) {
    // Each button duplicates the font, so the caller keeps its own.
    if (yesButton) yesButton->SetFont(font);
    if (noButton) noButton->SetFont(font);
}

void Dialog::SetHeaderFont(Font* font) {
    delete headerFont;
    headerFont = font ? font->Duplicate() : nullptr;
}

void Dialog::SetLinesFont(Font* font) {
    delete linesFont;
    linesFont = font ? font->Duplicate() : nullptr;
}

// Adds up the parts Draw will show for a total width w. The flag drawn makes the gap before a part
// depend on something standing above it: with zero insets and 24-pixel buttons, buttons alone need
// 24 + 8 = 32, and below other text 8 + 24 + 8 = 40.
int32_t Dialog::GetPreferredHeight(int32_t w) {
    EnsureFonts();
    const Insets& ci = contentInsets;
    const Insets& bi = backgroundInsets;
    int32_t h = ci.top + ci.bottom + bi.top + bi.bottom;
    bool drawn = false;
    if (!header.empty()) {
        h += headerFont->GetHeight() - headerFont->GetAscentPadding();
        drawn = true;
    }
    if (!lines.empty()) {
        if (drawn) h += spaceAfterHeader;
        Graphics measure;
        measure.SetFont(linesFont);
        // The wrap width, including the 4 pixels for a 2-pixel margin on each side, must equal the
        // one in Draw; otherwise the text could break into a different number of lines than was
        // measured.
        h += MeasureWrappedTextHeight(&measure, w - bi.left - bi.right - ci.left - ci.right - 4, lines,
                                      linesFont->GetLineSpacing() + lineSpacingOffset);
        drawn = true;
    }
    if (!footer.empty() && buttonMode != FooterButton) {
        if (drawn) h += 8;
        h += headerFont->GetLineSpacing();
        drawn = true;
    }
    if (yesButton) {
        if (drawn) h += 8;
        h += buttonHeight + 8;
    }
    return h;
}

void Dialog::Resize(int32_t nx, int32_t ny, int32_t nw, int32_t nh) {
    Widget::Resize(nx, ny, nw, nh);
    if (!yesButton) return;
    const Insets& ci = contentInsets;
    const Insets& bi = backgroundInsets;
    // The buttons are the dialog's siblings: their positions are in the parent's coordinates.
    const int32_t by = ny + nh - bi.bottom - ci.bottom - buttonHeight;
    if (noButton) {
        // With zero insets, nw 300, side inset 10 and spacing 10, each button is (300 - 20 - 10) /
        // 2 = 135 wide: the first starts at nx + 10, the second at nx + 155. An odd remainder
        // leaves one pixel unused at the right.
        const int32_t bw = (nw - 2 * buttonSideInset - bi.right - ci.right - ci.left - bi.left - buttonSpacing) / 2;
        const int32_t bx = nx + ci.left + bi.left + buttonSideInset;
        yesButton->Resize(bx, by, bw, buttonHeight);
        noButton->Resize(bx + bw + buttonSpacing, by, bw, buttonHeight);
    } else {
        // A single button spans the whole content width and ignores buttonSideInset.
        yesButton->Resize(nx + ci.left + bi.left, by, nw - ci.left - bi.left - bi.right - ci.right, buttonHeight);
    }
}

void Dialog::Draw(Graphics* g) {
    EnsureFonts();
    const Insets& ci = contentInsets;
    const Insets& bi = backgroundInsets;
    const Rect box(ci.left, ci.top, width - ci.left - ci.right, height - ci.top - ci.bottom);
    if (componentImage) {
        g->DrawImageGrid(componentImage, box);
    } else {
        g->SetColor(GetColorOr(DialogOutlineColor, Color::White));
        // The plain frame uses fixed margins instead of the insets, leaving room for the shadow.
        // At width 200 the face covers columns 13 to 186 and the shadow columns 188 to 199.
        g->DrawRect(12, 12, width - 25, height - 25);
        g->SetColor(GetColorOr(DialogBackgroundColor, Color(80, 80, 80)));
        g->FillRect(13, 13, width - 26, height - 26);
        // A translucent shadow at the right and bottom.
        g->SetColor(Color(0, 0, 0, 128));
        // This strip ends at height - 12, where the bottom one begins, so the translucent corner
        // is not darkened twice.
        g->FillRect(width - 12, 24, 12, height - 36);
        g->FillRect(24, height - 12, width - 24, 12);
    }
    int32_t ty = ci.top + bi.top;
    if (!header.empty()) {
        // From here ty is a text baseline, not a top edge.
        ty += headerFont->GetAscent() - headerFont->GetAscentPadding();
        g->SetFont(headerFont);
        g->SetColor(GetColor(DialogHeaderColor));
        DrawCenteredLine(g, ty, header);
        // Goes from the baseline back to the top and past the header. With ascent 12, padding 2,
        // height 16 and a gap of 10, ty goes from 0 to 10 and then to 24, the same 16 - 2 + 10
        // that GetPreferredHeight adds.
        ty = ty - headerFont->GetAscent() + headerFont->GetHeight() + spaceAfterHeader;
    }
    g->SetFont(linesFont);
    g->SetColor(GetColor(DialogLinesColor));
    // The rectangle's height is 0 because the text sets its own extent; the returned value moves
    // ty on to the footer.
    ty += DrawWrappedText(g, Rect(ci.left + bi.left + 2, ty, width - bi.right - ci.left - bi.left - ci.right - 4, 0),
                          lines, linesFont->GetLineSpacing() + lineSpacingOffset, textAlign);
    if (!footer.empty() && buttonMode != FooterButton) {
        ty += headerFont->GetLineSpacing() + 8;
        g->SetFont(headerFont);
        g->SetColor(GetColor(DialogFooterColor));
        DrawCenteredLine(g, ty, footer);
    }
}

void Dialog::MouseDown(int32_t mx, int32_t my, int32_t /*button*/, int32_t clickCount) {
    // Only a single click starts a drag. The point kept is relative to the dialog, as MouseDrag
    // expects.
    if (clickCount != 1) return;
    SetCursorId(ImageHost::kCursorDragging);
    dragging = true;
    dragX = mx;
    dragY = my;
}

void Dialog::MouseUp(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/, int32_t /*clickCount*/) {
    if (!dragging) return;
    SetCursorId(ImageHost::kCursorArrow);
    dragging = false;
}

void Dialog::MouseDrag(int32_t mx, int32_t my) {
    if (!dragging || !manager) return;
    // The dialog stays inside the manager's area, give or take 8 pixels.
    int32_t nx = x + mx - dragX;
    int32_t ny = y + my - dragY;
    if (nx < -8) nx = -8;
    // Tested after the left limit, so it wins for a dialog too wide for both: width 900 in an area
    // of 800 ends at -92.
    if (nx + width > manager->width + 8) nx = manager->width - width + 8;
    if (ny < -8) ny = -8;
    if (ny + height > manager->height + 8) ny = manager->height - height + 8;
    // The grab point follows the limits and keeps 8 pixels inside the dialog.
    dragX = mx + x - nx;
    dragY = my + y - ny;
    // At a limit the grab point shifts: with x 500, dragX 20 and mx 40, nx is cut from 520 to 508
    // and dragX becomes 32, still under the mouse. The clamps then apply to that value.
    if (dragX < 8) dragX = 8;
    if (dragX > width - 9) dragX = width - 9;
    if (dragY < 8) dragY = 8;
    if (dragY > height - 9) dragY = height - 9;
    // Moving comes last, since the grab point is worked out from the old x and y.
    Move(nx, ny);
}

// Runs application steps from inside the call until a button is clicked, the dialog leaves its
// manager or the host ends the stepping. In the last two cases, or without a host, the answer can
// be kNoResult. result is not reset here, so a dialog already answered returns at once.
int32_t Dialog::WaitForResult(bool autoKill) {
    ImageHost* app = ImageHost::GetProcessHost();
    while (app && manager && result == kNoResult && app->UpdateAppStep(nullptr)) {
    }
    // Read first: killing may delete the dialog.
    const int32_t answer = result;
    // Happens even when the wait ended without an answer.
    if (autoKill && app) app->KillDialog(id);
    return answer;
}

void Dialog::ButtonPressed(int32_t buttonId) {
    if (buttonId != kYesButtonId && buttonId != kNoButtonId) return;
    if (dialogListener) dialogListener->DialogButtonPressed(id, buttonId);
}

void Dialog::ButtonClicked(int32_t buttonId) {
    if (buttonId != kYesButtonId && buttonId != kNoButtonId) return;
    // Stored before the listener is told, so the answer is already in place during the callback
    // and also counts when there is no listener. The single footer button reports kYesButtonId.
    result = buttonId;
    if (dialogListener) dialogListener->DialogButtonClicked(id, buttonId);
}

}  // namespace Brio
