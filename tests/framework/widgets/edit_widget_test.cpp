// The edit field, scripted through the manager: selection, clipboard, paste limits, undo, listener vetoes.
#include <gtest/gtest.h>

#include "framework/widgets/edit_listener.h"
#include "framework/widgets/edit_widget.h"
#include "platform/window/clipboard.h"
#include "platform/window/video.h"
#include "widget_fixtures.h"

using namespace Brio;
using namespace Brio::test;

namespace {

// Refuses input in two ways: by single character through `refusedChars`, and by the whole
// resulting text through `refuseText`. It accepts everything until a test sets one of them.
class VetoListener : public EditListener {
public:
    void EditWidgetText(int32_t id, const std::u16string& text) override {
        // The id becomes one character, so this works for ids 0 to 9. Text "x" from the fixture's
        // field, id 3, is recorded as "x@3".
        entered.push_back(text + u"@" + char16_t('0' + id));
    }
    bool AllowChar(int32_t, char16_t ch) override { return refusedChars.find(ch) == std::u16string::npos; }
    // An empty function accepts every text, so a test lifts its veto by assigning nullptr.
    bool AllowText(int32_t, const std::u16string& text) override { return !refuseText || !refuseText(text); }
    std::u16string refusedChars;
    std::function<bool(const std::u16string&)> refuseText;
    std::vector<std::u16string> entered;
};

// A 200 x 20 field at (0, 0) with the focus and the 6-pixel block font.
struct EditFixture : ManagerFixture {
    EditFixture() : edit(3, &listener) {
        BlockFont font;
        edit.SetFont(&font, nullptr);
        edit.Resize(0, 0, 200, 20);
        manager.AddWidget(&edit);
        manager.SetFocus(&edit);
    }
    // The destructor body runs before the members and the base are destroyed, so the manager lets
    // go of the field while both still exist.
    ~EditFixture() { manager.RemoveWidget(&edit); }

    // Sends characters only, without key presses around them.
    void Type(const std::u16string& text) {
        for (char16_t c : text) manager.KeyChar(c);
    }
    // Sends the key without a character, so Enter (13) and Backspace (8) have to work from the key
    // alone.
    void Key(int32_t key) {
        manager.KeyDown(key);
        manager.KeyUp(key);
    }
    // Ctrl held, as the window delivers Ctrl+letter: the key, then its control character.
    void Ctrl(char letter) {
        // The letter must be upper case for the arithmetic to hold: 'C' gives 3, 'V' gives 22, 'X'
        // gives 24 and 'Z' gives 26.
        manager.KeyDown(17);
        manager.KeyDown(letter);
        manager.KeyChar(char16_t(letter - 'A' + 1));
        manager.KeyUp(letter);
        manager.KeyUp(17);
    }
    void ShiftKey(int32_t key) {
        manager.KeyDown(16);
        Key(key);
        manager.KeyUp(16);
    }
    // `hilitePos` is the fixed end of the selection and `cursorPos` the moving one, in either
    // order; a negative `hilitePos` means no selection. In "hello", 5 and 4 give the one character
    // from index 4, "o".
    std::u16string Selected() {
        if (edit.hilitePos < 0 || edit.hilitePos == edit.cursorPos) return u"";
        const int32_t lo = std::min(edit.hilitePos, edit.cursorPos);
        return edit.text.substr(size_t(lo), size_t(std::abs(edit.hilitePos - edit.cursorPos)));
    }
    // A click (or double click) whose x lands on character index i.
    void ClickOn(int32_t i, int32_t clickCode) {
        // Text starts at x 4, so this hits the second pixel of character i, in its left half, and
        // the caret lands before it. Index 5 gives 5 * 6 + 5 = 35.
        const int32_t x = i * BlockFont::kAdvance + 5;
        manager.MouseDown(x, 10, clickCode);
        manager.MouseUp(x, 10, clickCode);
    }

    // Declared before `edit`, which receives its address in the constructor, so the listener is
    // built first and destroyed last.
    VetoListener listener;
    EditWidget edit;
};

}  // namespace

TEST(EditWidget, SetTextSelectsAllAndTypingReplacesIt) {
    EditFixture f;
    f.edit.SetText(u"abc", false);
    EXPECT_EQ(f.edit.cursorPos, 3);
    EXPECT_EQ(f.Selected(), u"abc");
    f.Type(u"x");
    EXPECT_EQ(f.edit.text, u"x");
    EXPECT_EQ(f.edit.cursorPos, 1);
    EXPECT_EQ(f.edit.hilitePos, -1);
    f.Key(13);
    EXPECT_EQ(f.listener.entered, (std::vector<std::u16string>{u"x@3"}));
}

