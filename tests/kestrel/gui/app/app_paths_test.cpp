// The application's folders, the version block, the queued window message and the 3D cursor.
#include "kestrel/gui/app/app_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "kestrel/gui/app/a3d_cursor_drawer.h"
#include "kestrel/gui/app/version_markers.h"
#include "kestrel/gui/app/window_message.h"
#include "platform/os/file_system.h"
#include "quill/io/stream.h"

namespace quill::kestrel {
namespace {

TEST(AppPaths, TheProductFolderIsFixedOnceAndMade) {
    // The paths are process-wide and fixed at first use, so whatever an earlier test fixed has to
    // go first.
    reset_paths();
    const std::string program = platform::os::program_path();
    // The cut keeps the last slash, because process_path() ends with one.
    const std::string folder = program.substr(0, program.find_last_of('/') + 1);
    set_postfix("Quillon77/SunVale/");
    EXPECT_EQ(process_path(), folder);
    EXPECT_EQ(product_path(), user_path() + "Quillon77/SunVale/") << "no second slash";
    EXPECT_TRUE(std::filesystem::is_directory(product_path()));
    EXPECT_EQ(make_path("config/a.xml"), product_path() + "config/a.xml");
    set_postfix("Other");
    EXPECT_EQ(make_path("x"), user_path() + "Quillon77/SunVale/x") << "fixed by the first call";

    reset_paths();
    // XDG_DATA_HOME has to be set for this test, as a string cannot be built from a null pointer.
    const std::string own = std::string(std::getenv("XDG_DATA_HOME")) + "/sunvale/x";
    EXPECT_EQ(make_path("x"), own) << "without a postfix: the program's data folder, never beside the program";
    set_postfix("Late");
    EXPECT_EQ(make_path("x"), own);
    // Leaves nothing fixed for the tests that run later in this process.
    reset_paths();
}

TEST(AppPaths, TheVersionBlockHoldsFiveFieldsOf32Bytes) {
    const char* block = version_block();
    EXPECT_STREQ(block, "quillon77_version_marker_begin");
    EXPECT_STREQ(version(), "2.026");
    EXPECT_STREQ(build_number(), "3881");
    EXPECT_STREQ(revision(), "18312");
    // The fifth field starts at 4 * 32 = 128, after the begin marker, the version, the build
    // number and the revision.
    EXPECT_STREQ(block + 128, "quillon77_version_marker_end__");
    EXPECT_EQ(std::strlen(block + 128), std::strlen(block)) << "the end marker is as long as the begin";
    // The second field starts at 32 and the five characters of "2.026" fill 32 to 36, so 37 is the
    // first byte of padding.
    EXPECT_EQ(block[37], '\0') << "padded with NULs";
}

TEST(AppPaths, AWindowMessageReadsAsTextAndRoundTripsThroughStreams) {
    const WindowMessage m(512, 0, 65536);
    EXPECT_EQ(m.to_string(), "{ message = 512, wparam = 0, lparam = 65536 }");
    std::stringbuf buffer;
    {
        // The inner scope ends the output stream before the buffer is looked at.
        io::OStream out(&buffer);
        m.write(out);
    }
    // Three fields of 32 bits, with no header or length before them.
    EXPECT_EQ(buffer.str().size(), 12u);
    io::IStream in(&buffer);
    WindowMessage back;
    ASSERT_TRUE(back.read(in));
    EXPECT_EQ(back.to_string(), m.to_string());
    WindowMessage none;
    EXPECT_FALSE(none.read(in)) << "nothing left";
    EXPECT_EQ(none.message(), 0);
}

TEST(AppPaths, TheAnimatedCursorMovesOnlyByItsUpdates) {
    A3DCursorDrawer drawer(nullptr);
    // Drawing leaves the time alone, even without a context to draw on; only the seconds given to
    // Update add up.
    drawer.Draw(nullptr, 1, 2);
    EXPECT_EQ(drawer.time(), 0.0f);
    drawer.Update(0.25f);
    drawer.Update(0.5f);
    EXPECT_FLOAT_EQ(drawer.time(), 0.75f);
}

}  // namespace
}  // namespace quill::kestrel
