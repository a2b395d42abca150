// The framework's message dialog: header, wrapped message, footer, up to two buttons, dragging, modal wait.
#pragma once

#include <cstdint>
#include <string>

#include "framework/widgets/button_listener.h"
#include "framework/widgets/widget.h"

namespace Brio {

class DialogButton;
class DialogListener;
class Font;
class Image;

// Labels of the two-button modes; the application may translate them before making dialogs.
extern std::u16string dialogYesLabel;
extern std::u16string dialogNoLabel;
extern std::u16string dialogOkLabel;
extern std::u16string dialogCancelLabel;

// The buttons are not children but top-level widgets kept directly in front of the dialog.
class Dialog : public Widget, public ButtonListener {
public:
    static constexpr int32_t kYesButtonId = 1000;
    static constexpr int32_t kNoButtonId = 1001;
    // The result while no button has been clicked.
    static constexpr int32_t kNoResult = 2147483647;

    enum ButtonMode { NoButtons = 0, YesNo = 1, OkCancel = 2, FooterButton = 3 };
    enum ColorIndex {
        DialogHeaderColor = 0,
        DialogLinesColor = 1,
        DialogFooterColor = 2,
        DialogButtonTextColor = 3,
        DialogButtonHiliteColor = 4,
        DialogBackgroundColor = 5,
        DialogOutlineColor = 6,
    };

    // Without a frame image the dialog draws a plain panel; without a button image its buttons
    // draw the bevel look with black labels. Mode 3 shows the footer on its one button.
    Dialog(Image* componentImage, Image* buttonImage, int32_t id, bool isModal, const std::u16string& header,
           const std::u16string& lines, const std::u16string& footer, int32_t buttonMode);
    ~Dialog() override;

    using Widget::MouseDown;
    using Widget::MouseUp;
    using Widget::Resize;

    void AddedToManager(WidgetManager* mgr) override;
    void RemovedFromManager(WidgetManager* mgr) override;
    void Draw(Graphics* g) override;
    void OrderChanged() override;
    // Colours 3 and 4 also become the label colours of both buttons.
    void SetColor(int32_t index, const Color& color) override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    void MouseDrag(int32_t x, int32_t y) override;

    virtual void SetButtonFont(Font* font);
    // Both keep a duplicate.
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    // The height the dialog needs at this width.
    virtual int32_t GetPreferredHeight(int32_t width);
    virtual bool IsModal() { return isModal; }
    // Runs the application's loop until a button is clicked or the dialog leaves the tree; then,
    // with autoKill, has the application kill it. Answers the clicked button's id or kNoResult.
    virtual int32_t WaitForResult(bool autoKill);

    void ButtonPressed(int32_t buttonId) override;
    void ButtonClicked(int32_t buttonId) override;
    using ButtonListener::ButtonPressed;

    DialogListener* dialogListener;
    Image* componentImage;
    DialogButton* yesButton = nullptr;
    DialogButton* noButton = nullptr;
    std::u16string header;
    std::u16string footer;
    std::u16string lines;
    int32_t buttonMode;
    Font* headerFont = nullptr;
    Font* linesFont = nullptr;
    int32_t textAlign = 0;
    int32_t lineSpacingOffset = 0;
    int32_t buttonHeight;
    Insets contentInsets;
    Insets backgroundInsets{24, 24, 24, 24};
    int32_t spaceAfterHeader = 10;
    bool dragging = false;
    int32_t dragX = 0;
    int32_t dragY = 0;
    int32_t id;
    bool isModal;
    int32_t result = kNoResult;
    int32_t buttonSpacing = 8;
    int32_t buttonSideInset = 0;

private:
    void EnsureFonts();
    void SetCursorId(int32_t cursorId);
};

}  // namespace Brio
