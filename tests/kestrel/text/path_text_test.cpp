// Path text: searches, bounded append and assign, and the data root.
#include "kestrel/text/path_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using quill::kestrel::PathText;

namespace {

PathText Text(const char* s) {
    PathText p;
    p.append(s);
    return p;
}

}  // namespace

TEST(PathText, SearchesFromTheRight) {
    EXPECT_EQ(Text("a/b/c").rfind("/", 1, PathText::npos), 3);
    // The last argument is where the search starts, going left: from index 2 the slash at 3 is out
    // of reach and the one at 1 is found.
    EXPECT_EQ(Text("a/b/c").rfind("/", 1, 2), 1);
    EXPECT_EQ(Text("a/b/c").rfind("b/c", 3, PathText::npos), 2);
    EXPECT_EQ(Text("a/b/c").rfind("", 0, 2), 2);
    EXPECT_EQ(Text("ab").rfind("abc", 3, PathText::npos), -1);
    EXPECT_EQ(Text("a\\b/c").find_last_of("\\/", PathText::npos), 3);
    // Here the bound itself is left out. With 3, indexes 0 to 2 are searched, so the backslash at
    // 1 is found.
    EXPECT_EQ(Text("a\\b/c").find_last_of("\\/", 3), 1);
    EXPECT_EQ(Text("abc").find_last_of("\\/", PathText::npos), -1);
}

TEST(PathText, CapacityIsEnforced) {
    PathText p;
    const std::string fits(261, 'x');
    p.append(fits.c_str());
    EXPECT_EQ(p.size(), 261u);
    EXPECT_THROW(p.append("y"), std::length_error);
    // A refused append leaves the text as it was, at the full 261 characters.
    EXPECT_EQ(p.size(), 261u);

    const std::string longer(262, 'z');
    EXPECT_THROW(p.assign(longer.data(), longer.data() + longer.size()), std::length_error);
    const char* text = "data/images";
    // The result points just past the copied text, inside the object's own buffer.
    EXPECT_EQ(p.assign(text, text + 4), p.data() + 4);
    EXPECT_EQ(p.str(), "data");
}

TEST(PathText, DataRootDropsOneTrailingSeparator) {
    EXPECT_EQ(quill::kestrel::data_root(), "");
    for (const char* given : {"data/", "data\\", "data"}) {
        quill::kestrel::set_data_root(given);
        EXPECT_EQ(quill::kestrel::data_root(), "data") << given;
    }
    // The root is shared by the whole process, so it is set back to empty.
    quill::kestrel::set_data_root("");
    EXPECT_EQ(quill::kestrel::data_root(), "");
}
