// Dynamic libraries: loading, entry points, and optional tools only from the program folder.
#include "platform/os/library.h"

#include "platform/os/file_system.h"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// Loads a real system library, calls a function found in it and follows the handle through a move
// and a close. The second test covers the other way in, where a tool's name is first reduced to a
// path in the program folder.
TEST(Library, LoadsAndFindsEntryPoints) {
    Library library;
    ASSERT_TRUE(library.open("libm.so.6")) << library.error();
    EXPECT_TRUE(library.is_open());
    // An open library refuses another open, even of the same name; the handle stays usable, as the
    // lookup of "cos" shows.
    EXPECT_FALSE(library.open("libm.so.6"));
    using Cosine = double (*)(double);
    const Cosine cosine = library.function<Cosine>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.symbol("no_such_entry_point"), nullptr);
    EXPECT_FALSE(library.error().empty());

    Library moved = std::move(library);
    EXPECT_FALSE(library.is_open());
    EXPECT_TRUE(moved.is_open());
    moved.close();
    EXPECT_EQ(moved.symbol("cos"), nullptr);
}

TEST(Library, OptionalToolsComeOnlyFromTheProgramFolder) {
    const std::string folder = program_folder();
    EXPECT_EQ(program_library_path("property_wnd"), folder + "/property_wnd.so");
    // Folders written with either separator are dropped, then a .dll ending in any case is cut and
    // ".so" added. Other endings stay, so "libm.so.6" becomes "libm.so.6.so".
    EXPECT_EQ(program_library_path(".\\bass.dll"), folder + "/bass.so");
    EXPECT_EQ(program_library_path("..\\..\\lib\\j2k-codec.DLL"), folder + "/j2k-codec.so");
    EXPECT_EQ(program_library_path("/usr/lib/libm.so.6"), folder + "/libm.so.6.so");

    Library library;
    EXPECT_FALSE(library.open_beside_program("NoSuchTool"));
    EXPECT_FALSE(library.error().empty());
    EXPECT_FALSE(library.open_beside_program("libm.so.6"));  // not in the program folder
    EXPECT_FALSE(library.open_beside_program("..\\"));
    EXPECT_FALSE(library.is_open());
}

}  // namespace
}  // namespace platform::os