TEST(EditWidget, ShiftArrowsSelectAndTheClipboardCopiesCutsAndPastes) {
    EditFixture f;
    f.edit.SetText(u"hello", false);
    // SetText selected everything from 0 to 5. With that selection still there, Shift+Left would
    // shrink it to "hell" and not start a new one at the end.
    f.Key(35);  // End drops the selection
    f.ShiftKey(37);
    EXPECT_EQ(f.Selected(), u"o");
    f.Ctrl('C');
    EXPECT_EQ(f.host.clipboard, "o");
    EXPECT_EQ(f.Selected(), u"o");
    // The copy kept the selection, so this extends "o" to "lo".
    f.ShiftKey(37);
    f.Ctrl('X');
    EXPECT_EQ(f.host.clipboard, "lo");
    EXPECT_EQ(f.edit.text, u"hel");
    // Home moves the caret to 0, so the paste goes in front of "hel" and leaves the caret behind
    // the two pasted characters.
    f.Key(36);
    f.Ctrl('V');
    EXPECT_EQ(f.edit.text, u"lohel");
    EXPECT_EQ(f.edit.cursorPos, 2);
    f.Key(37);
    f.Key(39);
    f.Key(39);
    EXPECT_EQ(f.edit.cursorPos, 3);

    // Ctrl+Left and Ctrl+Right jump over words.
    f.edit.SetText(u"one two_x  three", false);
    // Each jump lands on the start of a word: "two_x" at 4, as the underscore does not split it,
    // and "three" at 11, past both spaces.
    f.Key(36);
    f.manager.KeyDown(17);
    f.Key(39);
    EXPECT_EQ(f.edit.cursorPos, 4);
    f.Key(39);
    EXPECT_EQ(f.edit.cursorPos, 11);
    f.Key(37);
    EXPECT_EQ(f.edit.cursorPos, 4);
    f.manager.KeyUp(17);
}

TEST(EditWidget, PasteIsLimitedByCharactersPixelsLineBreaksAndTheListener) {
    const struct {
        const char* what;
        // -1 switches a limit off. With 6 pixels a character, 24 pixels leave room for four.
        int32_t maxChars, maxPixels;
        std::u16string refused;
        // Bytes in windows-1251, where 0x98 has no character. That literal is split in two because
        // b, c and d are hex digits and would otherwise be read as part of the escape.
        std::string clipboard;
        std::u16string text;
    } cases[] = {
        {"maxChars 3", 3, -1, u"", "abcdef", u"abc"},
        {"24 pixels", -1, 24, u"", "abcdef", u"abcd"},
        {"first line only", -1, -1, u"", "ab\r\ncd", u"ab"},
        {"line feed", -1, -1, u"", "ab\ncd", u"ab"},
        {"undrawable and refused characters are skipped", -1, -1, u"c",
         "a\x98"
         "bcd",
         u"abd"},
        {"Cyrillic from windows-1251", -1, -1, u"", "\xcf\xf0\xe8", u"\u041f\u0440\u0438"},
    };
    // A new fixture for each case keeps limits, refusals and text from carrying over. The field
    // starts empty, so the caret must end at the length of what was accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditFixture f;
        f.edit.maxChars = c.maxChars;
        f.edit.maxPixels = c.maxPixels;
        f.listener.refusedChars = c.refused;
        f.host.clipboard = c.clipboard;
        f.Ctrl('V');
        EXPECT_EQ(f.edit.text, c.text);
        EXPECT_EQ(f.edit.cursorPos, int32_t(c.text.size()));
    }

    // A width-check font limits the text with its own measure.
    EditFixture f;
    BlockFont wide;
    // Twelve pixels in this font hold two characters, although `maxChars` and `maxPixels` are left
    // alone.
    f.edit.AddWidthCheckFont(&wide, 12);
    f.host.clipboard = "abcdef";
    f.Ctrl('V');
    EXPECT_EQ(f.edit.text, u"ab");
}

TEST(EditWidget, CopiedCharactersWindows1251LacksBecomeQuestionMarks) {
    EditFixture f;
    f.edit.SetText(u"a\u65e5b\u20ac", false);
    f.Ctrl('C');
    // The ideograph U+65E5 has no windows-1251 code and turns into "?", while the euro sign has
    // one, 0x88.
    EXPECT_EQ(f.host.clipboard, "a?b\x88");
}

