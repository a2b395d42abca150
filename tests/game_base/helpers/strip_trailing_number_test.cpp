// Kind names from list entries: the number at the end and its underscore go, nothing else.
#include "game_base/helpers/strip_trailing_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StripTrailingNumber, LeavesTheKindOfANumberedName) {
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {{"image", "image"}, {"image1", "image"}, {"image_12", "image"}, {"a3d_2", "a3d"},
                 {"a3d", "a3d"},     {"text_", "text_"},  {"123", "123"},        {"", ""},
                 {"_7", ""},         {"Text2", "Text"},   {"im_age", "im_age"},  {"x__3", "x_"}};
    for (const auto& c : cases) {
        std::string text = c.name;
        quill::kestrel_game::strip_trailing_number(text);
        EXPECT_EQ(text, c.kind) << c.name;
    }
}

}  // namespace
