// Clipboard text keeps its windows-1251 bytes through the system's UTF-8.
#include "platform/window/clipboard.h"
#include "window_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform::window {
namespace {

using ClipboardTest = testing::VideoFixture;

TEST_F(ClipboardTest, KeepsWindows1251Text) {
    // The dummy driver keeps the clipboard inside SDL; a real one goes through the system.
    if (!set_clipboard_text("copy \xC6\xE8\xEC")) GTEST_SKIP() << "no clipboard: " << SDL_GetError();
    EXPECT_EQ(clipboard_text(), "copy \xC6\xE8\xEC");
    ASSERT_TRUE(set_clipboard_text(""));
    EXPECT_EQ(clipboard_text(), "");
}

TEST_F(ClipboardTest, ReadsUnicodeBeyondTheCodePage) {
    if (SDL_SetClipboardText("a\xE4\xB8\xAD") != 0) GTEST_SKIP() << "no clipboard: " << SDL_GetError();
    EXPECT_EQ(clipboard_unicode_text(), u"a\u4E2D");
    EXPECT_EQ(clipboard_text(), "a?");
    ASSERT_TRUE(set_clipboard_text(""));
    EXPECT_EQ(clipboard_unicode_text(), u"");
}

}  // namespace
}  // namespace platform::window