TEST(EditWidget, TheApplicationsDefaultClipboardIsTheSystemOne) {
    if (!platform::window::init_video()) GTEST_SKIP() << platform::window::video_error();
    ImageHost app;  // no clipboard of its own
    ProcessHostScope registered(&app);
    WidgetManager manager(&app);
    BlockFont font;
    EditWidget from(1, nullptr), to(2, nullptr);
    for (EditWidget* e : {&from, &to}) {
        e->SetFont(&font, nullptr);
        e->Resize(0, 0, 200, 20);
        manager.AddWidget(e);
    }
    from.SetText(u"a\u65e5b", false);
    manager.SetFocus(&from);
    // The control character alone triggers the copy, without Ctrl being pressed; 22 below pastes
    // in the same way.
    manager.KeyChar(3);
    // Nothing to read right after a copy means the system offers no working clipboard. GTEST_SKIP
    // returns from the test, so video has to be shut down before it.
    if (platform::window::clipboard_text().empty()) {
        platform::window::quit_video();
        GTEST_SKIP() << "no clipboard";
    }
    manager.SetFocus(&to);
    manager.KeyChar(22);
    EXPECT_EQ(to.text, u"a?b");
    // Both fields live on the stack, so they are taken out of the manager before they go out of
    // scope.
    manager.RemoveAllWidgets(false, false);
    platform::window::quit_video();
}

TEST(EditWidget, UndoRestoresTheTextBeforeARunAndRedoesIt) {
    EditFixture f;
    f.Type(u"abc");
    // The three typed characters form one run, so a single undo goes back to the empty text. Undo
    // exchanges the text with the undo step, which makes the second Ctrl+Z a redo.
    f.Ctrl('Z');
    EXPECT_EQ(f.edit.text, u"");
    f.Ctrl('Z');
    EXPECT_EQ(f.edit.text, u"abc");
    EXPECT_EQ(f.edit.cursorPos, 3);

    // After the redo a run of backspaces is one step of its own.
    f.Key(8);
    f.Key(8);
    EXPECT_EQ(f.edit.text, u"a");
    f.Ctrl('Z');
    EXPECT_EQ(f.edit.text, u"abc");

    // Backspace at the start and Delete at the end change nothing, not even the undo step.
    const struct { int32_t place, key; } noops[] = {{36, 8}, {35, 46}};
    // Home then Backspace, and End then Delete.
    for (const auto& n : noops) {
        f.edit.SetText(u"xy", false);
        // A marker that no edit could have produced: if the key recorded an undo step, "xy" would
        // replace it.
        f.edit.undoText = u"before";
        f.Key(n.place);
        f.Key(n.key);
        EXPECT_EQ(f.edit.text, u"xy");
        EXPECT_EQ(f.edit.undoText, u"before");
    }
    f.Key(36);
    f.Key(46);
    EXPECT_EQ(f.edit.text, u"y");
}

TEST(EditWidget, RefusedTextChangesNothingUndoIncluded) {
    EditFixture f;
    f.Type(u"ab");
    // The predicate judges the text as it would become, "abz", not the typed character. `undoText`
    // stays empty, the state before the run "ab".
    f.listener.refuseText = [](const std::u16string& t) { return t.find(u'z') != std::u16string::npos; };
    f.Type(u"z");
    EXPECT_EQ(f.edit.text, u"ab");
    EXPECT_EQ(f.edit.cursorPos, 2);
    EXPECT_EQ(f.edit.hilitePos, -1);
    EXPECT_EQ(f.edit.undoText, u"");

    // An undo that the listener refuses leaves the undo step where it was.
    f.listener.refuseText = [](const std::u16string& t) { return t.empty(); };
    // Undoing would empty the field, which the listener now refuses, so text and undo step must
    // both stay for the later attempt.
    f.Ctrl('Z');
    EXPECT_EQ(f.edit.text, u"ab");
    EXPECT_EQ(f.edit.undoText, u"");
    f.listener.refuseText = nullptr;
    f.Ctrl('Z');
    EXPECT_EQ(f.edit.text, u"");
    EXPECT_EQ(f.edit.undoText, u"ab");
}

TEST(EditWidget, PasswordFieldCopiesItsMask) {
    EditFixture f;
    f.edit.passwordChar = u'*';
    f.edit.SetText(u"secret", false);
    EXPECT_EQ(f.edit.GetDisplayText(), u"******");
    // Copying takes the displayed text, six mask characters, whereas the cut below still removes
    // the real text.
    f.Ctrl('C');
    EXPECT_EQ(f.host.clipboard, "******");
    f.Ctrl('X');
    EXPECT_EQ(f.edit.text, u"");
}

