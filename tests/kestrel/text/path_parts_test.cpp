// Parts of a path.
#include "kestrel/text/path_parts.h"

#include <gtest/gtest.h>

namespace quill::kestrel {
namespace {

// Both slashes separate, the folder keeps its closing slash, and a path without any separator has
// an empty folder but a full base name.
TEST(PathParts, FileBaseNameAndFolder) {
    EXPECT_EQ(path_folder("data/a/b.png"), "data/a/");
    EXPECT_EQ(path_base_name("data/a/b.png"), "b");
    EXPECT_EQ(path_file_name("data\\a\\b.x.png"), "b.x.png");
    EXPECT_EQ(path_base_name("noext"), "noext");
    EXPECT_EQ(path_folder("file"), "");
}

}  // namespace
}  // namespace quill::kestrel
