// The framework's single-line text field: caret, selection, scrolling, password mask, limits, clipboard, undo.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/widgets/widget.h"

namespace Brio {

class EditListener;
class Font;

// Caret, selection, hit tests, scrolling and copying use the display text (the mask characters
// of a password field); editing, the limits and the listener use the text itself.
class EditWidget : public Widget {
public:
    enum ColorIndex {
        EditBackgroundColor = 0,
        EditOutlineColor = 1,
        EditTextColor = 2,
        EditHiliteColor = 3,
        EditHiliteTextColor = 4,
    };

    EditWidget(int32_t id, EditListener* listener);
    ~EditWidget() override;

    using Widget::MouseDown;
    using Widget::MouseUp;
    using Widget::Resize;

    // A partial mark over an opaque background, a full one otherwise.
    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics* g) override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;
    bool WantsFocus() override { return true; }
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char16_t ch) override;
    void KeyDown(int32_t key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    void MouseDrag(int32_t x, int32_t y) override;

    // One key (key code, or 0 with a typed character) applied to the text.
    virtual void ProcessKey(int32_t key, char16_t ch);
    // Selects the word at the caret.
    virtual void HiliteWord();
    // Keeps duplicates of both fonts; checkFont (may be null) also limits the text's width.
    virtual void SetFont(Font* font, Font* checkFont);
    // Selects the whole new text with the caret at its end.
    virtual void SetText(const std::u16string& text, bool resetScroll);
    // Latin letters, digits, the Cyrillic letters U+0410 to U+044F and '_'.
    virtual bool IsPartOfWord(char16_t ch);
    // The caret index nearest to x (widget-relative); y is not used.
    virtual int32_t GetCharAt(int32_t x, int32_t y);
    // Scrolls so that the caret is visible, by 10 characters at a time with bigJump.
    virtual void FocusCursor(bool bigJump);

    // The text must also fit limit pixels in font (limit 0 or less: maxPixels). Keeps a duplicate.
    void AddWidthCheckFont(Font* font, int32_t limit);
    void ClearWidthCheckFonts();
    void EnforceMaxPixels();
    const std::u16string& GetDisplayText();

    int32_t id;
    std::u16string text;
    std::u16string maskedText;
    Font* font = nullptr;
    std::vector<std::pair<Font*, int32_t>> widthCheckFonts;
    EditListener* listener;
    bool showingCursor = false;
    bool drawSelectionUnfocused = false;
    bool hadDoubleClick = false;
    int32_t cursorPos = 0;
    // The other end of the selection; -1 none.
    int32_t hilitePos = -1;
    int32_t blinkCount = 0;
    int32_t blinkDelay = 40;
    int32_t leftPos = 0;
    // -1: no limit.
    int32_t maxChars = -1;
    // 0 or less: no limit.
    int32_t maxPixels = -1;
    char16_t passwordChar = 0;
    std::u16string undoText;
    int32_t undoCursor = 0;
    int32_t undoHilite = 0;
    int32_t lastModifyIdx = 0;

private:
    // The default font when none was given: typing and drawing both need one.
    void EnsureFont();
    // Width of display[from, to) in the widget font; 0 without one.
    int32_t DisplayWidth(int32_t from, int32_t to);
    // Whether the font can draw the character and the listener accepts it.
    bool CanType(char16_t ch);
    bool HasSelection() const { return hilitePos != -1 && hilitePos != cursorPos; }
    // Types the clipboard's first line (the characters the box may take) over the selection
    // [lo, hi) or at the cursor; false when the clipboard holds no text.
    bool PasteClipboardLine(int32_t lo, int32_t hi);
    void SetCursorId(int32_t cursorId);
};

}  // namespace Brio