TEST(EditWidget, DoubleClickSelectsTheWordUnderscoresJoin) {
    const struct {
        std::u16string text;
        int32_t at;
        std::u16string word;
    } cases[] = {
        {u"foo_bar baz", 5, u"foo_bar"},
        {u"foo_bar baz", 9, u"baz"},
        {u"\u0434\u043e\u043c_\u0416 x", 1, u"\u0434\u043e\u043c_\u0416"},
        {u"\u043f\u0451\u0441", 0, u"\u043f"},  // U+0451 is no word character
        {u"\u0401\u0436", 1, u"\u0436"},        // nor is U+0401
    };
    for (const auto& c : cases) {
        EditFixture f;
        f.edit.SetText(c.text, true);
        // The single click drops the selection SetText made and sets the caret, so the word found
        // afterwards comes from the double click alone.
        f.ClickOn(c.at, 1);
        EXPECT_EQ(f.edit.cursorPos, c.at);
        EXPECT_EQ(f.edit.hilitePos, -1);
        f.ClickOn(c.at, 2);
        EXPECT_EQ(f.Selected(), c.word);
    }

    // Dragging selects from the press to the pointer.
    EditFixture f;
    f.edit.SetText(u"abcdef", true);
    // The press at x 11 falls on index 1 and the pointer ends at x 29, index 4, which selects
    // characters 1 to 3.
    f.manager.MouseDown(1 * 6 + 5, 10, 1);
    f.manager.MouseMove(4 * 6 + 5, 10);
    f.manager.MouseUp(4 * 6 + 5, 10, 1);
    EXPECT_EQ(f.Selected(), u"bcd");
    EXPECT_EQ(f.host.cursorIds.front(), ImageHost::kCursorText);
}

TEST(EditWidget, LongTextScrollsToKeepTheCaretVisible) {
    EditFixture f;
    f.edit.Resize(0, 0, 68, 20);  // 60 pixels of text: 10 characters
    f.Type(u"abcdefghijklmno");
    EXPECT_GT(f.edit.leftPos, 0);
    // With 15 characters typed and the caret at 15, `leftPos` must be at least 6: (15 - 6) * 6 =
    // 54 is below 60, while 5 would give exactly 60.
    EXPECT_LT((f.edit.cursorPos - f.edit.leftPos) * BlockFont::kAdvance, 60);
    f.Key(36);
    EXPECT_EQ(f.edit.leftPos, 0);
}

TEST(EditWidget, DrawsTheSelectionAndTheCaretInTheHighlightColours) {
    EditFixture f;
    f.edit.SetText(u"ab", true);
    f.edit.SetColor(EditWidget::EditHiliteColor, Color(0, 0, 200));
    f.edit.SetColor(EditWidget::EditHiliteTextColor, Color(0, 200, 0));
    f.manager.DrawScreen();
    MemoryImage& s = *f.screen;
    // Text starts at x 4; font height 12 centred: rows 4..15, baseline 14, glyph rows 6..13.
    EXPECT_EQ(At(s, 4, 5), 0xFF0000C8u);   // selection, no glyph
    EXPECT_EQ(At(s, 5, 6), 0xFF00C800u);   // glyph of "a" in the highlight text colour
    EXPECT_EQ(At(s, 16, 5), 0xFFFFFFFFu);  // past the selection
    EXPECT_EQ(At(s, 0, 0), 0xFF000000u);   // outline

    f.Key(35);  // caret after "b": a two-pixel bar at 16..17
    f.manager.DrawScreen();
    EXPECT_EQ(At(s, 16, 5), 0xFF0000C8u);
    EXPECT_EQ(At(s, 17, 15), 0xFF0000C8u);
    EXPECT_EQ(At(s, 18, 5), 0xFFFFFFFFu);
    EXPECT_EQ(At(s, 5, 6), 0xFF000000u);  // text colour outside the selection
    // The caret goes dark only once the frame count passes `blinkDelay`, hence one update more
    // than its value.
    for (int i = 0; i <= f.edit.blinkDelay; ++i) f.manager.UpdateFrame();
    EXPECT_FALSE(f.edit.showingCursor);
    f.manager.DrawScreen();
    EXPECT_EQ(At(s, 16, 5), 0xFFFFFFFFu);
}
