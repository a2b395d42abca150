// The single-line text field: editing keys, selection, clipboard, undo, limits and drawing.
#include "framework/widgets/edit_widget.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "framework/fonts/sys_font.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "framework/widgets/edit_listener.h"
#include "framework/widgets/widget_manager.h"
#include "platform/text/conversion.h"
#include "platform/window/virtual_keys.h"

namespace Brio {

namespace key = platform::window::key;

namespace {

const int32_t kEditDefaultColors[5][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};

// The characters that the manager's key messages deliver for Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z.
constexpr char16_t kCopyChar = 3;
constexpr char16_t kCutChar = 24;
constexpr char16_t kPasteChar = 22;
constexpr char16_t kUndoChar = 26;
constexpr char16_t kBackspaceChar = 8;

}  // namespace

EditWidget::EditWidget(int32_t editId, EditListener* editListener) : id(editId), listener(editListener) {
    for (const auto& c : kEditDefaultColors) colors.push_back(Color(c[0], c[1], c[2]));
}

EditWidget::~EditWidget() {
    delete font;
    ClearWidthCheckFonts();
}

void EditWidget::EnsureFont() {
    if (!font) font = new SysFont(ImageHost::GetProcessHost(), "Arial Unicode MS", 10, 0, false, false, false);
}

// A null newFont leaves no font until EnsureFont makes the default at the next key or draw.
// Earlier check fonts are dropped, so AddWidthCheckFont calls must come after this one.
void EditWidget::SetFont(Font* newFont, Font* checkFont) {
    delete font;
    font = newFont ? newFont->Duplicate() : nullptr;
    ClearWidthCheckFonts();
    if (checkFont) AddWidthCheckFont(checkFont, -1);
}

void EditWidget::AddWidthCheckFont(Font* checkFont, int32_t limit) {
    if (checkFont) widthCheckFonts.emplace_back(checkFont->Duplicate(), limit);
}

void EditWidget::ClearWidthCheckFonts() {
    for (auto& entry : widthCheckFonts) delete entry.first;
    widthCheckFonts.clear();
}

// Returns text itself when nothing is masked, otherwise a cached mask. A mask does not follow
// later edits of text, so callers must ask again after an edit.
const std::u16string& EditWidget::GetDisplayText() {
    if (passwordChar == 0) return text;
    if (maskedText.size() != text.size() || (!maskedText.empty() && maskedText[0] != passwordChar)) {
        maskedText.assign(text.size(), passwordChar);
    }
    return maskedText;
}

int32_t EditWidget::DisplayWidth(int32_t from, int32_t to) {
    if (!font) return 0;
    const std::u16string& d = GetDisplayText();
    const int32_t n = int32_t(d.size());
    from = std::clamp(from, 0, n);
    to = std::clamp(to, from, n);
    if (from == to) return 0;
    return font->StringWidth(d.substr(size_t(from), size_t(to - from)));
}

// Without a font every character is refused, which is why ProcessKey calls EnsureFont first.
bool EditWidget::CanType(char16_t ch) {
    // Control characters are never text, whatever width a font gives its placeholder glyph.
    if (ch < 32 || !font || font->CharWidth(ch) <= 0) return false;
    return !listener || listener->AllowChar(id, ch);
}

void EditWidget::SetCursorId(int32_t cursorId) {
    if (ImageHost* app = ImageHost::GetProcessHost()) app->SetCursorId(cursorId);
}

void EditWidget::MarkDirty() {
    if (GetColor(EditBackgroundColor).mAlpha == 255) {
        Widget::MarkDirty();
    } else {
        MarkDirtyFull();
    }
}

// Typing right after this replaces the whole text. An empty text puts both ends at 0, which
// HasSelection counts as no selection.
void EditWidget::SetText(const std::u16string& newText, bool resetScroll) {
    text = newText;
    cursorPos = int32_t(text.size());
    hilitePos = 0;
    if (resetScroll) {
        leftPos = 0;
    } else {
        FocusCursor(true);
    }
    MarkDirty();
}

bool EditWidget::IsPartOfWord(char16_t ch) {
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') ||
           (ch >= 0x410 && ch <= 0x44F) || ch == u'_';
}

// Compares px with the middle of each visible character, so the caret goes to the nearer side.
// With 10-pixel characters and no scroll the thresholds are 10, 20 and 30, and px 12 gives index
// 1.
int32_t EditWidget::GetCharAt(int32_t px, int32_t /*py*/) {
    const int32_t n = int32_t(GetDisplayText().size());
    int32_t result = 0;
    // The 5 is the text's 4-pixel margin and a pixel of rounding.
    for (int32_t i = leftPos; i < n; ++i) {
        const int32_t a = DisplayWidth(leftPos, i);
        const int32_t b = DisplayWidth(leftPos, i + 1);
        if (px >= (a + b) / 2 + 5) result = i + 1;
    }
    return result;
}

// Scrolls left until the caret is not before leftPos, then right until it fits between the 4-pixel
// margins. With ten 10-pixel characters in a width of 108, a caret at index 10 lies at 100, just
// outside, and a big jump moves leftPos to 9, the last character.
void EditWidget::FocusCursor(bool bigJump) {
    const int32_t step = bigJump ? 10 : 1;
    while (cursorPos < leftPos) {
        leftPos = std::max(leftPos - step, 0);
        MarkDirty();
    }
    if (!font || width <= 8) return;
    const int32_t n = int32_t(GetDisplayText().size());
    while (DisplayWidth(0, cursorPos) - DisplayWidth(0, leftPos) >= width - 8 && leftPos < n - 1) {
        leftPos = std::min(leftPos + step, int32_t(text.size()) - 1);
        MarkDirty();
    }
}

// Leaves hilitePos at the word's start and the caret behind its end: in "ab cd" a caret at 3 gives
// 3 and 5. A caret at the end of the text changes nothing, so a double click there selects no
// word.
void EditWidget::HiliteWord() {
    const std::u16string& d = GetDisplayText();
    const int32_t n = int32_t(d.size());
    if (cursorPos < 0 || cursorPos >= n) return;
    hilitePos = cursorPos;
    while (hilitePos > 0 && IsPartOfWord(d[size_t(hilitePos - 1)])) --hilitePos;
    while (cursorPos < n - 1 && IsPartOfWord(d[size_t(cursorPos + 1)])) ++cursorPos;
    if (cursorPos < n) ++cursorPos;
}

void EditWidget::Resize(int32_t nx, int32_t ny, int32_t nw, int32_t nh) {
    Widget::Resize(nx, ny, nw, nh);
    FocusCursor(false);
}

void EditWidget::Update() {
    Widget::Update();
    if (!hasFocus) return;
    // With blinkDelay 40 the caret flips on every 41st update while focused.
    if (++blinkCount > blinkDelay) {
        MarkDirty();
        blinkCount = 0;
        showingCursor = !showingCursor;
    }
}

void EditWidget::GotFocus() {
    hasFocus = true;
    showingCursor = true;
    blinkCount = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    hasFocus = false;
    showingCursor = false;
    MarkDirty();
}

void EditWidget::KeyChar(char16_t ch) { ProcessKey(0, ch); }

void EditWidget::KeyDown(int32_t keyCode) {
    // Letters arrive as characters.
    const bool letter = keyCode >= 'A' && keyCode <= 'Y';
    if (!letter && (!listener || listener->AllowKey(id, keyCode))) ProcessKey(keyCode, 0);
    Widget::KeyDown(keyCode);
}

void EditWidget::MouseEnter() { SetCursorId(ImageHost::kCursorText); }

void EditWidget::MouseLeave() { SetCursorId(ImageHost::kCursorArrow); }

void EditWidget::MouseDown(int32_t px, int32_t py, int32_t /*button*/, int32_t clickCount) {
    // Cleared so that the first MouseDrag takes the pressed position as the fixed end of a new
    // selection.
    hilitePos = -1;
    cursorPos = GetCharAt(px, py);
    if (clickCount > 1) {
        hadDoubleClick = true;
        HiliteWord();
    }
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseDrag(int32_t px, int32_t py) {
    if (hilitePos == -1) hilitePos = cursorPos;
    cursorPos = GetCharAt(px, py);
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseUp(int32_t px, int32_t py, int32_t /*button*/, int32_t /*clickCount*/) {
    if (hilitePos == cursorPos) hilitePos = -1;
    // The word is selected again at the release point, which discards what a drag since the double
    // click did to the selection.
    if (hadDoubleClick) {
        hilitePos = -1;
        cursorPos = GetCharAt(px, py);
        hadDoubleClick = false;
        HiliteWord();
    }
    MarkDirty();
}

// Applies one key in a fixed order: snapshot, edit, limits, caret and scroll repair, the
// listener's verdict, then the undo record. Branches may leave cursorPos out of range, as the
// clamp after them mends it.
void EditWidget::ProcessKey(int32_t keyCode, char16_t ch) {
    if (ch == kBackspaceChar || keyCode == key::Shift || keyCode == key::Control) return;
    EnsureFont();
    const bool shift = manager && manager->keyDown[key::Shift];
    const bool ctrl = manager && manager->keyDown[key::Control];
    // A refused text restores all of this, the undo state included.
    const std::u16string oldText = text;
    const int32_t oldCursor = cursorPos;
    const int32_t oldHilite = hilitePos;
    const std::u16string oldUndoText = undoText;
    const int32_t oldUndoCursor = undoCursor;
    const int32_t oldUndoHilite = undoHilite;
    const int32_t oldLastModify = lastModifyIdx;

    bool clearSelection = !shift;
    bool modified = false;
    // Shift anchors the selection at the old caret, so the branches below need only move cursorPos
    // to extend it.
    if (shift && hilitePos == -1) hilitePos = cursorPos;
    const bool noSelection = hilitePos == -1;
    // These form a usable range only when a selection exists; without one hilitePos is -1 and so
    // is lo. Both stay fixed while the branches move cursorPos.
    const int32_t lo = std::min(cursorPos, hilitePos);
    const int32_t hi = std::max(cursorPos, hilitePos);
    const std::u16string& d = GetDisplayText();
    const int32_t n = int32_t(d.size());

    auto deleteSelection = [&]() {
        text.erase(size_t(lo), size_t(hi - lo));
        cursorPos = lo;
        hilitePos = -1;
        modified = true;
    };

    if (ch == kCopyChar || ch == kCutChar) {
        if (HasSelection()) {
            const std::u16string selected = d.substr(size_t(lo), size_t(hi - lo));
            // Characters windows-1251 lacks become '?'; the copy still happens.
            if (ImageHost* app = ImageHost::GetProcessHost())
                app->CopyToClipboard(platform::text::wide_to_narrow(selected));
            if (ch == kCopyChar) {
                clearSelection = false;
            } else {
                deleteSelection();
            }
        }
    } else if (ch == kPasteChar) {
        modified = PasteClipboardLine(lo, hi);
    } else if (ch == kUndoChar) {
        // A second undo redoes.
        std::swap(text, undoText);
        std::swap(cursorPos, undoCursor);
        std::swap(hilitePos, undoHilite);
        lastModifyIdx = -1;
        clearSelection = false;
    } else if (keyCode == key::Backspace) {
        if (!text.empty()) {
            if (HasSelection()) {
                deleteSelection();
            } else if (cursorPos > 0) {
                text.erase(size_t(cursorPos - 1), 1);
                --cursorPos;
                hilitePos = -1;
                // A run of backspaces is one undo step.
                modified = oldCursor != lastModifyIdx + 1;
                // One less than the new caret, so that the next backspace matches: from 5 the
                // caret goes to 4 and 3 is stored, and 4 is 3 + 1. undoText then keeps the text
                // from before the run.
                lastModifyIdx = oldCursor - 2;
            }
        }
    } else if (keyCode == key::Enter) {
        if (listener) listener->EditWidgetText(id, text);
    } else if (keyCode == key::End) {
        cursorPos = int32_t(text.size());
    } else if (keyCode == key::Home) {
        cursorPos = 0;
    } else if (keyCode == key::Left) {
        if (ctrl) {
            while (cursorPos > 0 && cursorPos <= n && !IsPartOfWord(d[size_t(cursorPos - 1)])) --cursorPos;
            while (cursorPos > 0 && cursorPos <= n && IsPartOfWord(d[size_t(cursorPos - 1)])) --cursorPos;
        } else if (shift || noSelection) {
            --cursorPos;
        } else {
            cursorPos = lo;
        }
    } else if (keyCode == key::Right) {
        // Stops one short of the next word and lets the step below finish: in "ab cd" 0 goes to 2
        // here and to 3 after it.
        if (ctrl) {
            while (cursorPos >= 0 && cursorPos < n - 1 && IsPartOfWord(d[size_t(cursorPos + 1)])) ++cursorPos;
            while (cursorPos >= 0 && cursorPos < n - 1 && !IsPartOfWord(d[size_t(cursorPos + 1)])) ++cursorPos;
        }
        if (shift || noSelection) {
            ++cursorPos;
        } else {
            cursorPos = hi;
        }
    } else if (keyCode == key::Delete) {
        if (!text.empty()) {
            if (HasSelection()) {
                deleteSelection();
            } else if (cursorPos < int32_t(text.size())) {
                text.erase(size_t(cursorPos), 1);
                modified = cursorPos != lastModifyIdx;
                lastModifyIdx = cursorPos;
            }
        }
    } else if (ch != 0 && CanType(ch)) {
        if (HasSelection()) {
            text.replace(size_t(lo), size_t(hi - lo), 1, ch);
            cursorPos = lo;
            modified = true;
        } else {
            text.insert(size_t(cursorPos), 1, ch);
            // Typing on at the caret extends the current undo step: a character put in at 5 stores
            // 5 and moves the caret to 6, which is 5 + 1.
            modified = cursorPos != lastModifyIdx + 1;
            lastModifyIdx = cursorPos;
        }
        ++cursorPos;
        hilitePos = -1;
        // Scrolls by single characters while typing; the big jump after the limits then normally
        // has nothing left to do.
        FocusCursor(false);
    } else {
        // The key message of a digit lands here with ch 0, ahead of its character. Keeping the
        // selection lets that character replace it.
        clearSelection = false;
    }

    // Limits cut the end of the text, not the new input: with maxChars 3, x typed after the a of
    // "abc" leaves "axb".
    if (maxChars != -1 && int32_t(text.size()) > maxChars) text.resize(size_t(std::max(maxChars, 0)));
    EnforceMaxPixels();

    const int32_t length = int32_t(text.size());
    // Left at 0 arrives here as -1 and becomes 0. The erase and insert calls above rely on a caret
    // within the text.
    cursorPos = std::clamp(cursorPos, 0, length);
    if (hilitePos > length) hilitePos = length;
    if (cursorPos != oldCursor) {
        blinkCount = 0;
        showingCursor = true;
    }
    FocusCursor(true);
    if (clearSelection || hilitePos == cursorPos) hilitePos = -1;

    // Asked for every key that gets this far, caret moves included, and only once the limits are
    // applied, so the listener judges the text that would stay.
    if (listener && !listener->AllowText(id, text)) {
        text = oldText;
        cursorPos = oldCursor;
        hilitePos = oldHilite;
        undoText = oldUndoText;
        undoCursor = oldUndoCursor;
        undoHilite = oldUndoHilite;
        lastModifyIdx = oldLastModify;
        FocusCursor(true);
    } else if (modified) {
        // For the later keys of a run modified is false, which keeps the state from before its
        // first key.
        undoText = oldText;
        undoCursor = oldCursor;
        undoHilite = oldHilite;
    }
    MarkDirty();
}

// Returns true even if no character of the first line is accepted; a selection is then just
// removed. The limits are left to ProcessKey, which applies them afterwards.
bool EditWidget::PasteClipboardLine(int32_t lo, int32_t hi) {
    ImageHost* app = ImageHost::GetProcessHost();
    const std::u16string clip = app ? platform::text::narrow_to_wide(app->GetClipboardText()) : std::u16string();
    if (clip.empty()) return false;
    std::u16string insert;
    for (char16_t c : clip) {
        if (c == u'\r' || c == u'\n') break;
        if (CanType(c)) insert += c;
    }
    if (HasSelection()) {
        text.replace(size_t(lo), size_t(hi - lo), insert);
        cursorPos = lo;
        hilitePos = -1;
    } else {
        text.insert(size_t(cursorPos), insert);
    }
    cursorPos += int32_t(insert.size());
    return true;
}

// Once a check font exists, the widget's own font is no longer measured. The text must fit under
// every check font that has a limit, and since trimming only shortens it, one pass over the list
// is enough.
void EditWidget::EnforceMaxPixels() {
    if (widthCheckFonts.empty()) {
        if (maxPixels <= 0 || !font) return;
        while (!text.empty() && font->StringWidth(text) > maxPixels) text.pop_back();
        return;
    }
    for (auto& entry : widthCheckFonts) {
        const int32_t limit = entry.second <= 0 ? maxPixels : entry.second;
        if (limit <= 0 || !entry.first) continue;
        while (!text.empty() && entry.first->StringWidth(text) > limit) text.pop_back();
    }
}

void EditWidget::Draw(Graphics* g) {
    EnsureFont();
    g->SetColor(GetColor(EditBackgroundColor));
    g->FillRect(0, 0, width, height);
    const std::u16string& d = GetDisplayText();
    // substr throws for a start beyond the end, and text, a public field, may have become shorter
    // than the old scroll position.
    leftPos = std::clamp(leftPos, 0, int32_t(d.size()));
    const std::u16string visibleText = d.substr(size_t(leftPos));
    const int32_t fontHeight = font->GetHeight();
    const int32_t top = (height - fontHeight) / 2;
    const int32_t baseline = top + font->GetAscent();
    // Pass 0 draws the visible text in the normal colour; pass 1 draws it again, clipped to the
    // caret or selection, so a character can be partly highlighted.
    for (int pass = 0; pass < 2; ++pass) {
        std::unique_ptr<Graphics> copy(g->Create());
        copy->SetFont(font);
        if (pass == 0) {
            copy->ClipRect(4, 0, width - 8, height);
            copy->SetColor(GetColor(EditTextColor));
        } else {
            // The caret is a two-pixel bar, the selection a highlighted span; both show the text
            // beneath in the highlight text colour.
            const int32_t scroll = DisplayWidth(0, leftPos);
            const int32_t caretX = DisplayWidth(0, cursorPos) - scroll;
            // While the caret is hidden, start moves to its right edge, which leaves no width
            // without a selection: caretX 30 gives 30 to 32 when shown and 32 to 32 when hidden.
            int32_t start = showingCursor ? caretX : caretX + 2;
            int32_t end = caretX + 2;
            if (HasSelection()) end = DisplayWidth(0, hilitePos) - scroll;
            const int32_t limit = std::max(width - 8, 0);
            start = std::clamp(start, 0, limit);
            end = std::clamp(end, 0, limit);
            const Rect span(std::min(start, end) + 4, top, std::abs(end - start), fontHeight);
            copy->ClipRect(span);
            if (hasFocus || drawSelectionUnfocused) {
                copy->SetColor(GetColor(EditHiliteColor));
                copy->FillRect(span);
                copy->SetColor(GetColor(EditHiliteTextColor));
            } else {
                // Without focus the span is repainted in the normal text colour, so neither caret
                // nor selection shows.
                copy->SetColor(GetColor(EditTextColor));
            }
        }
        copy->DrawString(visibleText, 4, baseline);
    }
    g->SetColor(GetColor(EditOutlineColor));
    g->DrawRect(0, 0, width - 1, height - 1);
}

}  // namespace Brio
